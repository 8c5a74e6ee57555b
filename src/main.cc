// Process entry: runs one command with the version fixed at build time.
#include <malloc.h>

#include <cstdlib>

#include "base/signals.h"
#include "cli/output.h"
#include "cli/root.h"
#include "commands/command_table.h"

#ifndef PIVRAWF_VERSION
#define PIVRAWF_VERSION ""
#endif

int main(int argc, char** argv) {
  // One heap kept whole for the command: the large-stack thread allocates
  // from it too, large blocks come from it rather than from mappings of
  // their own, and what one phase frees stays for the next instead of
  // going back to the system, so later phases reuse memory rather than
  // fault in fresh pages. Measured side by side (whole processes, medians
  // of paired runs): export takes 0.87-0.96 of the time at 50 nodes, 0.89
  // at 300 and 0.92 at 2,000; --help is unchanged.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  pivrawf::cli::guardStandardStreams();
  pivrawf::signals::installInterruptHandlers();
  pivrawf::commands::CommandTree tree;
  // The one way out, as in Ninja's main: exit() ends the process with what
  // it still holds (the command tree), which the system takes back at
  // once, rather than having it freed piece by piece first.
  std::exit(pivrawf::cli::Main(PIVRAWF_VERSION, tree.root(), argc, argv));
}
