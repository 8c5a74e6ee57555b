/*
 * Checks that work given to runWithLargeStack has finished when the call returns, and which thread
 * it ran on. The lambdas store results or thread ids in the test's locals, which are read only
 * after the call has joined its thread, so they need no lock.
 */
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
  // The volatile read after the recursive call keeps each frame in use until then. It adds 0, so
  // descend(2) gives 0 + 1 + 1 = 2.
  return descend(depth - 1) + 1 + frame[0] * 0;
}

TEST(LargeStack, RecursionFarBeyondAThreadStackRunsAndReturns) {
  // 64 MB of frames: eight times a default thread stack. Twice, and from a
  // second thread too.
  constexpr int kDepth = 64 * 1024;
  for (int round = 0; round < 2; ++round) {
    int result = -1;
    EXPECT_TRUE(runWithLargeStack([&] { result = descend(kDepth); }));
    EXPECT_EQ(result, kDepth);
  }
  int fromThread = -1;
  std::thread([&] { EXPECT_TRUE(runWithLargeStack([&] { fromThread = descend(kDepth); })); }).join();
  EXPECT_EQ(fromThread, kDepth);
}

TEST(LargeStack, NestedCallsStayOnTheirThreadAndExceptionsComeBack) {
  std::thread::id outer, inner;
  EXPECT_TRUE(runWithLargeStack([&] {
    outer = std::this_thread::get_id();
    EXPECT_TRUE(runWithLargeStack([&] { inner = std::this_thread::get_id(); }));
  }));
  EXPECT_NE(outer, std::this_thread::get_id());
  EXPECT_EQ(inner, outer);

  EXPECT_THROW((void)runWithLargeStack([] {
                 descend(100);
                 throw std::runtime_error("deep");
               }),
               std::runtime_error);
  int after = -1;
  // The thread that threw has ended and its flag was thread-local, so this call starts a new
  // thread.
  EXPECT_TRUE(runWithLargeStack([&] { after = descend(32 * 1024); }));
  EXPECT_EQ(after, 32 * 1024);
}

TEST(LargeStack, OnlyADeepFileTakesAThread) {
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep);
    token::File file("f.go", "package p\n");
    if (deep) file.setDeep();
    std::thread::id ranOn;
    EXPECT_TRUE(runWithLargeStack(file, [&] { ranOn = std::this_thread::get_id(); }));
    // Not deep: same thread, true == true. Deep: another thread, false == false.
    EXPECT_EQ(ranOn == std::this_thread::get_id(), !deep);
  }
}

}  // namespace
}  // namespace pivrawf::go
