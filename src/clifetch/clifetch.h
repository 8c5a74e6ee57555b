// The delegated platform client.
//
// This program never speaks HTTP to the platform. Each request is one
// `pivracli fetch` child process: pivracli owns authentication, the active
// environment profile and the transport, and prints the response body on
// standard output. Client finds the executable, builds each child's
// arguments and environment, feeds the body on standard input and turns
// failures into errors that callers can classify (errors.h).
//
// Child protocol (argv, never a shell):
//   fetch METHOD PATH [--stdin] [--header name=value]...          single request
//   fetch METHOD PATH --output FILE [--stdin] [--header ...]...   download
//   fetch METHOD PATH [--upload name=path]... [--field name=value]... [--header ...]...
//   fetch --batch [--stop-on-error]                               one JSON request per input line
//
// Thread safety: a Client may be used from several threads; the only state
// shared between clients is the memory of executables without batch
// support, which is replaced as a whole on every update.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/context.h"
#include "base/error.h"
#include "base/process.h"
#include "clifetch/errors.h"
#include "clifetch/types.h"

namespace pivrawf::clifetch {

// Identification of the calling program, passed to every child as
// SOLVANE_REQUEST_CLIENT, SOLVANE_REQUEST_CLIENT_VERSION and
// SOLVANE_REQUEST_COMMAND. The commands build it from the invocation
// (commands/api_client.h); the client only carries it.
struct RequestMetadata {
  std::string Client;
  std::string ClientVersion;
  std::string Command;
  bool Enabled = false;
};

// The active platform environment as far as this program can tell.
struct EnvIdentity {
  std::string Profile;
  std::string BaseURL;
  std::string Domain;
};

class Client;
using Option = std::function<void(Client&)>;

// A request without a deadline of its own is stopped once pivracli has
// answered nothing for this long (for a batch: since its last answer);
// the environment variable kAPITimeoutVariable sets another limit.
inline constexpr std::chrono::minutes kDefaultAPITimeout{10};
inline constexpr std::string_view kAPITimeoutVariable = "PIVRAWF_API_TIMEOUT";

// The value of kAPITimeoutVariable: whole seconds, or a whole number
// followed by s, m or h ("600", "90s", "15m", "1h"); 0 means no limit; an
// empty value the default. Anything else fails with
// "环境变量 PIVRAWF_API_TIMEOUT=%q 无效：应为秒数或 90s、15m、1h 这样的时长（0 表示不限）".
Result<std::chrono::seconds> parseAPITimeout(std::string_view value);

// How long a request may go without an answer before the client says what
// it is waiting for.
inline constexpr std::chrono::seconds kWaitNoticeAfter{10};

// Receives the one line a request prints once it has had no answer for
// kWaitNoticeAfter: "正在等待 GET /path（已 10 秒）\n", or for a batch the
// request whose answer is due ("正在等待 GET /path（批量请求 2/5，已 10 秒）\n").
using WaitNotice = std::function<void(std::string_view line)>;

Option WithRequestMetadata(RequestMetadata metadata);
// Where the waiting line goes (nowhere without this option); `after` is
// the silence that triggers it.
Option WithWaitNotice(WaitNotice notice, std::chrono::milliseconds after = kWaitNoticeAfter);
// Test seams: the runner of the children, the environment the client
// reads (lookup, children, identity) instead of this process's, and the
// directory taken as the one holding this program's executable.
Option WithProcessRunner(process::ProcessRunner& runner);
Option WithEnvironment(std::vector<std::string> environment);
Option WithExecutableDir(std::string dir);

class Client final : public apiDoer, public contextAPIClient, public batchAPIClient {
 public:
  using Headers = std::map<std::string, std::string>;

  Result<std::string> Do(std::string_view method, std::string_view path, std::string_view body) override;
  Result<std::string> DoContext(const Context& ctx, std::string_view method, std::string_view path,
                                std::string_view body) override;
  Result<std::string> DoWithHeaders(std::string_view method, std::string_view path, std::string_view body,
                                    const Headers& headers);
  Result<std::string> DoWithHeadersContext(const Context& ctx, std::string_view method, std::string_view path,
                                           std::string_view body, const Headers& headers);

  // The body is written by pivracli to `outputPath`; only the outcome counts.
  Error DoDownload(std::string_view method, std::string_view path, std::string_view body,
                   const std::string& outputPath);
  Error DoDownloadWithHeaders(std::string_view method, std::string_view path, std::string_view body,
                              const std::string& outputPath, const Headers& headers);

