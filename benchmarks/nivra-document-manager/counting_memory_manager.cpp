// Google Benchmark's view of the counting allocator, for its JSON reports: allocations and
// the peak of heap bytes per benchmark.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "counting_allocator.h"

namespace nivra::bench {
namespace {

class CountingMemoryManager final : public benchmark::MemoryManager {
  public:
    void Start() override {
        reset_peak();
        start_count_ = allocation_count();
        start_bytes_ = bytes_in_use();
    }
    void Stop(Result& result) override {
        result.num_allocs = allocation_count() - start_count_;
        result.max_bytes_used = peak_bytes() - start_bytes_;
    }
    void Stop(Result* result) override { Stop(*result); }

  private:
    std::int64_t start_count_ = 0;
    std::int64_t start_bytes_ = 0;
};

const bool registered = [] {
    static CountingMemoryManager manager;
    benchmark::RegisterMemoryManager(&manager);
    return true;
}();

}  // namespace
}  // namespace nivra::bench
