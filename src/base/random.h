// Cryptographically secure random bytes from the kernel (getrandom(2)),
// and the identifiers made from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pivrawf::random {

// Fills `buf` completely; aborts the process if the kernel source fails,
// since no id or temporary name may fall back to predictable bytes.
void fill(void* buf, size_t len);
std::string hex(size_t bytes);
uint64_t uint64();

// A platform identifier: "r" followed by 23 characters drawn uniformly from
// [a-z0-9].
std::string GenerateID();

}  // namespace pivrawf::random
