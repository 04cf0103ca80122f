#pragma once

// A codec whose bytes are the inner codec's, encrypted.

#include <memory>

#include "crypto/components/symmetric/byte_cipher.h"
#include "shared/components/codec/codec.h"

namespace nivra {

class EncryptingCodec final : public Codec {
  public:
    EncryptingCodec(std::unique_ptr<Codec> inner, std::unique_ptr<ByteCipher> cipher);

    std::string encode(const SettingsValues& values) const override;
    // StoreError::Codec "Failed to decrypt data" when the bytes do not decrypt; otherwise the
    // inner codec's result.
    std::expected<SettingsValues, StoreError> decode(std::string_view bytes) const override;

  private:
    std::unique_ptr<Codec> inner_;
    std::unique_ptr<ByteCipher> cipher_;
};

}  // namespace nivra
