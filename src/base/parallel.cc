#include "base/parallel.h"

#include <exception>
#include <system_error>
#include <thread>

namespace pivrawf::parallel {

void onTwoThreads(const std::function<void()>& here, const std::function<void()>& there) {
  std::exception_ptr workerFailure;
  std::jthread worker;
  if (std::thread::hardware_concurrency() >= 2) {
    try {
      worker = std::jthread([&] {
        try {
          there();
        } catch (...) {
          workerFailure = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: the same work, one after the other.
    }
  }
  if (!worker.joinable()) {
    here();
    there();
    return;
  }
  std::exception_ptr ownFailure;
  try {
    here();
  } catch (...) {
    ownFailure = std::current_exception();
  }
  worker.join();
  if (ownFailure) std::rethrow_exception(ownFailure);
  if (workerFailure) std::rethrow_exception(workerFailure);
}

void inTwoHalves(size_t n, size_t threshold, const std::function<void(int half, size_t begin, size_t end)>& fn) {
  if (n < threshold || n < 2) {
    fn(0, 0, n);
    return;
  }
  const size_t mid = n / 2;
  onTwoThreads([&] { fn(0, 0, mid); }, [&] { fn(1, mid, n); });
}

}  // namespace pivrawf::parallel
