/*
 * Covers the path and file helpers: splitting and joining paths as text, expanding a home folder
 * and variables, reading a text file, and copying a folder tree. The path functions work on the
 * string alone, while expand_path() also depends on the environment, which the tests fix through
 * ScopedEnv. Reading and copying run against temporary folders and report failures as IoError
 * values.
 */
#include "shared/utils/files.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "testing/scoped_env.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

using testing::ScopedEnv;
using testing::TempDir;
namespace fs = std::filesystem;
using Part = std::optional<std::string_view>;

// Joining puts one slash between the parts without looking at them, so an existing slash is
// doubled and an empty base gives an absolute path.
TEST(Files, JoinPathKeepsEverySeparator) {
    EXPECT_EQ(files::join_path("/data/", "x"), "/data//x");
    EXPECT_EQ(files::join_path("a", "b.txt"), "a/b.txt");
    EXPECT_EQ(files::join_path("", "x"), "/x");
}

TEST(Files, PathParts) {
    struct Case {
        std::string_view path;
        Part parent, name, extension, stem;
        std::string without_extension;
    };
    // An absent part differs from an empty one: ".profile" has no extension, while "name." has an
    // empty one. without_extension() joins parent and stem, which turns "/docs//a.md" into
    // "/docs/a". Without a usable parent, as for "app.log" or a folder name that is not UTF-8, it
    // returns the input unchanged.
    const Case cases[] = {
        {"/logs/app.log", "/logs", "app.log", "log", "app", "/logs/app"},
        {"app.log", {}, "app.log", "log", "app", "app.log"},
        {"/docs/a.tar.gz", "/docs", "a.tar.gz", "gz", "a.tar", "/docs/a.tar"},
        {"/a.txt", "/", "a.txt", "txt", "a", "/a"},
        {"/", {}, {}, {}, {}, "/"},
        {"", {}, {}, {}, {}, ""},
        {"/docs/.profile", "/docs", ".profile", {}, ".profile", "/docs/.profile"},
        {"/docs/notes/", "/docs", "notes", {}, "notes", "/docs/notes"},
        {"/docs//a.md", "/docs", "a.md", "md", "a", "/docs/a"},
        {"/docs/..", "/docs", {}, {}, {}, "/docs/.."},
        {"/docs/name.", "/docs", "name.", "", "name", "/docs/name"},
        {"/bad\xff/a.md", {}, "a.md", "md", "a", "/bad\xff/a.md"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(files::parent_str(c.path), c.parent);
        EXPECT_EQ(files::file_name_str(c.path), c.name);
        EXPECT_EQ(files::extension_str(c.path), c.extension);
        EXPECT_EQ(files::file_stem_str(c.path), c.stem);
        EXPECT_EQ(files::without_extension(c.path), c.without_extension);
    }
}

TEST(Files, ExpandPathSubstitutesHomeAndVariables) {
    ScopedEnv home("HOME", "/home/ann");
    ScopedEnv docs("NIVRA_TEST_DOCS", "/srv/docs");
    // A variable set to nothing counts as set and expands to nothing, unlike the unset one below.
    ScopedEnv empty("NIVRA_TEST_EMPTY", "");
    ScopedEnv unset("NO_SUCH_VARIABLE", std::nullopt);
    struct Case {
        std::string_view path;
        std::string_view expected;
    };
    // A tilde counts only when it is the whole first component. One unset variable leaves the
    // entire path as written, including a tilde and variables that could be expanded. Command
    // substitutions, positional parameters and unclosed braces stay plain text. A name ends at the
    // first character that can't belong to it, so "a$NIVRA_TEST_EMPTY.b" becomes "a.b".
    const Case cases[] = {
        {"~/notes", "/home/ann/notes"},
        {"~", "/home/ann"},
        {"~ann/notes", "~ann/notes"},
        {"/x/~/y", "/x/~/y"},
        {"$NIVRA_TEST_DOCS/a.nivra", "/srv/docs/a.nivra"},
        {"${NIVRA_TEST_DOCS}x/$NIVRA_TEST_DOCS", "/srv/docsx//srv/docs"},
        {"a$NIVRA_TEST_EMPTY.b", "a.b"},
        {"~/$NIVRA_TEST_DOCS", "/home/ann//srv/docs"},
        {"${NO_SUCH_VARIABLE}/x", "${NO_SUCH_VARIABLE}/x"},
        {"~/$NIVRA_TEST_DOCS/$NO_SUCH_VARIABLE", "~/$NIVRA_TEST_DOCS/$NO_SUCH_VARIABLE"},
        {"$(rm -rf /)/x", "$(rm -rf /)/x"},
        {"`id`/$1/$", "`id`/$1/$"},
        {"${NIVRA_TEST_DOCS", "${NIVRA_TEST_DOCS"},
        {"${}/${1x}", "${}/${1x}"},
        {"cost$", "cost$"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::expand_path(c.path), c.expected) << c.path;
    }
}

TEST(Files, HomeFallsBackToThePasswdEntry) {
    ScopedEnv home("HOME", std::nullopt);
    // The expected folder comes from the same user database, since the home folder differs between
    // machines.
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(files::expand_path("~/notes"), std::string(entry->pw_dir) + "/notes");
}

TEST(Files, ReadText) {
    TempDir dir;
    // The accented letter takes two bytes in UTF-8, so this also shows that text beyond ASCII
    // passes the check.
    dir.write("a.txt", "h\u00e9llo\n");
    dir.write("bad.txt", "ok\xff");
    fs::create_directory(dir.path() / "folder");

    EXPECT_EQ(files::read_text(dir.file("a.txt")), "h\u00e9llo\n");
    // A file of several megabytes is read into memory advised for huge pages; every byte must
    // still land in its place.
    std::string large(9 * 1024 * 1024 + 123, '\0');
    // The pattern repeats every 26 bytes, and no power of two is a multiple of 26. A block that
    // lands one 4096-byte page off is shifted by 14 letters and can't match by chance.
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>('a' + i % 26);
    }
    dir.write("large.txt", large);
    const auto read_large = files::read_text(dir.file("large.txt"));
    ASSERT_TRUE(read_large.has_value());
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of text.
    EXPECT_TRUE(*read_large == large);
    struct Case {
        std::string name;
        IoError expected;
    };
    const Case failures[] = {
        {"bad.txt", {IoErrorKind::invalid_data, "stream did not contain valid UTF-8"}},
        {"missing.txt", {IoErrorKind::not_found, "No such file or directory (os error 2)"}},
        {"folder", {IoErrorKind::is_a_directory, "Is a directory (os error 21)"}},
        {"a.txt/inner", {IoErrorKind::not_a_directory, "Not a directory (os error 20)"}},
    };
    for (const auto& c : failures) {
        EXPECT_EQ(files::read_text(dir.file(c.name)), std::unexpected(c.expected)) << c.name;
    }
}

