/*
 * Checks the client that sends API requests by starting a pivracli child process, from finding the
 * executable to turning its output into bodies and errors. Many tests use a FakeRunner: answers
 * queued in runner.answers are consumed in call order, and runner.seen keeps what the client asked
 * to start. The tests about executables without batch support and about killing a child run real
 * shell scripts from temporary directories. Others drive a small in-process doer, whose event log
 * shows in which order a request finished and its doer was destroyed. The expected messages are
 * compared as whole strings, so a change of wording in the client has to be made here too.
 */
#include "clifetch/clifetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "base/test_support.h"
#include "clifetch/test_support.h"

namespace pivrawf::clifetch {
namespace {

using namespace std::chrono_literals;
using testing::exited;
using testing::FakeRunner;
using testutil::TempDir;

// A client on a fake runner; /bin/sh only has to exist.
Client fakeClient(FakeRunner& runner, std::vector<std::string> env = {}, RequestMetadata meta = {}) {
  // Appended after the caller's variables, which is why PIVRACLI_PATH follows them in the child
  // environments expected further down.
  env.push_back("PIVRACLI_PATH=/bin/sh");
  auto c = New({WithProcessRunner(runner), WithEnvironment(env), WithRequestMetadata(meta)});
  EXPECT_TRUE(c.has_value()) << c.error().message();
  return std::move(*c);
}

// ---- Finding the executable ----

TEST(ClientTest, ResolveExecutable) {
  // Three separate directories let a case decide what each lookup step can see: path holds only
  // pivracli, self only pivracli-lite, and other holds pivracli-lite and my-cli.
  TempDir path, self, other;
  std::string onPath = path.script("pivracli", "");
  std::string liteOnPath = other.script("pivracli-lite", "");
  std::string beside = self.script("pivracli-lite", "");
  std::string custom = other.script("my-cli", "");
  struct Case {
    const char* name;
    std::vector<std::string> env;
    std::string selfDir;
    std::string want;  // path, or "error: ..."
  };
  // The cases run from the strongest source to the weakest: PIVRACLI_PATH, then PATH, then the
  // program's own directory. A configured path that does not exist is an error even though PATH
  // would offer a pivracli. In "pivracli on PATH first" the lite directory comes earlier on PATH,
  // yet pivracli wins, so the name counts before the directory order.
  std::vector<Case> cases = {
      {"configured file", {"PIVRACLI_PATH=" + custom, "PATH=" + path.path()}, "", custom},
      {"configured name on PATH", {"PIVRACLI_PATH=my-cli", "PATH=" + other.path()}, "", custom},
      {"configured but missing", {"PIVRACLI_PATH=/nope/pivracli", "PATH=" + path.path()}, "",
       "error: PIVRACLI_PATH=\"/nope/pivracli\" 不存在"},
      {"pivracli on PATH first", {"PATH=" + other.path() + ":" + path.path()}, self.path(), onPath},
      {"lite on PATH before the own directory", {"PATH=" + other.path()}, self.path(), liteOnPath},
      {"beside the program", {"PATH=/nonexistent"}, self.path(), beside},
      {"nothing",
       {"PATH=/nonexistent"},
       "/nonexistent",
       "error: 找不到 pivracli 或 pivracli-lite 二进制。请设置 PIVRACLI_PATH 环境变量或将其加入 PATH"},
  };
  for (const Case& c : cases) {
    auto got = resolveExecutable(c.env, c.selfDir);
    // Success and failure are folded into one string, so that a single column of the table can
    // hold either a path or a message.
    EXPECT_EQ(got ? *got : "error: " + got.error().message(), c.want) << c.name;
  }
}

TEST(ClientTest, ExecutableKind) {
  struct Case {
    const char* path;
    const char* kind;
  };
  Case cases[] = {
      {"/usr/local/bin/pivracli", "pivracli"},
      {"pivracli-lite", "pivracli-lite"},
      {"C:\\Tools\\PIVRACLI.EXE", "pivracli"},
      {"/opt/pivracli-linux-amd64", "pivracli"},
      {"pivracli-lite-darwin-arm64.cmd", "pivracli-lite"},
      {"pivracli-linux-", ""},
      {"pivracli-freebsd-amd64", ""},
      {"my-pivracli", ""},
      {"pivracli.exe.bak", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(executableKind(c.path), c.kind) << c.path;

  // The client here runs /bin/sh, which matches neither known name; Kind() reports that as
  // "custom" and not as an empty string.
  FakeRunner runner;
  EXPECT_EQ(fakeClient(runner).Kind(), "custom");
}

// ---- Child environment and arguments ----

TEST(ClientTest, ChildEnvironment) {
  FakeRunner runner;
  // Three of the metadata strings reappear below as the SOLVANE_REQUEST_CLIENT, _CLIENT_VERSION
  // and _COMMAND variables.
  RequestMetadata meta{"pivrawf", "1.2.3", "instance.logs", true};
  // Two inherited variables collide with ones the client sets itself. SOLVANE_REQUEST_COMMANDX
  // merely starts like SOLVANE_REQUEST_COMMAND and must survive, which proves that whole names are
  // compared, not prefixes.
  std::vector<std::string> program = {"HOME=/home/a", "PIVRACLI_USAGE_STATS=1", "SOLVANE_REQUEST_CLIENT=other",
                                      "SOLVANE_REQUEST_COMMANDX=kept"};
  std::vector<std::string> env = fakeClient(runner, program, meta).childEnvironment();
  // The order is part of the expectation: untouched variables keep their places, while replaced
  // ones leave their old position and reappear at the end. PIVRACLI_USAGE_STATS=1 is therefore
  // gone from second place and comes back as 0 after PIVRACLI_PATH.
  std::vector<std::string> want = {"HOME=/home/a",
                                   "SOLVANE_REQUEST_COMMANDX=kept",
                                   "PIVRACLI_PATH=/bin/sh",
                                   "PIVRACLI_USAGE_STATS=0",
                                   "PIVRACLI_STRUCTURED_ERROR=1",
                                   "SOLVANE_REQUEST_CLIENT=pivrawf",
                                   "SOLVANE_REQUEST_CLIENT_VERSION=1.2.3",
                                   "SOLVANE_REQUEST_COMMAND=instance.logs"};
  EXPECT_EQ(env, want);

  // An inherited non-empty choice passes through; without metadata the
  // caller's own identification stays.
  program = {"PIVRACLI_STRUCTURED_ERROR=0", "SOLVANE_REQUEST_CLIENT=other"};
  env = fakeClient(runner, program).childEnvironment();
  // Usage statistics are switched off even without metadata, unlike the request identification,
  // which is left as inherited.
  want = {"PIVRACLI_STRUCTURED_ERROR=0", "SOLVANE_REQUEST_CLIENT=other", "PIVRACLI_PATH=/bin/sh",
          "PIVRACLI_USAGE_STATS=0"};
  EXPECT_EQ(env, want);
}

// With no answer queued the fake runner reports success, so these calls go through and leave their
// recorded command lines for inspection.
TEST(ClientTest, RequestArgumentsAndInput) {
  FakeRunner runner;
  Client c = fakeClient(runner);
  ASSERT_TRUE(c.Do("GET", "/api/a?x=1", ""));
  // The headers are given as X-B before X-A on purpose; the arguments must come out sorted by name
  // so that the command line is predictable. The form fields of the upload below test the same.
  ASSERT_TRUE(c.DoWithHeaders("POST", "/api/b", "{\"k\":1}", {{"X-B", "2"}, {"X-A", "1"}}));
  // DoDownload returns a bare Error, which is true when something failed, so ASSERT_FALSE means
  // success here, the reverse of the neighbouring calls.
  ASSERT_FALSE(c.DoDownload("GET", "/api/c", "", "/tmp/out.bin"));
  ASSERT_TRUE(c.DoMultipart("POST", "/api/d", {{"file", "/tmp/a.csv"}}, {{"name", "a"}, {"dir", "1"}}));

  using V = std::vector<std::string>;
  EXPECT_EQ(runner.args(0), (V{"fetch", "GET", "/api/a?x=1"}));
  // An empty body means no standard input at all and no --stdin flag. A non-empty body is never
  // put on the command line; it travels through standard input.
  EXPECT_FALSE(runner.seen[0].stdinData);
  EXPECT_EQ(runner.args(1), (V{"fetch", "POST", "/api/b", "--stdin", "--header", "X-A=1", "--header", "X-B=2"}));
  EXPECT_EQ(runner.seen[1].stdinData, "{\"k\":1}");
  EXPECT_EQ(runner.args(2), (V{"fetch", "GET", "/api/c", "--output", "/tmp/out.bin"}));
  // The child writes the download to the file itself, so its standard output is not collected.
  EXPECT_FALSE(runner.seen[2].captureStdout);
  EXPECT_EQ(runner.args(3),
            (V{"fetch", "POST", "/api/d", "--upload", "file=/tmp/a.csv", "--field", "dir=1", "--field", "name=a"}));
  // These settings hold for every kind of request: the executable comes first in argv, the child
  // gets two seconds of wait delay, and an empty dir is passed as its working directory.
  for (const auto& r : runner.seen) {
    EXPECT_EQ(r.argv[0], "/bin/sh");
    EXPECT_EQ(r.waitDelay, 2s);
    EXPECT_EQ(r.dir, "");
  }
}

// Just the \n characters at the end are stripped. A carriage return stays, so "x\r\n" becomes
// "x\r", and leading newlines belong to the body. Text on standard error has no effect when the
// exit status is 0.
TEST(ClientTest, TrailingNewlinesAreRemoved) {
  struct Case {
    const char* out;
    const char* want;
  };
  Case cases[] = {{"\n\n", ""}, {"x\n\n", "x"}, {"x\r\n", "x\r"}, {"\nx", "\nx"}};
  for (const Case& c : cases) {
    FakeRunner runner;
    runner.answers.push_back(exited(0, c.out, "ignored on success"));
    EXPECT_EQ(fakeClient(runner).Do("GET", "/api/x", "").value_or("?"), c.want) << str::quote(c.out);
  }
}

// ---- Failures ----

constexpr const char* kNotFoundLine =
    R"(PIVRACLI_API_ERROR_V1:{"statusCode":404,"status":"404 Not Found","businessStatus":1012,)"
    R"("message":"工作流 wf1 不存在","method":"GET","path":"/api/offline-dev/process/wf1/select-by-id"})";

// The reason in a message is picked in order: readable text on standard error, without its "Error:
// " prefix and cut before "Usage:"; else the decoded structured line; else the process error.
// Standard output is not quoted. The last column tells whether an APIError can be found in the
// chain, which does not depend on which text was chosen.
TEST(ClientTest, FailureMessages) {
  struct Case {
    const char* name;
    process::Outcome outcome;
    const char* want;
    bool apiError;
  };
  // started keeps its default here, in contrast to the killed outcome below, which did start and
  // then ended by a signal. In both cases standard error is empty, so the error text itself
  // becomes the reason.
  process::Outcome startFailure;
  startFailure.error = Error("fork/exec /x/pivracli: no such file or directory");
  process::Outcome killed;
  killed.started = true;
  killed.signal = 9;
  killed.error = Error("signal: killed");
  // The structured line is recognised despite leading spaces. When plain text follows it, the text
  // becomes the message but the APIError is still attached. A statusCode given as a string does
  // not decode, so that line is treated as ordinary text and no APIError arises.
  std::vector<Case> cases = {
      {"usage text is cut",
       exited(1, "partial output", "Error: unknown flag: --bogus\nUsage:\n  pivracli fetch METHOD PATH [flags]\n"),
       "CLI fetch 失败 (GET /api/x): unknown flag: --bogus", false},
      {"structured line only", exited(1, "", std::string("  ") + kNotFoundLine + "\n"),
       "CLI fetch 失败 (GET /api/x): API 404 Not Found (GET /api/offline-dev/process/wf1/select-by-id): "
       "businessStatus=1012, message=工作流 wf1 不存在",
       true},
      {"structured line and text", exited(1, "", std::string(kNotFoundLine) + "\nError: 工作流 wf1 不存在\n"),
       "CLI fetch 失败 (GET /api/x): 工作流 wf1 不存在", true},
      {"undecodable structured line stays",
       exited(1, "", "PIVRACLI_API_ERROR_V1:{\"statusCode\":\"404\"}\n"),
       "CLI fetch 失败 (GET /api/x): PIVRACLI_API_ERROR_V1:{\"statusCode\":\"404\"}", false},
      {"no standard error", exited(2), "CLI fetch 失败 (GET /api/x): exit status 2", false},
      {"start failure", startFailure, "CLI fetch 失败 (GET /api/x): fork/exec /x/pivracli: no such file or directory",
       false},
      {"killed", killed, "CLI fetch 失败 (GET /api/x): signal: killed", false},
  };
  for (const Case& c : cases) {
    FakeRunner runner;
    runner.answers.push_back(c.outcome);
    auto r = fakeClient(runner).Do("GET", "/api/x", "");
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().message(), c.want) << c.name;
    EXPECT_EQ(r.error().find<APIError>() != nullptr, c.apiError) << c.name;
  }
}

TEST(ClientTest, StructuredFailureIsClassifiable) {
  FakeRunner runner;
  std::string second = R"(PIVRACLI_API_ERROR_V1:{"statusCode":500})";
  // Two structured lines with different status codes, 404 and then 500, make it visible which of
  // them is used.
  runner.answers.push_back(exited(1, "", std::string(kNotFoundLine) + "\n" + second + "\n"));
  auto r = fakeClient(runner).Do("GET", "/api/x", "");
  ASSERT_FALSE(r);
  const APIError* api = r.error().find<APIError>();
  ASSERT_NE(api, nullptr);
  EXPECT_EQ(api->StatusCode, 404);  // the first line wins
  EXPECT_EQ(api->BusinessStatus, 1012);
  EXPECT_EQ(api->Method, "GET");
  // Wrapping with %w keeps the cause reachable, so the classifiers must look through the outer
  // message. Callers can therefore add context without losing the 404.
  Error wrapped = errorf("获取定义失败: %w", r.error());
  EXPECT_TRUE(IsResourceNotExist(wrapped));
  EXPECT_TRUE(HasHTTPStatus(wrapped, {404}));
  EXPECT_FALSE(HasHTTPStatus(wrapped, {500}));
}

TEST(ClientTest, DownloadAndUploadNameTheirOperation) {
  FakeRunner runner;
  // The two answers are used up in call order: the first goes to the download, the second, with no
  // text on standard error, to the upload, whose message falls back to the exit status.
  runner.answers.push_back(exited(1, "", "Error: disk full\n"));
  runner.answers.push_back(exited(1));
  Client c = fakeClient(runner);
  EXPECT_EQ(c.DoDownload("GET", "/api/f", "", "/tmp/f").message(), "CLI fetch download 失败 (GET /api/f): disk full");
  EXPECT_EQ(c.DoMultipart("POST", "/api/u", {}, {}).error().message(),
            "CLI fetch upload 失败 (POST /api/u): exit status 1");
}

// ---- Batch ----

TEST(BatchTest, WireRequestsAndResults) {
  FakeRunner runner;
  // The answers are JSON values in a row, not strictly one per line: the first two are separated
  // by a space and a newline, the second and third by nothing. Reading stops after as many answers
  // as there were requests, so the junk after the third does no harm.
  runner.answers.push_back(exited(0,
                                  R"({"id":"1","ok":true,"body":"{\"a\":1}"} )"
                                  "\n"
                                  R"({"id":"2","ok":false,"error":"process definition p2 does not exist",)"
                                  R"("apiError":{"statusCode":404,"businessStatus":1012,"message":"p2 does not exist"}})"
                                  R"({"id":"3","ok":false,"skipped":true,"error":""} trailing junk is ignored)"));
  std::vector<BatchRequest> reqs = {
      {"GET", "/api/p1", "", {}, ""},
      {"post", "/api/p2", "{\"x\":\"<\"}", {{"X-Trace", "t"}}, ""},
      {"GET", "/api/p3", "", {}, "/tmp/out"},
  };
  auto results = fakeClient(runner).DoBatch(reqs, true);
  ASSERT_TRUE(results) << results.error().message();
  EXPECT_EQ(runner.args(0), (std::vector<std::string>{"fetch", "--batch", "--stop-on-error"}));
  EXPECT_EQ(*runner.seen[0].stdinData,
            "{\"id\":\"1\",\"method\":\"GET\",\"path\":\"/api/p1\"}\n"
            "{\"id\":\"2\",\"method\":\"post\",\"path\":\"/api/p2\",\"body\":\"{\\\"x\\\":\\\"\\u003c\\\"}\","
            "\"headers\":{\"X-Trace\":\"t\"}}\n"
            "{\"id\":\"3\",\"method\":\"GET\",\"path\":\"/api/p3\",\"output\":\"/tmp/out\"}\n");
  ASSERT_EQ(results->size(), 3u);
  EXPECT_EQ((*results)[0].Body, "{\"a\":1}");
  EXPECT_FALSE((*results)[0].Err);
  // One failed request does not fail the batch; its error sits in its own result. The message
  // shows the method in capitals although "post" was sent.
  EXPECT_EQ((*results)[1].Err.message(), "CLI fetch 失败 (POST /api/p2): process definition p2 does not exist");
  EXPECT_TRUE(IsResourceNotExist((*results)[1].Err));
  EXPECT_TRUE((*results)[2].Skipped);
  // An answer with ok false and an empty error text still has to yield an error, hence the
  // substitute reason. Without an apiError member there is no APIError to find.
  EXPECT_EQ((*results)[2].Err.message(), "CLI fetch 失败 (GET /api/p3): unknown batch error");
  EXPECT_EQ((*results)[2].Err.find<APIError>(), nullptr);
}

// Failures that concern the batch as a whole make DoBatch itself return an error and no results.
// Answers must arrive in request order with matching ids: for three requests, ids 1 and 3 are
// refused at the second answer, because "2" was due. Trailing blank lines do not count as an
// answer, so "too few" reports two and not a decoding failure.
TEST(BatchTest, ProtocolAndProcessErrors) {
  struct Case {
    const char* name;
    process::Outcome outcome;
    const char* want;
  };
  std::vector<Case> cases = {
      {"too few", exited(0, R"({"id":"1","ok":true} {"id":"2","ok":true})" "\n\n"),
       "CLI fetch --batch 协议错误: 期望 3 个响应，只收到 2 个"},
      {"wrong id", exited(0, R"({"id":"1","ok":true}{"id":"3","ok":true})"),
       "CLI fetch --batch 协议错误: 第 2 个响应 id=\"3\"，期望 \"2\""},
      {"undecodable", exited(0, R"({"id":"1","ok":true} nonsense)"),
       "CLI fetch --batch 协议错误: 解析第 2 个响应失败: invalid character 'o' in literal null (expecting 'u')"},
      {"truncated", exited(0, R"({"id":"1","ok":true} {"id":"2")"),
       "CLI fetch --batch 协议错误: 解析第 2 个响应失败: unexpected EOF"},
      {"wrong member type", exited(0, R"({"id":1})"),
       "CLI fetch --batch 协议错误: 解析第 1 个响应失败: json: cannot unmarshal number into Go struct field "
       "batchResponse.id of type string"},
      {"failed with a reason", exited(1, "", "Error: login expired\nUsage:\n  pivracli fetch\n"),
       "CLI fetch --batch 失败: login expired"},
      {"failed silently", exited(3), "CLI fetch --batch 失败: exit status 3"},
  };
  std::vector<BatchRequest> reqs(3, BatchRequest{"GET", "/api/p", "", {}, ""});
  for (const Case& c : cases) {
    FakeRunner runner;
    runner.answers.push_back(c.outcome);
    auto r = fakeClient(runner).DoBatch(reqs, false);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().message(), c.want) << c.name;
  }

