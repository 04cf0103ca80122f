/*
 * Checks the encrypted format through its sizes and failure kinds, since random nonces and
 * prefixes rule out comparing with fixed output. Most tests build the full cipher from a key text
 * and machine id files in a temporary folder. The length test also uses AesCipher alone, with the
 * same key as a PrefixedCipher, to produce authentic data that lacks a complete prefix. Expected
 * errors tell apart which layer refused the input.
 */
#include "crypto/components/symmetric/aes_cipher.h"

#include <gtest/gtest.h>

#include "crypto/components/symmetric/byte_cipher.h"
#include "testing/app_info.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

using testing::nivra_app;
// One application identity for all tests, so keys differ only by key text and machine id source.
const AppInfo app = nivra_app();

class AesCipherTest : public ::testing::Test {
  protected:
    // The three paths come from the folder object, which is declared before them and therefore
    // exists first.
    AesCipherTest()
        : etc_id(dir.write("etc-machine-id", "5f1e9c0a7d2b4e8c9a3f6b1d2c4e7a90\n")),
          dbus_id(dir.write("dbus-machine-id", "0b7c3e5a9d1f4c2e8a6b0d3f5e7c9a1b\n")),
          missing(dir.file("missing")) {}

    std::unique_ptr<SymmetricCipher> cipher(std::string_view key_text,
                                            const machine_id::Sources& sources) {
        auto created = aes_cipher::create(key_text, app, sources);
        // ASSERT_TRUE returns without a value and cannot be used in a function that returns one,
        // so a failure is recorded here and a null pointer handed back.
        EXPECT_TRUE(created.has_value());
        return created ? std::move(*created) : nullptr;
    }

    testing::TempDir dir;
    std::string etc_id;
    std::string dbus_id;
    std::string missing;
};

TEST_F(AesCipherTest, EmptyTextEncryptsTo44BytesAndBack) {
    const auto aes = cipher("", {{etc_id}});
    const std::string encrypted = aes->encrypt("");
    // Nonce 12, random prefix 16 and tag 16 add up to 44 even when there is no text.
    EXPECT_EQ(encrypted.size(), 44u);
    EXPECT_EQ(aes->decrypt(encrypted), "");
    EXPECT_EQ(aes->encrypt_str("settings").size(), 44u + 8u);
}

TEST_F(AesCipherTest, EveryEncryptionIsNew) {
    const auto aes = cipher("k", {{etc_id}});
    const std::string first = aes->encrypt("same text");
    const std::string second = aes->encrypt("same text");
    EXPECT_NE(first, second);
    // The first 12 bytes are the nonce, which differs on its own and not just through the cipher
    // text that follows.
    EXPECT_NE(first.substr(0, 12), second.substr(0, 12));
    EXPECT_EQ(aes->decrypt_to_string(first), "same text");
    EXPECT_EQ(aes->decrypt_to_string(second), "same text");
}

TEST_F(AesCipherTest, ShortInputsAreRefusedByLength) {
    const auto key = aes_cipher::computer_key("k", app, {{etc_id}});
    ASSERT_TRUE(key.has_value());
    AesCipher aes(*key);
    // 27 bytes cannot hold nonce and tag: refused before the mode runs. 28 arbitrary bytes
    // reach the mode and fail its tag check.
    EXPECT_EQ(aes.decrypt(std::string(27, '\x01')), std::unexpected(CipherError::too_short()));
    // The length is just enough for a nonce, an empty cipher text and a tag.
    EXPECT_EQ(aes.decrypt(std::string(28, '\x01')), std::unexpected(CipherError::authentication()));
    // A valid tag over an empty cipher text passes the mode but lacks the random prefix.
    const std::string bare = aes.encrypt("");
    // Without the prefix layer an empty text takes 12 + 0 + 16 bytes.
    ASSERT_EQ(bare.size(), 28u);
    EXPECT_EQ(aes.decrypt(bare), "");
    PrefixedCipher prefixed(std::make_unique<AesCipher>(*key));
    EXPECT_EQ(prefixed.decrypt(bare), std::unexpected(CipherError::too_short()));
    // Authentic data with 15 bytes inside is one byte short of a prefix. With 16, the whole text
    // is taken as the prefix and nothing remains.
    EXPECT_EQ(prefixed.decrypt(aes.encrypt("fifteen bytes..")),
              std::unexpected(CipherError::too_short()));
    EXPECT_EQ(prefixed.decrypt(aes.encrypt("sixteen bytes...")), "");
}

