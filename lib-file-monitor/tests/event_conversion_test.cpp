/*
 * Feeds hand-made watcher batches to convert_batch and compares the resulting texts. One test
 * covers the event kinds, using a real temporary directory for the rename halves that depend on
 * what exists. The other covers the errors, and also calls to_monitor_error directly for a detail
 * the text does not show.
 */
#include "watcher/event_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace nivra::file_monitor {
namespace {

// Flattens either alternative into strings. Only one of the two blocks can run for a batch, so the
// result alone does not tell events from errors; the tests check the index for that.
std::vector<std::string> texts(const EventBatch& batch) {
    std::vector<std::string> out;
    if (const auto* events = std::get_if<std::vector<FileEvent>>(&batch)) {
        for (const auto& event : *events) {
            out.push_back(event.to_string());
        }
    }
    if (const auto* errors = std::get_if<std::vector<FileMonitorError>>(&batch)) {
        for (const auto& error : *errors) {
            out.push_back(error.to_string());
        }
    }
    return out;
}

TEST(EventConversion, KindsBecomeFileEventsInOrder) {
    testing::TempDir dir;
    // Created on disk, whereas the next name is only a path inside the directory. A rename half
    // for the first must come out as modified, for the second as removed.
    const std::string there = dir.write("there.nivra", "x");
    const std::string gone = dir.file("gone.nivra");
    using K = WatchEventKind;
    struct Case {
        const char* name;
        std::vector<WatchEvent> events;
        std::vector<std::string> expected;
    };
    // Both names are accepted only as exactly two paths, so the rows with one and three expect
    // nothing. The /d paths need not exist, since those kinds convert without looking at the disk.
    const std::vector<Case> cases = {
        {"create, remove and data changes, one per path",
         {{K::create, {"/d/a", "/d/b"}}, {K::remove, {"/d/c"}}, {K::modify_data, {"/d/e"}}},
         {"created /d/a", "created /d/b", "removed /d/c", "modified /d/e"}},
        {"a rename with both names",
         {{K::modify_name_both, {"/d/a.tmp", "/d/a"}}},
         {"renamed /d/a.tmp -> /d/a"}},
        {"both names with one path", {{K::modify_name_both, {"/d/a"}}}, {}},
        {"both names with three paths", {{K::modify_name_both, {"/d/a", "/d/b", "/d/c"}}}, {}},
        {"one name: what is there now decides",
         {{K::modify_name_from, {gone}},
          {K::modify_name_to, {there}},
          {K::modify_name_any, {gone}}},
         {"removed " + gone, "modified " + there, "removed " + gone}},
        {"kinds that say nothing about content",
         {{K::any, {"/d/a"}},
          {K::access, {"/d/a"}},
          {K::modify_metadata, {"/d/a"}},
          {K::modify_other, {"/d/a"}},
          {K::other, {"/d/a"}}},
         {}},
    };
    for (const auto& c : cases) {
        const EventBatch batch = convert_batch(WatcherBatch(c.events));
        // Index 0 is the event alternative. It is required even for rows that expect nothing: an
        // empty list of events is still an event batch.
        ASSERT_EQ(batch.index(), 0u) << c.name;
        EXPECT_EQ(texts(batch), c.expected) << c.name;
    }
}

TEST(EventConversion, WatcherErrorsBecomeMonitorErrors) {
    using K = WatcherError::Kind;
    struct Case {
        WatcherError error;
        std::string expected;
    };
    // The first row has two paths to show that only the first is reported, and the third has none
    // to show that the text then ends after the colon.
    const std::vector<Case> cases = {
        {{K::io, IoError::from_errno(ENOENT), {}, {"/d", "/e"}},
         "path not found or inaccessible: /d"},
        {{K::io, IoError::from_errno(EACCES), {}, {"/d"}}, "permission denied: /d"},
        {{K::io, IoError::from_errno(EACCES), {}, {}}, "permission denied: "},
        {{K::io, IoError::from_errno(EIO), {}, {"/d"}}, "I/O error"},
        {{K::path_not_found, {}, {}, {"/d"}}, "path not found or inaccessible: /d"},
        {{K::watch_not_found, {}, {}, {"/d"}}, "path was not being watched: /d"},
        {{K::max_files_watch, {}, {}, {}}, "OS watch limit reached"},
        {{K::generic, {}, "queue overflowed", {}}, "Other: inotify: queue overflowed"},
        {{K::invalid_config, {}, "bad", {}}, "Other: inotify: bad"},
    };
    std::vector<WatcherError> errors;
    std::vector<std::string> expected;
    // All rows go into one batch, so the comparison also proves one result per error, in the same
    // order.
    for (const auto& c : cases) {
        errors.push_back(c.error);
        expected.push_back(c.expected);
    }
    const EventBatch batch = convert_batch(WatcherBatch(errors));
    ASSERT_EQ(batch.index(), 1u);
    EXPECT_EQ(texts(batch), expected);
    // The I/O error keeps its kind and the system's text.
    const auto io = to_monitor_error(cases[3].error);
    // Row 3, counted from 0, is the EIO one; a row inserted before it would shift the index.
    ASSERT_TRUE(std::holds_alternative<monitor_error::Io>(io));
    // The text "I/O error" is the same for every such error, so the content has to be compared on
    // its own.
    EXPECT_EQ(std::get<monitor_error::Io>(io).error, IoError::from_errno(EIO));
}

}  // namespace
}  // namespace nivra::file_monitor
