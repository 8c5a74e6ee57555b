// Runs deeply recursive front-end work (parsing, printing) on a large
// stack, so that every file the parser accepts (up to its nesting limit)
// can be processed without exhausting the caller's stack.
#pragma once

#include <functional>

namespace pivrawf::go {

// Runs fn on the calling thread, on a stack large enough for the front
// end's deepest recursion (directly when already on it), and returns when
// fn does; an exception from fn is rethrown here.
void runWithLargeStack(const std::function<void()>& fn);

}  // namespace pivrawf::go
