// This file implements the large-stack runner: the calling thread switches
// to a stack of its own for the call and back.
//
// A thread of its own per call would do too, but it would cost a thread
// start and a fresh mapping each time, and its first allocation would
// pick a heap by rota (see base/allocator.cc), so the front end's memory
// would land on either heap from one run to the next.
#include "go/stack.h"

#include <pthread.h>
#include <sys/mman.h>

#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#define PIVRAWF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIVRAWF_ASAN 1
#endif
#endif
#ifdef PIVRAWF_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

#if defined(__x86_64__)
#define PIVRAWF_STACK_SWITCH 1

// pivrawf_callOnStack(arg, fn, top) calls fn(arg) with the stack pointer at `top`
// (16-byte aligned) and returns when fn does. The frame pointer keeps the
// caller's stack pointer, and the unwind information says so, so that
// debuggers and the exception unwinder can walk across the switch.
extern "C" void pivrawf_callOnStack(void* arg, void (*fn)(void*), void* top);

asm(R"(
  .pushsection .text
  .globl pivrawf_callOnStack
  .type pivrawf_callOnStack, @function
  .p2align 4
pivrawf_callOnStack:
  .cfi_startproc
  pushq %rbp
  .cfi_def_cfa_offset 16
  .cfi_offset %rbp, -16
  movq %rsp, %rbp
  .cfi_def_cfa_register %rbp
  movq %rdx, %rsp
  callq *%rsi
  movq %rbp, %rsp
  popq %rbp
  .cfi_def_cfa %rsp, 8
  retq
  .cfi_endproc
  .size pivrawf_callOnStack, .-pivrawf_callOnStack
  .popsection
)");
#endif

namespace pivrawf::go {
namespace {

// Reserved, not committed: only the pages a deep recursion touches are
// ever backed by memory.
constexpr size_t kStackSize = size_t{512} << 20;

thread_local bool onLargeStack = false;

struct Call {
  const std::function<void()>* fn = nullptr;
  std::exception_ptr failure = nullptr;
  const void* callerBottom = nullptr;
  size_t callerSize = 0;

  void run() {
    try {
      (*fn)();
    } catch (...) {
      failure = std::current_exception();
    }
  }
};

#ifdef PIVRAWF_STACK_SWITCH

// A guard below the stack stops an overflow.
constexpr size_t kGuardSize = size_t{64} << 10;

// One stack per thread that asks for one, reserved on its first call and
// kept for the thread's life.
class LargeStack {
 public:
  LargeStack() = default;
  LargeStack(const LargeStack&) = delete;
  LargeStack& operator=(const LargeStack&) = delete;
  ~LargeStack() {
    if (mapping_ != nullptr) munmap(mapping_, kGuardSize + kStackSize);
  }

  // The lowest usable address, or null when no memory could be reserved.
  char* bottom() {
    if (mapping_ == nullptr) {
      void* p = mmap(nullptr, kGuardSize + kStackSize, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
      if (p == MAP_FAILED) return nullptr;
      if (mprotect(p, kGuardSize, PROT_NONE) != 0) {
        munmap(p, kGuardSize + kStackSize);
        return nullptr;
      }
      mapping_ = static_cast<char*>(p);
    }
    return mapping_ + kGuardSize;
  }

 private:
  char* mapping_ = nullptr;
};

thread_local LargeStack largeStack;

void onStack(void* arg) {
  auto* call = static_cast<Call*>(arg);
#ifdef PIVRAWF_ASAN
  __sanitizer_finish_switch_fiber(nullptr, &call->callerBottom, &call->callerSize);
#endif
  call->run();
#ifdef PIVRAWF_ASAN
  // This stack's frames end here; the caller's resume.
  __sanitizer_start_switch_fiber(nullptr, call->callerBottom, call->callerSize);
#endif
}

// Whether the call ran on a large stack (it did not when none could be had).
bool runOnLargeStack(Call& call) {
  char* bottom = largeStack.bottom();
  if (bottom == nullptr) return false;
  onLargeStack = true;
#ifdef PIVRAWF_ASAN
  void* fakeStack = nullptr;
  __sanitizer_start_switch_fiber(&fakeStack, bottom, kStackSize);
#endif
  pivrawf_callOnStack(&call, onStack, bottom + kStackSize);
#ifdef PIVRAWF_ASAN
  __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
  onLargeStack = false;
  return true;
}

#else

// Elsewhere (the switch above is written for x86-64 only), a thread with
// a large stack per call.
void* onThread(void* arg) {
  onLargeStack = true;
  static_cast<Call*>(arg)->run();
  return nullptr;
}

bool runOnLargeStack(Call& call) {
  pthread_attr_t attr;
  pthread_t thread;
  bool started = pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, kStackSize) == 0 &&
                 pthread_create(&thread, &attr, onThread, &call) == 0;
  pthread_attr_destroy(&attr);
  if (started) pthread_join(thread, nullptr);
  return started;
}

#endif

}  // namespace

void runWithLargeStack(const std::function<void()>& fn) {
  if (onLargeStack) {
    fn();
    return;
  }
  // Without a large stack, fn runs here: the nesting limit still bounds
  // the recursion.
  Call call{.fn = &fn};
  if (!runOnLargeStack(call)) call.run();
  if (call.failure) std::rethrow_exception(call.failure);
}

}  // namespace pivrawf::go
