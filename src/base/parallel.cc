#include "base/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace pivrawf::parallel {

namespace {

int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The cores this process may run on (its affinity), which may be fewer
// than the machine has.
unsigned usableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::thread::hardware_concurrency();
}

void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// How long the second thread stays awake after a piece of work or a
// notice that work is coming. A sleeping core can take a whole scheduler
// tick (up to 4 ms) to wake, which is as long as some of the pieces
// themselves; the phases of one command follow each other within a few
// milliseconds.
constexpr int64_t kStayAwakeNanos = 10'000'000;
// How long a caller spins for the other thread's last piece before it
// sleeps: the pieces are small, so the two finish close together, and a
// caller that spun longer would only take the core from a second thread
// that has to share it.
constexpr std::chrono::nanoseconds kSpinForOtherHalf = std::chrono::milliseconds(2);

// What the second thread does while it stays awake without work.
bool (*awakeStep)(int64_t nowNanos) = nullptr;

// The command's second thread, kept for the whole process and handed one
// piece of work at a time. It is never destroyed: it may still be asleep
// when the process exits.
class Worker {
 public:
  explicit Worker(const std::function<void()>& first) : first_(first) { firstDone_.store(!first_); }

  void start() { std::thread([this] { loop(); }).detach(); }

  // Blocks until the function given at construction has run.
  void waitForFirst() {
    while (!firstDone_.load(std::memory_order_acquire)) firstDone_.wait(false, std::memory_order_acquire);
  }

  bool tryClaim() { return !claimed_.exchange(true, std::memory_order_acquire); }

  void stayAwake() {
    stayAwakeUntil_.store(nowNanos() + kStayAwakeNanos, std::memory_order_relaxed);
    signal_.fetch_add(1, std::memory_order_seq_cst);
    signal_.notify_one();
  }

  // Runs `job` on the worker while the caller runs `here`; the worker must
  // have been claimed. Rethrows the caller's failure first, then the
  // worker's.
  void runBeside(const std::function<void()>& job, const std::function<void()>& here) {
    job_ = &job;
    failure_ = nullptr;
    const uint32_t ticket = posted_.fetch_add(1, std::memory_order_release) + 1;
    signal_.fetch_add(1, std::memory_order_seq_cst);
    signal_.notify_one();
    std::exception_ptr ownFailure;
    try {
      here();
    } catch (...) {
      ownFailure = std::current_exception();
    }
    uint32_t seen = finished_.load(std::memory_order_acquire);
    while (seen != ticket) seen = awaitChange(finished_, seen, kSpinForOtherHalf);
    std::exception_ptr workerFailure = failure_;
    job_ = nullptr;
    claimed_.store(false, std::memory_order_release);
    if (ownFailure) std::rethrow_exception(ownFailure);
    if (workerFailure) std::rethrow_exception(workerFailure);
  }

 private:
  void loop() {
    if (first_) first_();
    firstDone_.store(true, std::memory_order_release);
    firstDone_.notify_all();
    uint32_t done = 0;
    while (true) {
      const uint32_t signal = signal_.load(std::memory_order_seq_cst);
      if (posted_.load(std::memory_order_acquire) != done) {
        try {
          (*job_)();
        } catch (...) {
          failure_ = std::current_exception();
        }
        ++done;
        stayAwakeUntil_.store(nowNanos() + kStayAwakeNanos, std::memory_order_relaxed);
        finished_.store(done, std::memory_order_release);
        finished_.notify_one();
        continue;
      }
      if (const int64_t now = nowNanos(); now < stayAwakeUntil_.load(std::memory_order_relaxed)) {
        if (awakeStep != nullptr && awakeStep(now)) {
          // Work of its own keeps it awake as a piece of work does.
          stayAwakeUntil_.store(nowNanos() + kStayAwakeNanos, std::memory_order_relaxed);
        } else {
          cpuRelax();
        }
        continue;
      }
      // Asleep until the next job or notice; a signal given since it was
      // read above returns at once.
      signal_.wait(signal, std::memory_order_seq_cst);
    }
  }

