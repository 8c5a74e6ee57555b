// The allocator set up for one short-lived command.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace pivrawf::allocator {

// Two heaps backed by huge pages, grown in large steps and never trimmed
// (see allocator.cc). Call once, first thing in main, before any other
// thread starts.
void tuneForOneCommand();

inline constexpr uintptr_t kHugePage = 2 << 20;

// Faults in the pages just above the top of a growing heap, a little at a
// time, for a thread that has nothing else to do (see allocator.cc). Not
// thread-safe: one thread steps it.
class Prefetcher {
 public:
  // Where the heap stands: the end of the memory it has handed out so far,
  // and the end of the memory it may hand out next without asking the
  // system for more.
  struct Extent {
    uintptr_t top = 0;
    uintptr_t end = 0;
  };

  // While the heap grows, the huge page above its top is populated once
  // the top comes this close to it. When the heap stops growing, that page
  // is memory the command holds for nothing: half the time, none.
  static constexpr uintptr_t kLead = kHugePage / 2;

  explicit Prefetcher(std::function<Extent()> probe,
                      std::chrono::nanoseconds lookInterval = std::chrono::microseconds(200))
      : probe_(std::move(probe)), lookInterval_(lookInterval.count()), interval_(lookInterval_) {}

  // One piece of work at `now` (steady-clock nanoseconds): one huge page
  // populated, or a look at how far the heap has grown (at most once per
  // look interval, and less often while it does not grow). Whether it
  // populated a page or saw growth.
  bool step(int64_t now);

 private:
  std::function<Extent()> probe_;
  static constexpr int64_t kLongestInterval = 5'000'000;  // ns
  const int64_t lookInterval_;
  int64_t interval_;  // until the next look
  int64_t nextLook_ = 0;
  uintptr_t top_ = 0;        // the top at the last look
  uintptr_t populated_ = 0;  // pages up to here are populated (or were the heap's already)
  uintptr_t wanted_ = 0;     // and up to here should be
  bool failed_ = false;
};

}  // namespace pivrawf::allocator
