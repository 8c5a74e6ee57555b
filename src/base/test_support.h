// Helpers shared by tests across the program.
#pragma once

#include <sys/stat.h>

#include <string>

namespace pivrawf::testutil {

// The permission bits of a path, not following a final link (0 when there
// is nothing there).
inline mode_t modeOf(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

}  // namespace pivrawf::testutil
