#include "go/stack.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace pivrawf::go {
namespace {

// About 1 KB of stack per level, which the compiler cannot fold away.
[[gnu::noinline]] int descend(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth == 0) return frame[0];
  return descend(depth - 1) + 1 + frame[0] * 0;
}

TEST(LargeStack, RecursionFarBeyondAThreadStackRunsAndReturns) {
  // 64 MB of frames: eight times a default thread stack. Twice, so the
  // stack is given back in a usable state; from a second thread too.
  constexpr int kDepth = 64 * 1024;
  for (int round = 0; round < 2; ++round) {
    int result = -1;
    runWithLargeStack([&] { result = descend(kDepth); });
    EXPECT_EQ(result, kDepth);
  }
  int fromThread = -1;
  std::thread([&] { runWithLargeStack([&] { fromThread = descend(kDepth); }); }).join();
  EXPECT_EQ(fromThread, kDepth);
}

TEST(LargeStack, NestedCallsAndExceptionsComeBackToTheCaller) {
  int inner = 0;
  runWithLargeStack([&] { runWithLargeStack([&] { inner = descend(10); }); });
  EXPECT_EQ(inner, 10);

  EXPECT_THROW(runWithLargeStack([] {
                 descend(100);
                 throw std::runtime_error("deep");
               }),
               std::runtime_error);
  // After a failure the next call still runs on the large stack.
  int after = -1;
  runWithLargeStack([&] { after = descend(32 * 1024); });
  EXPECT_EQ(after, 32 * 1024);
}

}  // namespace
}  // namespace pivrawf::go
