#pragma once

// A cipher over bytes (held in std::string).

#include <expected>
#include <string>
#include <string_view>

namespace nivra {

class CipherError {
  public:
    enum class Kind { too_short, authentication, message };

    static CipherError too_short() { return CipherError(Kind::too_short, {}); }
    static CipherError authentication() { return CipherError(Kind::authentication, {}); }
    static CipherError message(std::string text) {
        return CipherError(Kind::message, std::move(text));
    }

    Kind kind() const noexcept { return kind_; }
    // "Encrypted data is too short", "Encrypted data failed authentication" or the message.
    std::string to_string() const;
    bool operator==(const CipherError&) const = default;

  private:
    CipherError(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
    Kind kind_;
    std::string text_;
};

class SymmetricCipher {
  public:
    virtual ~SymmetricCipher() = default;

    virtual std::expected<std::string, CipherError> decrypt(std::string_view data) const = 0;
    // decrypt, then the message "Bad UTF-8 value" when the plain bytes are not UTF-8.
    std::expected<std::string, CipherError> decrypt_to_string(std::string_view data) const;
    virtual std::string encrypt(std::string_view plain) const = 0;
    std::string encrypt_str(std::string_view text) const { return encrypt(text); }
};

}  // namespace nivra
