#include "base/parallel.h"

#include <exception>
#include <system_error>
#include <thread>

namespace pivrawf::parallel {

void inTwoHalves(size_t n, size_t threshold, const std::function<void(int half, size_t begin, size_t end)>& fn) {
  if (n < threshold || n < 2 || std::thread::hardware_concurrency() < 2) {
    fn(0, 0, n);
    return;
  }
  const size_t mid = n / 2;
  std::exception_ptr workerFailure;
  std::jthread worker;
  try {
    worker = std::jthread([&] {
      try {
        fn(1, mid, n);
      } catch (...) {
        workerFailure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: the same work, one half after the other.
    fn(0, 0, mid);
    fn(1, mid, n);
    return;
  }
  std::exception_ptr ownFailure;
  try {
    fn(0, 0, mid);
  } catch (...) {
    ownFailure = std::current_exception();
  }
  worker.join();
  if (ownFailure) std::rethrow_exception(ownFailure);
  if (workerFailure) std::rethrow_exception(workerFailure);
}

}  // namespace pivrawf::parallel
