#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/entry_codec.h"
#include "utils/in_parallel.h"
#include "word_index_builder.h"

namespace nivra {
namespace {

// The keys from `lower` (the first range has none) to before `upper` (the last has none).
struct KeyRange {
    std::optional<std::string> lower;
    std::optional<std::string> upper;
};

// A part being read within a range: its entries from the range's first, and how far its
// section numbers are moved in the joined index (the sections of the parts before it).
class PartReader {
  public:
    PartReader(std::vector<std::string>& pieces, std::uint64_t block, std::uint64_t first_section,
               const KeyRange& range)
        : reader_(pieces, block),
          pieces_(&pieces),
          first_section_(first_section),
          upper_(range.upper ? std::optional<std::string_view>(*range.upper) : std::nullopt) {
        advance();
        while (!ended_ && range.lower && reader_.key() < *range.lower) {
            advance();
        }
        last_kept_ = reader_.piece();
    }

    bool ended() const noexcept { return ended_; }
    std::string_view key() const noexcept { return reader_.key(); }
    std::string_view sections() const noexcept { return reader_.sections(); }
    std::uint64_t first_section() const noexcept { return first_section_; }

    void advance() {
        if (reader_.at_end()) {
            ended_ = true;
            return;
        }
        reader_.next();
        ended_ = upper_ && reader_.key() >= *upper_;
    }

    // Lets go of the pieces that only this range reads and has read for good: those after
    // the piece of its first entry (the range before reads up to that entry) and before the
    // piece of the current entry, while that is still in the range (the range after starts
    // at the block of an entry below its lower bound, so at this entry's block or later).
    void release_read() {
        if (ended_) {
            return;
        }
        for (; last_kept_ + 1 < reader_.piece(); ++last_kept_) {
            std::string().swap((*pieces_)[last_kept_ + 1]);
        }
    }

  private:
    entry_codec::EntryReader reader_;
    std::vector<std::string>* pieces_;
    std::uint64_t first_section_;
    std::optional<std::string_view> upper_;
    // The pieces after this one and before the reader's are this range's alone.
    std::size_t last_kept_ = 0;
    bool ended_ = false;
};

// A part's entries as its index holds them.
struct PartLayout {
    std::vector<std::string>* pieces;
    const std::vector<std::uint64_t>* blocks;
    std::uint64_t first_section;
};

// The whole first key of a block.
std::string first_key(const std::vector<std::string>& pieces, std::uint64_t block) {
    entry_codec::EntryReader reader(pieces, block);
    reader.next();
    return std::string(reader.key());
}

// Up to `count` ranges of about as many keys each, bounded by the first keys of evenly
// spaced blocks of the part with the most.
std::vector<KeyRange> key_ranges(const std::vector<PartLayout>& parts, std::size_t count) {
    const PartLayout* largest = nullptr;
    for (const PartLayout& part : parts) {
        if (largest == nullptr || part.blocks->size() > largest->blocks->size()) {
            largest = &part;
        }
    }
    std::vector<std::string> bounds;
    if (largest != nullptr) {
        for (std::size_t i = 1; i < count; ++i) {
            const std::size_t block = i * largest->blocks->size() / count;
            if (block == 0) {
                continue;
            }
            std::string bound = first_key(*largest->pieces, (*largest->blocks)[block]);
            if (bounds.empty() || bound > bounds.back()) {
                bounds.push_back(std::move(bound));
            }
        }
    }
    std::vector<KeyRange> ranges(bounds.size() + 1);
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        ranges[i].upper = bounds[i];
        ranges[i + 1].lower = bounds[i];
    }
    return ranges;
}

// The block of a part where reading for a range starts: the last one whose first key is
// below the range's lower bound, or the first block.
std::uint64_t start_block(const PartLayout& part, const KeyRange& range) {
    const std::vector<std::uint64_t>& blocks = *part.blocks;
    if (!range.lower) {
        return blocks.front();
    }
    const auto above = std::upper_bound(blocks.begin(), blocks.end(), *range.lower,
                                        [&part](const std::string& lower, std::uint64_t block) {
                                            return lower <= first_key(*part.pieces, block);
                                        });
    return above == blocks.begin() ? blocks.front() : *(above - 1);
}

struct RangeOutput {
    std::vector<std::string> pieces;
    std::vector<std::uint64_t> blocks;
    std::size_t count = 0;
};

// Appends a part's list of the current key to the joined `list`, moving its first number
// from the part's own first section to the distance from `last`, the last number before it
// (for the first list, `first` is set and the number stays whole); `last` becomes the list's
// last number.
void append_list(const PartReader& part, std::string& list, bool& first, std::uint64_t& last) {
    const std::string_view sections_of_part = part.sections();
    const char* at = sections_of_part.data();
    const std::uint64_t start = entry_codec::get_number(at) + part.first_section();
    entry_codec::put_number(list, first ? start : start - last);
    first = false;
    const std::string_view rest(
        at, static_cast<std::size_t>(sections_of_part.data() + sections_of_part.size() - at));
    list.append(rest);
    // Read from zero, the rest's numbers are the distances from `start` so far.
    std::uint64_t past_start = 0;
    entry_codec::for_each_section(rest, [&past_start](std::uint64_t sum) { past_start = sum; });
    last = start + past_start;
}

// Merges the parts' entries of one range in key order. The parts hold their sections in
// order, so a key's lists follow one another; only the first number of each list changes,
// from a part's own first section to the distance from the last number before it.
//
// A part's keys below every other part's current key are taken in a run, each compared with
// that next key only: the parts of a log hold times of their own, which make most of its keys.
RangeOutput join_range(std::vector<PartReader>& readers) {
    RangeOutput output;
    entry_codec::EntryWriter writer(output.pieces, output.blocks);
    std::string list;
    std::string key;
    for (;;) {
        PartReader* least = nullptr;
        const PartReader* next = nullptr;
        for (PartReader& part : readers) {
            if (part.ended()) {
                continue;
            }
            if (least == nullptr || part.key() < least->key()) {
                next = least;
                least = &part;
            } else if (next == nullptr || part.key() < next->key()) {
                next = &part;
            }
        }
        if (least == nullptr) {
            break;
        }
        if (next == nullptr || least->key() < next->key()) {
            // `next` does not move during the run, so its key stays in place.
            do {
                list.clear();
                bool first = true;
                std::uint64_t last = 0;
                append_list(*least, list, first, last);
                writer.add(least->key(), list);
                least->advance();
                least->release_read();
            } while (!least->ended() && (next == nullptr || least->key() < next->key()));
            continue;
        }
        key = least->key();
        list.clear();
        bool first = true;
        std::uint64_t last = 0;
        for (PartReader& part : readers) {
            if (part.ended() || part.key() != key) {
                continue;
            }
            append_list(part, list, first, last);
            part.advance();
            part.release_read();
        }
        writer.add(key, list);
    }
    output.count = writer.finish();
    return output;
}

}  // namespace

