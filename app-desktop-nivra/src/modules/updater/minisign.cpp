/*
 * Checks minisign signatures on update packages with libsodium. The two parse functions turn
 * base64 text into a key and a signature; verify takes bytes in memory and verify_file takes a
 * path, and both first match the header, then the package signature, then the global signature
 * over the trusted comment. Success needs all three. The algorithm letters decide whether the
 * signature covers the package itself or its hash, and verify_file uses this to avoid loading a
 * hashed package whole.
 */
#include "app_desktop_nivra/modules/updater/minisign.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <vector>

#include <sodium.h>

#include "shared/utils/unique_fd.h"

namespace nivra::updater::minisign {

namespace {

constexpr std::string_view untrusted_prefix = "untrusted comment: ";
constexpr std::string_view trusted_prefix = "trusted comment: ";
// Large enough that the hash, not the reads, sets the pace.
constexpr std::size_t read_piece = std::size_t{1} << 20;

void ensure_sodium() {
    // Safe to call from any thread, any number of times. It fails only without an entropy
    // source, which checking a signature does not use, so the outcome does not matter here.
    [[maybe_unused]] const int started = sodium_init();
}

// Line breaks are skipped, but any other character outside the alphabet makes the whole decode
// fail, since no end pointer is passed to take a partial result. An empty input gives an empty
// string, not a failure.
std::optional<std::string> decode_base64(std::string_view text) {
    // Base64 decodes to at most three quarters of its length, so a buffer as long as the text is
    // enough; it is cut to the real length below.
    std::string bytes(text.size(), '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), "\r\n", &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

// The file's lines without their line ends; a last line end is optional.
std::vector<std::string_view> split_lines(std::string_view text) {
    // The views point into text, so the decoded string must outlive them. "a\r\nb\n" gives a and
    // b; a blank line in the middle counts as an empty line, and empty text gives no lines.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Copies the first N bytes, where N comes from the target, and ignores what follows. The length is
// not checked here, so callers must first make sure that N bytes are there.
template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& target, std::string_view bytes) {
    std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data()), N, target.begin());
}

bool verify_detached(std::span<const std::uint8_t, 64> signature, const unsigned char* message,
                     std::size_t length, const PublicKey& key) {
    // libsodium reports a match as 0 and a mismatch as -1.
    return crypto_sign_verify_detached(signature.data(), message, length, key.key.data()) == 0;
}

std::expected<void, SignatureError> verify_hash(
    const PublicKey& key, const Signature& signature,
    std::span<const std::uint8_t, crypto_generichash_BYTES_MAX> hash) {
    if (!verify_detached(signature.signature, hash.data(), hash.size(), key)) {
        return std::unexpected(SignatureError::invalid_signature);
    }
    return {};
}

// The global signature covers the 64 signature bytes followed by the comment text without its
// prefix. This binds the comment to this one package signature, so a comment taken from another
// signature fails.
std::expected<void, SignatureError> verify_global(const PublicKey& key,
                                                  const Signature& signature) {
    std::vector<unsigned char> signed_text(signature.signature.begin(), signature.signature.end());
    signed_text.insert(signed_text.end(), signature.trusted_comment.begin(),
                       signature.trusted_comment.end());
    if (!verify_detached(signature.global_signature, signed_text.data(), signed_text.size(), key)) {
        return std::unexpected(SignatureError::invalid_trusted_comment);
    }
    return {};
}

// Runs before any package data is read. The key id is compared first, so a signature by another
// key is reported as that and not as a mismatch.
std::expected<void, SignatureError> check_header(const PublicKey& key, const Signature& signature) {
    if (signature.key_id != key.key_id) {
        return std::unexpected(SignatureError::unknown_key);
    }
    if (signature.algorithm != std::array{'E', 'd'} &&
        signature.algorithm != std::array{'E', 'D'}) {
        return std::unexpected(SignatureError::unsupported_algorithm);
    }
    return {};
}

// Looks at the second letter alone, so it relies on check_header having already limited the pair
// to Ed or ED.
bool is_hashed(const Signature& signature) {
    return signature.algorithm[1] == 'D';
}

}  // namespace

std::string_view to_text(SignatureError error) {
    switch (error) {
        case SignatureError::bad_public_key:
            return "The update public key is not a minisign public key.";
        case SignatureError::bad_signature:
            return "The update signature is not a minisign signature.";
        case SignatureError::unknown_key:
            return "The update was signed with another key.";
        case SignatureError::unsupported_algorithm:
            return "The update signature uses an unsupported algorithm.";
        case SignatureError::invalid_signature:
            return "The update package does not match its signature.";
        case SignatureError::invalid_trusted_comment:
            return "The update signature's trusted comment is not signed.";
        case SignatureError::unreadable_package:
            return "The downloaded update package could not be read.";
    }
    return "The update signature could not be checked.";
}

std::expected<PublicKey, SignatureError> PublicKey::parse(std::string_view base64_file) {
    const auto file = decode_base64(base64_file);
    if (!file) {
        return std::unexpected(SignatureError::bad_public_key);
    }
    // There are two layers of base64: the outer one wraps the whole file, the inner one is its
    // second line.
    const auto lines = split_lines(*file);
    if (lines.size() != 2 || !lines[0].starts_with(untrusted_prefix)) {
        return std::unexpected(SignatureError::bad_public_key);
    }
    const auto bytes = decode_base64(lines[1]);
    // The 42 bytes are the letters Ed at offset 0, the key id at 2 and the key at 10.
    if (!bytes || bytes->size() != 2 + 8 + 32 || !bytes->starts_with("Ed")) {
        return std::unexpected(SignatureError::bad_public_key);
    }
    PublicKey key;
    copy_into(key.key_id, std::string_view(*bytes).substr(2));
    copy_into(key.key, std::string_view(*bytes).substr(10));
    return key;
}

std::expected<Signature, SignatureError> Signature::parse(std::string_view base64_file) {
    const auto file = decode_base64(base64_file);
    if (!file) {
        return std::unexpected(SignatureError::bad_signature);
    }
    const auto lines = split_lines(*file);
    // Four lines in fixed order: untrusted comment, package signature, trusted comment, global
    // signature. The untrusted comment is only checked for its prefix and then dropped.
    if (lines.size() != 4 || !lines[0].starts_with(untrusted_prefix) ||
        !lines[2].starts_with(trusted_prefix)) {
        return std::unexpected(SignatureError::bad_signature);
    }
    const auto bytes = decode_base64(lines[1]);
    const auto global = decode_base64(lines[3]);
    // The package line holds 74 bytes, with the signature starting at offset 10; the global line
    // is a bare 64-byte signature.
    if (!bytes || bytes->size() != 2 + 8 + 64 || !global || global->size() != 64) {
        return std::unexpected(SignatureError::bad_signature);
    }
    Signature signature;
    std::copy_n(bytes->begin(), 2, signature.algorithm.begin());
    copy_into(signature.key_id, std::string_view(*bytes).substr(2));
    copy_into(signature.signature, std::string_view(*bytes).substr(10));
    signature.trusted_comment = std::string(lines[2].substr(trusted_prefix.size()));
    copy_into(signature.global_signature, *global);
    return signature;
}

std::expected<void, SignatureError> verify(const PublicKey& key, const Signature& signature,
                                           std::span<const std::byte> bytes) {
    ensure_sodium();
    if (auto checked = check_header(key, signature); !checked) {
        return checked;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (is_hashed(signature)) {
        std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
        // Uses 64 bytes of output and no key, as verify_file does, so both give the same hash for
        // the same package.
        crypto_generichash(hash.data(), hash.size(), data, bytes.size(), nullptr, 0);
        if (auto checked = verify_hash(key, signature, hash); !checked) {
            return checked;
        }
    } else if (!verify_detached(signature.signature, data, bytes.size(), key)) {
        return std::unexpected(SignatureError::invalid_signature);
    }
    return verify_global(key, signature);
}

std::expected<void, SignatureError> verify_file(const PublicKey& key, const Signature& signature,
                                                const std::filesystem::path& file) {
    ensure_sodium();
    if (auto checked = check_header(key, signature); !checked) {
        return checked;
    }
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.is_open()) {
        return std::unexpected(SignatureError::unreadable_package);
    }
    if (!is_hashed(signature)) {
        // The signature covers the bytes themselves, so they are needed whole.
        const auto bytes = fd.read_all();
        if (!bytes) {
            return std::unexpected(SignatureError::unreadable_package);
        }
        return verify(key, signature, std::as_bytes(std::span(*bytes)));
    }
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    std::vector<unsigned char> piece(read_piece);
    while (true) {
        const auto count = ::read(fd.get(), piece.data(), piece.size());
        // A signal interrupted the read before any data came, so the same read is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::unexpected(SignatureError::unreadable_package);
        }
        if (count == 0) {
            break;
        }
        // A read may return less than the buffer holds, and bytes past count can be left over from
        // an earlier piece, so just count bytes are hashed.
        crypto_generichash_update(&state, piece.data(), static_cast<std::size_t>(count));
    }
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash_final(&state, hash.data(), hash.size());
    if (auto checked = verify_hash(key, signature, hash); !checked) {
        return checked;
    }
    return verify_global(key, signature);
}

}  // namespace nivra::updater::minisign
