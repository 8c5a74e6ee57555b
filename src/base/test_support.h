// Helpers shared by the tests of every component: a temporary directory,
// small file helpers, permission bits and JSON from literal text. The
// fakes of one component's seams live beside that component.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "base/json.h"

namespace pivrawf::testutil {

// Writes `text` to `path` with `mode`, making missing parent directories.
inline void writeText(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  ::chmod(path.c_str(), mode);
}

// Makes `path` a symbolic link to `target` (and its missing parent
// directories); a failure fails the test.
inline void symlinkAt(const std::string& target, const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  EXPECT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
}

// The file's bytes; empty when it cannot be read.
inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pivrawf-test-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << tmpl;
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // Writes `content` to file(name) with `mode`, making missing parent
  // directories; returns the path.
  std::string write(const std::string& name, const std::string& content, mode_t mode = 0644) const {
    std::string p = file(name);
    writeText(p, content, mode);
    return p;
  }
  // Writes an executable shell script (a stand-in child process).
  std::string script(const std::string& name, const std::string& body) const {
    return write(name, "#!/bin/sh\n" + body, 0755);
  }

 private:
  std::string path_;
};

// A file of the shared fixtures in tests/testdata.
inline std::string sharedTestdata(const std::string& name) {
  return readText(std::string(PIVRAWF_SOURCE_DIR) + "/tests/testdata/" + name);
}

// The permission bits of a path, not following a final link (0 when there
// is nothing there).
inline mode_t modeOf(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// JSON written in a test: text that does not decode fails the test and
// gives null (an empty object or array for the typed forms).
inline json::Value parseJSON(std::string_view text) {
  auto v = json::decodeJSONLossless(text);
  EXPECT_TRUE(v.has_value()) << (v ? "" : v.error().message()) << "\n" << text;
  return v ? std::move(*v) : json::Value();
}
inline json::Object parseObject(std::string_view text) {
  json::Value v = parseJSON(text);
  EXPECT_TRUE(v.isObject()) << text;
  return v.isObject() ? std::move(v.asObject()) : json::Object();
}
inline json::Array parseArray(std::string_view text) {
  json::Value v = parseJSON(text);
  EXPECT_TRUE(v.isArray()) << text;
  return v.isArray() ? std::move(v.asArray()) : json::Array();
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

// The id of a process that has exited and been reaped: a writer that is
// gone, for code that tells leftovers of dead processes by their ids.
inline pid_t deadProcessID() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

}  // namespace pivrawf::testutil
