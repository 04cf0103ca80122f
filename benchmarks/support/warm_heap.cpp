// Keeps freed memory in the process between iterations. With glibc's defaults a parse that
// frees a large tree hands the pages back to the kernel, and the next parse pays a page fault
// for every page again; on a virtual machine that costs several times the parse itself (a
// 100 MB log: 26 MB/s cold against 120 MB/s warm). The benchmarks measure the parsers, so they
// run on a warm heap; the first, cold parse happens before measuring.

#include <malloc.h>

namespace {

const bool warm_heap = [] {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
    return true;
}();

}  // namespace
