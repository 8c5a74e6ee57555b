// A large stack for deeply recursive work.
//
// The parser and the printer recurse a few times per level of a file's
// nesting. A file that nests at most kOrdinaryStackLevels levels (as the
// parser counts them, literal values included) fits in an ordinary
// thread's stack (the main thread's, or one started without a size: a few
// megabytes), and realistic workflows never come near it; deeper files are
// parsed and printed on a thread of their own with a large stack, the
// caller waiting for it. The interpreter recurses per nested call and per
// level of the values a script builds, bounded only by its budget, so it
// always runs on the large stack.
//
// When no such thread can be started, the work fails the way too deep
// input does instead of crashing.
#pragma once

#include <functional>

#include "go/token.h"

namespace pivrawf::go {

inline constexpr int kOrdinaryStackLevels = 400;

// Runs fn on a thread with a large stack and returns when fn does, or
// runs it directly when the calling thread is on the large stack already;
// an exception from fn is rethrown here. False, and fn has not run, when
// no such thread can be started.
[[nodiscard]] bool runWithLargeStack(const std::function<void()>& fn);

// Runs fn over the syntax tree of `file`: directly when the file is not
// deep (token::File::deep), otherwise as runWithLargeStack does.
[[nodiscard]] bool runWithLargeStack(const token::File& file, const std::function<void()>& fn);

}  // namespace pivrawf::go