  // An empty batch succeeds with no results and starts no child.
  FakeRunner runner;
  auto none = fakeClient(runner).DoBatch({}, false);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_TRUE(runner.seen.empty());
}

// A pivracli from before --batch: it logs every call and answers a single
// request with the path, failing for paths containing "bad".
std::string legacyCli(const TempDir& dir, const std::string& name) {
  // The call is logged before anything is decided, so a refused batch attempt shows up in the file
  // as well. For a single request the arguments are fetch, the method and the path, which makes $2
  // the place where --batch would stand and $3 the path.
  return dir.script(name, "echo \"$*\" >> \"$(dirname \"$0\")/calls\"\n"
                          "if [ \"$2\" = --batch ]; then\n"
                          "  echo 'Error: unknown flag: --batch' >&2; echo 'Usage:' >&2; exit 1\n"
                          "fi\n"
                          "case \"$3\" in *bad*) echo \"Error: no such thing: $3\" >&2; exit 1;; esac\n"
                          "echo \"body of $3\"\n");
}

TEST(BatchTest, FallsBackOnceForAnExecutableWithoutBatch) {
  TempDir dir;
  std::string cli = legacyCli(dir, "pivracli-old");
  // No process runner is given, so this client really starts the script.
  auto c = New({WithEnvironment({"PIVRACLI_PATH=" + cli})});
  ASSERT_TRUE(c);
  std::vector<BatchRequest> reqs = {{"GET", "/api/a", "", {}, ""}, {"GET", "/api/b", "", {}, ""}};

  auto first = c->DoBatch(reqs, false);
  ASSERT_TRUE(first) << first.error().message();
  EXPECT_EQ((*first)[0].Body, "body of /api/a");
  EXPECT_EQ((*first)[1].Body, "body of /api/b");
  // The finding is remembered for the executable, outside the client that made it, which is what
  // lets the second client below benefit.
  EXPECT_TRUE(lacksBatchSupport(cli));

  // Another client for the same executable skips the attempt.
  auto again = New({WithEnvironment({"PIVRACLI_PATH=" + cli})});
  ASSERT_TRUE(again->DoBatch(reqs, false));
  // Five logged calls: one refused batch and two single requests from the first client, then two
  // single requests from the second, with no further --batch line.
  EXPECT_EQ(fs::readFile(dir.file("calls")).value_or(""),
            "fetch --batch\nfetch GET /api/a\nfetch GET /api/b\nfetch GET /api/a\nfetch GET /api/b\n");
}

// The fallback has to imitate --stop-on-error itself, since the old executable sees unrelated
// single calls. With it, the request after the failure is marked as skipped and not sent; without
// it, the third request is sent and answered.
TEST(BatchTest, FallbackStopsAfterTheFirstFailure) {
  TempDir dir;
  std::string cli = legacyCli(dir, "pivracli-old");
  auto c = New({WithEnvironment({"PIVRACLI_PATH=" + cli})});
  ASSERT_TRUE(c);
  std::vector<BatchRequest> reqs = {
      {"GET", "/api/a", "", {}, ""}, {"get", "/api/bad", "", {}, ""}, {"post", "/api/c", "", {}, ""}};

  auto stopped = c->DoBatch(reqs, true);
  ASSERT_TRUE(stopped);
  EXPECT_EQ((*stopped)[0].Body, "body of /api/a");
  // The request that ran keeps the caller's spelling "get" in its message, while the skipped one
  // below is reported with POST in capitals.
  EXPECT_EQ((*stopped)[1].Err.message(), "CLI fetch 失败 (get /api/bad): no such thing: /api/bad");
  EXPECT_FALSE((*stopped)[1].Skipped);
  EXPECT_TRUE((*stopped)[2].Skipped);
  EXPECT_EQ((*stopped)[2].Err.message(),
            "CLI fetch 失败 (POST /api/c): skipped: aborted after request 2 failed (--stop-on-error)");

  auto all = c->DoBatch(reqs, false);
  ASSERT_TRUE(all);
  EXPECT_TRUE((*all)[1].Err);
  EXPECT_EQ((*all)[2].Body, "body of /api/c");
}

// ---- Deadlines ----

TEST(ClientTest, ContextEndKillsTheChild) {
  TempDir dir;
  // exec replaces the shell by sleep, so the kill hits the sleeping process itself and leaves no
  // grandchild holding the output pipes open.
  std::string cli = dir.script("pivracli", "exec sleep 30\n");
  auto c = New({WithEnvironment({"PIVRACLI_PATH=" + cli})});
  ASSERT_TRUE(c);
  auto start = std::chrono::steady_clock::now();
  auto r = c->DoContext(Context::withTimeout({}, 200ms), "GET", "/api/slow", "");
  // Five seconds is generous next to the 200 ms deadline, to tolerate a slow machine, but far
  // below the 30 seconds the child would take by itself.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "CLI fetch 失败 (GET /api/slow): signal: killed");
}

// What happened to a SlowDoer, in order, from any thread.
class Events {
 public:
  void add(std::string e) {
    std::lock_guard lock(mu_);
    list_.push_back(std::move(e));
    cv_.notify_all();
  }
  // Returns a copy made under the lock, so the caller can compare it while other threads go on
  // adding.
  std::vector<std::string> list() {
    std::lock_guard lock(mu_);
    return list_;
  }
  // Waits until at least n events are there and returns false if the time runs out first. The
  // condition is checked again on every wake-up, so events added before the call count and a
  // spurious wake-up does no harm.
  bool waitFor(size_t n, std::chrono::seconds timeout) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, timeout, [&] { return list_.size() >= n; });
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::string> list_;
};

