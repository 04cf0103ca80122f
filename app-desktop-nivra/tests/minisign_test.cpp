/*
 * Signs data with a test signer, parses the key and signature texts, and checks which error verify
 * and verify_file give for each kind of damage. The tests change one thing at a time, either in
 * the data, the signer's options or the parsed signature, so that the expected error names the one
 * check that must refuse it.
 */
#include "app_desktop_nivra/modules/updater/minisign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/minisign_signer.h"
#include "testing/temp_dir.h"

namespace nivra::updater::minisign {
namespace {

using testing::MinisignSigner;

// The text ends in two bytes that are not printable. It must not contain a zero byte, since a
// string_view made from a literal stops at the first one.
constexpr std::string_view package = "the package's exact bytes\n\x01\x02";

std::expected<void, SignatureError> check(const MinisignSigner& signer, std::string_view data,
                                          const std::string& signature_file) {
    const auto key = PublicKey::parse(signer.public_key_file());
    EXPECT_TRUE(key.has_value());
    const auto signature = Signature::parse(signature_file);
    // A parse error is returned in the same form as a verification error, so a table row need not
    // say which of the two steps refuses the signature.
    if (!signature) {
        return std::unexpected(signature.error());
    }
    return verify(*key, *signature, std::as_bytes(std::span(data)));
}

// Flips the lowest bit of one byte, so the copy has the same length and differs in exactly that
// byte. For the package, position 0 turns 't' (0x74) into 'u' (0x75). The position must be below
// the data's size.
std::string flipped(std::string_view data, std::size_t at) {
    std::string copy(data);
    copy[at] = static_cast<char>(copy[at] ^ 0x01);
    return copy;
}

TEST(MinisignTest, VerifiesOnlyTheSignedBytesFromTheTrustedKey) {
    const MinisignSigner signer;
    const std::string good(package);
    struct Case {
        const char* name;
        MinisignSigner::Options options;
        // What was signed, and what arrived.
        std::string signed_data;
        std::string arrived;
        // An empty initialiser means success here; a row that must fail holds its error.
        std::expected<void, SignatureError> expected;
    };
    const std::vector<Case> cases = {
        {"hashed", {}, good, good, {}},
        {"legacy over the bytes", {.algorithm = "Ed"}, good, good, {}},
        {"empty package", {}, "", "", {}},
        {"flipped byte, hashed",
         {},
         good,
         flipped(good, 3),
         std::unexpected(SignatureError::invalid_signature)},
        {"flipped byte, legacy",
         {.algorithm = "Ed"},
         good,
         flipped(good, 0),
         std::unexpected(SignatureError::invalid_signature)},
        {"one byte more", {}, good, good + "x", std::unexpected(SignatureError::invalid_signature)},
        {"another key's id",
         {.foreign_key_id = true},
         good,
         good,
         std::unexpected(SignatureError::unknown_key)},
        {"trusted comment signed by another key",
         {.foreign_global_signature = true},
         good,
         good,
         std::unexpected(SignatureError::invalid_trusted_comment)},
        {"unknown algorithm",
         {.algorithm = "EC"},
         good,
         good,
         std::unexpected(SignatureError::unsupported_algorithm)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(check(signer, test.arrived, signer.sign(test.signed_data, test.options)),
                  test.expected);
    }
}

TEST(MinisignTest, RefusesAChangedTrustedComment) {
    const MinisignSigner signer;
    const auto key = PublicKey::parse(signer.public_key_file());
    auto signature = Signature::parse(signer.sign(package));
    ASSERT_TRUE(key && signature);
    // Only the trusted comment changes, after a good parse. The package and its own signature
    // still match, so the refusal has to come from the check that covers the comment.
    signature->trusted_comment += " ";
    EXPECT_EQ(verify(*key, *signature, std::as_bytes(std::span(package))),
              std::unexpected(SignatureError::invalid_trusted_comment));
}

TEST(MinisignTest, RefusesWhatIsNotAKeyOrASignature) {
    const MinisignSigner signer;
    const auto good_key = signer.public_key_file();
    const auto good_signature = signer.sign(package);
    // A well-formed signature is among the bad keys, and a well-formed key among the bad
    // signatures below, so neither parser may accept the other's format. The shortened texts check
    // that a cut-off file is refused too.
    const std::vector<std::string> texts = {"", "not base64!", good_signature,
                                            good_key.substr(0, good_key.size() - 8),
                                            "dW50cnVzdGVkIGNvbW1lbnQ6IHgKUldR"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(PublicKey::parse(text).error(), SignatureError::bad_public_key);
    }
    for (const auto& text : {std::string(), std::string("####"), good_key,
                             good_signature.substr(0, good_signature.size() - 12)}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Signature::parse(text).error(), SignatureError::bad_signature);
    }
}

TEST(MinisignTest, FileVerificationAgreesWithTheBytes) {
    const MinisignSigner signer;
    const testing::TempDir dir;
    const auto key = PublicKey::parse(signer.public_key_file());
    ASSERT_TRUE(key);
    // More than one read piece, so the hash is carried across reads.
    std::string large(3 * 1024 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes: index 1 gives 131, index 2 gives 262 % 251 = 11. As 251
    // is an odd prime, neighbouring pieces of a power-of-two size do not begin alike.
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>(i * 131 % 251);
    }
    for (const auto* algorithm : {"ED", "Ed"}) {
        SCOPED_TRACE(algorithm);
        const auto signature = Signature::parse(signer.sign(large, {.algorithm = algorithm}));
        ASSERT_TRUE(signature);
        EXPECT_TRUE(verify_file(*key, *signature, dir.write("good", large)));
        // The very last byte is changed, so a reader that dropped the short final piece would
        // wrongly accept the file.
        EXPECT_EQ(verify_file(*key, *signature, dir.write("bad", flipped(large, large.size() - 1))),
                  std::unexpected(SignatureError::invalid_signature));
        // A file that cannot be read has its own error and is not reported as a bad signature.
        EXPECT_EQ(verify_file(*key, *signature, dir.file("missing")),
                  std::unexpected(SignatureError::unreadable_package));
    }
}

}  // namespace
}  // namespace nivra::updater::minisign
