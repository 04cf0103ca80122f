/*
 * Checks the embedded asset table against the fixture folder on disk: contents, exact keys, shared
 * and damaged streams, and script hashes. Expected values are worked out from the files
 * themselves, so edits to the fixture need few changes here. The last test runs the embedder again
 * to show that its output is reproducible.
 */
#include "window_shell/assets/asset_table.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "crypto/components/digest/digest.h"
#include "crypto/components/encoding/base64.h"
#include "fixture_table.h"
#include "testing/temp_dir.h"
#include "window_shell/assets/nonce.h"

namespace nivra::shell::assets {

namespace fixture {
// Defined outside the unnamed namespace because the app server tests call it too. The binary flag
// keeps the bytes unchanged, and a file that cannot be opened gives an empty string instead of an
// error.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace fixture

namespace {

// Builds a policy source from the digest. A SHA-256 digest has 32 bytes, which base64 turns into
// 44 characters; the prefix with its quote adds 8 and the closing quote 1, giving 53.
std::string hash_source(std::string_view bytes) {
    const auto digest = digest::sha256(bytes);
    return "'sha256-" +
           encoding::base64({reinterpret_cast<const char*>(digest.data()), digest.size()}) + "'";
}

const AssetTable table{fixture::table_data()};

// Walks the folder and looks up each regular file, then compares counts. The walk alone would miss
// a table entry that has no file behind it.
TEST(AssetTable, GetGivesEveryFileOfTheTreeAsWritten) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture::folder())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        // Keys are the relative path with forward slashes and a leading slash, as in
        // /assets/css/page.css.
        const std::string key =
            "/" + entry.path().lexically_relative(fixture::folder()).generic_string();
        const auto bytes = table.get(key);
        ASSERT_TRUE(bytes.has_value()) << key;
        std::string expected = fixture::read_bytes(entry.path());
        if (key == "/page/about.html") {
            // The embedder marks each inline style for its nonce; nothing else changes.
            const std::string marked =
                "<style nonce=\"" + std::string(style_nonce_placeholder) + "\"";
            // Six characters, the length of the opening of a style tag, are replaced with the
            // marked form, and attributes that follow are kept. The search resumes after the
            // inserted text, because that text starts with the same six characters and would
            // otherwise be found again without end.
            for (auto at = expected.find("<style"); at != std::string::npos;
                 at = expected.find("<style", at + marked.size())) {
                expected.replace(at, 6, marked);
            }
        }
        EXPECT_EQ(fixture::text_of(*bytes), expected) << key;
    }
    EXPECT_EQ(table.entries().size(), files);
}

TEST(AssetTable, KeysMatchExactly) {
    // Covers a change of case, a missing leading slash, a trailing slash, a folder and the empty
    // key. The table itself does no mapping to the index page; that belongs to serve_app.
    for (const std::string_view key : {"/Index.html", "index.html", "/index.html/", "/page", ""}) {
        EXPECT_EQ(table.find(key), nullptr) << key;
        EXPECT_FALSE(table.get(key).has_value()) << key;
    }
}

TEST(AssetTable, IdenticalFilesShareOneStream) {
    const AssetEntry* loading = table.find("/assets/icons/loading.svg");
    const AssetEntry* blue = table.find("/assets/icons/loading-blue.svg");
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(blue, nullptr);
    // Comparing the data pointers shows that the bytes are stored once; equal contents alone would
    // not prove it.
    EXPECT_EQ(loading->stream.data(), blue->stream.data());
    EXPECT_EQ(table.get("/assets/icons/loading.svg"), table.get("/assets/icons/loading-blue.svg"));
}

