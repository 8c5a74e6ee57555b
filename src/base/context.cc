/*
 * Implements contexts as a tree of shared states, each guarded by its own mutex. Cancellation is
 * pushed down through weak child links, while deadlines are copied into the child at creation and
 * noticed only when someone asks for the error. The first error recorded stays. Blocking waits
 * combine both: an eventfd wakes them on cancellation, a poll timeout at the deadline.
 */
#include "base/context.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>
#include <vector>

namespace pivrawf {

const Error& contextCanceled() {
  static const Error e("context canceled");
  return e;
}

const Error& contextDeadlineExceeded() {
  static const Error e("context deadline exceeded");
  return e;
}

struct Context::State {
  std::mutex mu;
  std::optional<Clock::time_point> deadline;  // effective: min over ancestors
  bool cancellable = false;                   // some ancestor has a cancel function
  Error err;
  int efd = -1;
  std::vector<std::weak_ptr<State>> children;

  ~State() {
    if (efd >= 0) ::close(efd);
  }
};

namespace {

using State = Context::State;

void signalFd(int fd) {
  uint64_t one = 1;
  ssize_t n;
  do {
    n = ::write(fd, &one, sizeof one);
  } while (n < 0 && errno == EINTR);
}

void cancelState(const std::shared_ptr<State>& s, const Error& err) {
  // The children are taken out under the lock but cancelled after it is released, so no two states
  // are locked at once. A second cancel returns early and keeps the first error.
  std::vector<std::weak_ptr<State>> children;
  {
    std::lock_guard lock(s->mu);
    if (!s->err.ok()) return;
    s->err = err;
    if (s->efd >= 0) signalFd(s->efd);
    children.swap(s->children);
  }
  for (auto& w : children) {
    if (auto c = w.lock()) cancelState(c, err);
  }
}

// Links a new child to its parent so cancellation flows down; a parent that
// has already ended passes its error on at once.
void attach(const std::shared_ptr<State>& parent, const std::shared_ptr<State>& child) {
  if (!parent) return;
  Error parentErr;
  {
    // Checking the error and adding the child happen under one lock: a concurrent cancel either
    // finds the child in the list or leaves an error to pass on here.
    std::lock_guard lock(parent->mu);
    parentErr = parent->err;
    if (parentErr.ok()) {
      std::erase_if(parent->children, [](const std::weak_ptr<State>& w) { return w.expired(); });
      parent->children.push_back(child);
    }
  }
  if (!parentErr.ok()) cancelState(child, parentErr);
}

std::shared_ptr<State> childOf(const std::shared_ptr<State>& parent) {
  auto s = std::make_shared<State>();
  if (parent) {
    std::lock_guard lock(parent->mu);
    s->deadline = parent->deadline;
    s->cancellable = parent->cancellable;
  }
  return s;
}

}  // namespace

Context Context::withDeadline(const Context& parent, Clock::time_point deadline) {
  auto s = childOf(parent.state_);
  s->deadline = s->deadline ? std::min(*s->deadline, deadline) : deadline;
  attach(parent.state_, s);
  return Context(s);
}

Context Context::withTimeout(const Context& parent, Clock::duration timeout) {
  return withDeadline(parent, Clock::now() + timeout);
}

std::pair<Context, Context::CancelFunc> Context::withCancel(const Context& parent) {
  auto s = childOf(parent.state_);
  s->cancellable = true;
  attach(parent.state_, s);
  return {Context(s), [s] { cancelState(s, contextCanceled()); }};
}

std::optional<Context::Clock::time_point> Context::deadline() const {
  if (!state_) return std::nullopt;
  std::lock_guard lock(state_->mu);
  return state_->deadline;
}

Error Context::err() const {
  if (!state_) return {};
  std::lock_guard lock(state_->mu);
  if (state_->err.ok() && state_->deadline && Clock::now() >= *state_->deadline) {
    // Recorded on the first query past the deadline; a later cancel then changes nothing.
    state_->err = contextDeadlineExceeded();
  }
  return state_->err;
}

int Context::cancelFd() const {
  if (!state_) return -1;
  std::lock_guard lock(state_->mu);
  if (!state_->cancellable) return -1;
  if (state_->efd < 0) {
    state_->efd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The descriptor is created on first request, so a cancel that came earlier had nothing to
    // signal and is made up for here.
    if (state_->efd >= 0 && !state_->err.ok()) signalFd(state_->efd);
  }
  return state_->efd;
}

bool waitReadable(const Context& ctx, int fd) {
  while (true) {
    if (ctx.done()) return false;
    pollfd fds[2] = {{fd, POLLIN, 0}, {ctx.cancelFd(), POLLIN, 0}};
    int timeout = -1;
    if (auto d = ctx.deadline()) {
      // Rounded up, so 0.3 ms left waits 1 ms rather than spinning on zero timeouts. A wait cut
      // short by the clamp just goes round again.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*d - Context::Clock::now()).count();
      timeout = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
    }
    int n = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout);
    if (n < 0 && errno != EINTR) return false;
    // Hang-up and error count as readable too. A wake-up by the cancel descriptor alone falls
    // through to the check at the loop's top.
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) return true;
  }
}

}  // namespace pivrawf
