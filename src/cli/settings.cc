/*
 * Holds the one Settings object of the process and chooses streams and output mode from it at
 * every call.
 */
#include "cli/settings.h"

#include <iostream>

namespace pivrawf::cli {

Settings& settings() {
  static Settings s;
  return s;
}

std::ostream& stdoutStream() { return settings().out ? *settings().out : std::cout; }
std::ostream& stderrStream() { return settings().err ? *settings().err : std::cerr; }
bool jsonOutput() { return settings().outputFormat == "json"; }

}  // namespace pivrawf::cli
