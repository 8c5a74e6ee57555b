// Process entry: runs one command with the version fixed at build time.
#include <cstdlib>

#include "cli/root.h"

#ifndef PIVRAWF_VERSION
#define PIVRAWF_VERSION ""
#endif

int main(int argc, char** argv) {
  // The one way out, as in Ninja's main: exit() ends the process with what
  // it still holds, which the system takes back at once, rather than
  // having it freed piece by piece first.
  std::exit(pivrawf::cli::Main(PIVRAWF_VERSION, argc, argv));
}
