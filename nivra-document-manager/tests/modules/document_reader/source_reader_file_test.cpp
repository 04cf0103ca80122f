/*
 * Checks reading from files: which contents come back as text, and which error stands for each
 * kind of failure. The first test fixes the wording of the errors, which the table of file cases
 * then relies on, since outcome turns text and error alike into one comparable string. Files,
 * folders and links are made in a temporary folder for each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "document_manager/modules/document_reader/source_error.h"
#include "document_manager/modules/document_reader/source_reader_core.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

// The display text of a read: the text itself, or "error: " and the error's display text.
std::string outcome(const std::expected<std::string, SourceError>& result) {
    return result ? *result : "error: " + result.error().to_string();
}

Source file(const std::string& path) {
    return source::File{path};
}

TEST(SourceErrorText, DisplayAndDebugFormsOfEveryVariant) {
    struct Case {
        SourceError error;
        const char* display;
        const char* debug;
    };
    const Case cases[] = {
        {SourceError::invalid_path("a:b"), "Invalid path: a:b", "InvalidPath(\"a:b\")"},
        {SourceError::not_found(), "Not Found", "NotFound"},
        {SourceError::permission_denied(), "Permission Denied", "PermissionDenied"},
        {SourceError::out_of_memory(), "File Too Big (Out Of Memory)", "OutOfMemory"},
        {SourceError::time_out(), "Time Out", "TimeOut"},
        {SourceError::file_error("Is a directory"), "File Error: Is a directory",
         "FileError(\"Is a directory\")"},
        {SourceError::network_error("refused"), "Network Error: refused",
         "NetworkError(\"refused\")"},
        {SourceError::other("An internal error occured."), "An internal error occured.",
         "Other(\"An internal error occured.\")"},
    };
    // The rows must stand in the order of the error kinds, because the running index is compared
    // with each kind's numeric value: invalid_path is 0 and other is 7.
    int index = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.error.kind()), index++) << c.display;
        EXPECT_EQ(c.error.to_string(), c.display);
        // Formatting gives the debug form with the variant's name and quoted text, whereas
        // to_string gives the wording for display.
        EXPECT_EQ(fmt::format("{}", c.error), c.debug);
    }
}

TEST(SourceReaderFile, ReadsTextsAndMapsFailures) {
    const testing::TempDir dir;
    const std::string text = dir.write("notes.txt", "Grüße\nline two\n");
    const std::string empty = dir.write("empty.txt", "");
    // 0xC3 opens a two-byte character, but "(" cannot continue one. The next file instead ends
    // after two bytes of a three-byte character, an error that shows only at the end of the input.
    const std::string invalid = dir.write("invalid.txt", "ab\xC3(cd");
    const std::string truncated = dir.write("truncated.txt", "ab\xE2\x82");
    std::filesystem::create_directory(dir.file("folder"));
    const std::string link = dir.file("link.txt");
    std::filesystem::create_symlink(text, link);
    const std::string dangling = dir.file("dangling.txt");
    // A link can be made to a target that does not exist, so gone.txt is deliberately not created.
    std::filesystem::create_symlink(dir.file("gone.txt"), dangling);

    struct Case {
        const char* name;
        Source source;
        std::string expected;
    };
    // A path that runs through a regular file counts as not found, just like a missing one. The
    // NUL case needs the explicit length 2, as the literal would otherwise end at its first byte;
    // if the path were cut at the NUL, notes.txt would be read and the case would fail. Invalid
    // UTF-8 in a file is an error and is not replaced.
    const Case cases[] = {
        {"none reads as empty text", Source{}, ""},
        {"utf-8 file", file(text), "Grüße\nline two\n"},
        {"through a symbolic link", file(link), "Grüße\nline two\n"},
        {"empty file", file(empty), ""},
        {"missing file", file(dir.file("missing.txt")), "error: Not Found"},
        {"below a file", file(text + "/x"), "error: Not Found"},
        {"dangling link", file(dangling), "error: Not Found"},
        {"empty path", file(""), "error: Not Found"},
        {"embedded NUL", file(text + std::string("\0x", 2)), "error: Not Found"},
        {"invalid utf-8", file(invalid), "error: File Error: stream did not contain valid UTF-8"},
        {"truncated utf-8 at the end", file(truncated),
         "error: File Error: stream did not contain valid UTF-8"},
        {"directory", file(dir.file("folder")), "error: File Error: Is a directory"},
    };
    const SourceReaderCore reader;
    for (const Case& c : cases) {
        EXPECT_EQ(outcome(reader.read(c.source)), c.expected) << c.name;
    }
}

TEST(SourceReaderFile, ReadsAFileLargerThanOneChunk) {
    const testing::TempDir dir;
    // 204807 bytes: an odd size, so it cannot be a multiple of an even chunk size and the last
    // read comes back partly filled.
    const std::string content(200 * 1024 + 7, 'x');
    const std::string path = dir.write("large.log", content);
    EXPECT_EQ(SourceReaderCore().read(file(path)), content);
}

// The file can be seen but not opened. Root may open anything, so the read runs in a child
// process that first gives up root for an unprivileged user.
TEST(SourceReaderFileDeathTest, UnreadableFileIsPermissionDenied) {
    // In this style the child starts the test program afresh and runs this test up to the death
    // statement, instead of going on from a fork. The setup below therefore runs in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const testing::TempDir dir;
    const std::string path = dir.write("secret.txt", "hidden");
    // Mode 0 takes all access from the file itself, while its folder stays open.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // The unprivileged user must be able to walk into the folder to see the file.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);

    // The exit code carries the result: 0 for the expected error, 1 for another outcome, 2 if root
    // could not be given up. The group is changed first, because after setuid the process may no
    // longer do so. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(2);
            }
            const auto result = SourceReaderCore().read(file(path));
            std::_Exit(!result && result.error() == SourceError::permission_denied() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace nivra
