// Process entry: runs one command with the version fixed at build time.
#include <malloc.h>

#include "cli/root.h"

#ifndef PIVRAWF_VERSION
#define PIVRAWF_VERSION ""
#endif

namespace {

// One short-lived command: memory freed by one phase (the Go front end on
// its large-stack thread, the definition builder, the encoder threads)
// should serve the next instead of fresh pages being faulted in. So all
// threads share one heap, and large blocks come from that heap too rather
// than from mappings that are returned and mapped afresh each time.
void tuneAllocator() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace

int main(int argc, char** argv) {
  tuneAllocator();
  return pivrawf::cli::Main(PIVRAWF_VERSION, argc, argv);
}
