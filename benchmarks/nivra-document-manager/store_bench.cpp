// Looking a document up by its source: a linear scan that locks one document at a time.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "document_manager/modules/document/documents/documents_core.h"
#include "document_manager/modules/document/documents/wrapped_documents_arc.h"

namespace nivra {
namespace {

// The same index yields the same path, so a source built later for a lookup matches the one stored
// in the document.
Source file_source(int index) {
    return Source(
        source::File{"/home/user/Documents/Nivra/notes/doc-" + std::to_string(index) + ".nivra"});
}

WrappedDocumentsArc store_of(int count) {
    WrappedDocumentsArc store(std::make_unique<DocumentsCore>());
    for (int i = 0; i < count; ++i) {
        StoredDocument document;
        document.document.name = "doc " + std::to_string(i);
        document.document.source = file_source(i);
        // The write access is a temporary that ends with this statement, so it is not held while
        // the next document is built.
        store.write()->add(std::move(document));
    }
    return store;
}

void BM_FindIdBySource_Last(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const WrappedDocumentsArc store = store_of(count);
    // With Arg(100) this is doc-99, the last one added, so a scan in order of insertion passes 99
    // others first.
    const Source last = file_source(count - 1);
    for (auto _ : state) {
        // Read access is taken anew in each iteration, so its cost is part of the time.
        benchmark::DoNotOptimize(store.read()->find_id_by_source(last));
    }
}
BENCHMARK(BM_FindIdBySource_Last)->Arg(100);

void BM_FindIdBySource_NotOpen(benchmark::State& state) {
    const WrappedDocumentsArc store = store_of(static_cast<int>(state.range(0)));
    // No stored document has this path, so the scan can't stop early and has to go through the
    // whole store.
    const Source absent(source::File{"/home/user/Documents/Nivra/notes/absent.nivra"});
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.read()->find_id_by_source(absent));
    }
}
BENCHMARK(BM_FindIdBySource_NotOpen)->Arg(100);

}  // namespace
}  // namespace nivra
