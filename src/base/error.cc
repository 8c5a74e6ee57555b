/*
 * Builds and walks chains of shared reps: a wrapped error points at its cause, and copies of an
 * Error share one rep.
 */
#include "base/error.h"

namespace pivrawf {

namespace {
const std::string kEmpty;
}

Error::Error(std::string message) {
  auto rep = std::make_shared<Rep>();
  rep->message = std::move(message);
  rep_ = std::move(rep);
}

Error Error::wrap(std::string message, Error cause) {
  Error e(std::move(message));
  // The rep was created non-const and nobody else holds it yet, so the cast is well defined.
  std::const_pointer_cast<Rep>(e.rep_)->cause = std::move(cause.rep_);
  return e;
}

const std::string& Error::message() const { return rep_ ? rep_->message : kEmpty; }

Error Error::unwrap() const {
  Error e;
  if (rep_) e.rep_ = rep_->cause;
  return e;
}

// Compares rep addresses, so equal text alone does not match; an empty target matches only
// success.
bool Error::is(const Error& target) const {
  if (!target.rep_) return !rep_;
  for (const Rep* r = rep_.get(); r != nullptr; r = r->cause.get()) {
    if (r == target.rep_.get()) return true;
  }
  return false;
}

}  // namespace pivrawf