// A doer without DoContext that answers after a delay, using its own
// members after the wait.
class SlowDoer : public apiDoer {
 public:
  SlowDoer(std::chrono::milliseconds delay, std::shared_ptr<Events> events)
      : delay_(delay), events_(std::move(events)) {}
  // The log is shared and outlives the doer, so the destructor can still record its own end.
  ~SlowDoer() override { events_->add("destroyed"); }
  Result<std::string> Do(std::string_view, std::string_view path, std::string_view) override {
    std::this_thread::sleep_for(delay_);
    // Reading events_ after the sleep is deliberate: it is valid only if whoever runs the request
    // keeps the doer alive until Do returns.
    events_->add("finished " + std::string(path));
    return "done " + std::string(path);
  }

 private:
  std::chrono::milliseconds delay_;
  std::shared_ptr<Events> events_;
};

TEST(ClientTest, SilenceLimitOfCallsWithoutADeadline) {
  struct Case {
    const char* value;
    std::optional<long long> seconds;  // none: refused
  };
  // Surrounding spaces are ignored, a bare number means seconds, and s, m and h are the accepted
  // units, so "15m" is 15 * 60 = 900. An empty value gives the default of 600 and 0 means no
  // limit. Signs, fractions, a unit without a number, other units and too large numbers are
  // refused.
  const Case cases[] = {{"", 600}, {"  90 ", 90}, {"90s", 90}, {"15m", 900}, {"1h", 3600}, {"0", 0},
                        {"ten", std::nullopt}, {"-5", std::nullopt}, {"1.5m", std::nullopt}, {"m", std::nullopt},
                        {"1d", std::nullopt}, {"9999999999", std::nullopt}};
  for (const Case& c : cases) {
    auto got = parseAPITimeout(c.value);
    ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.value;
    if (got) {
      EXPECT_EQ(got->count(), *c.seconds) << c.value;
    } else {
      EXPECT_EQ(got.error().message(), fmt::sprintf("环境变量 PIVRAWF_API_TIMEOUT=%q 无效：应为秒数或 90s、15m、1h 这样的时长（0 表示不限）",
                                                    std::string(c.value)));
    }
  }

  // The limit goes with every call that has no deadline of its own, and a
  // child stopped for it fails with the line that names the limit.
  FakeRunner runner;
  Client c = fakeClient(runner, {"PIVRAWF_API_TIMEOUT=3m"});
  // Mimics a child that was stopped for its silence. The silenced flag must win over both the text
  // on standard error and "signal: killed", or the user would not learn which variable to change.
  process::Outcome silent = exited(-1);
  silent.silenced = true;
  silent.err = "partial progress\n";
  silent.error = Error("signal: killed");
  runner.answers.push_back(silent);
  auto r = c.Do("GET", "/p", "");
  EXPECT_EQ(runner.seen.at(0).silenceLimit, 180s);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().message(),
            "CLI fetch 失败 (GET /p): pivracli 已 180 秒无应答，已停止该请求；可用环境变量 PIVRAWF_API_TIMEOUT "
            "调整时限（秒数或 90s、15m、1h；0 表示不限）");
  // The call has its own deadline of an hour, so the silence limit is switched off for it. The
  // queued answer is already used up, and the fake runner reports success.
  ASSERT_TRUE(c.DoContext(Context::withTimeout({}, 1h), "GET", "/p", "").has_value());
  EXPECT_EQ(runner.seen.at(1).silenceLimit, 0s);

  // A bad value is refused when the client is created, not at its first request.
  EXPECT_FALSE(New({WithProcessRunner(runner), WithEnvironment({"PIVRACLI_PATH=/bin/sh", "PIVRAWF_API_TIMEOUT=x"})})
                   .has_value());
}