TEST(Files, CopyDirAllCopiesTheTreeWithEmptyFolders) {
    TempDir source;
    source.write("a.nivra", "A");
    source.write("help/b.nivra", "B");
    source.write("help/deep/c.txt", "C");
    // No file lives in this folder, so it reaches the target only if folders are created for their
    // own sake.
    fs::create_directories(source.path() / "help/empty");
    TempDir target;
    // The target already exists and holds a file of the same name, which the copy must replace.
    target.write("a.nivra", "old content");

    ASSERT_TRUE(files::copy_dir_all(source.path().string(), target.path().string()));
    EXPECT_EQ(target.read("a.nivra"), "A");
    EXPECT_EQ(target.read("help/b.nivra"), "B");
    EXPECT_EQ(target.read("help/deep/c.txt"), "C");
    EXPECT_TRUE(fs::is_directory(target.path() / "help/empty"));
    EXPECT_TRUE(fs::is_empty(target.path() / "help/empty"));
}

TEST(Files, CopyDirAllStopsAtTheFirstFailure) {
    TempDir source;
    source.write("sub/a.txt", "A");
    TempDir target;
    // A file where the copy needs a folder.
    target.write("sub", "in the way");
    // The source has a folder "sub" where the target has a file, so the copy can't go below it and
    // passes that error back.
    EXPECT_EQ(
        files::copy_dir_all(source.path().string(), target.path().string()),
        std::unexpected(IoError{IoErrorKind::not_a_directory, "Not a directory (os error 20)"}));

    // A missing source is an error, not an empty tree that copies successfully.
    const auto missing = files::copy_dir_all(source.file("nothing"), target.path().string());
    EXPECT_EQ(missing, std::unexpected(IoError{IoErrorKind::not_found,
                                               "No such file or directory (os error 2)"}));
}

}  // namespace
}  // namespace nivra
