#include "base/digest.h"

// The block functions alone: the one-shot and EVP interfaces bring
// OpenSSL's provider machinery into the program, whose relocations cost
// every command about a quarter of a million instructions at start.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

namespace pivrawf::digest {

std::string sha256Hex(std::string_view data, size_t bytes) {
  unsigned char sum[SHA256_DIGEST_LENGTH];
  SHA256_CTX ctx;
  if (SHA256_Init(&ctx) != 1 || SHA256_Update(&ctx, data.data(), data.size()) != 1 || SHA256_Final(sum, &ctx) != 1) {
    return std::string();
  }
  if (bytes == 0 || bytes > sizeof sum) bytes = sizeof sum;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  for (size_t i = 0; i < bytes; ++i) {
    out += kHex[sum[i] >> 4];
    out += kHex[sum[i] & 0xf];
  }
  return out;
}

}  // namespace pivrawf::digest
