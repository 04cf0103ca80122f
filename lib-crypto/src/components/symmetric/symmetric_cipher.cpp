/*
 * Turns cipher errors into text and adds a UTF-8 check on top of whichever decrypt the derived
 * class provides.
 */
#include "crypto/components/symmetric/symmetric_cipher.h"

#include "shared/utils/utf8.h"

namespace nivra {

std::string CipherError::to_string() const {
    switch (kind_) {
        case Kind::too_short:
            return "Encrypted data is too short";
        case Kind::authentication:
            return "Encrypted data failed authentication";
        case Kind::message:
            return text_;
    }
    // Reached only if kind_ holds none of the listed values; it gives every path a return value.
    return text_;
}

std::expected<std::string, CipherError> SymmetricCipher::decrypt_to_string(
    std::string_view data) const {
    auto plain = decrypt(data);
    // A failed decryption skips this check and keeps its own error.
    if (plain && !utf8::is_valid(*plain)) {
        return std::unexpected(CipherError::message("Bad UTF-8 value"));
    }
    return plain;
}

}  // namespace nivra
