/*
 * Tests how link texts and references become file, web or URL targets, or a LinkError. The fixture
 * lays out files in a temp folder, and its shown() overloads flatten each kind of result into
 * lines of text, with the temp folder replaced by <tmp>, so that its case tables compare plain
 * strings. The resolving functions differ in what they try, so references, document links and raw
 * link text each have a table. Two tests without the fixture cover lexical path normalising and
 * the wording of errors.
 */
#include "document_manager/utils/source_links.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

namespace fs = std::filesystem;

// Runs the test body in another working directory and returns to the old one afterwards.
class ScopedWorkingDirectory {
  public:
    // previous_ is set in the initialiser list, before the body changes the directory, so it holds
    // the folder to return to.
    explicit ScopedWorkingDirectory(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~ScopedWorkingDirectory() { fs::current_path(previous_); }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

  private:
    fs::path previous_;
};

// A temp folder laid out like a small knowledge base:
//   docs/book.nivra, docs/book/images/pic.png (companion folder), docs/chapter2.nivra,
//   docs/notes.md, docs/notes.md.nivra, docs/LOUD.MD, docs/LOUD.MD.nivra, docs/folder/,
//   docs/sub/a.nivra, docs/x.nivra, docs/café.nivra (precomposed é), a.nivra
class SourceLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name :
             {"docs/book.nivra", "docs/book/images/pic.png", "docs/chapter2.nivra", "docs/notes.md",
              "docs/notes.md.nivra", "docs/LOUD.MD", "docs/LOUD.MD.nivra", "docs/sub/a.nivra",
              "docs/x.nivra", "docs/caf\u00E9.nivra", "a.nivra"}) {
            dir_.write(name, "text");
        }
        fs::create_directories(dir_.path() / "docs/folder");
        // Resolves symlinks in the temp folder's own path. shown() compares with root_ as plain
        // text, so a result spelled through a symlink would not be shortened to <tmp>.
        root_ = fs::canonical(dir_.path());
    }

    // Paths below the temp folder are written "<tmp>/...", so expected texts stay fixed.
    std::string shown(const fs::path& path) const {
        const std::string text = path.native();
        const std::string root = root_.native();
        return text.starts_with(root) ? "<tmp>" + text.substr(root.size()) : text;
    }

    // Files are shortened by the path overload; other sources use their own fmt() text. A filter
    // or selection that is present but empty would still be printed, which keeps it apart from an
    // absent one.
    std::string shown(const DocumentActual& actual) const {
        std::string text;
        if (const auto* file = std::get_if<source::File>(&actual.source)) {
            text = "File: " + shown(file->path);
        } else {
            text = actual.source.fmt();
        }
        if (actual.filter) {
            text += " filter=" + *actual.filter;
        }
        if (actual.select) {
            text += " select=" + *actual.select;
        }
        return text;
    }

    std::string shown(const std::expected<DocumentActual, LinkError>& result) const {
        return result ? shown(*result) : "error: " + result.error().to_string();
    }

    std::string shown(const std::expected<LinkTarget, LinkError>& result) const {
        if (!result) {
            return "error: " + result.error().to_string();
        }
        if (const auto* url = std::get_if<link_target::Url>(&*result)) {
            return "Url: " + url->url;
        }
        if (const auto* http = std::get_if<link_target::Http>(&*result)) {
            return "Http: " + http->url;
        }
        return "File: " + shown(std::get<link_target::File>(*result).path);
    }

    std::vector<std::string> shown(const ResolvedLinks& links) const {
        std::vector<std::string> lines;
        // Resolved targets come first and errors after them, so the order between a success and a
        // failure is not visible in the lines.
        for (const DocumentActual& actual : links.actuals) {
            lines.push_back(shown(actual));
        }
        for (const LinkError& error : links.errors) {
            lines.push_back("error: " + error.to_string());
        }
        return lines;
    }

    Source doc(const std::string& relative) const { return source::File{root_ / relative}; }

    testing::TempDir dir_;
    fs::path root_;
};

using Lines = std::vector<std::string>;

