// Splitting independent work over the machine's two cores.
#pragma once

#include <cstddef>
#include <functional>

namespace pivrawf::parallel {

// Runs `there` on a second thread while `here` runs on this one, and
// returns when both are done; an exception from either is rethrown here.
// Without a second core, or when no thread can be started, they run one
// after the other.
void onTwoThreads(const std::function<void()>& here, const std::function<void()>& there);

// Runs fn over [0, n): with at least `threshold` items, fn(0, 0, mid)
// here and fn(1, mid, n) on a second thread, as onTwoThreads runs them;
// else fn(0, 0, n) alone. Returns when both halves are done; an exception from
// either half is rethrown here. The halves must not share mutable state.
void inTwoHalves(size_t n, size_t threshold, const std::function<void(int half, size_t begin, size_t end)>& fn);

}  // namespace pivrawf::parallel
