// How much memory this process may still take when its address space is
// limited (ulimit -v, RLIMIT_AS).
//
// Budgets sized for an unlimited machine (the interpreter's heap, say) are
// never reached under a small limit: an allocation fails first, and the
// work ends in an allocation failure instead of the budget's own message.
// Such budgets shrink to a share of what is left.
#pragma once

#include <cstddef>
#include <optional>

namespace pivrawf::memory {

// The bytes of address space the process may still map before RLIMIT_AS
// refuses; none when there is no limit or it cannot be told.
std::optional<size_t> addressSpaceLeft();

// `budget`, or half of addressSpaceLeft() when that is smaller: room
// enough is left for the work around the budgeted one (its error, the
// rest of the command).
size_t fitBudget(size_t budget);

}  // namespace pivrawf::memory
