#pragma once

// Minisign signatures over update packages, checked with libsodium. Keys and signatures come
// as the base64 of their whole minisign files, as the build settings and the release manifest
// carry them. A package passes only when the signature's key id is the trusted key's, the
// Ed25519 signature holds over the bytes ("Ed") or over their BLAKE2b-512 hash ("ED"), and the
// global signature holds over the signature and its trusted comment.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace nivra::updater::minisign {

enum class SignatureError {
    bad_public_key,
    bad_signature,
    unknown_key,
    unsupported_algorithm,
    invalid_signature,
    invalid_trusted_comment,
    unreadable_package,
};

// The fixed display text of each kind.
std::string_view to_text(SignatureError error);

struct PublicKey {
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 32> key{};

    static std::expected<PublicKey, SignatureError> parse(std::string_view base64_file);
};

struct Signature {
    // "Ed" signs the bytes themselves, "ED" their BLAKE2b-512 hash.
    std::array<char, 2> algorithm{};
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 64> signature{};
    std::string trusted_comment;
    std::array<std::uint8_t, 64> global_signature{};

    static std::expected<Signature, SignatureError> parse(std::string_view base64_file);
};

std::expected<void, SignatureError> verify(const PublicKey& key, const Signature& signature,
                                           std::span<const std::byte> bytes);
// The same over a file's exact bytes; a hashed signature reads the file once, in pieces.
std::expected<void, SignatureError> verify_file(const PublicKey& key, const Signature& signature,
                                                const std::filesystem::path& file);

}  // namespace nivra::updater::minisign
