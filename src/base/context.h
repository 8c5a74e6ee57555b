// Cancellation and deadlines for blocking work, in the manner of Go's
// context package: a Context is a cheap handle that ends when its deadline
// passes or when it (or any ancestor) is cancelled, and reports why with
// one of two sentinel errors.
//
// Thread safety: every operation may be called from any thread; a cancel
// function may be called any number of times from any thread.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "base/error.h"

namespace pivrawf {

// The errors a Context ends with; compare with Error::is().
const Error& contextCanceled();          // "context canceled"
const Error& contextDeadlineExceeded();  // "context deadline exceeded"

class Context {
 public:
  using Clock = std::chrono::steady_clock;
  using CancelFunc = std::function<void()>;

  // The background context: never ends.
  Context() = default;
  static Context background() { return Context(); }

  // A child that also ends at `deadline` (or at the parent's, if earlier).
  static Context withDeadline(const Context& parent, Clock::time_point deadline);
  static Context withTimeout(const Context& parent, Clock::duration timeout);
  // A child that also ends when the returned function is called.
  static std::pair<Context, CancelFunc> withCancel(const Context& parent);

  // The effective deadline, if any.
  std::optional<Clock::time_point> deadline() const;
  bool done() const { return !err().ok(); }
  // Empty while live; contextCanceled() or contextDeadlineExceeded() after.
  Error err() const;

  // A descriptor that becomes readable once the context is cancelled
  // (explicitly or through an ancestor); -1 for a context that can never be
  // cancelled that way. Passing the deadline does not make it readable:
  // waiters combine it with a timeout derived from deadline().
  int cancelFd() const;

  struct State;

 private:
  explicit Context(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::shared_ptr<State> state_;
};

// Blocks until `fd` is readable or `ctx` ends. Returns true when the
// descriptor became readable first.
bool waitReadable(const Context& ctx, int fd);

}  // namespace pivrawf