  std::function<void()> first_;
  std::atomic<bool> firstDone_{false};
  std::atomic<bool> claimed_{false};
  std::atomic<uint32_t> signal_{0};    // bumped for every job and every notice
  std::atomic<uint32_t> posted_{0};    // jobs handed over
  std::atomic<uint32_t> finished_{0};  // jobs done
  std::atomic<int64_t> stayAwakeUntil_{0};
  const std::function<void()>* job_ = nullptr;
  std::exception_ptr failure_;
};

std::once_flag workerOnce;
std::atomic<Worker*> theWorker{nullptr};

// The worker, started on first use with `first` (if any) as the first
// thing it runs; `started` tells whether this call started it.
Worker* worker(const std::function<void()>& first = nullptr, bool* started = nullptr) {
  std::call_once(workerOnce, [&] {
    if (!hasSecondCore()) return;
    auto* w = new Worker(first);
    try {
      w->start();
    } catch (const std::system_error&) {
      delete w;
      return;
    }
    theWorker.store(w, std::memory_order_release);
    if (started != nullptr) *started = true;
  });
  return theWorker.load(std::memory_order_acquire);
}

}  // namespace

bool hasSecondCore() {
  static const bool two = usableCores() >= 2;
  return two;
}

uint32_t awaitChange(const std::atomic<uint32_t>& a, uint32_t old, std::chrono::nanoseconds spin) {
  const int64_t spinUntil = nowNanos() + spin.count();
  uint32_t now = a.load(std::memory_order_acquire);
  while (now == old) {
    if (nowNanos() < spinUntil) {
      cpuRelax();
    } else {
      a.wait(old, std::memory_order_acquire);
    }
    now = a.load(std::memory_order_acquire);
  }
  return now;
}

bool startSecondThread(const std::function<void()>& first) {
  bool started = false;
  worker(first, &started);
  return started;
}

void whileAwake(bool (*step)(int64_t nowNanos)) { awakeStep = step; }

void expectWork() {
  if (Worker* w = worker()) w->stayAwake();
}

namespace {

// `there` on a thread of its own (when `ownThread` and one can be had,
// else after `here`) while `here` runs on this one.
void apart(const std::function<void()>& here, const std::function<void()>& there, bool ownThread) {
  std::exception_ptr thereFailure;
  auto runThere = [&] {
    try {
      there();
    } catch (...) {
      thereFailure = std::current_exception();
    }
  };
  std::jthread extra;
  if (ownThread) {
    // The second thread's set-up comes first: its heap is the one the
    // first thread to allocate, other than this one, makes.
    if (Worker* w = theWorker.load(std::memory_order_acquire)) w->waitForFirst();
    try {
      extra = std::jthread(runThere);
    } catch (const std::system_error&) {
      // No thread to be had.
    }
  }
  std::exception_ptr hereFailure;
  try {
    here();
  } catch (...) {
    hereFailure = std::current_exception();
  }
  if (extra.joinable()) {
    extra.join();
  } else {
    runThere();
  }
  if (hereFailure) std::rethrow_exception(hereFailure);
  if (thereFailure) std::rethrow_exception(thereFailure);
}

}  // namespace

void onTwoThreads(const std::function<void()>& here, const std::function<void()>& there) {
  Worker* w = worker();
  if (w != nullptr && w->tryClaim()) {
    w->runBeside(there, here);
    return;
  }
  // The second thread is busy (work split again from within one half) or
  // there is none: a thread of its own, or one after the other.
  apart(here, there, w != nullptr);
}

void onOwnThread(const std::function<void()>& here, const std::function<void()>& there) {
  apart(here, there, true);
}

void forChunks(size_t n, size_t chunk, size_t threshold, const std::function<void(size_t begin, size_t end)>& fn) {
  if (n < threshold || n <= chunk || chunk == 0) {
    fn(0, n);
    return;
  }
  std::atomic<size_t> next{0};
  auto take = [&] {
    for (size_t begin; (begin = next.fetch_add(chunk, std::memory_order_relaxed)) < n;) {
      fn(begin, std::min(n, begin + chunk));
    }
  };
  onTwoThreads(take, take);
}

}  // namespace pivrawf::parallel