TEST_F(SourceLinks, ResolveFromBaseAndCurrentDir) {
    {
        // The inner scope brings the old directory back before the table runs, which passes root_
        // as its base instead. The empty reference leaves no line at all.
        const ScopedWorkingDirectory cwd(root_);
        EXPECT_EQ(shown(source_links::resolve_from_current_dir({"a.nivra", ""})),
                  Lines{"File: <tmp>/a.nivra"});
    }
    struct Case {
        const char* name;
        std::vector<std::string> references;
        Lines expected;
    };
    // References are taken without completion: docs/chapter2 does not become docs/chapter2.nivra.
    // In the case with blanks, five references lose the two blank ones, and the remaining three
    // give two files in their given order and one error, with docs/sub/../notes.md reduced to
    // docs/notes.md.
    const Case cases[] = {
        {"missing file", {"missing.md"}, {"error: Not found: 'missing.md'"}},
        {"only a filter", {":?word"}, {"error: Path empty or missing : ':?word'"}},
        {"web address, unchecked",
         {"https://example.invalid/page:#sec"},
         {"Http: https://example.invalid/page select=sec"}},
        {"absolute path with filter",
         {(root_ / "docs/x.nivra").native() + ":?term"},
         {"File: <tmp>/docs/x.nivra filter=term"}},
        {"no extension completion", {"docs/chapter2"}, {"error: Not found: 'docs/chapter2'"}},
        {"blank references dropped, order kept",
         {" ", "docs/x.nivra", "\t", "nope", "docs/sub/../notes.md"},
         {"File: <tmp>/docs/x.nivra", "File: <tmp>/docs/notes.md", "error: Not found: 'nope'"}},
        {"device", {"/dev/null"}, {"error: Not a file: '/dev/null'"}},
        {"through a file", {"a.nivra/x"}, {"error: Not found: 'a.nivra/x'"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(source_links::resolve_from_base(root_, c.references)), c.expected)
            << c.name;
    }
}

TEST_F(SourceLinks, DeletedWorkingDirectoryIsOneError) {
    const fs::path gone = root_ / "gone";
    fs::create_directory(gone);
    const ScopedWorkingDirectory cwd(gone);
    // The folder must exist when it is entered and is removed only afterwards, which leaves the
    // process in a deleted directory. The error names that directory and not a reference, so two
    // references still give a single line.
    fs::remove(gone);
    EXPECT_EQ(shown(source_links::resolve_from_current_dir({"a.nivra", "b.nivra"})),
              Lines{"error: Permission denied: 'Current working directory'"});
}

TEST_F(SourceLinks, ResolveLinkFromDocument) {
    // Points the home folder and a test variable at docs, so that ~/chapter2 and
    // $NIVRA_TEST_DOCS/x reach fixture files.
    const testing::ScopedEnv home("HOME", root_.native() + "/docs");
    const testing::ScopedEnv docs("NIVRA_TEST_DOCS", root_.native() + "/docs");
    const Source book = doc("docs/book.nivra");
    const Source web = source::Http{"https://example.invalid/docs/page.nivra"};
    struct Case {
        const char* name;
        Source current;
        std::string link;
        std::string expected;
    };
    // Unlike references, these links can gain .nivra, so x finds docs/x.nivra. notes.md and
    // LOUD.MD stay as they are although notes.md.nivra and LOUD.MD.nivra exist beside them.
    // Relative links start from the folder of the current document and need a file source; an
    // absolute one also works from a web page. With no document part, the error quotes that empty
    // part, not the whole text as it does for references.
    const Case cases[] = {
        {"extension completed", book, "chapter2", "File: <tmp>/docs/chapter2.nivra"},
        {"document extension kept", book, "notes.md", "File: <tmp>/docs/notes.md"},
        {"document extension in capitals kept", book, "LOUD.MD", "File: <tmp>/docs/LOUD.MD"},
        {"folder", book, "folder", "File: <tmp>/docs/folder"},
        {"filter and selection kept", book, "x:?word:#Part 2",
         "File: <tmp>/docs/x.nivra filter=word select=Part 2"},
        {"parent folder, then completion", doc("docs/sub/a.nivra"), "../x",
         "File: <tmp>/docs/x.nivra"},
        {"dot segments", doc("docs/sub/a.nivra"), "./../sub/./a", "File: <tmp>/docs/sub/a.nivra"},
        {"home folder", book, "~/chapter2", "File: <tmp>/docs/chapter2.nivra"},
        {"environment variable", book, "$NIVRA_TEST_DOCS/x", "File: <tmp>/docs/x.nivra"},
        {"absolute, completed", web, (root_ / "docs/chapter2").native(),
         "File: <tmp>/docs/chapter2.nivra"},
        {"device", book, "/dev/null", "error: Not a file: '/dev/null'"},
        {"missing", book, "missing", "error: Not found: 'missing'"},
        {"relative from the web", web, "chapter2", "error: Missing Source"},
        {"relative without source", Source{}, "chapter2", "error: Missing Source"},
        {"web link", book, "https://example.invalid/a.md:#top",
         "Http: https://example.invalid/a.md select=top"},
        {"no document part", book, ":?word", "error: Path empty or missing : ''"},
        {"blank document part", book, "  :?word", "error: Path empty or missing : '  '"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            shown(source_links::resolve_link_from_document(c.current, DocumentLink::parse(c.link))),
            c.expected)
            << c.name;
    }
}

TEST_F(SourceLinks, ResolveLinkText) {
    const Source book = doc("docs/book.nivra");
    struct Case {
        const char* name;
        Source current;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"mailto has no ://", book, "mailto:a@b.c", "error: Not found: 'mailto:a@b.c'"},
        {"other scheme, unchecked", book, "ftp://h/x", "Url: ftp://h/x"},
        {"web address, unchecked", book, "HTTPS://h/x", "Http: HTTPS://h/x"},
        {"decomposed letters find the precomposed name", book, "cafe\u0301.nivra",
         "File: <tmp>/docs/caf\u00E9.nivra"},
        {"beside the document", book, "x.nivra", "File: <tmp>/docs/x.nivra"},
        {"companion folder", book, "images/pic.png", "File: <tmp>/docs/book/images/pic.png"},
        {"absolute", Source{}, (root_ / "docs/x.nivra").native(), "File: <tmp>/docs/x.nivra"},
        {"absolute device", book, "/dev/null", "error: Not a file: '/dev/null'"},
        {"absolute missing", book, "/no/such/file", "error: Not found: '/no/such/file'"},
        {"no extension completion", book, "chapter2", "error: Not found: 'chapter2'"},
        {"relative from the web", source::Http{"https://h/a.nivra"}, "x.nivra",
         "error: Missing Source"},
        {"blank", book, " \t", "error: Path empty or missing : ' \t'"},
        {"empty", book, "", "error: Path empty or missing : ''"},
        {"ill-formed bytes", book, "x\xFF.nivra", "error: Not found: 'x\uFFFD.nivra'"},
        {"embedded NUL", book, std::string("x.nivra\0y", 9),
         "error: Not found: '" + std::string("x.nivra\0y", 9) + "'"},
        {"absolute with embedded NUL", book, (root_ / "docs/x.nivra").native() + '\0',
         "error: Invalid path '" + (root_ / "docs/x.nivra").native() + '\0' + "'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(source_links::resolve_link_text(c.current, c.text)), c.expected) << c.name;
    }
}

TEST(SourceLinksLexical, NormalisesWithoutTheFileSystem) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // A .. removes the name before it, is dropped at the root, and is kept when no name is left to
    // remove: in ../a/../../b the first inner .. cancels a and the second stays, giving ../../b.
    // Unlike std::filesystem's lexically_normal, the results lose a trailing slash, and ./.
    // becomes empty rather than a dot.
    const Case cases[] = {
        {"/a/./b/../c", "/a/c"}, {"/../a", "/a"}, {"../a/../../b", "../../b"},
        {"a//b/", "a/b"},        {"./.", ""},     {"/", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(source_links::normalise_lexically(c.path).native(), c.expected) << c.path;
    }
}

TEST(LinkErrorText, DisplayAndDebugFormsOfEveryVariant) {
    struct Case {
        LinkError error;
        const char* display;
        const char* debug;
    };
    const Case cases[] = {
        {LinkError::invalid_path("a"), "Invalid path 'a'", "InvalidPath(\"a\")"},
        {LinkError::not_a_file("b"), "Not a file: 'b'", "NotAFile(\"b\")"},
        {LinkError::not_found("c"), "Not found: 'c'", "NotFound(\"c\")"},
        {LinkError::path_empty_or_missing(""), "Path empty or missing : ''",
         "PathEmptyOrMissing(\"\")"},
        {LinkError::permission_denied("d"), "Permission denied: 'd'", "PermissionDenied(\"d\")"},
        {LinkError::missing_source(), "Missing Source", "MissingSource"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The cases must follow the order of the kind values, since index expects 0 for the first
        // and 5 for the last.
        EXPECT_EQ(static_cast<int>(c.error.kind()), index++) << c.display;
        EXPECT_EQ(c.error.to_string(), c.display);
        // Formatting through fmt gives the debug form, to_string the display form; missing_source
        // carries no text, so neither form has quotes.
        EXPECT_EQ(fmt::format("{}", c.error), c.debug);
    }
}

}  // namespace
}  // namespace nivra
