#include "indexer/indexer_core.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "content/data/types/node.h"
#include "indexer/utils/splitter.h"
#include "shared/utils/huge_pages.h"
#include "utils/in_parallel.h"
#include "word_index_builder.h"

namespace nivra {
namespace {

const Section* as_section(const Node& node) {
    const auto* container = get_if<Container>(&node);
    if (container == nullptr) {
        return nullptr;
    }
    const auto* section = get_if<Box<Section>>(container);
    return section == nullptr ? nullptr : &**section;
}

IndexScope scope_of(const Section& section, IndexScope fallback) {
    if (!section.metadata) {
        return fallback;
    }
    const auto value = section.metadata->index();
    if (!value) {
        return fallback;
    }
    const auto scope = index_scope::parse(*value);
    return scope && *scope > fallback ? *scope : fallback;
}

IndexTo depth_of(const Section& section, IndexTo fallback) {
    if (!section.metadata) {
        return fallback;
    }
    const auto value = section.metadata->index_to();
    if (!value) {
        return fallback;
    }
    return index_to::parse(*value).value_or(fallback);
}

// One section's own keys, gathered text by text with lists kept across texts and sections.
class KeyGatherer {
  public:
    explicit KeyGatherer(WordIndexBuilder& builder) : builder_(builder) {}

    // Adds the current section under the keys of the text's words, cut into sub-words when
    // the depth asks for it; the keys the section did not have yet go to `own`.
    void add_text(std::string_view text, IndexTo depth,
                  std::vector<WordIndexBuilder::KeyRef>& own) {
        splitter::split_words(text, words_);
        for (const std::string_view word : words_) {
            word_start_ = append_lower_ascii(word) ? keys_.size() - word.size() : no_word;
            const auto add_sub_word = [&](std::size_t start) {
                if (word_start_ != no_word) {
                    // Lower-casing ASCII maps byte to byte, so each sub-word's key is a
                    // piece of the word's lower-cased form.
                    spans_.push_back(
                        {word_start_ + start,
                         std::min(word.size() - start, WordIndex::max_key_code_points)});
                } else {
                    const std::string key = WordIndex::key(word.substr(start));
                    spans_.push_back({keys_.size(), key.size()});
                    keys_ += key;
                }
                if (spans_.size() >= batch) {
                    flush(own);
                }
            };
            if (depth == IndexTo::Word) {
                add_sub_word(0);
            } else {
                splitter::sub_word_starts(word, starts_);
                for (const std::size_t start : starts_) {
                    add_sub_word(start);
                }
            }
        }
        word_start_ = no_word;
        flush(own);
    }

  private:
    // Keys are looked up in batches of about this many.
    static constexpr std::size_t batch = 256;
    static constexpr std::size_t no_word = std::string::npos;

    struct Span {
        std::size_t start;
        std::size_t size;
    };

    // Looks up the gathered keys. The lower-cased word being cut stays, for the sub-words
    // still to come: a token of any length holds one copy of itself and one batch of keys.
    void flush(std::vector<WordIndexBuilder::KeyRef>& own) {
        views_.clear();
        for (const Span& span : spans_) {
            views_.push_back(std::string_view(keys_).substr(span.start, span.size));
        }
        builder_.add_all(views_, own);
        spans_.clear();
        if (word_start_ == no_word) {
            keys_.clear();
        } else {
            keys_.erase(0, word_start_);
            word_start_ = 0;
        }
    }

