// The simulated platform's home directory (PIVRACLI_SIM_HOME).
//
// Every request is its own process, so all platform state lives in files:
//   state.json      the platform's data (one JSON document, see platform.h)
//   faults.json     the fault rules and their counters (faults.h)
//   requests.jsonl  one line per request served (request_log.h)
//   .lock           flock(2) guard; held while a request reads and writes
// A request takes the lock, loads what it needs, answers, writes back and
// lets go; concurrent pivrawf processes therefore see a consistent platform.
#pragma once

#include <string>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::sim {

class SimHome {
 public:
  // The home named by PIVRACLI_SIM_HOME, created when missing.
  static Result<SimHome> fromEnvironment();
  explicit SimHome(std::string dir) : dir_(std::move(dir)) {}

  const std::string& dir() const { return dir_; }
  std::string path(const char* name) const { return dir_ + "/" + name; }

  // Reads a JSON document; a missing file gives `fallback`.
  Result<json::Value> readJSON(const char* name, json::Value fallback) const;
  // Replaces a JSON document atomically (temporary file and rename).
  Error writeJSON(const char* name, const json::Value& v) const;

 private:
  std::string dir_;
};

// The exclusive lock of a home; released by unlock() or the destructor.
class HomeLock {
 public:
  explicit HomeLock(const SimHome& home);
  ~HomeLock();
  HomeLock(const HomeLock&) = delete;
  HomeLock& operator=(const HomeLock&) = delete;

  Error lock();
  void unlock();

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace pivrawf::sim