TEST(ClientTest, PathsWhoseSegmentsAreNoIdsAreRefused) {
  // Segments are judged as written, without decoding: "..%2Fx" is one harmless name, and "a..b"
  // merely contains dots. The query string is not examined, but "/api/x/?a=1" is refused because
  // the segment between the last slash and the question mark is empty.
  const std::pair<const char*, bool> cases[] = {
      {"/api/offline-dev/process/r1/select-by-id", true},
      {"/api/offline-dev/process/..%2Fx/select-by-id?domId=../a", true},
      {"/api/a..b/c", true},
      {"/api/offline-dev/process/../select-by-id", false},
      {"/api/offline-dev/process/./select-by-id", false},
      {"/api/offline-dev/process//select-by-id", false},
      {"/api/data-source/..", false},
      {"/api/x/?a=1", false},
  };
  for (const auto& [path, ok] : cases) {
    Error e = checkRequestPath(path);
    EXPECT_EQ(e.ok(), ok) << path;
    if (!ok) {
      EXPECT_EQ(e.message(), fmt::sprintf("请求路径 %q 含有空段或 \".\"、\"..\" 段，拒绝发送：其中的 ID 不能作为一个路径段", path));
    }
  }
  // No child is started for such a path, single or batch.
  FakeRunner runner;
  Client c = fakeClient(runner);
  EXPECT_FALSE(c.Do("GET", "/api/offline-dev/process/../select-by-id", "").has_value());
  EXPECT_TRUE(c.DoDownload("GET", "/a/./b", "", "/dev/null"));
  // One refused path fails the whole batch before anything starts, so the valid request beside it
  // is not sent either.
  BatchRequest fine, dots;
  fine.Method = dots.Method = "GET";
  fine.Path = "/a/b";
  dots.Path = "/a/..";
  EXPECT_FALSE(c.DoBatch({fine, dots}, false).has_value());
  EXPECT_TRUE(runner.seen.empty());
}

