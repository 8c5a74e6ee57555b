// Every fault the simulator can inject, seen through the delegated client:
// each must surface as the client's exact error, never a crash or a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "clifetch/clifetch.h"
#include "clifetch/envelope.h"
#include "e2e_util.h"

namespace pivrawf {
namespace {

using namespace std::chrono_literals;
using clifetch::Client;

// Also part of the expected messages, which quote the method and path of the failed request.
constexpr const char* kPath = "/api/offline-dev/process/rsales0daily0report00001/select-by-id";

// Builds a client whose environment is the simulator's, with extra entries appended after it. The
// simulator must outlive the client's requests, as they are answered by it.
Client clientFor(const e2e::SimPlatform& sim, std::vector<std::string> extraEnv = {}) {
  std::vector<std::string> env = sim.clientEnv();
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  auto c = clifetch::New({clifetch::WithEnvironment(env)});
  EXPECT_TRUE(c) << c.error().message();
  return std::move(*c);
}

// Reduces a result to one comparable string; a success becomes "ok" whatever its body holds.
std::string describe(const Result<std::string>& r) {
  if (r) return "ok";
  return r.error().message();
}

TEST(ClifetchFaults, HTTPFailuresAndStderrForms) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  Client c = clientFor(sim);
  struct Case {
    std::vector<std::string> fault;
    std::string want;
    // Whether a typed APIError can be found in the error. The text and usage forms give the same
    // kind of sentence as the structured one, but no typed error, so callers cannot rely on the
    // type alone.
    bool apiError;
  };
  // Appears twice in most messages, once from the outer fetch failure and once from the API error
  // inside it. With nothing on standard error only the outer one remains, followed by the exit
  // status.
  std::string where = std::string("(GET ") + kPath + ")";
  std::vector<Case> cases = {
      {{"http", "--status-code", "503", "--message", "维护中"},
       "CLI fetch 失败 " + where + ": API 503 Service Unavailable " + where + ": message=维护中", true},
      {{"http", "--status-code", "403", "--status", "403 Forbidden", "--message", "无权限", "--stderr", "structured"},
       "CLI fetch 失败 " + where + ": API 403 Forbidden " + where + ": message=无权限", true},
      {{"http", "--status-code", "401", "--message", "login expired", "--stderr", "text"},
       "CLI fetch 失败 " + where + ": API 401 Unauthorized " + where + ": message=login expired", false},
      {{"http", "--status-code", "400", "--business-status", "1002", "--message", "bad", "--stderr", "usage"},
       "CLI fetch 失败 " + where + ": API 400 Bad Request " + where + ": businessStatus=1002, message=bad", false},
      {{"http", "--status-code", "500", "--stderr", "none"}, "CLI fetch 失败 " + where + ": exit status 1", false},
  };
  for (const Case& k : cases) {
    // Faults pile up until cleared, so each case starts by removing the previous one.
    sim.clearFaults();
    sim.addFault(k.fault);
    auto r = c.Do("GET", kPath, "");
    ASSERT_FALSE(r) << k.want;
    EXPECT_EQ(r.error().message(), k.want);
    EXPECT_EQ(r.error().find<clifetch::APIError>() != nullptr, k.apiError) << k.want;
  }
  // The status survives without the structured line too.
  EXPECT_TRUE(clifetch::HasBusinessStatus(Error("API 400 Bad Request (GET /x): businessStatus=1002, message=bad"), {1002}));
}

TEST(ClifetchFaults, NthMatchingRequestOnly) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  Client c = clientFor(sim);
  // The counter moves only for requests that match method and path. The first request below goes
  // to another workflow and is not counted, which makes the third request overall the second match
  // and the one that fails.
  sim.addFault({"http", "--method", "GET", "--path", "rsales0daily0report00001/select-by-id$", "--nth", "2",
                "--status-code", "500", "--message", "flaky"});
  EXPECT_TRUE(c.Do("GET", "/api/offline-dev/process/rdim0sync0workflow000002/select-by-id", ""));  // no match
  EXPECT_TRUE(c.Do("GET", kPath, ""));                                                              // 1st match
  EXPECT_FALSE(c.Do("GET", kPath, ""));                                                             // 2nd: fails
  EXPECT_TRUE(c.Do("GET", kPath, ""));                                                              // used up
  std::vector<std::string> outcomes;
  // The simulator logs all four requests, including the unmatched one, so the fault shows up at
  // the third position.
  for (const json::Value& e : sim.requests()) outcomes.push_back(e.getString("outcome"));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"ok", "ok", "fault:http", "ok"}));
}

