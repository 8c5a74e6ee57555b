// This file implements the large-stack runner with a POSIX thread.
#include "go/stack.h"

#include <pthread.h>

namespace pivrawf::go {
namespace {

// Reserved, not committed: only the pages a deep recursion touches are
// ever backed by memory.
constexpr size_t kStackSize = size_t{512} << 20;

thread_local bool onLargeStack = false;

void* trampoline(void* arg) {
  onLargeStack = true;
  (*static_cast<const std::function<void()>*>(arg))();
  return nullptr;
}

}  // namespace

void runWithLargeStack(const std::function<void()>& fn) {
  if (onLargeStack) {
    fn();
    return;
  }
  pthread_attr_t attr;
  pthread_t thread;
  bool started = pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, kStackSize) == 0 &&
                 pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&fn)) == 0;
  pthread_attr_destroy(&attr);
  if (!started) {
    // No thread available: run here; the nesting limit still bounds the
    // recursion.
    fn();
    return;
  }
  pthread_join(thread, nullptr);
}

}  // namespace pivrawf::go