TEST(ClientTest, DoAPIWithContextOnAPlainDoer) {
  auto events = std::make_shared<Events>();
  auto fast = std::make_shared<SlowDoer>(0ms, events);
  // Wraps a doer that knows nothing of contexts. The five seconds are ample for a doer without
  // delay, so the result comes back as if it had been called directly.
  deadlineAPIClient bounded(Context::withTimeout({}, 5s), fast);
  EXPECT_EQ(bounded.Do("GET", "/api/y", "").value_or("?"), "done /api/y");
  // The event is added before Do returns, so the list can be read without waiting. There is no
  // "destroyed" entry because the test still holds the doer.
  EXPECT_EQ(events->list(), std::vector<std::string>{"finished /api/y"});
}

// The deadline of 50 ms passes long before the doer's one second is over, so the call returns
// while the request is still running in the background. The empty event list proves that it did
// not wait for the end.
TEST(ClientTest, AnAbandonedRequestKeepsItsDoer) {
  auto events = std::make_shared<Events>();
  auto slow = std::make_shared<SlowDoer>(1s, events);
  auto late = doAPIWithContext(Context::withTimeout({}, 50ms), slow, "GET", "/api/x", "");
  ASSERT_FALSE(late);
  EXPECT_TRUE(late.error().is(contextDeadlineExceeded()));
  EXPECT_EQ(events->list(), std::vector<std::string>{}) << "returned only after the request";

  // The caller lets go of its doer while the request still runs: the
  // request finishes with it, and only then is it destroyed.
  slow.reset();
  // Both events come from the abandoned request, so the test has to wait for them. If the request
  // held no share of the doer, "destroyed" would come first and Do would go on using freed
  // members.
  ASSERT_TRUE(events->waitFor(2, 30s));
  EXPECT_EQ(events->list(), (std::vector<std::string>{"finished /api/x", "destroyed"}));
}

