// Process entry: runs one command with the version fixed at build time.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "base/lifetime.h"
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
//
// The heap then grows once by a large step, and that step is backed by huge
// pages where the kernel offers them on request: a big export touches some
// 25 MB of fresh memory, which is thousands of page faults in small pages
// and a few dozen in huge ones. Only pages actually touched are committed.
void tuneAllocator() {
  constexpr size_t kHeapStep = 64 << 20;
  constexpr uintptr_t kHugePage = 2 << 20;
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, kHeapStep);

  auto* before = static_cast<char*>(sbrk(0));
  // Small enough to come from the heap, big enough to make it grow now.
  void* volatile grow = malloc(256 << 10);
  auto* after = static_cast<char*>(sbrk(0));
  free(grow);
  if (before == reinterpret_cast<char*>(-1) || after <= before) return;
  uintptr_t begin = (reinterpret_cast<uintptr_t>(before) + kHugePage - 1) & ~(kHugePage - 1);
  uintptr_t end = reinterpret_cast<uintptr_t>(after) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

int main(int argc, char** argv) {
  tuneAllocator();
  pivrawf::lifetime::setProcessEndsAfterCommand();
  return pivrawf::cli::Main(PIVRAWF_VERSION, argc, argv);
}
