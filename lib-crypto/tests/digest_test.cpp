/*
 * Checks the digests and the base64 encoder against known answers, and random bytes and machine
 * identifiers by the properties they must keep. The machine identifier test reads small files
 * written to a temporary directory, so its result does not depend on the host.
 */
#include "crypto/components/digest/digest.h"

#include <gtest/gtest.h>

#include "crypto/components/encoding/base64.h"
#include "crypto/components/machine/machine_id.h"
#include "crypto/components/random/random_bytes.h"
#include "testing/temp_dir.h"

namespace nivra {
namespace {

TEST(Digest, KnownAnswers) {
    EXPECT_EQ(digest::to_hex(digest::sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(digest::to_hex(digest::sha256("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // RFC 4231, test case 2.
    EXPECT_EQ(digest::to_hex(digest::hmac_sha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Base64, PadsEveryLengthModuloThree) {
    // RFC 4648, section 10, including a byte that needs the two last letters of the alphabet.
    struct Case {
        std::string_view bytes;
        std::string_view text;
    };
    // One byte left over gives two pad signs, two give one, none gives none. The last row's bits
    // 11111011 11111111 split into 62, 63 and, filled up with two zero bits, 60: '+', '/' and '8',
    // then one pad sign.
    constexpr Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encoding::base64(c.bytes), c.text) << c.text;
    }
}

TEST(RandomBytes, GivesTheCountAskedForAndDiffersBetweenCalls) {
    EXPECT_EQ(random::bytes(16).size(), 16u);
    // Two draws of 16 random bytes match by chance once in 2^128, so equality here means repeated
    // output.
    EXPECT_NE(random::bytes(16), random::bytes(16));
}

TEST(MachineId, TakesTheFirstSourceWithAnId) {
    testing::TempDir dir;
    const std::string first = dir.write("machine-id", "0123456789abcdef\n");
    const std::string second = dir.write("dbus-machine-id", "fedcba9876543210\n");
    // Present but without an id: such a source must be passed over like a missing file.
    const std::string blank = dir.write("blank", " \n");
    const std::string missing = dir.file("missing");

    const auto from_first = machine_id::identify("key", {{first, second}});
    const auto from_second = machine_id::identify("key", {{missing, blank, second}});
    ASSERT_TRUE(from_first.has_value());
    ASSERT_TRUE(from_second.has_value());
    EXPECT_EQ(from_first->size(), 64u);
    EXPECT_NE(*from_first, *from_second);
    // The same key and the same file give the same identifier, whatever sources were skipped
    // before it.
    EXPECT_EQ(machine_id::identify("key", {{second}}), from_second);
    // The identifier depends on the key material as well as on the machine.
    EXPECT_NE(machine_id::identify("other key", {{first}}), from_first);
    EXPECT_EQ(machine_id::identify("key", {{missing, blank}}), std::nullopt);
    EXPECT_EQ(machine_id::identify("key", {{}}), std::nullopt);
}

}  // namespace
}  // namespace nivra
