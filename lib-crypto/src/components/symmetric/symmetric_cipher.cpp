#include "crypto/components/symmetric/symmetric_cipher.h"

#include "shared/utils/strings.h"

namespace nivra {

namespace {

// strings::decode_utf8 turns each ill-formed subpart into U+FFFD; a genuine U+FFFD is the
// only one that consumes its own three-byte encoding.
bool is_utf8(std::string_view bytes) {
    constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (strings::decode_utf8(bytes, pos) == U'\uFFFD' &&
            bytes.substr(start, pos - start) != replacement) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string CipherError::to_string() const {
    switch (kind_) {
        case Kind::too_short:
            return "Encrypted data is too short";
        case Kind::authentication:
            return "Encrypted data failed authentication";
        case Kind::message:
            return text_;
    }
    return text_;
}

std::expected<std::string, CipherError> SymmetricCipher::decrypt_to_string(
    std::string_view data) const {
    auto plain = decrypt(data);
    if (plain && !is_utf8(*plain)) {
        return std::unexpected(CipherError::message("Bad UTF-8 value"));
    }
    return plain;
}

}  // namespace nivra
