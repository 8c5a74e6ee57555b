/*
 * Draws kernel random bytes and returns them raw, as hex text or as a 64-bit number, all through
 * fill.
 */
#include "base/random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

namespace pivrawf::random {

void fill(void* buf, size_t len) {
  auto* p = static_cast<unsigned char*>(buf);
  while (len > 0) {
    ssize_t n = getrandom(p, len, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::abort();
    }
    // getrandom may deliver fewer bytes than requested, so the loop asks for the rest.
    p += n;
    len -= static_cast<size_t>(n);
  }
}

std::string hex(size_t bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string raw(bytes, '\0');
  fill(raw.data(), bytes);
  std::string out;
  out.reserve(bytes * 2);
  for (unsigned char c : raw) {
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xF]);
  }
  return out;
}

uint64_t uint64() {
  uint64_t v = 0;
  fill(&v, sizeof v);
  return v;
}

}  // namespace pivrawf::random