TEST(ClientTest, DoAPIWithContextPrefersDoContext) {
  FakeRunner runner;
  auto c = std::make_shared<Client>(fakeClient(runner));
  auto [ctx, cancel] = Context::withCancel({});
  cancel();
  // The client is context-aware, so the ended context reaches the runner
  // (which here ignores it) rather than failing before the call.
  EXPECT_TRUE(doAPIWithContext(ctx, c, "GET", "/api/x", ""));
  EXPECT_EQ(runner.seen.size(), 1u);
}

// ---- The waiting line ----

TEST(ClientTest, WaitingLineNamesTheRequestWithoutAnAnswer) {
  FakeRunner runner;
  std::vector<std::string> lines;
  auto c = New({WithProcessRunner(runner), WithEnvironment({"PIVRACLI_PATH=/bin/sh"}),
                WithWaitNotice([&lines](std::string_view l) { lines.emplace_back(l); })});
  ASSERT_TRUE(c) << c.error().message();
  std::vector<BatchRequest> reqs = {{"get", "/api/a", "", {}, ""}, {"POST", "/api/b", "", {}, ""},
                                    {"GET", "/api/c", "", {}, ""}};
  runner.answers.push_back(exited(0));
  (void)c->Do("GET", "/api/offline-dev/process/wf1/select-by-id", "");
  runner.answers.push_back(exited(0, R"({"id":"1","ok":true,"body":""})" "\n"
                                     R"({"id":"2","ok":true,"body":""})" "\n"
                                     R"({"id":"3","ok":true,"body":""})"));
  (void)c->DoBatch(reqs, false);
  ASSERT_EQ(runner.seen.size(), 2u);
  // Single and batch requests ask for the notice after the same time.
  for (const process::Request& r : runner.seen) EXPECT_EQ(r.silenceNotice, kWaitNoticeAfter);

  // What the child had answered when it went quiet decides which request
  // of a batch is named; a half-written answer does not count.
  struct Case {
    size_t child;
    std::string outSoFar;
    std::string line;
  };
  // The complete answers in the output so far are counted, and the next request is named. With
  // answer 1 whole and answer 2 cut off, one is complete, so request 2 of 3 is shown. The method
  // appears in capitals, and a single request has no batch position.
  const Case cases[] = {
      {0, "", "正在等待 GET /api/offline-dev/process/wf1/select-by-id（已 10 秒）\n"},
      {1, "", "正在等待 GET /api/a（批量请求 1/3，已 10 秒）\n"},
      {1, R"({"id":"1","ok":true,"body":""})" "\n" R"({"id":"2","o)", "正在等待 POST /api/b（批量请求 2/3，已 10 秒）\n"},
      {1, R"({"id":"1","ok":true,"body":""} {"id":"2","ok":true,"body":""})" "\n",
       "正在等待 GET /api/c（批量请求 3/3，已 10 秒）\n"},
  };
  for (const Case& k : cases) {
    lines.clear();
    // The test plays the runner and calls the stored callback itself, after Do and DoBatch have
    // returned. What the callback uses must therefore still be alive at this point.
    runner.seen[k.child].onSilence(k.outSoFar);
    EXPECT_EQ(lines, std::vector<std::string>{k.line}) << k.outSoFar;
  }

  // Without a place for the line, nothing waits for silence.
  FakeRunner quiet;
  (void)fakeClient(quiet).Do("GET", "/api/x", "");
  EXPECT_FALSE(quiet.seen.at(0).onSilence);
}

