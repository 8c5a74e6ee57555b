// Process entry: runs one command with the version fixed at build time.
#include "base/allocator.h"
#include "base/lifetime.h"
#include "cli/output.h"
#include "cli/root.h"
#include "commands/command_table.h"

#ifndef PIVRAWF_VERSION
#define PIVRAWF_VERSION ""
#endif

int main(int argc, char** argv) {
  pivrawf::allocator::tuneForOneCommand();
  pivrawf::lifetime::setProcessEndsAfterCommand();
  pivrawf::cli::guardStandardStreams();
  pivrawf::commands::CommandTree tree;
  return pivrawf::cli::Main(PIVRAWF_VERSION, tree.root(), argc, argv);
}
