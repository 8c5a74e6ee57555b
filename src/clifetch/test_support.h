// Test helpers for the client: a runner that records the children it was
// asked to start and answers from a script, and small executable scripts
// that stand in for pivracli where a real process matters.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/process.h"

namespace pivrawf::clifetch::testing {

inline process::Outcome exited(int code, std::string out = "", std::string err = "") {
  process::Outcome o;
  o.started = true;
  o.exitCode = code;
  o.out = std::move(out);
  o.err = std::move(err);
  if (code != 0) o.error = Error("exit status " + std::to_string(code));
  return o;
}

class FakeRunner : public process::ProcessRunner {
 public:
  std::vector<process::Request> seen;
  std::deque<process::Outcome> answers;

  process::Outcome run(const Context&, const process::Request& r) override {
    seen.push_back(r);
    if (answers.empty()) return exited(0);
    process::Outcome o = std::move(answers.front());
    answers.pop_front();
    return o;
  }
  // The arguments of the i-th child without the executable.
  std::vector<std::string> args(size_t i) const {
    return std::vector<std::string>(seen.at(i).argv.begin() + 1, seen.at(i).argv.end());
  }
};

// A temporary directory removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pivrawf-clifetch-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // Writes an executable shell script (the stand-in child).
  std::string script(const std::string& name, const std::string& body) const {
    std::string p = file(name);
    std::ofstream(p) << "#!/bin/sh\n" << body;
    ::chmod(p.c_str(), 0755);
    return p;
  }
  std::string write(const std::string& name, const std::string& content) const {
    std::string p = file(name);
    std::ofstream(p) << content;
    return p;
  }

 private:
  std::string path_;
};

}  // namespace pivrawf::clifetch::testing
