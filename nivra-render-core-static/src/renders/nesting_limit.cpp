/*
 * Enforces the nesting limit by walking child containers with a shrinking allowance.
 */
#include "nesting_limit.h"

#include <fmt/format.h>

#include "render_core/renders/render_error.h"

namespace nivra::nesting_limit {

void throw_too_deep() {
    throw RenderError(fmt::format("Nesting depth exceeds {} levels.", renderer::max_nesting_depth));
}

void check(const Container& container, std::size_t allowed) {
    for (const Node& child : container.children()) {
        if (const auto* inner = get_if<Container>(&child)) {
            // With an allowance of 1, one nested level passes and a container inside it throws.
            if (allowed == 0) {
                throw_too_deep();
            }
            check(*inner, allowed - 1);
        }
    }
}

}  // namespace nivra::nesting_limit
