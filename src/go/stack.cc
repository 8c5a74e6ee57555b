// This file implements the large-stack runner: a thread of its own per
// call, with a large stack, that the caller waits for.
#include "go/stack.h"

#include <pthread.h>

#include <exception>

namespace pivrawf::go {
namespace {

// Reserved, not committed: only the pages a deep recursion touches are
// ever backed by memory.
constexpr size_t kStackSize = size_t{512} << 20;

thread_local bool onLargeStack = false;

struct Call {
  const std::function<void()>* fn = nullptr;
  std::exception_ptr failure = nullptr;
};

void* onThread(void* arg) {
  onLargeStack = true;
  auto* call = static_cast<Call*>(arg);
  try {
    (*call->fn)();
  } catch (...) {
    call->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

bool runWithLargeStack(const std::function<void()>& fn) {
  if (onLargeStack) {
    fn();
    return true;
  }
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  Call call{.fn = &fn};
  pthread_t thread;
  bool started = pthread_attr_setstacksize(&attr, kStackSize) == 0 &&
                 pthread_create(&thread, &attr, onThread, &call) == 0;
  pthread_attr_destroy(&attr);
  if (!started) return false;
  pthread_join(thread, nullptr);
  if (call.failure) std::rethrow_exception(call.failure);
  return true;
}

bool runWithLargeStack(const token::File& file, const std::function<void()>& fn) {
  if (!file.deep()) {
    fn();
    return true;
  }
  return runWithLargeStack(fn);
}

}  // namespace pivrawf::go