TEST(AssetTable, StreamsDeclareA22BitWindow) {
    // RFC 7932 section 9.1: a first bit of 1 followed by the three bits 101 means 22 bits.
    for (const auto& entry : table.entries()) {
        ASSERT_FALSE(entry.stream.empty()) << entry.key;
        // Bits are read from the lowest upwards, so the first bit adds 1 and the next three, with
        // value 5, add 10. That makes 11, or 0x0b, and the mask drops the upper four bits, which
        // belong to what follows.
        EXPECT_EQ(entry.stream[0] & 0x0f, 0x0b) << entry.key;
    }
}

// A damaged stream must give nullopt, never partial data. The three cases are bytes that are not a
// valid stream, a real stream cut short by two bytes, and a real stream with one extra byte at the
// end.
TEST(AssetTable, AStreamThatDoesNotDecodeGivesNothing) {
    const AssetEntry* real = table.find("/assets/css/page.css");
    ASSERT_NE(real, nullptr);
    const std::array<std::uint8_t, 4> garbage{0xff, 0x00, 0x13, 0x37};
    std::vector<std::uint8_t> trailing(real->stream.begin(), real->stream.end());
    trailing.push_back(0);
    const std::array<std::span<const std::uint8_t>, 3> streams{
        std::span<const std::uint8_t>(garbage), real->stream.first(real->stream.size() - 2),
        std::span<const std::uint8_t>(trailing)};
    for (const auto stream : streams) {
        const std::array<std::uint32_t, 1> displacements{0};
        // Each stream gets a table with a single entry under a known key, so the lookup has
        // something to find and the decoding is what is tested.
        const std::array<AssetEntry, 1> entries{AssetEntry{"/broken.css", stream}};
        const AssetTableData data{.seed = 0,
                                  .displacements = displacements,
                                  .entries = entries,
                                  .script_hashes = {},
                                  .page_script_hashes = {}};
        EXPECT_FALSE(AssetTable(data).get("/broken.css").has_value());
    }
}

TEST(AssetTable, ScriptHashesAreTheScriptFilesThenThePagesInlineScripts) {
    const std::string index = fixture::text_of(*table.get("/index.html"));
    // Adding 8 skips the opening script tag itself. The hash covers only the text between the
    // tags, including its white space, as browsers compute it.
    const auto open = index.find("<script>") + 8;
    const std::string inline_script = index.substr(open, index.find("</script>") - open);
    const std::string about_js = fixture::read_bytes(fixture::folder() / "assets/about-Fx2.js");
    const std::string main_js = fixture::read_bytes(fixture::folder() / "assets/main-Fx1.js");

    // The script files come first, about before main, and the page's own inline script last. The
    // order matters because the vectors are compared element by element.
    std::vector<std::string> expected_index{hash_source(about_js), hash_source(main_js),
                                            hash_source(inline_script)};
    const auto index_hashes = table.script_hashes("/index.html");
    EXPECT_EQ(std::vector<std::string>(index_hashes.begin(), index_hashes.end()), expected_index);
    // This page adds no inline hash of its own, so only the two script files remain.
    const auto about_hashes = table.script_hashes("/page/about.html");
    EXPECT_EQ(std::vector<std::string>(about_hashes.begin(), about_hashes.end()),
              std::vector<std::string>(expected_index.begin(), expected_index.begin() + 2));
    EXPECT_EQ(hash_source(main_js).size(), 53u);
}

// Runs the embedder on the same folder with the same names and compares the result with the file
// made by the build. Output that depended on directory order or time would fail here.
TEST(AssetEmbedder, ARebuildIsByteIdentical) {
    testing::TempDir dir;
    const std::string output = dir.file("again.cpp");
    // The quotes keep paths with spaces together as single arguments when the shell splits the
    // command.
    const std::string command = std::string(NIVRA_ASSET_EMBEDDER) + " '" +
                                fixture::folder().string() + "' '" + output +
                                "' nivra::shell::assets::fixture table_data";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(fixture::read_bytes(output), fixture::read_bytes(NIVRA_FIXTURE_ASSETS_CPP));
}

}  // namespace
}  // namespace nivra::shell::assets
