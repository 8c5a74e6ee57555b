/*
 * Exercises how contexts end: by an explicit cancel, by a deadline, or not at all, and how
 * waitReadable reports such an end while it waits on a descriptor. The timed cases use real sleeps
 * of tens of milliseconds.
 */
#include "base/context.h"

#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <thread>

namespace pivrawf {
namespace {

using namespace std::chrono_literals;

TEST(ContextTest, BackgroundNeverEnds) {
  Context bg;
  EXPECT_FALSE(bg.done());
  EXPECT_FALSE(bg.deadline());
  EXPECT_EQ(bg.cancelFd(), -1);
}

TEST(ContextTest, CancellationFlowsToDescendantsOnly) {
  auto [parent, cancelParent] = Context::withCancel({});
  // The one-hour timeout cannot expire during the test, so the child can only end through its
  // parent.
  Context child = Context::withTimeout(parent, 1h);
  auto [sibling, cancelSibling] = Context::withCancel({});
  cancelParent();
  EXPECT_TRUE(parent.err().is(contextCanceled()));
  EXPECT_TRUE(child.err().is(contextCanceled()));
  EXPECT_FALSE(sibling.done());
  // A child made after the end inherits it.
  EXPECT_TRUE(Context::withCancel(parent).first.err().is(contextCanceled()));
  cancelSibling();
}

TEST(ContextTest, DeadlineIsTheEarliestAlongTheChain) {
  Context outer = Context::withTimeout({}, 50ms);
  Context inner = Context::withTimeout(outer, 1h);
  EXPECT_EQ(inner.deadline(), outer.deadline());
  // Sleeps past the outer 50 ms; the inner context asked for an hour yet has to be over as well.
  std::this_thread::sleep_for(60ms);
  EXPECT_TRUE(inner.err().is(contextDeadlineExceeded()));
  EXPECT_EQ(inner.err().message(), "context deadline exceeded");
}

TEST(ContextTest, WaitReadableReturnsOnDataOrEnd) {
  int fd = ::eventfd(0, EFD_CLOEXEC);
  auto [ctx, cancel] = Context::withCancel({});
  std::thread t([cancel] {
    std::this_thread::sleep_for(50ms);
    cancel();
  });
  // The eventfd counter is still 0, so nothing but the cancel from the thread can end this wait.
  EXPECT_FALSE(waitReadable(ctx, fd));
  t.join();
  uint64_t one = 1;
  ASSERT_EQ(::write(fd, &one, sizeof one), 8);
  EXPECT_TRUE(waitReadable(Context::withTimeout({}, 1s), fd));
  EXPECT_FALSE(waitReadable(Context::withTimeout({}, 10ms), ::eventfd(0, EFD_CLOEXEC)));
  ::close(fd);
}

}  // namespace
}  // namespace pivrawf
