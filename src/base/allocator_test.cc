#include "base/allocator.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <vector>

namespace pivrawf::allocator {
namespace {

constexpr size_t kMB = 1 << 20;

// A heap-like mapping in small pages (no huge-page advice), so that
// residency follows exactly the bytes touched.
class Mapping {
 public:
  explicit Mapping(size_t size) : size_(size) {
    void* p = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(p, MAP_FAILED);
    raw_ = static_cast<char*>(p);
    base_ = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw_) + kHugePage - 1) & ~(kHugePage - 1));
    madvise(base_, size_, MADV_NOHUGEPAGE);
  }
  ~Mapping() { munmap(raw_, size_ + kHugePage); }

  uintptr_t begin() const { return reinterpret_cast<uintptr_t>(base_); }
  uintptr_t end() const { return begin() + size_; }
  void touch(size_t from, size_t to) { std::memset(base_ + from, 1, to - from); }
  // How many bytes of [from, to) are resident.
  size_t residentBytes(size_t from, size_t to) const {
    std::vector<unsigned char> v((to - from) / 4096);
    EXPECT_EQ(mincore(base_ + from, to - from, v.data()), 0);
    size_t n = 0;
    for (unsigned char c : v) n += c & 1;
    return n * 4096;
  }
  char* at(size_t offset) const { return base_ + offset; }

 private:
  size_t size_;
  char* raw_;
  char* base_;
};

void runUntilIdle(Prefetcher& p) {
  for (int i = 0; i < 1000 && p.step(); ++i) {
  }
}

TEST(Prefetcher, PopulatesOneWindowAheadOfGrowthAndNothingWithoutIt) {
  Mapping heap(32 * kMB);
  Prefetcher p(heap.begin(), heap.end(), std::chrono::nanoseconds(0));
  heap.touch(0, kMB);
  runUntilIdle(p);  // the first look only learns where the heap stands
  EXPECT_EQ(heap.residentBytes(kMB, 32 * kMB), 0u);

  // Growth: the window starts at the next huge page above the new top.
  heap.touch(kMB, 3 * kMB);
  runUntilIdle(p);
  EXPECT_EQ(heap.residentBytes(3 * kMB, 4 * kMB), 0u) << "below the window's start";
  EXPECT_EQ(heap.residentBytes(4 * kMB, 4 * kMB + Prefetcher::kAhead), Prefetcher::kAhead);
  EXPECT_EQ(heap.residentBytes(4 * kMB + Prefetcher::kAhead, 32 * kMB), 0u) << "past the window";

  // Reuse below the top, and growth into the window, which is not seen:
  // no further window, so the heap holds no more than one unused window.
  heap.touch(0, 3 * kMB);
  heap.touch(3 * kMB, 5 * kMB);
  runUntilIdle(p);
  EXPECT_EQ(heap.residentBytes(6 * kMB, 32 * kMB), 0u);

  // Growth past the window: a new one above the new top.
  heap.touch(6 * kMB, 6 * kMB + 4096);
  runUntilIdle(p);
  EXPECT_EQ(heap.residentBytes(8 * kMB, 8 * kMB + Prefetcher::kAhead), Prefetcher::kAhead);
  EXPECT_EQ(heap.residentBytes(8 * kMB + Prefetcher::kAhead, 32 * kMB), 0u);
  EXPECT_EQ(*heap.at(5 * kMB), 0) << "populating writes nothing";
}

TEST(Prefetcher, GivesUpOnMemoryItCannotPopulate) {
  // Above 4 MB the mapping may not be written: the window there fails,
  // the heap is left to grow as it would, and stepping stays harmless.
  Mapping heap(16 * kMB);
  ASSERT_EQ(mprotect(heap.at(4 * kMB), 12 * kMB, PROT_NONE), 0);
  Prefetcher p(heap.begin(), heap.end(), std::chrono::nanoseconds(0));
  heap.touch(0, kMB);
  runUntilIdle(p);
  heap.touch(kMB, 3 * kMB);
  runUntilIdle(p);
  EXPECT_EQ(heap.residentBytes(4 * kMB, 16 * kMB), 0u);
  heap.touch(3 * kMB, 4 * kMB);
  EXPECT_FALSE(p.step());
}

}  // namespace
}  // namespace pivrawf::allocator
