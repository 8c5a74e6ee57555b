#include "base/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pivrawf::parallel {
namespace {

TEST(Parallel, ChunksCoverEveryItemOnceOverManyRounds) {
  // Rounds back to back, with and without a notice and with pauses long
  // enough for the second thread to fall asleep between them, chunks that
  // do and do not divide the items, and too few items to split: no round
  // may lose or repeat an item, or hang.
  for (int round = 0; round < 300; ++round) {
    if (round % 3 == 0) expectWork();
    if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(15));
    const size_t n = static_cast<size_t>(round % 7) * 100 + static_cast<size_t>(round % 3);
    const size_t chunk = 1 + static_cast<size_t>(round % 5) * 7;
    std::vector<int> seen(n, 0);
    forChunks(n, chunk, 10, [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) ++seen[i];
    });
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(seen[i], 1) << "round " << round << " item " << i;
  }
}

TEST(Parallel, AFailedChunkLeavesTheOthersDone) {
  std::vector<std::atomic<int>> seen(1000);
  EXPECT_THROW(forChunks(seen.size(), 10, 2,
                         [&](size_t begin, size_t end) {
                           if (begin == 500) throw std::runtime_error("chunk");
                           for (size_t i = begin; i < end; ++i) ++seen[i];
                         }),
               std::runtime_error);
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i >= 500 && i < 510 ? 0 : 1) << i;
}

TEST(Parallel, FailuresReachTheCallerAndTheSecondThreadStaysUsable) {
  struct Case {
    const char* name;
    bool hereThrows;
    bool thereThrows;
    const char* want;
  } cases[] = {
      {"here", true, false, "here"},
      {"there", false, true, "there"},
      {"both: here's first", true, true, "here"},
  };
  for (const Case& c : cases) {
    std::atomic<int> ran{0};
    try {
      onTwoThreads(
          [&] {
            ++ran;
            if (c.hereThrows) throw std::runtime_error("here");
          },
          [&] {
            ++ran;
            if (c.thereThrows) throw std::runtime_error("there");
          });
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.want) << c.name;
    }
    EXPECT_EQ(ran, 2) << c.name;
    std::atomic<int> after{0};
    onTwoThreads([&] { ++after; }, [&] { ++after; });
    EXPECT_EQ(after, 2) << c.name;
  }
}

TEST(Parallel, WorkSplitAgainFromWithinAHalf) {
  std::atomic<int> leaves{0};
  auto split = [&] { onTwoThreads([&] { ++leaves; }, [&] { ++leaves; }); };
  for (int round = 0; round < 20; ++round) onTwoThreads(split, split);
  EXPECT_EQ(leaves, 80);
}

}  // namespace
}  // namespace pivrawf::parallel
