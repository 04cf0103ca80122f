/*
 * Puts a cipher around another codec: values are encoded and then encrypted, and file bytes are
 * decrypted before the inner codec sees them, a failed decryption being returned as a codec error.
 */
#include "app_settings/settings/encrypting_codec.h"

namespace nivra {

EncryptingCodec::EncryptingCodec(std::unique_ptr<Codec> inner, std::unique_ptr<ByteCipher> cipher)
    : inner_(std::move(inner)), cipher_(std::move(cipher)) {}

std::string EncryptingCodec::encode(const SettingsValues& values) const {
    return cipher_->encrypt(inner_->encode(values));
}

std::expected<SettingsValues, StoreError> EncryptingCodec::decode(std::string_view bytes) const {
    const auto plain = cipher_->decrypt(bytes);
    if (!plain) {
        return std::unexpected(StoreError::codec(plain.error()));
    }
    return inner_->decode(*plain);
}

}  // namespace nivra
