/*
 * Checks the two levels of locking: a mutex in each document handle and a reader-writer lock
 * around the whole store. Handles are shared references, so a document can outlive its place in
 * the store, and threads that hold copies take turns on it. An exception thrown while a document
 * guard or a store write guard is held poisons that lock for good, after which taking it logs and
 * throws InternalError; a store read guard does not poison. Scans over the store skip poisoned
 * documents instead of failing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "document_manager/modules/document/document/wrapped_document_arc.h"
#include "document_manager/modules/document/documents/documents_core.h"
#include "document_manager/modules/document/documents/wrapped_documents_arc.h"
#include "document_manager/utils/internal_error.h"
#include "document_manager/utils/mutex.h"
#include "store_test_support.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

using store_test::file_source;
using store_test::stored;

WrappedDocumentsArc new_locked_store() {
    return WrappedDocumentsArc(std::make_unique<DocumentsCore>());
}

// Unwinding destroys the guard while the exception is in flight, which marks the mutex as
// poisoned. The exception is swallowed here, so the caller goes on with a broken document.
void fail_while_holding(const WrappedDocumentArc& document) {
    try {
        const auto guard = document.lock();
        throw std::runtime_error("failed inside");
    } catch (const std::runtime_error&) {
    }
}

TEST(DocumentLocks, TwoThreadsTakeOneDocumentInTurn) {
    const WrappedDocumentArc document = WrappedDocumentArc::create(stored("0"));
    // The copied handle refers to the same document and mutex. Reading the number and writing it
    // back happen under one guard; with two separate locks the threads could lose each other's
    // steps and end below 2000.
    auto bump = [document] {
        for (int i = 0; i < 1000; ++i) {
            auto guard = document.lock();
            guard->document.name = std::to_string(std::stoi(guard->document.name) + 1);
        }
    };
    std::thread first(bump);
    std::thread second(bump);
    first.join();
    second.join();
    EXPECT_EQ(document.lock()->document.name, "2000");
}

TEST(DocumentLocks, HandleTakenBeforeAnUpdateKeepsTheOldDocument) {
    const WrappedDocumentsArc store = new_locked_store();
    const std::uint64_t id = store.write()->add(stored("old", file_source("/x/a.nivra")));
    const WrappedDocumentArc before = store.get(id).value();
    // An update puts a new handle under the id and leaves the old document alone, so code that
    // already holds a handle keeps a consistent, if outdated, version.
    store.update(id, stored("new", file_source("/x/a.nivra")));
    EXPECT_EQ(before.lock()->document.name, "old");
    const WrappedDocumentArc after = store.get(id).value();
    EXPECT_EQ(after.lock()->document.name, "new");
    EXPECT_EQ(after.lock()->document.id, id);
    // Handles compare by the document they share: the one taken before the update differs from the
    // one after, while get and get_wrapped agree.
    EXPECT_FALSE(before == after);
    EXPECT_TRUE(after == store.read()->get_wrapped(id).value());
}

TEST(DocumentLocks, ReadersShareTheStoreWhileRemoveWaits) {
    const WrappedDocumentsArc store = new_locked_store();
    store.write()->add(stored("a", file_source("/x/a.nivra")));
    std::atomic<bool> removed = false;
    // Declared outside the block because it can only be joined once the read guard is gone;
    // joining it inside would wait forever.
    std::thread remover;
    {
        const auto first = store.read();
        // A second reader gets in while the first still holds the lock.
        std::thread second_reader([&] {
            EXPECT_EQ(store.document_summaries().size(), 1u);
            EXPECT_EQ(store.document_source(0), file_source("/x/a.nivra"));
            EXPECT_TRUE(store.get(0).has_value());
        });
        // The join returns only if the second reader got through while the first guard is still
        // held, so a lock that shut out readers would hang here.
        second_reader.join();
        remover = std::thread([&] {
            store.remove(0);
            removed = true;
        });
        // The pause gives the remover time to reach the lock. On a slow machine it may not get
        // there, but the check below still holds, since removal can't finish while the read guard
        // lives.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(removed);
        EXPECT_EQ(first->len(), 1u);
    }
    remover.join();
    EXPECT_TRUE(removed);
    EXPECT_TRUE(store.read()->is_empty());
}

// Answers the section ids it was given, minus the first.
class DropFirstSearch final : public Search {
  public:
    std::optional<std::vector<std::uint64_t>> search(std::string_view,
                                                     const std::vector<std::uint64_t>& ids,
                                                     const WordIndex&) const override {
        // Going backwards and stopping one short drops the first id and reverses the rest: {0, 1,
        // 2} gives {2, 1}. The list must hold at least one id, because on an empty one rend() - 1
        // would lie before rbegin().
        return std::vector<std::uint64_t>(ids.rbegin(), ids.rend() - 1);
    }
};

TEST(DocumentLocks, SearchAnswersTheStoredDocumentsSearch) {
    StoredDocument document = stored("s");
    document.sections = {{std::nullopt, 0, 1}, {0, 1, 2}, {std::nullopt, 2, 1}};
    const DropFirstSearch searcher;
    // Worked out before the document is moved into the handle, as the local is not usable for this
    // afterwards. The handle must give the same answer as the free function.
    const std::vector<SectionDepth> expected = stored_document::search(document, "q", searcher);
    ASSERT_EQ(expected.size(), 2u);
    const WrappedDocumentArc handle = WrappedDocumentArc::create(std::move(document));
    EXPECT_EQ(handle.search("q", searcher), expected);
}

TEST(DocumentLocks, PoisonedDocumentFailsEveryLaterLock) {
    testing::LogCapture capture;
    DocumentsCore documents;
    documents.add(stored("healthy", file_source("/x/a.nivra")));
    documents.add(stored("broken", file_source("/x/b.nivra")));
    // Ids run 0, 1, 2. The twin has the same source as the broken document, so a search by source
    // must pass over 1 and find 2.
    documents.add(stored("twin", file_source("/x/b.nivra")));
    const WrappedDocumentArc broken = documents.get(1).value();
    fail_while_holding(broken);

    for (const char* label :
         {"domain.documents.load_document()", "documents.on_document_contents()"}) {
        // The labelled helper reports poison as an empty result and leaves the decision to the
        // caller, unlike lock() below, which throws.
        EXPECT_FALSE(mutex::lock_with_label(broken.mutex(), label).has_value());
    }
    const std::string fire =
        "Nivra is on 🔥! domain.documents.WrappedDocumentArc.lock(): Could not aquire lock!";
    // Locking the handle, asking it for its source and asking the store for that source all go
    // through the same lock(), hence the same exception text.
    for (const auto& operation : std::vector<std::function<void()>>{
             [&] { (void)broken.lock(); },
             [&] { (void)broken.document_source(); },
             [&] { (void)documents.document_source(1); },
         }) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const InternalError& error) {
            EXPECT_EQ(error.what(), fire);
        }
    }
    // The store's own scans skip it without a word.
    EXPECT_EQ(documents.document_summaries().size(), 2u);
    EXPECT_EQ(documents.find_id_by_source(file_source("/x/b.nivra")),
              std::optional<std::uint64_t>(2));

    constexpr std::string_view target = "nivra_document_manager::utils::mutex";
    const std::string poisoned = "Mutex lock error: poisoned lock: another task failed inside";
    // Five failed attempts give two lines each: two with their own labels, then three from lock().
    // The scans above add nothing, although they met the same poisoned document.
    EXPECT_EQ(capture.messages(target),
              (std::vector<std::string>{
                  "An error occurred in domain.documents.load_document(). Couldn't acquire mutex "
                  "lock.",
                  poisoned,
                  "An error occurred in documents.on_document_contents(). Couldn't acquire mutex "
                  "lock.",
                  poisoned,
                  "An error occurred in WrappedDocumentArc.lock(). Couldn't acquire mutex lock.",
                  poisoned,
                  "An error occurred in WrappedDocumentArc.lock(). Couldn't acquire mutex lock.",
                  poisoned,
                  "An error occurred in WrappedDocumentArc.lock(). Couldn't acquire mutex lock.",
                  poisoned,
              }));
}

TEST(DocumentLocks, PoisonedStoreLockLogsAndThrows) {
    testing::LogCapture capture;
    const WrappedDocumentsArc store = new_locked_store();
    store.write()->add(stored("a"));
    // A shared holder that fails leaves the lock usable.
    try {
        const auto reader = store.read();
        throw std::runtime_error("reader failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.read()->len(), 1u);
    try {
        const auto writer = store.write();
        // The add is done before the throw, so the store may be half changed from a reader's view;
        // that is why a failed writer, unlike a failed reader, poisons the lock.
        writer->add(stored("half"));
        throw std::runtime_error("writer failed");
    } catch (const std::runtime_error&) {
    }

    const std::vector<std::function<void()>> operations = {
        [&] { (void)store.read(); },
        [&] { (void)store.write(); },
        [&] { (void)store.get(0); },
        [&] { store.remove(0); },
    };
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const InternalError& error) {
            // The caller sees only the general text. Which lock failed is told in the log.
            EXPECT_STREQ(error.what(), "An internal error occured.");
        }
    }
    const std::string read_line =
        "WrappedDocumentsArc::read(): documents RwLock poisoned: poisoned lock: another task "
        "failed inside";
    const std::string write_line =
        "WrappedDocumentsArc::write(): documents RwLock poisoned: poisoned lock: another task "
        "failed inside";
    // The four lines alternate because get goes through read() and remove goes through write().
    EXPECT_EQ(capture.messages("nivra_document_manager::modules::document::documents::"
                               "wrapped_documents_arc"),
              (std::vector<std::string>{read_line, write_line, read_line, write_line}));
}

}  // namespace
}  // namespace nivra
