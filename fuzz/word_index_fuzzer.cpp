// Opens any bytes as a document (the first byte choosing markup, markdown or plain text) the
// way the reader does, word index included, then searches it: for a few of its keys, each of
// which must find the sections indexed under it, and for the first words of the text as typed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document_manager/modules/document_reader/document_reader_factory.h"
#include "document_manager/modules/document_reader/stored_document.h"
#include "fuzz_finding.h"
#include "indexer/search/search_core.h"
#include "render_core/engine_options.h"

namespace {

using namespace nivra;

constexpr std::string_view paths[] = {"notes/d.niv", "notes/d.md", "notes/d.txt"};
constexpr std::size_t typed_words = 3;

using Entry = decltype(WordIndex::words)::value_type;

// The first, middle and last keys: a spread without walking the whole map.
std::vector<const Entry*> some_keys(const WordIndex& index) {
    std::vector<const Entry*> keys;
    if (index.words.empty()) {
        return keys;
    }
    keys.push_back(&*index.words.begin());
    keys.push_back(&*std::next(index.words.begin(), index.words.size() / 2));
    keys.push_back(&*index.words.rbegin());
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const std::unique_ptr<DocumentReader> reader =
        document_reader_factory::create(EngineOptions{});
    static const SearchCore search;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Source source = source::File{std::string(paths[data[0] % std::size(paths)])};

    fuzz::without_exception("index and search", [&] {
        const StoredDocument stored = reader->retrieve_from_text(source, text);
        for (const auto* entry : some_keys(stored.word_index)) {
            const std::vector<std::uint64_t> indexed(entry->second.begin(), entry->second.end());
            const auto hits = search.search(entry->first, indexed, stored.word_index);
            if (!hits || !std::ranges::includes(*hits, indexed)) {
                fuzz::finding("a key of the index does not find the sections indexed under it");
            }
        }
        std::size_t searched = 0;
        for (const std::string_view word : search_core::query_words(text)) {
            if (searched++ == typed_words) {
                break;
            }
            (void)stored_document::search(stored, word, search);
        }
    });
    return 0;
}
