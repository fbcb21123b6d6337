#pragma once

namespace tallix::crypto {

// libsodium set up for this process (once; later calls only answer); false when it cannot be.
bool SodiumReady();

}  // namespace tallix::crypto
