// A 2,000-node export workspace for benchmarks: made by `create`, holding
// the generated workflow (bench/testdata/export_2000.go) and the node files
// it names, exported once so private HTTP task files exist. Removed at exit.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/context.h"
#include "base/process.h"

namespace pivrawf::benchws {

namespace stdfs = std::filesystem;

// A path that cannot be opened reads as an empty string; no error is reported to the caller.
inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Parent directories are made first because ofstream does not create them. An existing file is
// replaced, and the temporary stream closes at the end of its statement, so a child process
// started afterwards reads the full content.
inline void writeFile(const std::string& path, const std::string& content) {
  stdfs::create_directories(stdfs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline process::Request pivrawf(std::vector<std::string> args, const std::string& root) {
  process::Request req;
  req.argv = {PIVRAWF_BINARY_DIR "/pivrawf"};
  req.argv.insert(req.argv.end(), args.begin(), args.end());
  std::vector<std::string> env = process::currentEnvironment();
  env.push_back("PIVRACLI_USAGE_STATS=0");
  env.push_back("PIVRACLI_CONFIG_DIR=" + root + "/config");
  req.env = std::move(env);
  return req;
}

// The constructor does all the setup, and its failures are kept as text in error_, so a caller
// checks error() before timing anything. Keep one object per tree: a copy would share root_, and
// the first destructor to run would delete the directory under the other.
class BenchWorkspace {
 public:
  BenchWorkspace() {
    std::string tmpl = (stdfs::temp_directory_path() / "pivrawf-export-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) return;
    // mkdtemp replaces the X's inside tmpl itself, so the path is copied only after the call.
    root_ = tmpl;
    dir_ = root_ + "/ws";
    stdfs::create_directories(root_ + "/config");
    process::Outcome made = run({"create", "--name", "bench", "--type", "SQL", "--parent-dir", "d", "--dir", dir_});
    if (!made.ok()) {
      error_ = "create: " + made.err;
      return;
    }
    // The nodes that create made are dropped, leaving just the files written below for the
    // generated workflow.
    stdfs::remove_all(dir_ + "/nodes");
    std::string source = readAll(std::string(PIVRAWF_SOURCE_DIR) + "/bench/testdata/export_2000.go");
    writeFile(dir_ + "/workflow.go", source);

    // Captures constructor and id: n12 := SQLNode("load" gives SQLNode and load. A
    // package-qualified constructor would not match, since \w excludes the dot.
    static const std::regex kNode(R"(n\d+ := (\w+)\("([^"]+)\")");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), kNode); it != std::sregex_iterator(); ++it) {
      std::string ctor = (*it)[1], id = (*it)[2];
      std::string node = dir_ + "/nodes/" + id + "/";
      if (ctor == "SQLNode" || ctor == "ParameterAssignmentNode") {
        writeFile(node + "query.sql", "SELECT * FROM t WHERE biz_date = '${biz_date}';\n");
      } else if (ctor == "PythonNode") {
        writeFile(node + "script.py", "df = load_input1()\nsave_output1(df)\n");
      } else if (ctor == "HTTPNode") {
        // Every HTTP node gets all three body files, whichever of them its configuration names.
        for (const char* f : {"body.json", "body.txt", "recursion-body.txt"}) writeFile(node + f, "{\"k\":1}");
      } else if (ctor == "RawTask") {
        writeFile(node + "task.json", "{\"name\":\"" + id + "\",\"type\":\"SQL\",\"params\":{\"sql\":\"SELECT 1\"}}");
      }
    }
    process::Outcome first = run({"export", "--dir", dir_, "--format", "json"});
    if (!first.ok()) error_ = "first export: " + first.err;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor. An empty
  // root_ means no directory was made.
  ~BenchWorkspace() {
    std::error_code ec;
    if (!root_.empty()) stdfs::remove_all(root_, ec);
  }

  process::Outcome run(std::vector<std::string> args) const {
    return process::PosixProcessRunner().run(Context::background(), pivrawf(std::move(args), root_));
  }
  const std::string& dir() const { return dir_; }
  const std::string& error() const { return error_; }

 private:
  std::string root_, dir_, error_;
};

}  // namespace pivrawf::benchws
