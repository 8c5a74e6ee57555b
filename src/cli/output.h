// The output contract every command follows: a human text form and one
// JSON document selected by --format, status lines that never mix into the
// JSON document, and mutation plans printed in both forms.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/json.h"
#include "redact/redact.h"

namespace pivrawf::cli {

// One platform request that a plan reads or writes.
struct RequestPlan {
  std::string Method;
  std::string Path;
  std::optional<json::Value> Body;

  json::Value toJSON() const;
};

// What a mutating command is about to do or has done.
struct MutationPlan {
  std::string Action;
  std::string Risk;  // "CONTROLLED" or "RISKY"
  std::optional<json::Value> Target;
  std::optional<json::Value> Environment;
  std::optional<json::Value> Before;
  std::optional<json::Value> After;
  std::optional<json::Value> Impact;
  std::vector<RequestPlan> Reads;
  std::vector<RequestPlan> Writes;
  bool Submitted = false;
  std::vector<std::string> Notes;

  json::Value toJSON() const;
};

// {"profile", "command", "pivracliPath"} of this invocation.
json::Value commandEnvironment();

Error printPlan(const MutationPlan& plan);
Error printJSONValue(const json::Value& v);
Error printMaybeJSON(const json::Value& v, const std::function<void()>& textPrinter);
Error printIndentedJSON(const json::Value& v);

// Writes a redacted status line: standard output in auto format, standard
// error in json format.
void writeStatus(std::string_view text);
template <class... A>
void statusf(std::string_view format, const A&... args) {
  writeStatus(fmt::sprintf(format, args...));
}
template <class... A>
void statusln(const A&... args) {
  writeStatus(fmt::sprintln({FmtArg(args)...}));
}

// Writes a redacted notice line to standard error in both formats: what
// the program is waiting for, shown while standard output may be holding a
// document.
void writeNotice(std::string_view text);

// ---- Output that could not be written ----
//
// A command whose output did not reach its reader has failed, whatever it
// did otherwise: an agent must never take a truncated JSON document for
// success. Standard output and standard error are therefore written through
// buffers that keep the first failed write (a closed pipe, a full disk),
// SIGPIPE is ignored so that a closed pipe is such a failure instead of a
// silent death, and the end of the invocation asks for the failure.

// Installs those buffers under std::cout and std::cerr and ignores SIGPIPE.
// Called once by the process entry before anything is written; a standard
// descriptor that is closed is held open on /dev/null (so no file opened
// later takes its number) and fails on the first write.
void guardStandardStreams();

// Flushes standard output and returns the first write failure of standard
// output, then of standard error: "[output.write_failed] 写入标准输出失败，输出不完整: write /dev/stdout: broken pipe".
// Empty when everything written so far arrived.
Error standardStreamsFailure();

// Reads the JSON object of a --file option.
Result<json::Object> readJSONFile(const std::string& path);

// Long platform error texts (commands/error_detail.h keeps the longest in
// the workspace).
// The "error"."message" of the first JSON object in `text` that parses;
// empty when that object has none.
std::string extractBIErrorMessage(std::string_view text);
// The redacted text, trimmed and cut to 240 bytes ("..." appended).
std::string redactedResponseSummary(std::string_view text);

}  // namespace pivrawf::cli
