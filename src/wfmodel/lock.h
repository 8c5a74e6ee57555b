// The workspace state lock `._wf_state.lock`, which records its holder.
//
// The lock is a file created exclusively in the workspace directory; it
// exists only while its holder updates the workspace. The file holds one
// JSON record naming the holder: process id, the process's start time (from
// /proc/<pid>/stat, which tells a reused process id apart), host name and
// boot id. A waiter that finds a lock whose holder provably no longer runs
// (same host, and the process is gone, is a zombie, carries another start
// time or the machine was restarted since) takes the lock over and says so
// in one status line. A lock without such a record (made by hand or by
// another tool), held by a live process, or held on another host is waited
// for (about 5 s) and then reported with the time-out message that names
// the file, as before.
//
// Two waiters taking over the same dead holder's lock at once are kept
// apart by flock(2) on the stale file: only the one holding it may delete
// it, and only while the path still names that very file.
//
// The lock is not re-entrant: code holding it never calls another locked
// operation. It is released (the file deleted, if it still carries this
// process's record) whatever way the holder leaves its scope.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace pivrawf::wfmodel {

inline constexpr std::string_view kStateLockFileName = "._wf_state.lock";
inline constexpr std::chrono::milliseconds kStateLockTimeout{5000};

// ---- Status lines ----

// Where the workspace layer's status lines go (lock take-over, recovery of
// an interrupted change): standard error unless replaced.
using NoticeSink = std::function<void(std::string_view line)>;
void setWorkspaceNoticeSink(NoticeSink sink);
void workspaceNotice(std::string_view line);

// ---- Holders ----

// A process as the lock file records it.
struct LockHolder {
  int64_t pid = 0;
  uint64_t startTime = 0;  // field 22 of /proc/<pid>/stat (clock ticks since boot)
  std::string host;
  std::string bootID;  // /proc/sys/kernel/random/boot_id; may be empty

  std::string encode() const;
  // Nothing unless `data` is a complete record.
  static std::optional<LockHolder> parse(std::string_view data);
  bool operator==(const LockHolder&) const = default;
};

// This process.
const LockHolder& currentLockHolder();

enum class HolderState {
  kRunning,  // the recorded process runs
  kGone,     // provably not running any more
  kUnknown,  // recorded on another host: cannot tell
};
HolderState holderState(const LockHolder& holder);

// The start time of a running process (not a zombie), or nothing.
std::optional<uint64_t> processStartTime(pid_t pid);

// ---- The lock ----

// Holds `._wf_state.lock` of a workspace directory until destroyed.
class WorkflowStateLock {
 public:
  ~WorkflowStateLock();
  WorkflowStateLock(const WorkflowStateLock&) = delete;
  WorkflowStateLock& operator=(const WorkflowStateLock&) = delete;

  const std::string& path() const { return path_; }

  enum class Wait {
    kUntilTimeout,      // wait for any holder up to the time-out
    kNotForLiveHolder,  // give up at once (no lock, no error) when a live process holds it
    kNever,             // give up at once whenever the lock is held (after taking over a dead holder's)
  };
  // Acquires the lock of the (canonical) directory; a dead holder's lock is
  // taken over in every mode. A null result means the lock was held and
  // `wait` said not to wait. An interrupt (base/signals.h) ends the wait
  // with the interrupted error.
  static Result<std::unique_ptr<WorkflowStateLock>> acquire(const std::string& dir,
                                                            std::chrono::milliseconds timeout = kStateLockTimeout,
                                                            Wait wait = Wait::kUntilTimeout);

 private:
  WorkflowStateLock(std::string path, std::string record) : path_(std::move(path)), record_(std::move(record)) {}
  std::string path_;
  std::string record_;  // what this process wrote into the file
};

// Runs `action` holding `._wf_state.lock` of the (canonical) directory,
// waiting up to `timeout` for another holder.
Error withWorkflowStateLock(const std::string& dir, const std::function<Error()>& action,
                            std::chrono::milliseconds timeout = kStateLockTimeout);

}  // namespace pivrawf::wfmodel
