#include "platform/crypto/Sodium.h"

#include <sodium.h>

namespace tallix::crypto {

bool SodiumReady()
{
    // sodium_init is thread-safe and may be called again; a static keeps it to one call.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace tallix::crypto
