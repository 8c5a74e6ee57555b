// Runs deeply recursive front-end work (parsing, printing) on a thread
// with a large stack, so that every file the parser accepts (up to its
// nesting limit) can be processed without exhausting the caller's stack.
#pragma once

#include <functional>

namespace pivrawf::go {

// Runs fn on a thread whose stack is large enough for the front end's
// deepest recursion, or directly when already on such a thread. Blocks
// until fn returns.
void runWithLargeStack(const std::function<void()>& fn);

}  // namespace pivrawf::go
