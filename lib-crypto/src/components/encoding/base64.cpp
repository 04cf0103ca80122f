#include "crypto/components/encoding/base64.h"

#include <openssl/evp.h>

namespace nivra::encoding {

std::string base64(std::string_view bytes) {
    // EVP_EncodeBlock writes four characters for every started group of three bytes, plus NUL.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

}  // namespace nivra::encoding
