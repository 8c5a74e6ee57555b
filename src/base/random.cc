/*
 * Draws kernel random bytes and turns them into hex text, integers and ids. Everything goes
 * through fill(), which either completes or aborts, so callers have no error to handle.
 */
#include "base/random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace pivrawf::random {

void fill(void* buf, size_t len) {
  auto* p = static_cast<unsigned char*>(buf);
  while (len > 0) {
    // May return fewer bytes than asked for, so the loop advances by what arrived.
    ssize_t n = getrandom(p, len, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::abort();
    }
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

std::string GenerateID() {
  constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  // 252 is the largest multiple of 36 not above 256; higher bytes are drawn again.
  constexpr unsigned kLimit = 256 - 256 % 36;
  std::string id = "r";
  unsigned char buf[64];
  size_t pos = sizeof buf;
  while (id.size() < 24) {
    if (pos == sizeof buf) {
      fill(buf, sizeof buf);
      pos = 0;
    }
    unsigned char b = buf[pos++];
    // 251 % 36 = 35 gives '9'; accepting 252 to 255 would favour 'a' to 'd'.
    if (b < kLimit) id.push_back(kAlphabet[b % 36]);
  }
  return id;
}

}  // namespace pivrawf::random
