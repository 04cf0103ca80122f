/*
 * Checks how a document is loaded from a source into the store and read back by id. A load first
 * looks for a stored document with the same source and calls the reader only when there is none,
 * then answers with the id, the text and the headings flag. Failed reads hand the reader's error
 * to the caller, while a missing id or a poisoned document turns into a general internal error
 * whose details go to the log.
 */
#include "document_manager/modules/document/load_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document_manager/modules/document/documents/documents_core.h"
#include "store_test_support.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

using store_test::file_source;
using store_test::ReadStats;
using store_test::stored;
using store_test::TextReader;

// The bare core has no layers around it, so no monitor or notifier can add log lines to the exact
// captures below.
WrappedDocumentsArc new_store() {
    return WrappedDocumentsArc(std::make_unique<DocumentsCore>());
}

TEST(LoadUtils, TheSameFileIsReadOnceAndKeepsItsId) {
    testing::TempDir dir;
    const std::string path = dir.write("a.nivra", "text of a");
    auto stats = std::make_shared<ReadStats>();
    const TextReader reader(stats);
    const WrappedDocumentsArc store = new_store();
    // This document takes id 0, so the loaded file gets 1 and a result that merely defaulted to 0
    // would be noticed.
    store.write()->add(stored("other", file_source(dir.file("other.nivra"))));

    const auto first = load_utils::load_from_source(store, reader, file_source(path));
    // The path is spelled with an extra "." part but must match the same stored source: the
    // reader's call count stays at 1 and the store holds two documents, not three.
    const auto second =
        load_utils::load_from_source(store, reader, file_source(dir.path() / "." / "a.nivra"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, LoadedDocumentInfo(1, "text of a", true));
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(stats->calls, 1);
    EXPECT_EQ(store.read()->len(), 2u);
}

TEST(LoadUtils, HeadingsFlagComesFromTheStoredDocument) {
    const WrappedDocumentsArc store = new_store();
    const TextReader reader;
    store.write()->add(stored("plain", file_source("/x/a.txt"), false));
    store.write()->add(stored("marked", file_source("/x/b.nivra"), true));
    // The source is already stored, so the answer comes from the store and the .txt file is never
    // needed on disk.
    EXPECT_EQ(load_utils::load_from_source(store, reader, file_source("/x/a.txt")),
              LoadedDocumentInfo(0, "plain", false));
    EXPECT_EQ(load_utils::load_document(store, 1), LoadedDocumentInfo(1, "marked", true));
}

TEST(LoadUtils, UnreadableSourceReturnsTheReadersError) {
    testing::LogCapture capture;
    testing::TempDir dir;
    const std::string missing = dir.file("missing.nivra");
    const WrappedDocumentsArc store = new_store();
    const TextReader reader;
    const auto loaded = load_utils::load_from_source(store, reader, file_source(missing));
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), SourceError::not_found());
    // A failed read must not leave an empty document behind under the source, or the next load
    // would find that instead of trying the file again.
    EXPECT_EQ(store.read()->len(), 0u);
    EXPECT_EQ(capture.records(),
              (std::vector<testing::LogRecord>{
                  {std::string(load_utils::log_target), logging::Level::warn,
                   "Error loading document :File { path: \"" + missing + "\" } :Not Found"}}));
}

TEST(LoadUtils, UnknownIdIsAnInternalError) {
    testing::LogCapture capture;
    const WrappedDocumentsArc store = new_store();
    // The store is empty, so any id would do. Loading by id never falls back to a reader; it logs
    // at error level and fails.
    const auto loaded = load_utils::load_document(store, 3);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().to_string(), "An internal error occured.");
    EXPECT_EQ(capture.records(),
              (std::vector<testing::LogRecord>{
                  {std::string(load_utils::log_target), logging::Level::error,
                   "Document ID not found after loading, storing document and been given the "
                   "id."}}));
}

TEST(LoadUtils, PoisonedDocumentIsAnInternalError) {
    testing::LogCapture capture;
    const WrappedDocumentsArc store = new_store();
    const std::uint64_t id = store.write()->add(stored("a"));
    try {
        // The guard is still alive when the exception leaves the block, and that is what poisons
        // the document's lock. The store keeps the same document, so the later load meets the
        // poisoned lock.
        const auto guard = store.get(id)->lock();
        throw std::runtime_error("failed inside");
    } catch (const std::runtime_error&) {
    }
    capture.clear();
    const auto loaded = load_utils::load_document(store, id);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().to_string(), "An internal error occured.");
    // The first two lines come from the shared lock helper, with the caller's label in the first;
    // the third is load_document's own.
    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{
                  "An error occurred in domain.documents.load_document(). Couldn't acquire mutex "
                  "lock.",
                  "Mutex lock error: poisoned lock: another task failed inside",
                  "Could not get document lock after loading document."}));
}

}  // namespace
}  // namespace nivra