TEST(ClifetchFaults, MalformedAndBusinessBodies) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  Client c = clientFor(sim);
  struct Case {
    std::vector<std::string> fault;
    std::string want;  // of extractAPIResponse
  };
  std::vector<Case> cases = {
      {{"envelope", "--message", "工作流已被锁定"}, "API 错误: 工作流已被锁定"},
      {{"body", "--body", "<html>502 Bad Gateway</html>"}, "无法解析 JSON 响应"},
      {{"body", "--body", ""}, "无法解析 JSON 响应"},
      {{"body", "--body", R"({"response":{"a":1}} {"second":true})"}, "无法解析 JSON 响应"},
      {{"body", "--body", R"("{\"response\":{\"domId\":\"d9\"}}")"}, "ok d9"},
  };
  for (const Case& k : cases) {
    sim.clearFaults();
    sim.addFault(k.fault);
    auto body = c.Do("GET", kPath, "");
    // A broken body is no transport failure: Do hands it over as received, and extractAPIResponse
    // decides whether it is usable.
    ASSERT_TRUE(body) << body.error().message();
    auto payload = clifetch::extractAPIResponse(*body);
    // The last case is a JSON string that itself holds a JSON document. It is unwrapped once more,
    // so domId reads d9, whereas two documents in a row are refused.
    EXPECT_EQ(payload ? "ok " + json::Value(*payload).getString("domId") : payload.error().message(), k.want);
  }
}

TEST(ClifetchFaults, ProcessLevelFaults) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  Client c = clientFor(sim);
  std::string where = std::string("(GET ") + kPath + ")";

  // With nothing printed, the exit status becomes the reason. When the next fault also prints a
  // message, that text takes its place and the status 2 is not shown.
  sim.addFault({"exit", "--exit-code", "3"});
  EXPECT_EQ(describe(c.Do("GET", kPath, "")), "CLI fetch 失败 " + where + ": exit status 3");
  sim.clearFaults();
  sim.addFault({"exit", "--exit-code", "2", "--message", "panic: nil map"});
  EXPECT_EQ(describe(c.Do("GET", kPath, "")), "CLI fetch 失败 " + where + ": panic: nil map");
  sim.clearFaults();
  // Signal 15 is reported by its name, not as an exit status.
  sim.addFault({"signal", "--signal", "15"});
  EXPECT_EQ(describe(c.Do("GET", kPath, "")), "CLI fetch 失败 " + where + ": signal: terminated");

  sim.clearFaults();
  sim.addFault({"delay", "--seconds", "0.3"});
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(describe(c.Do("GET", kPath, "")), "ok");
  // A lower bound proves that the delay really took place and that a slow answer is still a
  // success.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);

  // A hanging platform is cut off by the caller's deadline, and the lock
  // it released lets the next request through.
  sim.clearFaults();
  sim.addFault({"hang"});
  start = std::chrono::steady_clock::now();
  auto hung = c.DoContext(Context::withTimeout({}, 300ms), "GET", kPath, "");
  // The bound is far above the 300 ms deadline to tolerate a loaded machine, yet still fails if
  // the call waits for the hanging process.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(describe(hung), "CLI fetch 失败 " + where + ": signal: killed");
  // No clearFaults in between: the hang was used up by the call above, so this request is answered
  // normally.
  EXPECT_EQ(describe(c.Do("GET", kPath, "")), "ok");

  // doAPIWithContext reaches the same kill through DoContext.
  sim.addFault({"hang"});
  // Do takes no context, so the wrapper has to supply the one it was built with. Otherwise this
  // call would wait on the hang without a limit.
  clifetch::deadlineAPIClient bounded(Context::withTimeout({}, 300ms), std::make_shared<Client>(c));
  EXPECT_EQ(describe(bounded.Do("GET", kPath, "")), "CLI fetch 失败 " + where + ": signal: killed");
}

TEST(ClifetchFaults, BatchFraming) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  Client c = clientFor(sim);
  // Three identical requests, so the responses can be told apart only by their ids, which count
  // from 1.
  std::vector<clifetch::BatchRequest> reqs(3, clifetch::BatchRequest{"GET", kPath, "", {}, ""});
  struct Case {
    std::vector<std::string> fault;
    std::string want;
  };
  std::vector<Case> cases = {
      {{"batch-short"}, "CLI fetch --batch 协议错误: 期望 3 个响应，只收到 2 个"},
      {{"batch-bad-id", "--item", "2"}, "CLI fetch --batch 协议错误: 第 2 个响应 id=\"bad-2\"，期望 \"2\""},
      {{"batch-garbage", "--item", "3"},
       "CLI fetch --batch 协议错误: 解析第 3 个响应失败: invalid character 'o' looking for beginning of value"},
      {{"exit", "--exit-code", "4", "--message", "gateway gone"}, "CLI fetch --batch 失败: gateway gone"},
  };
  for (const Case& k : cases) {
    sim.clearFaults();
    sim.addFault(k.fault);
    // A framing fault fails the whole batch, even when earlier responses were well formed: with
    // batch-short two of three arrive, and neither is handed out.
    auto r = c.DoBatch(reqs, false);
    ASSERT_FALSE(r) << k.want;
    EXPECT_EQ(r.error().message(), k.want);
  }
  // Broken batches must not be taken for a client binary that has no --batch at all.
  EXPECT_FALSE(clifetch::lacksBatchSupport(c.BinPath()));

  // A request fault inside a batch is that request's failure only.
  sim.clearFaults();
  // Requests inside a batch are counted one by one, so the second one, index 1 in the result, gets
  // the 404.
  sim.addFault({"http", "--nth", "2", "--status-code", "404", "--business-status", "1012", "--message",
                "process definition x does not exist"});
  auto r = c.DoBatch(reqs, false);
  // The call as a whole succeeds although one item failed, so callers have to look at the Err of
  // each item.
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_FALSE((*r)[0].Err);
  EXPECT_TRUE(clifetch::IsResourceNotExist((*r)[1].Err));
  EXPECT_FALSE((*r)[2].Err);
}

}  // namespace
}  // namespace pivrawf
