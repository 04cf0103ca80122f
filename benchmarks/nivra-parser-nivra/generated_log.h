#pragma once

// The plain-text parser's input: a generated log of one million lines of about 100 bytes.

#include <iterator>
#include <string>

#include <fmt/format.h>

namespace nivra::bench {

inline std::string generated_log() {
    std::string text;
    text.reserve(101 * 1000000);
    for (int i = 0; i < 1000000; ++i) {
        fmt::format_to(std::back_inserter(text),
                       "2026-12-17 03:{:02}:{:02}.{:03} INFO  [worker-{}] request id={:07} "
                       "path=/api/documents/{:05} status=200 took={:3} ms\n",
                       i / 60 % 60, i % 60, i % 1000, i % 8, i, i % 99991, i % 997);
    }
    return text;
}

}  // namespace nivra::bench