// The key space is cut into as many ranges as there are parts, each merged on a thread of its
// own; the ranges' entries then follow one another. Where one range's entries end, a block
// may hold fewer entries than others, which reading does not mind.
WordIndex WordIndexBuilder::join(std::vector<WordIndex> parts) {
    WordIndex index;
    std::size_t sections = 0;
    for (const WordIndex& part : parts) {
        sections += part.sections_.size();
    }
    index.sections_.reserve(sections);
    std::vector<PartLayout> layouts;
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
            layouts.push_back({&part.entries_, &part.blocks_, first_section});
        }
    }
    const std::vector<KeyRange> ranges = key_ranges(layouts, parts.size());
    // Every reader is placed before any range starts, so that no range lets go of a piece
    // that another is still searching.
    std::vector<std::vector<PartReader>> readers(ranges.size());
    for (std::size_t r = 0; r < ranges.size(); ++r) {
        readers[r].reserve(layouts.size());
        for (std::size_t p = 0; p < layouts.size(); ++p) {
            readers[r].emplace_back(*layouts[p].pieces, start_block(layouts[p], ranges[r]),
                                    layouts[p].first_section, ranges[r]);
        }
    }
    std::vector<RangeOutput> outputs(ranges.size());
    in_parallel(ranges.size(), [&](std::size_t r) { outputs[r] = join_range(readers[r]); });
    for (RangeOutput& output : outputs) {
        const std::size_t base = index.entries_.size();
        for (const std::uint64_t block : output.blocks) {
            index.blocks_.push_back(entry_codec::block_at(entry_codec::piece_of(block) + base,
                                                          entry_codec::offset_of(block)));
        }
        std::move(output.pieces.begin(), output.pieces.end(), std::back_inserter(index.entries_));
        index.size_ += output.count;
    }
    return index;
}

}  // namespace nivra