// ---- Identity ----

TEST(ClientTest, EnvironmentIdentity) {
  TempDir config;
  // The values carry stray spaces and one or two trailing slashes, all of which must be gone from
  // the result. The profile marked is_default stands last, so picking the first or the
  // alphabetically smallest name would fail.
  config.write("config.json", R"({"profiles":{
      "b":{"base_url":" https://b.example/ ","domain":" dom-b "},
      "a":{"base_url":"https://a.example","is_default":false},
      "prod":{"base_url":"https://prod.example//","domain":"p","is_default":true}}})");
  TempDir plain;
  // No profile is marked here, so the one named "default" has to be chosen over "zeta".
  plain.write("config.json", R"({"profiles":{"zeta":{"base_url":"https://z"},"default":{"base_url":"https://d/"}}})");
  struct Case {
    const char* name;
    std::vector<std::string> env;
    EnvIdentity want;
  };
  // An unknown profile keeps its name but has no address or domain. An address from
  // CLIFETCH_BASE_URL replaces the one of profile b and drops its domain as well, since that
  // belonged to the configured address. A sign-in through variables gives a fixed profile name,
  // and its own base URL goes before PIVRACLI_BASE_URL. With both sign-ins set the identity is
  // left empty, even though a profile is named.
  std::vector<Case> cases = {
      {"default profile", {"PIVRACLI_CONFIG_DIR=" + config.path()}, {"prod", "https://prod.example", "p"}},
      {"named profile", {"PIVRACLI_CONFIG_DIR=" + config.path(), "PIVRACLI_PROFILE= b "}, {"b", "https://b.example", "dom-b"}},
      {"unknown profile", {"PIVRACLI_CONFIG_DIR=" + config.path(), "PIVRACLI_PROFILE=x"}, {"x", "", ""}},
      {"profile named default", {"PIVRACLI_CONFIG_DIR=" + plain.path()}, {"default", "https://d", ""}},
      {"base URL wins", {"PIVRACLI_CONFIG_DIR=" + config.path(), "PIVRACLI_PROFILE=b", "CLIFETCH_BASE_URL=https://c/"},
       {"b", "https://c", ""}},
      {"oauth2", {"PIVRACLI_OAUTH2_UID=7", "PIVRACLI_OAUTH2_BASE_URL=https://o/", "PIVRACLI_BASE_URL=https://x"},
       {"external-oauth2", "https://o", ""}},
      {"oidc", {"PIVRACLI_OIDC_ACCESS_TOKEN=t"}, {"external-oidc", "", ""}},
      {"both sign-ins", {"PIVRACLI_OIDC_ACCESS_TOKEN=t", "PIVRACLI_OAUTH2_UID=7", "PIVRACLI_PROFILE=p"}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    FakeRunner runner;
    std::vector<std::string> env = c.env;
    // Keeps the configuration of whoever runs the tests out of the cases that set no
    // PIVRACLI_CONFIG_DIR.
    env.push_back("HOME=/nonexistent");
    EnvIdentity got = fakeClient(runner, env).EnvironmentIdentity();
    EXPECT_EQ(got.Profile, c.want.Profile) << c.name;
    EXPECT_EQ(got.BaseURL, c.want.BaseURL) << c.name;
    EXPECT_EQ(got.Domain, c.want.Domain) << c.name;
  }
}

}  // namespace
}  // namespace pivrawf::clifetch
