/*
 * Covers a source, which is nothing, a file path or a URL, and the document record built on top of
 * it. Tables feed each kind through the path functions, the step up to the parent, and equality.
 * Files and URLs share the splitting into parent, stem and extension but differ in comparison,
 * where paths go by component and URLs by exact text. The last test checks that the document
 * record reports locations the way its source does.
 */
#include "content/data/types/source.h"

#include <gtest/gtest.h>

#include "content/data/types/document_actual.h"
#include "testing/content/print.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

using OptionalText = std::optional<std::string>;

Source file(std::string path) {
    return source::File{std::move(path)};
}
Source http(std::string url) {
    return source::Http{std::move(url)};
}

// In the optional fields an absent part and an empty one differ: "a." has the extension "", while
// "a/b/" has none.
struct LocationCase {
    const char* name;
    Source source;
    OptionalText location;
    // Separate from `location`, because an empty or blank path still returns its text yet does not
    // count as a location.
    bool has_location;
    OptionalText stem;
    OptionalText parent;
    OptionalText extension;
};

TEST(Source, LocationAndPathParts) {
    const OptionalText none;
    // The last dot splits off the extension, so "b.tar.gz" has the stem "b.tar", but a leading dot
    // belongs to the stem. A bare name has the parent "", whereas the root and the empty path have
    // no parent at all. Ill-formed bytes come back as the replacement character. For a URL, the
    // host alone is a parent without a stem.
    const LocationCase cases[] = {
        {"none", Source{}, none, false, none, none, none},
        {"absolute file", file("/a/b.nivra"), "/a/b.nivra", true, "b", "/a", "nivra"},
        {"two extensions", file("/a/b.tar.gz"), "/a/b.tar.gz", true, "b.tar", "/a", "gz"},
        {"bare name", file("notes.nivra"), "notes.nivra", true, "notes", "", "nivra"},
        {"trailing slash", file("a/b/"), "a/b/", true, "b", "a", none},
        {"file in root", file("/b"), "/b", true, "b", "/", none},
        {"parent component", file(".."), "..", true, none, "", none},
        {"leading dot", file(".bashrc"), ".bashrc", true, ".bashrc", "", none},
        {"trailing dot", file("a."), "a.", true, "a", "", ""},
        {"root", file("/"), "/", true, none, none, none},
        {"empty path", file(""), "", false, none, none, none},
        {"blank path", file(" \t "), " \t ", false, " \t ", "", none},
        {"backslash is a name character", file("a\\b.txt"), "a\\b.txt", true, "a\\b", "", "txt"},
        {"ill-formed bytes", file("/d/\xF0.nivra"), "/d/\uFFFD.nivra", true, "\uFFFD", "/d",
         "nivra"},
        {"http file", http("https://h/a/b/c.html"), "https://h/a/b/c.html", true, "c",
         "https://h/a/b", "html"},
        {"http host", http("https://h"), "https://h", true, none, "https://h", none},
        {"blank url", http("  "), "  ", false, none, "  ", none},
    };
    for (const LocationCase& c : cases) {
        EXPECT_EQ(c.source.location(), c.location) << c.name;
        EXPECT_EQ(c.source.location_or_empty(), c.location.value_or("")) << c.name;
        EXPECT_EQ(c.source.has_location(), c.has_location) << c.name;
        EXPECT_EQ(c.source.file_stem(), c.stem) << c.name;
        EXPECT_EQ(c.source.parent(), c.parent) << c.name;
        EXPECT_EQ(c.source.extension(), c.extension) << c.name;
        // The combined call must agree with the two separate ones, including where a part is
        // absent.
        EXPECT_EQ(c.source.parent_and_stem(), std::make_pair(c.parent, c.stem)) << c.name;
        EXPECT_EQ(c.source.separator(), "/") << c.name;
    }
}

TEST(Source, ToFileSource) {
    struct Case {
        const char* name;
        Source source;
        Source expected;
        // Exact text expected on stderr. Only a file path without a parent prints something; an
        // empty source yields an empty source silently.
        std::string error_output;
    };
    const Case cases[] = {
        {"http", http("https://h/a/b.md"), http("https://h/a"), ""},
        {"none", Source{}, Source{}, ""},
        {"file", file("/a/b.nivra"), file("/a"), ""},
        {"bare name", file("b.nivra"), file(""), ""},
        {"root", file("/"), Source{}, "to_file_source() has path of None. None\n"},
        {"empty path", file(""), Source{}, "to_file_source() has path of None. None\n"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        // The sole call between starting and ending the capture, so the captured text can come
        // from nowhere else.
        const Source result = c.source.to_file_source();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.error_output) << c.name;
        EXPECT_EQ(result, c.expected) << c.name;
        // Compares the kind directly, without relying on the equality operator tested further
        // down.
        EXPECT_EQ(result.index(), c.expected.index()) << c.name;
    }
}

