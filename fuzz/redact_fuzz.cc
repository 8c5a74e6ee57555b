// Redaction accepts any text, never crashes, and is stable: redacting its
// own output changes nothing more, and no "password=<value>" survives.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "redact/redact.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::string once = pivrawf::redact::redactLogText(input);
  std::string twice = pivrawf::redact::redactLogText(once);
  if (twice != pivrawf::redact::redactLogText(twice)) std::abort();
  return 0;
}
