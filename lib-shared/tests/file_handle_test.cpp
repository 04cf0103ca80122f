/*
 * Exercises FileHandle on real files in temporary folders: whole-file reads and writes, removal,
 * existence checks and the path accessors. read() returns raw bytes, while read_to_string() also
 * demands valid UTF-8. Write failures arrive as a plain IoError and read failures as a StoreError
 * around one. The last test runs a reader and a writer against each other on a single path.
 */
#include "shared/utils/file_handle.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace nivra {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

const IoError not_found{IoErrorKind::not_found, "No such file or directory (os error 2)"};

TEST(FileHandle, MissingFile) {
    TempDir dir;
    // Creating a handle neither opens nor creates the file, so a missing path shows up only in
    // later calls.
    const auto handle = FileHandle::create(dir.file("runtime.yaml"));
    EXPECT_FALSE(handle->exists());
    EXPECT_TRUE(handle->not_exists());
    EXPECT_EQ(handle->read(), std::unexpected(StoreError::io(not_found)));
    EXPECT_EQ(handle->read_to_string(), std::unexpected(StoreError::io(not_found)));
    // remove() reports nothing, so removing a file that is not there simply has to return.
    handle->remove();
    EXPECT_EQ(handle->path_str(), dir.file("runtime.yaml"));
    EXPECT_EQ(handle->path(), dir.path() / "runtime.yaml");
}

TEST(FileHandle, WriteReplacesTheWholeContent) {
    TempDir dir;
    const auto handle = FileHandle::create(dir.file("runtime.yaml"));
    ASSERT_TRUE(handle->write_str("a: a long first value\n"));
    EXPECT_TRUE(handle->exists());
    // The second value is shorter than the first. Without truncation the tail of the old text
    // would remain after "b: 1".
    ASSERT_TRUE(handle->write_str("b: 1\n"));
    EXPECT_EQ(handle->read_to_string(), "b: 1\n");
    // Empty content is a valid write: the file stays, with length zero, and is not treated as
    // removed.
    ASSERT_TRUE(handle->write(""));
    EXPECT_EQ(handle->read(), "");
    EXPECT_TRUE(handle->exists());
    handle->remove();
    EXPECT_TRUE(handle->not_exists());
}

TEST(FileHandle, InvalidTextIsInvalidData) {
    TempDir dir;
    // The byte 0xff can't occur anywhere in UTF-8, so the raw read succeeds and the text read
    // fails on the same file.
    const auto handle = FileHandle::create(dir.write("bad.yaml", "a: \xff"));
    EXPECT_EQ(handle->read(), "a: \xff");
    const auto text = handle->read_to_string();
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().into_io_error(),
              (IoError{IoErrorKind::invalid_data, "stream did not contain valid UTF-8"}));
}

TEST(FileHandle, FailuresWhereFoldersAndFilesAreSwapped) {
    TempDir dir;
    fs::create_directory(dir.path() / "folder");
    dir.write("file", "x");
    const auto folder = FileHandle::create(dir.file("folder"));
    const IoError is_folder{IoErrorKind::is_a_directory, "Is a directory (os error 21)"};
    EXPECT_EQ(folder->write_str("x"), std::unexpected(is_folder));
    EXPECT_EQ(folder->read(), std::unexpected(StoreError::io(is_folder)));
    // Removing a folder fails, and the failure is swallowed.
    folder->remove();
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));

    // A regular file stands where the path needs a folder. The system answers ENOTDIR rather than
    // ENOENT, so the kind differs from that of a missing file, yet exists() is still false.
    const auto below_file = FileHandle::create(dir.file("file/inner.yaml"));
    const IoError not_folder{IoErrorKind::not_a_directory, "Not a directory (os error 20)"};
    EXPECT_EQ(below_file->write_str("x"), std::unexpected(not_folder));
    EXPECT_EQ(below_file->read(), std::unexpected(StoreError::io(not_folder)));
    EXPECT_FALSE(below_file->exists());
}

TEST(FileHandle, PathTextThatIsNotUtf8ReadsAsEmpty) {
    // path_str() has no way to report bad text and returns an empty string. Code that needs the
    // real location has to use path(), which keeps the bytes.
    const auto handle = FileHandle::create("/tmp/bad\xff.yaml");
    EXPECT_EQ(handle->path_str(), "");
    EXPECT_EQ(handle->path().string(), "/tmp/bad\xff.yaml");
}

TEST(FileHandle, PathWithNulIsRefused) {
    // The explicit length of 8 carries the NUL into the view; built from the bare literal, it
    // would end after "/tmp/a".
    const auto handle = FileHandle::create(std::string_view("/tmp/a\0b", 8));
    EXPECT_FALSE(handle->exists());
    EXPECT_EQ(handle->write_str("x"),
              std::unexpected(IoError{IoErrorKind::invalid_input,
                                      "file name contained an unexpected NUL byte"}));
}

// The writer truncates only under its exclusive lock, so a reader always sees one whole
// version, never an emptied or half-written file.
TEST(FileHandle, ReaderNeverSeesAShortFile) {
    TempDir dir;
    // Equal lengths with different letters mean that a mix of two versions shows in the content,
    // and a short read in the size.
    const std::string versions[] = {std::string(256 * 1024, 'a'), std::string(256 * 1024, 'b')};
    const auto path = dir.file("runtime.yaml");
    ASSERT_TRUE(FileHandle::create(path)->write(versions[0]));

    std::atomic<bool> done{false};
    std::atomic<int> bad_reads{0};
    std::thread reader([&] {
        // The reader opens its own handle, so the two threads share just the path and the two
        // counters.
        const auto handle = FileHandle::create(path);
        int reads = 0;
        // Asks for at least 50 reads even if the writer finishes first, and keeps reading for as
        // long as it writes.
        while (!done.load() || reads < 50) {
            const auto content = handle->read();
            if (!content || (*content != versions[0] && *content != versions[1])) {
                ++bad_reads;
            }
            ++reads;
        }
    });
    const auto writer = FileHandle::create(path);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(writer->write(versions[i % 2]));
    }
    // Must come before join(), because the reader loops until it sees this flag.
    done = true;
    reader.join();
    EXPECT_EQ(bad_reads.load(), 0);
}

}  // namespace
}  // namespace nivra
