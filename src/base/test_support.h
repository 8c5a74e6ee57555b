// Helpers shared by tests across the program.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace pivrawf::testutil {

// The permission bits of a path, not following a final link (0 when there
// is nothing there).
inline mode_t modeOf(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// Whether process `pid` has ended (gone, or a zombie nobody reaped yet)
// within `patience`.
inline bool processEnds(pid_t pid, std::chrono::milliseconds patience = std::chrono::seconds(5)) {
  auto until = std::chrono::steady_clock::now() + patience;
  while (true) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!stat || !std::getline(stat, line)) return true;
    size_t close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace pivrawf::testutil
