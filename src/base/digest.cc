#include "base/digest.h"

#include <openssl/evp.h>

namespace pivrawf::digest {

std::string sha256Hex(std::string_view data, size_t bytes) {
  unsigned char sum[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), sum, &size, EVP_sha256(), nullptr) != 1) return std::string();
  if (bytes == 0 || bytes > size) bytes = size;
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
