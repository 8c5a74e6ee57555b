// Splitting independent work over the machine's two cores.
#pragma once

#include <cstddef>
#include <functional>

namespace pivrawf::parallel {

// Runs fn over [0, n): with at least `threshold` items and a second core,
// fn(0, 0, mid) here while fn(1, mid, n) runs on a second thread; else
// fn(0, 0, n) alone. Returns when both halves are done; an exception from
// either half is rethrown here. The halves must not share mutable state.
void inTwoHalves(size_t n, size_t threshold, const std::function<void(int half, size_t begin, size_t end)>& fn);

}  // namespace pivrawf::parallel
