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

  uintptr_t address(size_t offset) const { return reinterpret_cast<uintptr_t>(base_) + offset; }
  char* at(size_t offset) const { return base_ + offset; }
  // How many bytes of [from, to) are resident.
  size_t residentBytes(size_t from, size_t to) const {
    std::vector<unsigned char> v((to - from) / 4096);
    EXPECT_EQ(mincore(base_ + from, to - from, v.data()), 0);
    size_t n = 0;
    for (unsigned char c : v) n += c & 1;
    return n * 4096;
  }

 private:
  size_t size_;
  char* raw_;
  char* base_;
};

// A heap in a mapping, grown by hand: its memory handed out up to `top`,
// free up to `end`.
struct FakeHeap {
  Mapping mapping;
  size_t top = 0;
  size_t end;
  explicit FakeHeap(size_t size) : mapping(size), end(size) {}
  void grow(size_t to) {
    std::memset(mapping.at(top), 1, to - top);
    top = to;
  }
  Prefetcher prefetcher() {
    return Prefetcher([this] { return Prefetcher::Extent{mapping.address(top), mapping.address(end)}; },
                      std::chrono::nanoseconds(0));
  }
};

void runUntilIdle(Prefetcher& p) {
  for (int i = 0; i < 1000 && p.step(0); ++i) {
  }
}

TEST(Prefetcher, PopulatesTheHugePageAboveAGrowingTopAndNothingElse) {
  FakeHeap heap(32 * kMB);
  Prefetcher p = heap.prefetcher();
  heap.grow(kMB);
  runUntilIdle(p);  // the first look only learns where the heap stands
  EXPECT_EQ(heap.mapping.residentBytes(kMB, 32 * kMB), 0u);

  // Growth within the lower half of a huge page: nothing yet.
  heap.grow(2 * kMB + kMB / 2);
  runUntilIdle(p);
  EXPECT_EQ(heap.mapping.residentBytes(2 * kMB + kMB / 2, 32 * kMB), 0u);

  // Growth into the upper half: the next huge page, and only that one.
  heap.grow(3 * kMB);
  runUntilIdle(p);
  EXPECT_EQ(heap.mapping.residentBytes(3 * kMB, 4 * kMB), 0u) << "the top's own huge page";
  EXPECT_EQ(heap.mapping.residentBytes(4 * kMB, 6 * kMB), 2 * kMB);
  EXPECT_EQ(heap.mapping.residentBytes(6 * kMB, 32 * kMB), 0u) << "past the next huge page";

  // No growth, no more pages, however often it looks.
  for (int i = 0; i < 10; ++i) runUntilIdle(p);
  EXPECT_EQ(heap.mapping.residentBytes(6 * kMB, 32 * kMB), 0u);

  // Growth into that page moves on to the one above.
  heap.grow(5 * kMB);
  runUntilIdle(p);
  EXPECT_EQ(heap.mapping.residentBytes(6 * kMB, 8 * kMB), 2 * kMB);
  EXPECT_EQ(heap.mapping.residentBytes(8 * kMB, 32 * kMB), 0u);
  EXPECT_EQ(*heap.mapping.at(7 * kMB), 0) << "populating writes nothing";

  // Never past the heap's end.
  heap.end = 9 * kMB;
  heap.grow(7 * kMB);
  runUntilIdle(p);
  EXPECT_EQ(heap.mapping.residentBytes(8 * kMB, 32 * kMB), 0u);
}

TEST(Prefetcher, GivesUpOnMemoryItCannotPopulate) {
  // Above 4 MB the mapping may not be written: the window there fails,
  // the heap is left to grow as it would, and stepping stays harmless.
  FakeHeap heap(16 * kMB);
  ASSERT_EQ(mprotect(heap.mapping.at(4 * kMB), 12 * kMB, PROT_NONE), 0);
  Prefetcher p = heap.prefetcher();
  heap.grow(kMB);
  runUntilIdle(p);
  heap.grow(3 * kMB);
  runUntilIdle(p);
  EXPECT_EQ(heap.mapping.residentBytes(4 * kMB, 16 * kMB), 0u);
  heap.grow(4 * kMB);
  EXPECT_FALSE(p.step(0));
}

}  // namespace
}  // namespace pivrawf::allocator
