/*
 * Derives a key from key text, application and machine, and encrypts with it in two layers. On the
 * way in, PrefixedCipher adds its random bytes and AesCipher then encrypts and tags the result; on
 * the way out, AesCipher checks the tag before PrefixedCipher strips the prefix. The create
 * function builds this pair and passes on a failure to derive the key. Buffers that held key
 * material or unverified plain text are wiped with OPENSSL_cleanse, which the compiler may not
 * optimize away as it could a plain memset.
 */
#include "crypto/components/symmetric/aes_cipher.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "crypto/components/digest/digest.h"
#include "crypto/components/random/random_bytes.h"
#include "shared/utils/strings.h"

namespace nivra {

namespace {

constexpr std::size_t nonce_size = 12;
constexpr std::size_t tag_size = 16;
constexpr std::size_t prefix_size = 16;
// EVP takes int lengths; longer texts go through in pieces.
constexpr std::size_t max_piece = std::size_t{1} << 30;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

unsigned char* bytes_of(std::string& text, std::size_t offset = 0) {
    return reinterpret_cast<unsigned char*>(text.data() + offset);
}
const unsigned char* bytes_of(std::string_view text, std::size_t offset = 0) {
    return reinterpret_cast<const unsigned char*>(text.data() + offset);
}

void cleanse(std::string& secret) {
    OPENSSL_cleanse(secret.data(), secret.size());
}

// Runs `update` over the input in pieces that fit EVP's int lengths; false on failure.
template <typename Update>
bool update_in_pieces(EVP_CIPHER_CTX* context, Update update, std::string_view input,
                      unsigned char* output) {
    // Each piece must produce as many bytes as it consumes, so one offset serves both input and
    // output. An input of 2^30 + 5 bytes takes two calls, the second for 5 bytes; an empty input
    // takes none and succeeds.
    for (std::size_t done = 0; done < input.size();) {
        const std::size_t piece = std::min(max_piece, input.size() - done);
        int written = 0;
        if (update(context, output + done, &written, bytes_of(input, done),
                   static_cast<int>(piece)) != 1 ||
            static_cast<std::size_t>(written) != piece) {
            return false;
        }
        done += piece;
    }
    return true;
}

}  // namespace

AesCipher::AesCipher(const CipherKey& key) : key_(key) {}

// Wipes the key so that it does not linger in freed memory.
AesCipher::~AesCipher() {
    OPENSSL_cleanse(key_.data(), key_.size());
}

std::string AesCipher::encrypt(std::string_view plain) const {
    // A new nonce for each call is essential: reusing one with the same key breaks both the
    // secrecy and the authentication of GCM.
    std::string out = random::bytes(nonce_size);
    // Reserves the full size up front, so the calls below write cipher text and tag straight into
    // place. For 8 bytes of plain text that is 12 + 8 + 16 = 36.
    out.resize(nonce_size + plain.size() + tag_size);
    const Context context(EVP_CIPHER_CTX_new());
    int final_length = 0;
    // GCM output has the plain text's length, so nothing is left for the final call.
    const bool ok =
        context &&
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key_.data(), bytes_of(out)) ==
            1 &&
        update_in_pieces(context.get(), EVP_EncryptUpdate, plain, bytes_of(out, nonce_size)) &&
        EVP_EncryptFinal_ex(context.get(), bytes_of(out, nonce_size + plain.size()),
                            &final_length) == 1 &&
        final_length == 0 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tag_size),
                            bytes_of(out, nonce_size + plain.size())) == 1;
    if (!ok) {
        // Only possible beyond the mode's length limit of 64 GiB.
        throw std::runtime_error("Encryption failed");
    }
    return out;
}

std::expected<std::string, CipherError> AesCipher::decrypt(std::string_view data) const {
    // Also keeps the subtraction below from wrapping around. Exactly 28 bytes is allowed and means
    // an empty cipher text.
    if (data.size() < nonce_size + tag_size) {
        return std::unexpected(CipherError::too_short());
    }
    const std::string_view cipher_text =
        data.substr(nonce_size, data.size() - nonce_size - tag_size);
    // A copy, because EVP_CIPHER_CTX_ctrl takes a pointer to non-const data.
    std::string tag(data.substr(data.size() - tag_size));
    std::string plain(cipher_text.size(), '\0');
    const Context context(EVP_CIPHER_CTX_new());
    int final_length = 0;
    // The expected tag has to be set before the final call, which is where it is compared. Until
    // that call succeeds, the decrypted bytes are unverified and must not leave this function.
    const bool ok =
        context &&
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key_.data(),
                           bytes_of(data)) == 1 &&
        update_in_pieces(context.get(), EVP_DecryptUpdate, cipher_text, bytes_of(plain)) &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(tag_size),
                            tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), bytes_of(plain, plain.size()), &final_length) == 1;
    if (!ok) {
        // On a failed check the buffer may already hold decrypted bytes, so it is wiped and only
        // the error is returned.
        cleanse(plain);
        return std::unexpected(CipherError::authentication());
    }
    return plain;
}

PrefixedCipher::PrefixedCipher(std::unique_ptr<SymmetricCipher> inner) : inner_(std::move(inner)) {}

std::string PrefixedCipher::encrypt(std::string_view plain) const {
    std::string prefixed = random::bytes(prefix_size);
    prefixed.append(plain);
    std::string encrypted = inner_->encrypt(prefixed);
    cleanse(prefixed);
    return encrypted;
}

std::expected<std::string, CipherError> PrefixedCipher::decrypt(std::string_view data) const {
    auto plain = inner_->decrypt(data);
    if (!plain) {
        return plain;
    }
    // The tag can be valid and the text still too short, when the data was encrypted by the inner
    // cipher without a prefix.
    if (plain->size() < prefix_size) {
        return std::unexpected(CipherError::too_short());
    }
    plain->erase(0, prefix_size);
    return plain;
}

namespace aes_cipher {

std::expected<CipherKey, CreateKeyFailed> computer_key(std::string_view key_text,
                                                       const AppInfo& app,
                                                       const machine_id::Sources& sources) {
    std::string material(key_text);
    material += key_text_separator;
    material += app.name;
    material += name_separator;
    // Version "1.4.2" adds just "1", so data stays readable across updates until the major version
    // changes, which gives a new key.
    material += strings::before_first_dot(app.version);
    auto identifier = machine_id::identify(material, sources);
    // Wiped before the result is checked, so the failure path is covered too.
    cleanse(material);
    if (!identifier) {
        return std::unexpected(CreateKeyFailed{"Failed to create computer key"});
    }
    const CipherKey key = digest::sha256(*identifier);
    cleanse(*identifier);
    return key;
}

std::expected<std::unique_ptr<SymmetricCipher>, CreateKeyFailed> create(
    std::string_view key_text, const AppInfo& app, const machine_id::Sources& sources) {
    auto key = computer_key(key_text, app, sources);
    if (!key) {
        return std::unexpected(key.error());
    }
    // AesCipher keeps its own copy of the key, so the local one can be wiped right after.
    auto cipher = std::make_unique<PrefixedCipher>(std::make_unique<AesCipher>(*key));
    OPENSSL_cleanse(key->data(), key->size());
    return cipher;
}

}  // namespace aes_cipher
}  // namespace nivra
