/*
 * Turns each served request into one line of JSON. The caller's arguments, directory and selected
 * environment variables are gathered first, then logEntry joins them with the request and its
 * outcome, and appendLog writes the result to requests.jsonl. logEntry only builds a value, so
 * nothing reaches the disk until appendLog is called.
 */
#include "request_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/fsutil.h"

namespace pivrawf::sim {

CallerInfo CallerInfo::current(int argc, char** argv) {
  CallerInfo c;
  for (int i = 1; i < argc; ++i) c.argv.emplace_back(argv[i]);
  char buf[PATH_MAX];
  // If the directory cannot be read, cwd stays empty and the request is still logged.
  if (::getcwd(buf, sizeof buf) != nullptr) c.cwd = buf;
  json::Object env;
  for (const char* name : {"SOLVANE_REQUEST_CLIENT", "SOLVANE_REQUEST_CLIENT_VERSION", "SOLVANE_REQUEST_COMMAND",
                           "PIVRACLI_USAGE_STATS", "PIVRACLI_STRUCTURED_ERROR", "PIVRACLI_PROFILE"}) {
    // An unset variable is left out, while one set to an empty string is recorded as empty.
    if (const char* v = std::getenv(name)) env.set(name, v);
  }
  c.env = json::Value(std::move(env));
  return c;
}

json::Value logEntry(const CallerInfo& caller, const ApiRequest& req, const ApiResponse* response,
                     const std::string& outcome, int64_t faultRule) {
  json::Object o = json::Object::record();
  o.set("method", req.method);
  o.set("path", req.target);
  o.set("body", req.body);
  if (!req.headers.empty()) {
    json::Object h;
    for (const auto& [k, v] : req.headers) h.set(k, v);
    o.set("headers", json::Value(std::move(h)));
  }
  if (!req.uploads.empty() || !req.fields.empty()) {
    json::Array parts;
    // Uploads are logged by their path; the file's content is not read here.
    for (const auto& [name, path] : req.uploads) {
      json::Object p = json::Object::record();
      p.set("name", name);
      p.set("file", path);
      parts.emplace_back(std::move(p));
    }
    for (const auto& [name, value] : req.fields) {
      json::Object p = json::Object::record();
      p.set("name", name);
      p.set("value", value);
      parts.emplace_back(std::move(p));
    }
    o.set("multipart", json::Value(std::move(parts)));
  }
  o.set("command", req.command);
  o.set("outcome", outcome);
  // Status and message appear only for failed responses. The response may be null, which leaves
  // them out too.
  if (response != nullptr && !response->ok) {
    o.set("statusCode", json::Value::fromInt(response->failure.statusCode));
    o.set("businessStatus", json::Value::fromInt(response->failure.businessStatus));
    o.set("message", response->failure.message);
  }
  // Zero means that no fault rule applied.
  if (faultRule != 0) o.set("faultRule", json::Value::fromInt(faultRule));
  json::Array argv;
  for (const std::string& a : caller.argv) argv.emplace_back(a);
  o.set("argv", json::Value(std::move(argv)));
  o.set("env", caller.env);
  o.set("cwd", caller.cwd);
  // The serving process: the requests of one batch share it.
  o.set("pid", json::Value::fromInt(static_cast<int64_t>(::getpid())));
  return json::Value(std::move(o));
}

Error appendLog(const SimHome& home, const json::Value& entry) {
  std::string path = home.path("requests.jsonl");
  std::string line = compactJSON(entry) + "\n";
  // O_APPEND places each write at the current end of the file, so earlier entries are not
  // overwritten.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return fs::pathError("open", path, errno);
  ssize_t n = ::write(fd, line.data(), line.size());
  // Saved before close, which may change errno.
  int e = errno;
  ::close(fd);
  if (n != static_cast<ssize_t>(line.size())) return fs::pathError("write", path, e);
  return {};
}

}  // namespace pivrawf::sim
