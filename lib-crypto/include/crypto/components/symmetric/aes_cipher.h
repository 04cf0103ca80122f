#pragma once

// AES-256-GCM bound to this machine. Encrypted data is a 12-byte random nonce, the cipher
// text of 16 random bytes followed by the plain text, and the 16-byte tag: 44 bytes more
// than the plain text. No associated data, no header. The key is derived at run time and
// never stored.

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "crypto/components/machine/machine_id.h"
#include "crypto/components/symmetric/symmetric_cipher.h"
#include "shared/types/app_info.h"

namespace nivra {

struct CreateKeyFailed {
    std::string message;
    bool operator==(const CreateKeyFailed&) const = default;
};

using CipherKey = std::array<std::uint8_t, 32>;

// AES-256-GCM: nonce, cipher text, tag.
class AesCipher final : public SymmetricCipher {
  public:
    explicit AesCipher(const CipherKey& key);
    ~AesCipher() override;
    AesCipher(const AesCipher&) = delete;
    AesCipher& operator=(const AesCipher&) = delete;

    std::expected<std::string, CipherError> decrypt(std::string_view data) const override;
    std::string encrypt(std::string_view plain) const override;

  private:
    CipherKey key_;
};

// Puts 16 random bytes in front of every plain text before the inner cipher encrypts it.
class PrefixedCipher final : public SymmetricCipher {
  public:
    explicit PrefixedCipher(std::unique_ptr<SymmetricCipher> inner);

    std::expected<std::string, CipherError> decrypt(std::string_view data) const override;
    std::string encrypt(std::string_view plain) const override;

  private:
    std::unique_ptr<SymmetricCipher> inner_;
};

namespace aes_cipher {

// Between the three parts of the key material: key text, application name, major version.
inline constexpr char key_text_separator = '\x1e';
inline constexpr char name_separator = '\x1d';

// SHA-256 of the machine identifier (machine_id::identify) keyed with the key material:
// the key text, the application's name and its version up to the first full stop. Fails
// with "Failed to create computer key" when no machine id can be read.
std::expected<CipherKey, CreateKeyFailed> computer_key(
    std::string_view key_text, const AppInfo& app,
    const machine_id::Sources& sources = machine_id::Sources::system());

// A PrefixedCipher over an AesCipher with the computer key.
std::expected<std::unique_ptr<SymmetricCipher>, CreateKeyFailed> create(
    std::string_view key_text, const AppInfo& app,
    const machine_id::Sources& sources = machine_id::Sources::system());

}  // namespace aes_cipher
}  // namespace nivra
