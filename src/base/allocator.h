// The allocator set up for one short-lived command.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pivrawf::allocator {

// Two heaps backed by huge pages, grown in large steps and never trimmed
// (see allocator.cc). Call once, first thing in main, before any other
// thread starts.
void tuneForOneCommand();

inline constexpr uintptr_t kHugePage = 2 << 20;

// Faults in the pages just above the top of a heap that grows upwards and
// is never trimmed, a little at a time, for a thread that has nothing else
// to do (see allocator.cc). Not thread-safe: one thread steps it.
class Prefetcher {
 public:
  // Pages populated ahead of the heap's top. The window the heap does not
  // fill when it stops growing is memory the command holds for nothing.
  static constexpr uintptr_t kAhead = kHugePage;

  // The heap is [begin, end), page-aligned.
  Prefetcher(uintptr_t begin, uintptr_t end,
             std::chrono::nanoseconds lookInterval = std::chrono::microseconds(200))
      : begin_(begin), end_(end), lookInterval_(lookInterval.count()) {}

  // One piece of work: one huge page populated, or a look at how far the
  // heap has grown (at most once per look interval). Whether it did
  // anything.
  bool step();

 private:
  bool look();

  const uintptr_t begin_, end_;
  const int64_t lookInterval_;
  int64_t nextLook_ = 0;
  bool seen_ = false;        // looked at once
  uintptr_t top_ = 0;        // the end of the highest page the command has touched, as last seen
  uintptr_t populated_ = 0;  // the window is populated from its start up to here
  uintptr_t wanted_ = 0;     // the window's end
  bool failed_ = false;
  std::vector<unsigned char> resident_;
};

}  // namespace pivrawf::allocator
