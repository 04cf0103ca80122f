#pragma once

// What the render-path targets count as a finding beyond a crash, a sanitizer report or a
// hang: any exception at all. The renderers document `RenderError` only for trees that no
// parser builds, so one raised on parser output is a fault like any other.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "render_core/renders/render_error.h"

namespace nivra::fuzz {

// Runs the step; an exception out of it is reported with the step's name and ends the run
// with the input kept.
template <typename Step>
void without_exception(const char* name, Step&& step) {
    try {
        step();
    } catch (const RenderError& error) {
        std::fprintf(stderr, "%s: RenderError on parser output: %s\n", name, error.what());
        std::abort();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: unexpected exception: %s\n", name, error.what());
        std::abort();
    }
}

// A broken property of the output, reported with what was expected.
[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

}  // namespace nivra::fuzz
