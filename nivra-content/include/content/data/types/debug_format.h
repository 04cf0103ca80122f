#pragma once

// The structured debug text of the model's types: the type or variant name and its fields in
// declaration order, for diagnostics only. Each type declares `write_debug` beside itself and
// gets a `fmt::formatter` from `DebugFormatter`.

#include <algorithm>
#include <string>

#include <fmt/format.h>

namespace nivra {

template <typename T>
struct DebugFormatter {
    constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }

    template <typename FormatContext>
    auto format(const T& value, FormatContext& ctx) const {
        std::string text;
        write_debug(text, value);
        return std::copy(text.begin(), text.end(), ctx.out());
    }
};

}  // namespace nivra

#define NIVRA_DEBUG_FORMATTER(Type) \
    template <>                     \
    struct fmt::formatter<Type> : nivra::DebugFormatter<Type> {}
