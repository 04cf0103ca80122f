#pragma once

// The cipher as an encrypting settings codec needs it: every failure to decrypt is one text.

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "crypto/components/symmetric/symmetric_cipher.h"

namespace nivra {

class ByteCipher {
  public:
    virtual ~ByteCipher() = default;

    static std::unique_ptr<ByteCipher> create(std::unique_ptr<SymmetricCipher> cipher);

    virtual std::string encrypt(std::string_view plain) const = 0;
    // Any cipher error becomes "Failed to decrypt data".
    virtual std::expected<std::string, std::string> decrypt(std::string_view data) const = 0;
};

}  // namespace nivra
