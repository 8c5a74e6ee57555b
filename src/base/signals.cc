// This file implements the interrupt flag: the handler, its self-pipe and
// the line the process ends with.
#include "base/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "base/format.h"

namespace pivrawf::signals {

namespace {

std::atomic<int> receivedSignal{0};
int pipeRead = -1;
int pipeWrite = -1;
std::string note;

static_assert(std::atomic<int>::is_always_lock_free, "the handler stores into it");

void onSignal(int sig) {
  int expected = 0;
  receivedSignal.compare_exchange_strong(expected, sig);
  int saved = errno;
  char byte = 1;
  // A full pipe is as good as a written one: it is readable already.
  ssize_t ignored = ::write(pipeWrite, &byte, 1);
  (void)ignored;
  errno = saved;
}

}  // namespace

void installInterruptHandlers() {
  if (pipeRead >= 0) return;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  pipeRead = fds[0];
  pipeWrite = fds[1];
  struct sigaction sa{};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  // Restarted system calls keep file operations free of EINTR; the waits
  // that matter poll the pipe. The second signal takes the default action.
  sa.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int sig : {SIGINT, SIGTERM}) {
    struct sigaction old{};
    // A signal ignored by whoever started us stays ignored.
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
}

int received() { return receivedSignal.load(); }

int wakeFd() { return pipeRead; }

Error interruptedError() {
  int sig = received();
  return Error::withPayload(Interrupted{sig}, fmt::sprintf("已中断（%s）", signalName(sig)));
}

Error checkInterrupt() {
  if (received() == 0) return {};
  return interruptedError();
}

void setInterruptNote(std::string text) { note = std::move(text); }

const std::string& interruptNote() { return note; }

std::string interruptLine() {
  std::string line = fmt::sprintf("[command.interrupted] 已中断（%s）", signalName(received()));
  if (!note.empty()) line += "：" + note;
  return line;
}

int interruptExitCode() { return 128 + received(); }

std::string_view signalName(int sig) {
  switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGKILL: return "SIGKILL";
    case SIGHUP: return "SIGHUP";
    default: return "signal";
  }
}

}  // namespace pivrawf::signals
