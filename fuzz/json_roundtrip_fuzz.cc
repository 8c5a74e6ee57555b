// Decoding arbitrary bytes never crashes; whatever decodes re-encodes to a
// document that decodes to the same value and encodes to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pivrawf;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto v = json::decodeJSONLossless(input);
  if (!v) return 0;
  std::string once = json::encode(*v);
  auto again = json::decodeJSONLossless(once);
  if (!again || !(*again == *v)) std::abort();
  if (json::encodeIndent(*again) != json::encodeIndent(*v)) std::abort();
  if (json::encode(*again) != once) std::abort();
  return 0;
}
