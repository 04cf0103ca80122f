#include "shared/utils/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace nivra::huge_pages {

void advise(void* start, std::size_t size) noexcept {
#ifdef MADV_HUGEPAGE
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (address + kSize - 1) & ~(kSize - 1);
    const std::uintptr_t end = (address + size) & ~(kSize - 1);
    if (first < end) {
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#else
    (void)start;
    (void)size;
#endif
}

}  // namespace nivra::huge_pages
