// Interrupts: SIGINT and SIGTERM stop a command in an orderly way instead
// of killing it where it stands.
//
// The handler only records the signal and writes one byte to a pipe; the
// work stops at the next safe point: the child-process wait loop (which
// polls the pipe and kills the child), the lock wait, the steps of a
// workspace transaction before its commit point, and the command's own
// loops. The code there returns interruptedError(), the usual error path
// rolls back what is not committed and releases what it holds, and the
// process ends with 128 + the signal number (130, 143) after
// interruptLine().
//
// The first signal resets its handler to the default action, so a second
// Ctrl-C ends the process at once (whatever it interrupts is then undone
// by the next command that opens the workspace).
//
// Thread safety: received() and the pipe may be used from any thread; the
// note is set and read by the main thread only.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace pivrawf::signals {

// Payload of the error returned at a safe point after a signal.
struct Interrupted {
  int signal = 0;
};

// Installs the handlers for SIGINT and SIGTERM (once; later calls do
// nothing). Without it received() stays 0: nothing is ever interrupted.
void installInterruptHandlers();

// The first interrupting signal received, or 0.
int received();

// A descriptor that becomes readable once a signal was received (-1 before
// installInterruptHandlers). It stays readable: poll it, never read it.
int wakeFd();

// Empty unless a signal was received; then the error that stops the work.
Error checkInterrupt();
Error interruptedError();

// What an interrupt at this point keeps, in one phrase ("工作区 ... 保持原样"),
// set by the code that opens and changes workspaces; empty: nothing to say.
void setInterruptNote(std::string note);
const std::string& interruptNote();

// The line printed when the process ends after a signal, and its exit
// status (128 + the signal number).
std::string interruptLine();
int interruptExitCode();

// "SIGINT", "SIGTERM", ...
std::string_view signalName(int sig);

}  // namespace pivrawf::signals
