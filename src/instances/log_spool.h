// Where the log texts of one collection wait until they are printed.
//
// A collection reads the logs of every selected task before anything can
// be printed (the completeness summary and the diagnosis come first), and
// task logs reach megabytes each. Small texts stay in memory; larger ones
// go to an unlinked private temporary file, so memory holds about one log
// at a time whatever the number of tasks. When no temporary file can be
// made or written, texts stay in memory.
//
// Not thread-safe; one collection uses one spool.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace pivrawf::instances {

class LogSpool {
 public:
  // A stored text.
  struct Ref {
    bool inMemory = true;
    uint64_t offset = 0;  // into the file, or the index of the text in memory
    uint64_t size = 0;
    bool blank = true;  // empty or white space only
  };

  // Texts of at least `fileThreshold` bytes go to a file in `dir` (empty:
  // $TMPDIR, else /tmp).
  explicit LogSpool(size_t fileThreshold = 64 * 1024, std::string dir = "");
  ~LogSpool();
  LogSpool(const LogSpool&) = delete;
  LogSpool& operator=(const LogSpool&) = delete;

  Ref put(std::string text);
  // The text as stored; "" when the file cannot be read back.
  std::string get(const Ref& ref) const;

 private:
  bool openFile();

  size_t threshold_;
  std::string dir_;
  std::FILE* file_ = nullptr;
  bool fileFailed_ = false;
  uint64_t fileSize_ = 0;
  std::vector<std::string> memory_;
};

}  // namespace pivrawf::instances
