// nivra-bench-input: writes one of the generated inputs of scripts/bench compare to a file.
//
//   nivra-bench-input prose BYTES FILE   text-heavy markup with a few headings
//   nivra-bench-input mixed BYTES FILE   headings, metadata, lists, tables, properties, cards
//   nivra-bench-input log LINES FILE     a log of timestamped lines of words with unique ids

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "generated_markup.h"
#include "generated_prose.h"
#include "generated_word_log.h"

namespace {

int usage() {
    fmt::print(stderr,
               "usage: nivra-bench-input prose|mixed BYTES FILE\n"
               "       nivra-bench-input log LINES FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return usage();
    }
    const std::string_view kind = argv[1];
    char* end = nullptr;
    const unsigned long long count = std::strtoull(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0') {
        return usage();
    }
    std::string text;
    if (kind == "prose") {
        text = nivra::bench::generated_prose(count);
    } else if (kind == "mixed") {
        text = nivra::bench::generated_markup(count);
    } else if (kind == "log") {
        text = nivra::bench::generated_word_log(count);
    } else {
        return usage();
    }
    std::FILE* file = std::fopen(argv[3], "wb");
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
        std::fclose(file) != 0) {
        fmt::print(stderr, "nivra-bench-input: cannot write {}\n", argv[3]);
        return 1;
    }
    return 0;
}
