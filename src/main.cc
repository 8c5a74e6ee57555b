// Process entry: runs one command with the version fixed at build time.
#include "base/allocator.h"
#include "base/lifetime.h"
#include "base/signals.h"
#include "cli/root.h"

#ifndef PIVRAWF_VERSION
#define PIVRAWF_VERSION ""
#endif

int main(int argc, char** argv) {
  pivrawf::allocator::tuneForOneCommand();
  pivrawf::lifetime::setProcessEndsAfterCommand();
  pivrawf::signals::installInterruptHandlers();
  return pivrawf::cli::Main(PIVRAWF_VERSION, argc, argv);
}
