#include "base/lifetime.h"

namespace pivrawf::lifetime {

namespace {
bool endsAfterCommand = false;
}  // namespace

void setProcessEndsAfterCommand() { endsAfterCommand = true; }
bool processEndsAfterCommand() { return endsAfterCommand; }

namespace detail {
std::vector<const void*>& keptUntilExit() {
  // Never destroyed: a destructor at exit would free what was kept.
  static auto* kept = new std::vector<const void*>;
  return *kept;
}
}  // namespace detail

}  // namespace pivrawf::lifetime
