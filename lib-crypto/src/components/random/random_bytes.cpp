/*
 * Fills a string of the requested size from OpenSSL's generator and throws rather than return
 * bytes that are not random.
 */
#include "crypto/components/random/random_bytes.h"

#include <stdexcept>

#include <openssl/rand.h>

namespace nivra::random {

std::string bytes(std::size_t count) {
    std::string out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("The random source failed");
    }
    return out;
}

}  // namespace nivra::random
