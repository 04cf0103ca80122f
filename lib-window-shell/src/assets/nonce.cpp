/*
 * Makes a nonce by writing 16 fresh random bytes as base64 text.
 */
#include "window_shell/assets/nonce.h"

#include "crypto/components/encoding/base64.h"
#include "crypto/components/random/random_bytes.h"

namespace nivra::shell::assets {

std::string random_nonce() {
    return encoding::base64(random::bytes(16));
}

}  // namespace nivra::shell::assets