    // Appends the word lower-cased to `keys_` when it is ASCII; false, appending nothing,
    // otherwise.
    bool append_lower_ascii(std::string_view word) {
        if (std::any_of(word.begin(), word.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            return false;
        }
        const std::size_t base = keys_.size();
        keys_.append(word);
        for (auto it = keys_.begin() + static_cast<std::ptrdiff_t>(base); it != keys_.end(); ++it) {
            if (*it >= 'A' && *it <= 'Z') {
                *it = static_cast<char>(*it - 'A' + 'a');
            }
        }
        return true;
    }

    WordIndexBuilder& builder_;
    std::vector<std::string_view> words_;
    std::vector<std::size_t> starts_;
    // Where the current ASCII word's lower-cased form begins in `keys_`.
    std::size_t word_start_ = no_word;
    // The keys of the words not yet looked up, one after the other, and where each is.
    std::string keys_;
    std::vector<Span> spans_;
    std::vector<std::string_view> views_;
};

void add_own_keys(const Section& section, IndexScope scope, IndexTo depth, KeyGatherer& gatherer,
                  std::vector<WordIndexBuilder::KeyRef>& own) {
    switch (scope) {
        case IndexScope::All:
            Node::for_each_text(section.children, [&](std::string_view text) {
                gatherer.add_text(text, depth, own);
            });
            break;
        case IndexScope::Tags:
            for (const std::string& tag : Node::collect(section.children)) {
                gatherer.add_text(tag, depth, own);
            }
            if (section.name) {
                gatherer.add_text(*section.name, depth, own);
            }
            break;
        case IndexScope::Titles:
            if (section.name) {
                gatherer.add_text(*section.name, depth, own);
            }
            break;
        case IndexScope::None:
            break;
    }
}

// Each open section keeps only the places of its own keys; a section's full set is its own
// keys together with those of the open sections that enclose it. The builder takes a section
// once per key, so a key of the section and of an ancestor costs nothing twice, and an
// ancestor's keys are neither copied nor lower-cased again per descendant. The lists of the
// closed sections are kept for reuse, so a long run of sections allocates none.
WordIndex index_sections(std::span<const Section* const> sections, IndexScope scope,
                         IndexTo depth_to) {
    using Places = std::vector<WordIndexBuilder::KeyRef>;
    struct OpenSection {
        std::uint8_t level = 0;
        Places keys;
    };
    WordIndexBuilder builder;
    KeyGatherer gatherer(builder);
    std::vector<OpenSection> open;
    std::size_t depth = 0;
    Places own;
    for (const Section* section : sections) {
        builder.begin_section(section->id);
        own.clear();
        add_own_keys(*section, scope_of(*section, scope), depth_of(*section, depth_to), gatherer,
                     own);
        while (depth > 0 && open[depth - 1].level >= section->level) {
            --depth;
        }
        for (std::size_t i = 0; i < depth; ++i) {
            for (const WordIndexBuilder::KeyRef key : open[i].keys) {
                builder.add(key);
            }
        }
        if (depth == open.size()) {
            open.emplace_back();
        }
        open[depth].level = section->level;
        std::swap(open[depth].keys, own);
        ++depth;
    }
    return std::move(builder).finish();
}

// Where the parts begin: a part may begin only at a section that no section before it
// encloses (its level at most that of every section before it), so that each part is
// indexed from an empty stack, as the whole would be there. The first part begins at 0.
std::vector<std::size_t> part_starts(std::span<const Section* const> sections, std::size_t parts) {
    std::vector<std::size_t> starts{0};
    std::uint8_t lowest = 0xFF;
    for (std::size_t i = 0; i < sections.size() && starts.size() < parts; ++i) {
        const std::uint8_t level = sections[i]->level;
        if (i > 0 && level <= lowest && i >= sections.size() * starts.size() / parts) {
            starts.push_back(i);
        }
        lowest = std::min(lowest, level);
    }
    return starts;
}

}  // namespace

WordIndex IndexerCore::index() const {
    return WordIndex{};
}

// A large document is indexed in parts on threads of their own, each part into an index of
// its own, which are then joined (a range of keys per thread) into the same index that one
// pass gives.
WordIndex IndexerCore::index_document(const Document& document) const {
    // Nearly every child is a section: a log's million fill megabytes of fresh memory.
    std::vector<const Section*> sections;
    huge_pages::reserve(sections, document.children.size());
    for (const Node& node : document.children) {
        if (const Section* section = as_section(node)) {
            sections.push_back(section);
        }
    }
    const std::size_t threads =
        std::min<std::size_t>({max_parts_, std::max(1u, std::thread::hardware_concurrency())});
    if (threads <= 1 || sections.size() < parted_from_sections) {
        return index_sections(sections, scope_, depth_);
    }
    const std::vector<std::size_t> starts = part_starts(sections, threads);
    if (starts.size() == 1) {
        return index_sections(sections, scope_, depth_);
    }
    std::vector<WordIndex> parts(starts.size());
    in_parallel(starts.size(), [&](std::size_t part) {
        const std::size_t end = part + 1 < starts.size() ? starts[part + 1] : sections.size();
        parts[part] = index_sections(
            std::span<const Section* const>(sections).subspan(starts[part], end - starts[part]),
            scope_, depth_);
    });
    std::vector<const Section*>().swap(sections);
#ifdef __GLIBC__
    // The parts' working memory is freed by now, spread over the threads' heaps; handing it
    // back before the join keeps it from adding to the join's peak.
    malloc_trim(0);
#endif
    return WordIndexBuilder::join(std::move(parts));
}

}  // namespace nivra
