// Checking a downloaded update package's minisign signature, set against libsodium's
// BLAKE2b-512 of the same bytes alone: the check should cost little more than that hash.
// Goals: at least 200 MB/s, and at most 1.1 times the hash alone.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app_desktop_nivra/modules/updater/minisign.h"
#include "testing/minisign_signer.h"
#include "testing/temp_dir.h"

namespace {

namespace minisign = nivra::updater::minisign;

constexpr std::size_t package_size = 50'000'000;

// A package of 50 MB that does not compress to nothing, signed once.
struct SignedPackage {
    SignedPackage() : bytes(package_size, '\0') {
        std::uint32_t state = 2463534242u;
        for (auto& byte : bytes) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            byte = static_cast<char>(state);
        }
        const nivra::testing::MinisignSigner signer;
        key = minisign::PublicKey::parse(signer.public_key_file()).value();
        signature = minisign::Signature::parse(signer.sign(bytes)).value();
        file = folder.write("package", bytes);
    }

    std::string bytes;
    minisign::PublicKey key;
    minisign::Signature signature;
    nivra::testing::TempDir folder;
    std::string file;
};

const SignedPackage& package() {
    static const SignedPackage signed_package;
    return signed_package;
}

void BM_Blake2b512Alone(benchmark::State& state) {
    const auto& bytes = package().bytes;
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    for (auto _ : state) {
        crypto_generichash(hash.data(), hash.size(),
                           reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           nullptr, 0);
        benchmark::DoNotOptimize(hash);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Blake2b512Alone)->Unit(benchmark::kMillisecond);

void BM_MinisignVerifyBytes(benchmark::State& state) {
    const auto& signed_package = package();
    for (auto _ : state) {
        auto verified = minisign::verify(signed_package.key, signed_package.signature,
                                         std::as_bytes(std::span(signed_package.bytes)));
        if (!verified) {
            state.SkipWithError("the signature did not verify");
        }
        benchmark::DoNotOptimize(verified);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * signed_package.bytes.size()));
}
BENCHMARK(BM_MinisignVerifyBytes)->Unit(benchmark::kMillisecond);

// What the update check runs: the downloaded file read in pieces (from the page cache here).
void BM_MinisignVerifyFile(benchmark::State& state) {
    const auto& signed_package = package();
    for (auto _ : state) {
        auto verified = minisign::verify_file(signed_package.key, signed_package.signature,
                                              signed_package.file);
        if (!verified) {
            state.SkipWithError("the signature did not verify");
        }
        benchmark::DoNotOptimize(verified);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * signed_package.bytes.size()));
}
BENCHMARK(BM_MinisignVerifyFile)->Unit(benchmark::kMillisecond);

}  // namespace
