// Message digests of byte strings.
#pragma once

#include <string>
#include <string_view>

namespace pivrawf::digest {

// The SHA-256 digest of `data` as lowercase hexadecimal; only the first
// `bytes` bytes of the digest (all 32 when 0 or more than 32).
std::string sha256Hex(std::string_view data, size_t bytes = 0);

}  // namespace pivrawf::digest
