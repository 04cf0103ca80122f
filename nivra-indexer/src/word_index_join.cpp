#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/entry_codec.h"
#include "word_index_builder.h"

namespace nivra {
namespace {

// A part being read: its entries from the first, and how far its section numbers are moved
// in the joined index (the sections of the parts before it).
struct PartReader {
    entry_codec::EntryReader reader;
    std::vector<std::string>* pieces;
    std::uint64_t first_section;
    bool ended = false;

    void advance() {
        if (reader.at_end()) {
            ended = true;
            return;
        }
        reader.next();
        // The pieces before the current one have been read for good.
        for (std::size_t piece = 0; piece < reader.piece(); ++piece) {
            std::string().swap((*pieces)[piece]);
        }
    }
};

}  // namespace

WordIndex WordIndexBuilder::join(std::vector<WordIndex> parts) {
    WordIndex index;
    std::vector<PartReader> readers;
    std::size_t sections = 0;
    for (const WordIndex& part : parts) {
        sections += part.sections_.size();
    }
    index.sections_.reserve(sections);
    for (WordIndex& part : parts) {
        if (!part.sections_.empty() && !index.sections_.empty() &&
            (!part.ascending_ids_ || part.sections_.front() <= index.sections_.back())) {
            index.ascending_ids_ = false;
        }
        index.ascending_ids_ = index.ascending_ids_ && part.ascending_ids_;
        const std::uint64_t first_section = index.sections_.size();
        index.sections_.insert(index.sections_.end(), part.sections_.begin(), part.sections_.end());
        std::vector<std::uint64_t>().swap(part.sections_);
        if (!part.blocks_.empty()) {
            readers.push_back(
                PartReader{entry_codec::EntryReader(part.entries_, part.blocks_.front()),
                           &part.entries_, first_section});
            std::vector<std::uint64_t>().swap(part.blocks_);
            readers.back().advance();
        }
    }
    entry_codec::EntryWriter writer(index.entries_, index.blocks_);
    std::string list;
    std::string key;
    for (;;) {
        const PartReader* least = nullptr;
        for (const PartReader& part : readers) {
            if (!part.ended && (least == nullptr || part.reader.key() < least->reader.key())) {
                least = &part;
            }
        }
        if (least == nullptr) {
            break;
        }
        key = least->reader.key();
        // The parts hold their sections in order, so a key's lists follow one another; only
        // the first number of each list changes, from a part's own first section to the
        // distance from the last number before it.
        list.clear();
        bool first = true;
        std::uint64_t last = 0;
        for (PartReader& part : readers) {
            if (part.ended || part.reader.key() != key) {
                continue;
            }
            const std::string_view sections_of_part = part.reader.sections();
            const char* at = sections_of_part.data();
            const std::uint64_t start = entry_codec::get_number(at) + part.first_section;
            entry_codec::put_number(list, first ? start : start - last);
            first = false;
            const std::string_view rest(at, static_cast<std::size_t>(sections_of_part.data() +
                                                                     sections_of_part.size() - at));
            list.append(rest);
            // Read from zero, the rest's numbers are the distances from `start` so far.
            std::uint64_t past_start = 0;
            entry_codec::for_each_section(rest,
                                          [&past_start](std::uint64_t sum) { past_start = sum; });
            last = start + past_start;
            part.advance();
        }
        writer.add(key, list);
    }
    index.size_ = writer.finish();
    return index;
}

}  // namespace nivra