TEST(Source, FileInfoIsTheModificationTime) {
    const testing::TempDir dir;
    const std::string path = dir.write("a.nivra", "text");
    EXPECT_EQ(file(path).file_info(), std::filesystem::last_write_time(path));
    // A file that does not exist gives nullopt rather than an exception, the same answer as for
    // sources that are not files.
    EXPECT_EQ(file(dir.file("missing.nivra")).file_info(), std::nullopt);
    EXPECT_EQ(Source{}.file_info(), std::nullopt);
    EXPECT_EQ(http("https://h/a").file_info(), std::nullopt);
}

// Two forms are kept apart: fmt() writes the path or URL after a plain label, while fmt::format
// writes a quoted debug form in which a quote or the control byte 0x1b is escaped.
TEST(Source, DisplayAndDebugTexts) {
    EXPECT_EQ(Source{}.fmt(), "None");
    EXPECT_EQ(file("/a/b.nivra").fmt(), "File: /a/b.nivra");
    EXPECT_EQ(http("https://h/x").fmt(), "Http: https://h/x");
    EXPECT_EQ(fmt::format("{}", Source{}), "None");
    EXPECT_EQ(fmt::format("{}", file("/a\"b\x1b")), "File { path: \"/a\\\"b\\u{1b}\" }");
    EXPECT_EQ(fmt::format("{}", http("https://h/x")), "Http { url: \"https://h/x\" }");
}

TEST(Source, Equality) {
    struct Case {
        Source a;
        Source b;
        bool equal;
    };
    // Paths compare by component: doubled slashes, a "." after the first component and a trailing
    // slash do not count. A leading "./" does count, ".." is not resolved, and case matters. A
    // backslash is part of a name, so "a\b" is one component and "a/b" two. An empty source
    // differs from a file with an empty path.
    const Case cases[] = {
        {file("/a//b/./c/"), file("/a/b/c"), true},
        {file("a/."), file("a"), true},
        {file("a/../b"), file("b"), false},
        {file("/A"), file("/a"), false},
        {file("./a"), file("a"), false},
        {file("/a"), file("a"), false},
        {file("a\\b"), file("a/b"), false},
        {file("https://h/a"), http("https://h/a"), false},
        {http("https://h/a"), http("https://h/a"), true},
        {http("https://h/A"), http("https://h/a"), false},
        {http("https://h/a/"), http("https://h/a"), false},
        {Source{}, Source{}, true},
        {Source{}, file(""), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << fmt::format("{} == {}", c.a, c.b);
        // Checks the swapped order too, so equality must be symmetric.
        EXPECT_EQ(c.b == c.a, c.equal) << fmt::format("{} == {}", c.b, c.a);
    }
}

TEST(DocumentActual, BuildsFromSourcesAndLinks) {
    EXPECT_TRUE(DocumentActual::from_sources({}).empty());
    EXPECT_EQ(DocumentActual::from_sources({file("/a"), Source{}}),
              (std::vector<DocumentActual>{{file("/a"), std::nullopt, std::nullopt},
                                           {Source{}, std::nullopt, std::nullopt}}));

    // Only the last two fields reach the built record; the first is left out of both expected
    // values below.
    const DocumentLink link{"ignored", "f", "s"};
    EXPECT_EQ(DocumentActual::from_url("https://h/x", link),
              (DocumentActual{http("https://h/x"), "f", "s"}));
    const DocumentActual actual = DocumentActual::from_source(file("/a/b"), link);
    EXPECT_EQ(actual, (DocumentActual{file("/a/b"), "f", "s"}));
    EXPECT_EQ(actual.location_or_empty(), "/a/b");
    EXPECT_TRUE(actual.has_location());
    EXPECT_FALSE(actual.has_no_location());

    // The blank path is the telling case: it has no location, yet location_or_empty returns its
    // two spaces, not "".
    for (const Source& nowhere : {Source{}, file("  ")}) {
        const DocumentActual empty = DocumentActual::from_source(nowhere, DocumentLink{});
        EXPECT_TRUE(empty.has_no_location());
        EXPECT_EQ(empty.location_or_empty(), nowhere.location_or_empty());
    }
}

}  // namespace
}  // namespace nivra
