// Where the instance printers write: the document (JSON or text) and the
// status lines, which go to standard output in text mode and to standard
// error in JSON mode. The command layer decides the streams; the printers
// never read process settings.
#pragma once

#include <ostream>
#include <string_view>

#include "base/format.h"
#include "redact/redact.h"

namespace pivrawf::instances {

struct Output {
  std::ostream& out;
  std::ostream& status;
  bool json = false;
};

// A status line, redacted.
inline void writeStatus(const Output& o, std::string_view text) {
  o.status << redact::redactLogText(text);
  o.status.flush();
}

template <class... A>
void statusf(const Output& o, std::string_view format, const A&... args) {
  writeStatus(o, fmt::sprintf(format, args...));
}

}  // namespace pivrawf::instances
