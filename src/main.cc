// Process entry: runs one command with the version fixed at build time.
#include "cli/root.h"

#ifndef PIVRAWF_VERSION
#define PIVRAWF_VERSION ""
#endif

int main(int argc, char** argv) { return pivrawf::cli::Main(PIVRAWF_VERSION, argc, argv); }