  // A multipart upload: files maps a part name to a local path, fields a
  // part name to its value.
  Result<std::string> DoMultipart(std::string_view method, std::string_view path,
                                  const std::map<std::string, std::string>& files,
                                  const std::map<std::string, std::string>& fields);
  Result<std::string> DoMultipartWithHeaders(std::string_view method, std::string_view path,
                                             const std::map<std::string, std::string>& files,
                                             const std::map<std::string, std::string>& fields,
                                             const Headers& headers);

  // Many requests through one child. An executable that does not know
  // --batch is remembered for the rest of the process and served one child
  // per request instead; that fallback reports failures per result and
  // never fails as a whole.
  Result<std::vector<BatchResult>> DoBatch(const std::vector<BatchRequest>& requests, bool stopOnError) override;

  const std::string& BinPath() const { return binPath_; }
  // "pivracli", "pivracli-lite" or "custom".
  std::string Kind() const { return kind_.empty() ? "custom" : kind_; }
  // Profile, base URL and domain of the active environment; for display.
  EnvIdentity EnvironmentIdentity() const;

  // The environment of the next child (built fresh for every call).
  std::vector<std::string> childEnvironment() const;

 private:
  friend Result<Client> New(std::vector<Option> options);
  friend Option WithRequestMetadata(RequestMetadata metadata);
  friend Option WithWaitNotice(WaitNotice notice, std::chrono::milliseconds after);
  friend Option WithProcessRunner(process::ProcessRunner& runner);
  friend Option WithEnvironment(std::vector<std::string> environment);
  friend Option WithExecutableDir(std::string dir);

  std::vector<std::string> programEnvironment() const;
  std::vector<std::string> headerArgs(const Headers& callHeaders) const;
  // `awaited` names, from what the child has answered so far, the request
  // the waiting line is about: "GET /path", and for a batch its position
  // ("2/5").
  struct Awaiting {
    std::string request;
    std::string batchPosition;
  };
  using Awaited = std::function<Awaiting(std::string_view outSoFar)>;
  static Awaited awaitingRequest(std::string_view method, std::string_view path);
  process::Outcome runChild(const Context& ctx, std::vector<std::string> args, std::optional<std::string> input,
                            bool captureStdout, const Awaited& awaited) const;
  struct BatchAttempt;
  BatchAttempt runBatchChild(const std::vector<BatchRequest>& requests, bool stopOnError);
  std::vector<BatchResult> runSequentially(const std::vector<BatchRequest>& requests, bool stopOnError);

  std::string binPath_;
  std::string kind_;
  std::vector<std::string> extraEnv_;
  Headers headers_;
  RequestMetadata requestMetadata_;
  WaitNotice waitNotice_;
  std::chrono::milliseconds waitNoticeAfter_{kWaitNoticeAfter};
  std::chrono::seconds apiTimeout_{kDefaultAPITimeout};

  process::ProcessRunner* runner_ = nullptr;
  std::optional<std::vector<std::string>> environment_;
  std::optional<std::string> executableDir_;
};

// Every request path goes out as it is, so an id that could not be one
// path segment would reach another endpoint: a path whose part before "?"
// holds an empty, "." or ".." segment is refused before any child starts,
// with "请求路径 %q 含有空段或 \".\"、\"..\" 段，拒绝发送：其中的 ID 不能作为一个路径段".
// (Ids are put into paths with url::PathEscape, which takes care of "/".)
Error checkRequestPath(std::string_view path);

// Finds the executable and builds a client; fails when none is found or
// when kAPITimeoutVariable is set to something parseAPITimeout refuses.
Result<Client> New(std::vector<Option> options = {});

// ---- Parts of New, exposed for tests ----

// PIVRACLI_PATH, else pivracli and pivracli-lite on PATH, else the same
// names beside this program's executable. `env` supplies PIVRACLI_PATH and
// PATH.
Result<std::string> resolveExecutable(const std::vector<std::string>& env, const std::string& executableDir);
// "pivracli", "pivracli-lite" or "" (custom) from an executable path.
std::string executableKind(std::string_view path);

// True when `binPath` answered a batch with "unknown flag: --batch" (or
// the like) earlier in this process.
bool lacksBatchSupport(const std::string& binPath);

}  // namespace pivrawf::clifetch
