#include "base/allocator.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/parallel.h"

namespace pivrawf::allocator {

// Fresh memory is dear on the machines this runs on: the first touch of a
// page costs the touching thread a fault and the clearing of the page, and
// in a virtual machine often the host's own fault too, together up to a
// millisecond per megabyte. While a command grows a heap on one core, the
// other core, awake and waiting for its next piece of work, faults the
// pages in just ahead of the growth. No growth since the last look, no
// new pages: a command that reuses its memory keeps its size.
bool Prefetcher::step(int64_t now) {
  if (failed_) return false;
  if (populated_ < wanted_) {
    if (madvise(reinterpret_cast<void*>(populated_), kHugePage, MADV_POPULATE_WRITE) != 0) {
      failed_ = true;  // an old kernel, or no memory to spare: the heap grows as it would
      return false;
    }
    populated_ += kHugePage;
    return true;
  }
  if (now < nextLook_) return false;
  const Extent heap = probe_();
  const bool grew = top_ != 0 && heap.top > top_;
  top_ = heap.top;
  // A look costs the heap's lock for a moment: while the heap keeps its
  // size, looks come less and less often.
  interval_ = grew ? lookInterval_ : std::min(interval_ * 2, kLongestInterval);
  nextLook_ = now + interval_;
  if (!grew) return false;
  // The huge page holding the top is the heap's own already; the next one
  // is wanted once the top comes within kLead of it.
  const uintptr_t next = (heap.top + kLead) & ~(kHugePage - 1);
  if (next > heap.top) {
    populated_ = std::max(populated_, next);
    wanted_ = std::min(next + kHugePage, heap.end & ~(kHugePage - 1));
  }
  // Growth is work of its own, pages to fault in or not: the thread stays
  // awake for the next look.
  return true;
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

// Memory for one short-lived command. The Go front end runs on the
// command's own thread (on a large stack); the definition builder and the
// encoder split their work over two threads. Threads that share one heap queue on
// its lock for nearly every allocation, so there are two heaps, one per
// core. Memory freed by one phase serves the next on the same heap instead
// of fresh pages being faulted in, and large blocks come from the heaps
// too rather than from mappings that are returned and mapped afresh.
//
// Both heaps are backed by huge pages where the kernel offers them on
// request: a big export touches some 35 MB of fresh memory, which is
// thousands of page faults in small pages and a few dozen in huge ones.
// Only pages actually touched, or about to be, are committed.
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
  // The heap is one piece from its start to the break, ending in the
  // free space at its top.
  prefetcher = new Prefetcher([] {
    const uintptr_t brk = reinterpret_cast<uintptr_t>(sbrk(0));
    return Prefetcher::Extent{.top = brk - mallinfo2().keepcost, .end = brk};
  });
  parallel::whileAwake([](int64_t now) { return prefetcher->step(now); });

  // The second heap is made by the first allocation of a thread other than
  // this one: the command's second thread, which keeps it for the whole
  // run (any other thread starts after its set-up). glibc gives such a heap
  // a mapping of its own that reserves its largest size (64 MB) at once,
  // aligned to that size, so the whole mapping is known from any block in
  // it. Without a second thread, the first one started later makes the
  // heap.
  const auto mainHeap = std::pair(reinterpret_cast<uintptr_t>(before), reinterpret_cast<uintptr_t>(after));
  parallel::startSecondThread([mainHeap] {
    constexpr uintptr_t kThreadHeap = 64 << 20;
    void* volatile block = malloc(64);
    const auto at = reinterpret_cast<uintptr_t>(block);
    // (A thread that was quicker to allocate took the new heap, and this
    // one shares the first.)
    if (at < mainHeap.first || at >= mainHeap.second) {
      const uintptr_t heap = at & ~(kThreadHeap - 1);
      adviseHugePages(heap, heap + kThreadHeap);
    }
    free(block);
  });
}

}  // namespace pivrawf::allocator
