/*
 * Copies ASCII bytes through unchanged and re-encodes everything else from decoded code points.
 */
#include "lossy_utf8.h"

#include "shared/utils/strings.h"

namespace nivra {

std::string lossy_utf8(std::string_view bytes) {
    std::string out;
    // Only a starting size: one bad byte can become the three bytes of U+FFFD.
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Runs of ASCII need no decoding.
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            out += bytes[pos++];
            continue;
        }
        strings::append_utf8(out, strings::decode_utf8(bytes, pos));
    }
    return out;
}

}  // namespace nivra
