#pragma once

// A minisign key pair made with libsodium for one test, and the signature files it writes, in
// the form update manifests carry them: the base64 of the whole file. Every part of a
// signature can be spoiled on purpose, so tests can show each check refusing it.

#include <sodium.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nivra::testing {

class MinisignSigner {
  public:
    // What to sign and how; the defaults make a good signature.
    struct Options {
        // "ED" signs the BLAKE2b-512 hash, "Ed" the bytes themselves.
        std::string algorithm = "ED";
        std::string trusted_comment = "timestamp:1786262400\tfile:nivra.deb";
        // Claim another key's id.
        bool foreign_key_id = false;
        // Sign the trusted comment with another key.
        bool foreign_global_signature = false;
    };

    MinisignSigner() {
        if (sodium_init() < 0) {
            throw std::runtime_error("libsodium did not start");
        }
        crypto_sign_keypair(public_key_.data(), secret_key_.data());
        randombytes_buf(key_id_.data(), key_id_.size());
    }

    // Base64 of the public-key file.
    std::string public_key_file() const {
        const auto line = base64(std::string("Ed") + bytes(key_id_) + bytes(public_key_));
        return base64("untrusted comment: minisign public key " + hex(key_id_) + "\n" + line +
                      "\n");
    }

    // Base64 of the signature file over `data`.
    std::string sign(std::string_view data, const Options& options) const {
        std::array<unsigned char, crypto_sign_BYTES> signature{};
        if (options.algorithm == "ED") {
            std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
            crypto_generichash(hash.data(), hash.size(),
                               reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                               nullptr, 0);
            crypto_sign_detached(signature.data(), nullptr, hash.data(), hash.size(),
                                 secret_key_.data());
        } else {
            crypto_sign_detached(signature.data(), nullptr,
                                 reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                 secret_key_.data());
        }
        auto key_id = key_id_;
        if (options.foreign_key_id) {
            key_id[0] ^= 0xff;
        }
        const auto global_text = bytes(signature) + options.trusted_comment;
        std::array<unsigned char, crypto_sign_BYTES> global{};
        std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> other_public{};
        std::array<unsigned char, crypto_sign_SECRETKEYBYTES> other_secret{};
        crypto_sign_keypair(other_public.data(), other_secret.data());
        crypto_sign_detached(
            global.data(), nullptr, reinterpret_cast<const unsigned char*>(global_text.data()),
            global_text.size(),
            options.foreign_global_signature ? other_secret.data() : secret_key_.data());
        return base64("untrusted comment: signature from minisign secret key\n" +
                      base64(options.algorithm + bytes(key_id) + bytes(signature)) + "\n" +
                      "trusted comment: " + options.trusted_comment + "\n" + base64(bytes(global)) +
                      "\n");
    }
    std::string sign(std::string_view data) const { return sign(data, Options{}); }

  private:
    template <std::size_t N>
    static std::string bytes(const std::array<unsigned char, N>& data) {
        return std::string(reinterpret_cast<const char*>(data.data()), N);
    }
    template <std::size_t N>
    static std::string hex(const std::array<unsigned char, N>& data) {
        std::string text(N * 2 + 1, '\0');
        sodium_bin2hex(text.data(), text.size(), data.data(), N);
        text.pop_back();
        return text;
    }
    static std::string base64(const std::string& data) {
        std::string text(sodium_base64_ENCODED_LEN(data.size(), sodium_base64_VARIANT_ORIGINAL),
                         '\0');
        sodium_bin2base64(text.data(), text.size(),
                          reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                          sodium_base64_VARIANT_ORIGINAL);
        text.pop_back();
        return text;
    }

    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_key_{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key_{};
    std::array<unsigned char, 8> key_id_{};
};

}  // namespace nivra::testing
