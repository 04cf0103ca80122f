#include "indexer/word_index.h"

#include <algorithm>
#include <bit>

#include "layout/entry_codec.h"
#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"

namespace nivra {
namespace {

// The text up to the end of its first `count` code points; an ill-formed sequence counts as
// the one replacement character it is read as.
std::string_view first_code_points(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
        } else {
            utf8::decode(text, pos);
        }
    }
    return text.substr(0, pos);
}

// The whole first key of a block.
std::string_view first_key(const std::vector<std::string>& pieces, std::uint64_t block) {
    const char* at = pieces[entry_codec::piece_of(block)].data() + entry_codec::offset_of(block);
    entry_codec::get_number(at);
    const std::size_t length = entry_codec::get_number(at);
    return {at, length};
}

// The section numbers of several lists, each once. Past a size a bit per section of the
// document costs less than sorting.
std::vector<std::uint64_t> distinct(std::vector<std::uint64_t> numbers, std::size_t sections) {
    if (numbers.size() < sections / 16) {
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        return numbers;
    }
    std::vector<std::uint64_t> bits((sections + 63) / 64);
    for (const std::uint64_t number : numbers) {
        bits[number / 64] |= std::uint64_t{1} << (number % 64);
    }
    numbers.clear();
    for (std::size_t word = 0; word < bits.size(); ++word) {
        for (std::uint64_t rest = bits[word]; rest != 0; rest &= rest - 1) {
            numbers.push_back(word * 64 + static_cast<std::uint64_t>(std::countr_zero(rest)));
        }
    }
    return numbers;
}

}  // namespace

std::string WordIndex::normalise(std::string_view word) {
    return strings::to_lower(word);
}

// The word is cut before lower-casing too, so that a key costs the same for a token of any
// length. Lower-casing turns each code point into one or more, so the cut word holds every
// code point the key needs; and since it reads the word's end (a final sigma), the key of a
// word's first characters is then also the key of the whole word.
std::string WordIndex::key(std::string_view word) {
    std::string key = normalise(first_code_points(word, max_key_code_points));
    key.resize(first_code_points(key, max_key_code_points).size());
    return key;
}

WordIndex WordIndex::from_entries(const std::map<std::string, std::set<std::uint64_t>>& entries) {
    WordIndex index;
    for (const auto& [key, ids] : entries) {
        index.sections_.insert(index.sections_.end(), ids.begin(), ids.end());
    }
    std::sort(index.sections_.begin(), index.sections_.end());
    index.sections_.erase(std::unique(index.sections_.begin(), index.sections_.end()),
                          index.sections_.end());
    entry_codec::EntryWriter writer(index.entries_, index.blocks_);
    std::string list;
    for (const auto& [key, ids] : entries) {
        list.clear();
        std::uint64_t previous = 0;
        for (const std::uint64_t id : ids) {
            const auto number = static_cast<std::uint64_t>(
                std::lower_bound(index.sections_.begin(), index.sections_.end(), id) -
                index.sections_.begin());
            entry_codec::put_number(list, list.empty() ? number : number - previous);
            previous = number;
        }
        writer.add(key, list);
    }
    index.size_ = writer.finish();
    return index;
}

// The first key that begins with the prefix is in the last block whose first key is not
// above the prefix, or it is the first key of the block after; one binary search over the
// blocks and a scan of at most one block find it.
WordIndex::Ids WordIndex::ids_with_prefix(std::string_view prefix) const {
    if (blocks_.empty()) {
        return {};
    }
    const auto above = std::upper_bound(blocks_.begin(), blocks_.end(), prefix,
                                        [this](std::string_view p, std::uint64_t offset) {
                                            return p < first_key(entries_, offset);
                                        });
    const std::uint64_t start = above == blocks_.begin() ? blocks_.front() : *(above - 1);
    entry_codec::EntryReader reader(entries_, start);
    std::vector<std::uint64_t> numbers;
    std::size_t lists = 0;
    while (!reader.at_end()) {
        reader.next();
        if (reader.key() < prefix) {
            continue;
        }
        if (!reader.key().starts_with(prefix)) {
            break;
        }
        ++lists;
        entry_codec::for_each_section(
            reader.sections(), [&numbers](std::uint64_t number) { numbers.push_back(number); });
    }
    if (lists > 1) {
        numbers = distinct(std::move(numbers), sections_.size());
    }
    for (std::uint64_t& number : numbers) {
        number = sections_[number];
    }
    if (!ascending_ids_) {
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    }
    return numbers;
}

void WordIndex::for_each_entry(
    const std::function<void(std::string_view, const Ids&)>& visit) const {
    if (blocks_.empty()) {
        return;
    }
    entry_codec::EntryReader reader(entries_, blocks_.front());
    Ids ids;
    while (!reader.at_end()) {
        reader.next();
        ids.clear();
        entry_codec::for_each_section(
            reader.sections(), [&](std::uint64_t number) { ids.push_back(sections_[number]); });
        if (!ascending_ids_) {
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        }
        visit(reader.key(), ids);
    }
}

bool WordIndex::operator==(const WordIndex& other) const {
    if (size_ != other.size_) {
        return false;
    }
    std::vector<std::pair<std::string, Ids>> mine;
    mine.reserve(size_);
    for_each_entry([&mine](std::string_view key, const Ids& ids) { mine.emplace_back(key, ids); });
    std::size_t next = 0;
    bool same = true;
    other.for_each_entry([&](std::string_view key, const Ids& ids) {
        same = same && mine[next].first == key && mine[next].second == ids;
        ++next;
    });
    return same;
}

}  // namespace nivra
