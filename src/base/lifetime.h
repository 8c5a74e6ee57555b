// Large structures at the end of a short-lived process.
//
// A command builds big trees (a parsed workflow, a definition of thousands
// of tasks) and then the process exits. Freeing such a tree node by node
// takes longer than the exit, which returns all memory at once. The entry
// point of the program says that it ends after its command; until then,
// and in every other program (tests, benchmarks), nothing changes.
#pragma once

#include <utility>
#include <vector>

namespace pivrawf::lifetime {

// Called once by the program's entry point before the command runs.
void setProcessEndsAfterCommand();
bool processEndsAfterCommand();

namespace detail {
// Kept reachable, so leak checkers see it as still in use.
std::vector<const void*>& keptUntilExit();
}  // namespace detail

// Lets the process exit reclaim `v` when it is about to end anyway;
// otherwise `v` is left to the caller and destroyed as usual.
// Main thread only.
template <class T>
void releaseAtExit(T& v) {
  if (!processEndsAfterCommand()) return;
  detail::keptUntilExit().push_back(new T(std::move(v)));
}

}  // namespace pivrawf::lifetime
