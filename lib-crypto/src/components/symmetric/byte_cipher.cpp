/*
 * Adapts a SymmetricCipher to the narrower ByteCipher interface. Encryption passes straight
 * through, while decryption drops the reason for a failure, so input that is too short and input
 * that fails its tag check look the same to callers.
 */
#include "crypto/components/symmetric/byte_cipher.h"

namespace nivra {

namespace {

class ForwardingByteCipher final : public ByteCipher {
  public:
    explicit ForwardingByteCipher(std::unique_ptr<SymmetricCipher> cipher)
        : cipher_(std::move(cipher)) {}

    std::string encrypt(std::string_view plain) const override { return cipher_->encrypt(plain); }

    std::expected<std::string, std::string> decrypt(std::string_view data) const override {
        auto plain = cipher_->decrypt(data);
        if (!plain) {
            return std::unexpected(std::string("Failed to decrypt data"));
        }
        // Moves the text into a new result, because the two expected types differ in their error
        // type.
        return std::move(*plain);
    }

  private:
    std::unique_ptr<SymmetricCipher> cipher_;
};

}  // namespace

std::unique_ptr<ByteCipher> ByteCipher::create(std::unique_ptr<SymmetricCipher> cipher) {
    return std::make_unique<ForwardingByteCipher>(std::move(cipher));
}

}  // namespace nivra
