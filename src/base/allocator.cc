#include "base/allocator.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "base/parallel.h"

namespace pivrawf::allocator {

// Fresh memory is dear on the machines this runs on: the first touch of a
// page costs the touching thread a fault and the clearing of the page, and
// in a virtual machine often the host's own fault too, together up to a
// millisecond per megabyte. While a command grows a heap on one core, the
// other core, awake and waiting for its next piece of work, faults the
// pages in just ahead of the growth.
//
// The heap grows upwards from its start and is never trimmed, so its
// highest resident page marks how far it has grown, except inside the
// pages populated here, which are resident before they are used. Growth
// past them gets the next pages ahead of the new top; no growth since the
// last look gets none, so a command that reuses its memory keeps its size.

bool Prefetcher::step() {
  if (failed_) return false;
  if (populated_ < wanted_) {
    if (madvise(reinterpret_cast<void*>(populated_), kHugePage, MADV_POPULATE_WRITE) != 0) {
      failed_ = true;  // an old kernel, or no memory to spare: the heap grows as it would
      return false;
    }
    populated_ += kHugePage;
    return true;
  }
  const int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  if (now < nextLook_) return false;
  nextLook_ = now + lookInterval_;
  return look();
}

// Whether the heap has grown past the pages populated for it; then the
// next window starts at its new top.
bool Prefetcher::look() {
  constexpr uintptr_t kPage = 4096;
  // A heap grows by a few megabytes between two looks at most: the rest of
  // it, not yet used, is left alone (a look there costs more than others).
  constexpr uintptr_t kScanAhead = 16 << 20;
  // Only pages above the window tell of growth.
  const uintptr_t from = std::max(wanted_, begin_);
  const uintptr_t to = seen_ ? std::min(end_, std::max(top_, from) + kScanAhead) : end_;
  if (to <= from) return false;
  const size_t pages = (to - from) / kPage;
  resident_.resize(pages);
  if (mincore(reinterpret_cast<void*>(from), to - from, resident_.data()) != 0) {
    failed_ = true;
    return false;
  }
  size_t i = pages;
  while (i > 0 && (resident_[i - 1] & 1) == 0) --i;
  const bool grew = seen_ && i > 0 && from + i * kPage > top_;
  seen_ = true;
  if (i > 0) top_ = std::max(top_, from + i * kPage);
  if (!grew) return false;
  populated_ = (top_ + kHugePage - 1) & ~(kHugePage - 1);
  wanted_ = std::min(populated_ + kAhead, end_ & ~(kHugePage - 1));
  return populated_ < wanted_;
}

namespace {

void adviseHugePages(uintptr_t begin, uintptr_t end) {
  begin = (begin + kHugePage - 1) & ~(kHugePage - 1);
  end &= ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Never destroyed: the second thread may still step it while the process exits.
Prefetcher* prefetcher = nullptr;

}  // namespace

// Memory for one short-lived command. The Go front end runs on a
// large-stack thread of its own; the definition builder and the encoder
// split their work over two threads. Threads that share one heap queue on
// its lock for nearly every allocation, so there are two heaps, one per
// core. Memory freed by one phase serves the next on the same heap instead
// of fresh pages being faulted in, and large blocks come from the heaps
// too rather than from mappings that are returned and mapped afresh.
//
// Both heaps are backed by huge pages where the kernel offers them on
// request: a big export touches some 35 MB of fresh memory, which is
// thousands of page faults in small pages and a few dozen in huge ones.
// Only pages actually touched are committed.
void tuneForOneCommand() {
  constexpr size_t kHeapStep = 64 << 20;
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, kHeapStep);

  auto* before = static_cast<char*>(sbrk(0));
  // Small enough to come from the heap, big enough to make it grow now.
  void* volatile grow = malloc(256 << 10);
  auto* after = static_cast<char*>(sbrk(0));
  free(grow);
  if (before == reinterpret_cast<char*>(-1) || after <= before) return;
  adviseHugePages(reinterpret_cast<uintptr_t>(before), reinterpret_cast<uintptr_t>(after));
  // The second thread faults in this heap ahead of its growth while it
  // waits for work. Its own heap is left alone: what grows that heap most
  // is the second thread itself, which cannot fault ahead of its own work.
  prefetcher = new Prefetcher(reinterpret_cast<uintptr_t>(before) & ~uintptr_t(4095),
                              reinterpret_cast<uintptr_t>(after) & ~uintptr_t(4095));
  parallel::whileAwake([] { return prefetcher->step(); });

  // The second heap is made by the first allocation of a thread other than
  // this one: the command's second thread, which keeps it for the whole
  // run. glibc gives such a heap a mapping of its own that reserves its
  // largest size (64 MB) at once, aligned to that size, so the whole
  // mapping is known from any block in it. Without a second thread, the
  // first one started later makes the heap.
  parallel::startSecondThread([] {
    constexpr uintptr_t kThreadHeap = 64 << 20;
    void* volatile block = malloc(64);
    uintptr_t heap = reinterpret_cast<uintptr_t>(block) & ~(kThreadHeap - 1);
    adviseHugePages(heap, heap + kThreadHeap);
    free(block);
  });
}

}  // namespace pivrawf::allocator