TEST_F(AesCipherTest, AnyChangedByteFailsAuthentication) {
    const auto aes = cipher("k", {{etc_id}});
    const std::string encrypted = aes->encrypt("installed: {}");
    for (std::size_t i = 0; i < encrypted.size(); ++i) {
        std::string changed = encrypted;
        // Flipping the lowest bit always changes the byte. The loop covers nonce, cipher text and
        // tag, since the length stays the same and the length check cannot answer first.
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        EXPECT_EQ(aes->decrypt(changed), std::unexpected(CipherError::authentication())) << i;
    }
    // With the last of 57 bytes gone, the remaining 56 are still long enough, but the tag is now
    // read one byte too early and does not match.
    EXPECT_EQ(aes->decrypt(encrypted.substr(0, encrypted.size() - 1)),
              std::unexpected(CipherError::authentication()));
}

TEST_F(AesCipherTest, AnotherKeyTextOrMachineCannotDecrypt) {
    // Both id sources go through the keyed hash, so the key text matters on either path.
    for (const machine_id::Sources& sources :
         {machine_id::Sources{{etc_id, dbus_id}}, machine_id::Sources{{missing, dbus_id}}}) {
        // A new cipher is built for each call, so a successful decryption also shows that the key
        // is derived identically every time.
        const std::string encrypted = cipher("key text", sources)->encrypt("secret");
        EXPECT_EQ(cipher("key text", sources)->decrypt(encrypted), "secret");
        EXPECT_EQ(cipher("other text", sources)->decrypt(encrypted),
                  std::unexpected(CipherError::authentication()));
        EXPECT_EQ(cipher("", sources)->decrypt(encrypted),
                  std::unexpected(CipherError::authentication()));
    }
    // Here the key text stays the same and just the machine id differs.
    const std::string on_etc = cipher("key text", {{etc_id}})->encrypt("secret");
    EXPECT_EQ(cipher("key text", {{dbus_id}})->decrypt(on_etc),
              std::unexpected(CipherError::authentication()));
}

TEST_F(AesCipherTest, NoMachineIdMeansNoKey) {
    // An empty file is treated like a missing one, so both source lists end without an id.
    const std::string empty = dir.write("empty-id", "");
    for (const machine_id::Sources& sources :
         {machine_id::Sources{{missing, missing}}, machine_id::Sources{{empty, missing}}}) {
        EXPECT_EQ(aes_cipher::create("k", app, sources).error(),
                  CreateKeyFailed{"Failed to create computer key"});
        EXPECT_EQ(aes_cipher::computer_key("k", app, sources).error(),
                  CreateKeyFailed{"Failed to create computer key"});
    }
}

TEST_F(AesCipherTest, TextDecryptionWantsUtf8) {
    const auto aes = cipher("k", {{etc_id}});
    // The second character is U+FFFD, the usual replacement for broken text. It is valid UTF-8 in
    // itself and must come back unchanged.
    EXPECT_EQ(aes->decrypt_to_string(aes->encrypt("caf\xC3\xA9 \xEF\xBF\xBD")),
              "caf\xC3\xA9 \xEF\xBF\xBD");
    // The byte 0xE9 announces a three-byte sequence that never follows. Decryption itself
    // succeeds, and the text check refuses the result.
    EXPECT_EQ(aes->decrypt_to_string(aes->encrypt("caf\xE9")),
              std::unexpected(CipherError::message("Bad UTF-8 value")));
    EXPECT_EQ(CipherError::message("Bad UTF-8 value").to_string(), "Bad UTF-8 value");
}

TEST_F(AesCipherTest, ByteCipherHasOneFailureText) {
    const auto bytes = ByteCipher::create(cipher("k", {{etc_id}}));
    const std::string encrypted = bytes->encrypt("runtime");
    EXPECT_EQ(bytes->decrypt(encrypted), "runtime");
    // Five bytes fail the length check, while the 40 bytes below pass it and fail authentication.
    // Both give the same text.
    EXPECT_EQ(bytes->decrypt("short"), std::unexpected(std::string("Failed to decrypt data")));
    EXPECT_EQ(bytes->decrypt(std::string(40, 'x')),
              std::unexpected(std::string("Failed to decrypt data")));
}

}  // namespace
}  // namespace nivra
