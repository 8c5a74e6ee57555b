#include <sys/eventfd.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <thread>

#include "base/fsutil.h"
#include "clifetch/types.h"

namespace pivrawf::clifetch {

namespace {

// What the request thread hands back; shared so that an abandoned thread
// can still finish writing after the caller has gone.
struct Pending {
  std::mutex mu;
  std::optional<Result<std::string>> result;
  int fd = ::eventfd(0, EFD_CLOEXEC);
  ~Pending() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

Result<std::string> doAPIWithContext(const Context& ctx, const std::shared_ptr<apiDoer>& doer,
                                     std::string_view method, std::string_view path, std::string_view body) {
  if (auto* c = dynamic_cast<contextAPIClient*>(doer.get())) return c->DoContext(ctx, method, path, body);
  if (Error e = ctx.err()) return fail(e);

  // The thread owns what it uses: the doer, the request and the hand-back.
  auto pending = std::make_shared<Pending>();
  if (pending->fd < 0) return fail(fs::pathError("eventfd", "", errno));
  std::thread([pending, doer, m = std::string(method), p = std::string(path), b = std::string(body)] {
    Result<std::string> r = doer->Do(m, p, b);
    std::lock_guard lock(pending->mu);
    pending->result = std::move(r);
    uint64_t one = 1;
    (void)!::write(pending->fd, &one, sizeof one);
  }).detach();

  while (!waitReadable(ctx, pending->fd)) {
    if (Error e = ctx.err()) return fail(e);
  }
  std::lock_guard lock(pending->mu);
  return std::move(*pending->result);
}

}  // namespace pivrawf::clifetch
