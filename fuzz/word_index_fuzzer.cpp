// Opens any bytes as a document (the first byte choosing markup, markdown or plain text) the
// way the reader does, word index included, then searches it: for a few of its keys, each of
// which must find the sections indexed under it, and for the first words of the text as typed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

struct Entry {
    std::string key;
    WordIndex::Ids ids;
};

// The first, middle and last keys: a spread of the index.
std::vector<Entry> some_keys(const WordIndex& index) {
    std::vector<Entry> keys;
    const std::size_t middle = index.size() / 2;
    std::size_t position = 0;
    index.for_each_entry([&](std::string_view key, const WordIndex::Ids& ids) {
        if (position == 0 || position == middle || position + 1 == index.size()) {
            keys.push_back({std::string(key), ids});
        }
        ++position;
    });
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
        for (const Entry& entry : some_keys(stored.word_index)) {
            const auto hits = search.search(entry.key, entry.ids, stored.word_index);
            if (!hits || !std::ranges::includes(*hits, entry.ids)) {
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
