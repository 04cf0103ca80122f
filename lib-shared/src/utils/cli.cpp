/*
 * Recovers the program's arguments from /proc, so argv need not be passed along; the result has at
 * least one entry.
 */
#include "shared/utils/cli.h"

#include <errno.h>

#include <fstream>
#include <iterator>

#include "utils/cmdline.h"

namespace nivra {

std::deque<std::string> detail::split_cmdline(std::string_view bytes) {
    std::deque<std::string> args;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        // Without a further NUL, find gives npos, which min turns into the end. The bytes of
        // "app\0\0x" give "app", "" and "x"; a closing NUL adds no empty argument.
        const std::size_t end = std::min(bytes.find('\0', begin), bytes.size());
        args.emplace_back(bytes.substr(begin, end - begin));
        begin = end + 1;
    }
    return args;
}

std::deque<std::string> cli::args() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::deque<std::string> args = detail::split_cmdline(bytes);
    // Without /proc (a restricted sandbox) the program path is still known to the C library.
    if (args.empty()) {
        args.emplace_back(program_invocation_name);
    }
    return args;
}

}  // namespace nivra
