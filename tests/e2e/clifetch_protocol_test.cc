// The delegated client against the simulated platform: real pivracli
// processes, a seeded workflow read back and changed, batches and the
// child protocol's corners.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

#include "base/fsutil.h"
#include "clifetch/clifetch.h"
#include "clifetch/envelope.h"
#include "e2e_util.h"

namespace pivrawf {
namespace {

using clifetch::Client;

// Ids from the seeded data set; they exist only after a test has called seed("workflows").
constexpr const char* kSales = "rsales0daily0report00001";
constexpr const char* kDim = "rdim0sync0workflow000002";

std::string selectPath(std::string_view id) {
  return "/api/offline-dev/process/" + std::string(id) + "/select-by-id";
}

// The metadata given here is what the first test looks for in the child's environment: the name
// "pivrawf" and the version "9.9.9".
Client clientFor(const e2e::SimPlatform& sim, std::vector<std::string> extraEnv = {}) {
  std::vector<std::string> env = sim.clientEnv();
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  auto c = clifetch::New({clifetch::WithEnvironment(env),
                          clifetch::WithRequestMetadata({"pivrawf", "9.9.9", "get", true})});
  EXPECT_TRUE(c) << c.error().message();
  return std::move(*c);
}

// Failures are recorded without ending the test, so an empty object is returned to let the caller
// carry on. Some callers drop the result and use this only to check that a call succeeded.
json::Object payloadOf(const Result<std::string>& body) {
  EXPECT_TRUE(body) << body.error().message();
  if (!body) return {};
  auto p = clifetch::extractAPIResponse(*body);
  EXPECT_TRUE(p) << p.error().message();
  return p ? *p : json::Object();
}

TEST(ClifetchSim, SeededWorkflowReadsBack) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  Client c = clientFor(sim);

  json::Object wf = payloadOf(c.Do("GET", selectPath(kSales), ""));
  json::Value v(wf);
  // Returns an Error, so false means that the record read back carries the requested id.
  EXPECT_FALSE(clifetch::requireWorkflowIdentity(v.getString("processDefinitionId"), kSales, "edit readback"));
  EXPECT_EQ(v.getString("name"), "销售日报");
  EXPECT_EQ(v.getString("currentVersionType"), "DRAFT");
  const json::Value* tasks = v.get("processDefinitionJson")->get("tasks");
  ASSERT_TRUE(tasks && tasks->isArray());
  std::vector<std::string> types;
  for (const json::Value& t : tasks->asArray()) types.push_back(t.getString("type"));
  // The order counts as well: the tasks must come back as they stand in the definition, with the
  // repeated type kept twice.
  EXPECT_EQ(types, (std::vector<std::string>{"SQL", "SUB_PROCESS", "SUB_PROCESS", "SECURE_PYTHON", "HTTP"}));
  // A number written as a literal comes back as that literal.
  EXPECT_EQ(json::encode(*v.get("processDefinitionJson")->get("globalParams")->asArray()[1].get("defaultValue")), "10");

  // The dataflow of a node answers under its own id.
  json::Value flow(payloadOf(c.Do("GET", selectPath("rdataflow0orders00000003"), "")));
  // The id in this request belongs to a workflow of its own, which is told apart from an ordinary
  // one by its process type.
  EXPECT_EQ(flow.getString("processType"), "DATAFLOW");

  // The published version is the one before the draft.
  json::Value versions(*clifetch::unwrapEvalResult(*c.Do("GET", "/api/offline-dev/process/" + std::string(kSales) + "/versions", "")));
  // The response member is a list here, while payloadOf returns an object, so the envelope is
  // unwrapped by hand.
  const json::Array& list = versions.get("response")->asArray();
  ASSERT_EQ(list.size(), 3u);
  // The draft comes first and the published version after it, so index 1 is the one to fetch by
  // its version id.
  EXPECT_EQ(list[0].getString("versionType"), "DRAFT");
  EXPECT_EQ(list[1].getString("versionType"), "PUBLISH");
  json::Value published(payloadOf(c.Do("GET", "/api/offline-dev/process/" + std::string(kSales) + "/versions/" +
                                                  list[1].getString("versionId"), "")));
  EXPECT_EQ(published.getString("versionType"), "PUBLISH");
  EXPECT_EQ(published.get("processDefinitionJson")->get("tasks")->asArray().size(), 5u);

  // Every call was one child with the client's environment.
  std::vector<json::Value> log = sim.requests();
  // Two workflow reads, the version list and one version make four entries; a hidden extra request
  // or a retry would show up here.
  ASSERT_EQ(log.size(), 4u);
  const json::Value* env = log[0].get("env");
  // Each child is told to print structured errors and to keep usage statistics off. The rest of
  // its environment identifies the calling program and version.
  EXPECT_EQ(env->getString("PIVRACLI_STRUCTURED_ERROR"), "1");
  EXPECT_EQ(env->getString("PIVRACLI_USAGE_STATS"), "0");
  EXPECT_EQ(env->getString("SOLVANE_REQUEST_CLIENT"), "pivrawf");
  EXPECT_EQ(env->getString("SOLVANE_REQUEST_CLIENT_VERSION"), "9.9.9");
  EXPECT_EQ(log[0].getString("command"), "get");
  EXPECT_EQ(log[0].getString("path"), selectPath(kSales));
}

TEST(ClifetchSim, SaveDraftAndPublish) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  Client c = clientFor(sim);
  json::Value dim(payloadOf(c.Do("GET", selectPath(kDim), "")));
  // Both ids are kept from before the save: the domId must survive it, while the versionId must
  // not.
  std::string domID = dim.getString("domId");
  std::string before = dim.getString("versionId");

  // What a save sends: the record as read, changed, server members included.
  dim.asObject().set("description", "改过的描述");
  // Neither a known member nor a number that fits into 64 bits. It has to pass through the
  // encoder, the platform and the decoder with every digit intact.
  dim.asObject().set("extraMember", json::Value::number("12345678901234567890123"));
  payloadOf(c.Do("POST", "/api/offline-dev/process/save-draft", json::encode(dim)));
  json::Value draft(payloadOf(c.Do("GET", selectPath(kDim), "")));
  EXPECT_EQ(draft.getString("currentVersionType"), "DRAFT");
  EXPECT_EQ(draft.getString("description"), "改过的描述");
  EXPECT_EQ(json::encode(*draft.get("extraMember")), "12345678901234567890123");
  EXPECT_EQ(draft.getString("domId"), domID);
  // A save does not overwrite the version it started from but adds a new one.
  EXPECT_NE(draft.getString("versionId"), before);

  // Publishing sends the draft exactly as it was read back, the additional member included.
  payloadOf(c.Do("POST", "/api/offline-dev/process/save", json::encode(draft)));
  json::Value published(payloadOf(c.Do("GET", selectPath(kDim), "")));
  EXPECT_EQ(published.getString("currentVersionType"), "PUBLISH");
  // Publishing creates a version of its own instead of relabelling the draft.
  EXPECT_NE(published.getString("versionId"), draft.getString("versionId"));

  // A first save of an unknown id creates the workflow.
  std::string fresh = R"({"processDefinitionId":"rnew0workflow00000000001","name":"新工作流","processType":"PROCESS",)"
                      R"("processDefinitionJson":{"tasks":[],"globalParams":[],"tenantId":-1,"timeout":0}})";
  // Shows first that the id is unknown, so that the save below is proved to create the workflow
  // and not to update one.
  auto missing = c.Do("GET", selectPath("rnew0workflow00000000001"), "");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(clifetch::IsResourceNotExist(missing.error()));
  payloadOf(c.Do("POST", "/api/offline-dev/process/save-draft", fresh));
  EXPECT_EQ(json::Value(payloadOf(c.Do("GET", selectPath("rnew0workflow00000000001"), ""))).getString("name"),
            "新工作流");

  // A body without an id is refused, as the platform does.
  auto refused = c.Do("POST", "/api/offline-dev/process/save", R"({"name":"x"})");
  ASSERT_FALSE(refused);
  EXPECT_TRUE(clifetch::HasHTTPStatus(refused.error(), {400}));
}

TEST(ClifetchSim, ListPagingFiltersAndPages) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  Client c = clientFor(sim);
  // Flattens a page into the names in their order plus one final "total=" entry, so one comparison
  // covers both the page and the count.
  auto names = [&](const std::string& body) {
    json::Value page(payloadOf(c.Do("POST", "/api/offline-dev/process/list-paging", body)));
    std::vector<std::string> out;
    for (const json::Value& w : page.get("totalList")->asArray()) out.push_back(w.getString("name"));
    out.push_back("total=" + json::encode(*page.get("total")));
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(R"({"pageNo":1,"pageSize":100,"processType":"PROCESS","isAll":true,"searchVal":"日报"})"),
            (V{"销售日报", "total=1"}));
  // With a page size of 1 the page holds one name while the total stays 2: the total counts the
  // matches, not the entries on the page. The next request fetches the other one.
  EXPECT_EQ(names(R"({"pageNo":1,"pageSize":1,"parentDirId":"dir-master-sales"})"), (V{"销售日报", "total=2"}));
  EXPECT_EQ(names(R"({"pageNo":2,"pageSize":1,"parentDirId":"dir-master-sales"})"), (V{"同步维表", "total=2"}));
  // A directory without workflows, or one that is unknown, gives an empty list and a total of 0
  // instead of an error.
  EXPECT_EQ(names(R"({"pageNo":1,"pageSize":1,"parentDirId":"dir-elsewhere"})"), (V{"total=0"}));
}

TEST(ClifetchSim, NotFoundNamesTheIdWithOrWithoutTheStructuredLine) {
  e2e::SimPlatform sim;
  // The empty string stands for the client's own setting, under which the child prints the
  // structured line; "0" is passed on and turns that line off.
  for (const char* structured : {"", "0"}) {
    std::vector<std::string> extra;
    if (*structured) extra.push_back(std::string("PIVRACLI_STRUCTURED_ERROR=") + structured);
    Client c = clientFor(sim, extra);
    auto r = c.Do("GET", selectPath("rmissing"), "");
    ASSERT_FALSE(r);
    // The message is the same in both rounds, so a user cannot tell which way the client learned
    // of the failure.
    EXPECT_EQ(r.error().message(),
              "CLI fetch 失败 (GET /api/offline-dev/process/rmissing/select-by-id): API 404 Not Found (GET "
              "/api/offline-dev/process/rmissing/select-by-id): businessStatus=1012, message=process definition "
              "rmissing does not exist");
    // Only the structured line yields the typed error. The two checks after this one must work
    // without it, from the text alone.
    EXPECT_EQ(r.error().find<clifetch::APIError>() != nullptr, *structured == '\0') << structured;
    EXPECT_TRUE(clifetch::IsResourceNotExist(r.error())) << structured;
    EXPECT_TRUE(clifetch::HasHTTPStatus(r.error(), {404})) << structured;
  }
}

TEST(ClifetchSim, Batch) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  Client c = clientFor(sim);
  // The third request names this file as its output, so its answer goes there and not into the
  // result.
  std::string out = sim.root() + "/download.json";
  std::vector<clifetch::BatchRequest> reqs = {
      {"GET", selectPath(kSales), "", {}, ""},
      {"GET", selectPath("rgone"), "", {}, ""},
      {"GET", selectPath(kDim), "", {}, out},
  };
  // With false the batch carries on after a failure: the second request fails and the third is
  // still sent.
  auto results = c.DoBatch(reqs, false);
  ASSERT_TRUE(results) << results.error().message();
  EXPECT_EQ(json::Value(*clifetch::extractAPIResponse((*results)[0].Body)).getString("name"), "销售日报");
  EXPECT_TRUE(clifetch::IsResourceNotExist((*results)[1].Err));
  EXPECT_EQ((*results)[1].Err.message(),
            "CLI fetch 失败 (GET /api/offline-dev/process/rgone/select-by-id): API 404 Not Found (GET "
            "/api/offline-dev/process/rgone/select-by-id): businessStatus=1012, message=process definition rgone "
            "does not exist");
  // The body stays empty for a request with an output file; the content is read from that file
  // instead.
  EXPECT_EQ((*results)[2].Body, "");
  EXPECT_EQ(json::Value(*clifetch::extractAPIResponse(fs::readFile(out).value_or(""))).getString("name"), "同步维表");
  EXPECT_FALSE(clifetch::lacksBatchSupport(c.BinPath()));
  // The batch was one child process, but the log has an entry for each request in it, the failed
  // one included.
  EXPECT_EQ(sim.requests().size(), 3u);

  // With true the requests after the first failure are not sent. The call as a whole still
  // succeeds, and the third entry is marked as skipped with an error of its own.
  auto stopped = c.DoBatch(reqs, true);
  ASSERT_TRUE(stopped);
  EXPECT_TRUE((*stopped)[2].Skipped);
  // Requests are counted from 1 in this text, so the failure at index 1 is called request 2.
  EXPECT_EQ((*stopped)[2].Err.message(), "CLI fetch 失败 (GET /api/offline-dev/process/rdim0sync0workflow000002/select-by-id): "
                                         "skipped: aborted after request 2 failed (--stop-on-error)");
}

TEST(ClifetchSim, BatchFallsBackForAPivracliWithoutBatch) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  // Its own path, since the memory of executables without batch support
  // lasts for the whole test process.
  std::string legacy = sim.root() + "/pivracli";
  // A link is enough to get a fresh entry in that memory, which goes by path. The program behind
  // it is the same simulator.
  std::filesystem::create_symlink(sim.pivracliPath(), legacy);
  sim.addFault({"batch-unsupported", "--times", "0"});
  // Points the client at the link, so the path it remembers is the one asked about below.
  Client c = clientFor(sim, {"PIVRACLI_PATH=" + legacy});

  std::vector<clifetch::BatchRequest> reqs = {{"GET", selectPath(kSales), "", {}, ""}, {"GET", selectPath(kDim), "", {}, ""}};
  // The first round finds out that batches are refused and falls back. The second must go straight
  // to single requests, which only the log can show, since the results are alike.
  for (int round = 0; round < 2; ++round) {
    auto results = c.DoBatch(reqs, false);
    ASSERT_TRUE(results) << results.error().message();
    EXPECT_FALSE((*results)[0].Err);
    EXPECT_EQ(json::Value(*clifetch::extractAPIResponse((*results)[1].Body)).getString("name"), "同步维表");
  }
  EXPECT_TRUE(clifetch::lacksBatchSupport(legacy));
  std::vector<std::string> outcomes;
  for (const json::Value& e : sim.requests()) outcomes.push_back(e.getString("method") + " " + e.getString("outcome"));
  // One refused batch, then one child per request, also in the second round.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"FETCH fault:batch-unsupported", "GET ok", "GET ok", "GET ok", "GET ok"}));
}

TEST(ClifetchSim, ProtocolCorners) {
  e2e::SimPlatform sim;
  Client c = clientFor(sim);
  std::string upload = sim.writeFile("upload.csv", "a,b\n1,2\n");

  // The body holds characters that some JSON encoders escape and ends in a line break, and both
  // must arrive unchanged. The query is given as b before a, yet is compared in the order a, b.
  json::Value echoed(payloadOf(c.DoWithHeaders("POST", "/api/_sim/echo?b=2&a=1", "{\"x\":\"<&>\"}\n",
                                               {{"X-Trace", "t1"}})));
  EXPECT_EQ(echoed.getString("body"), "{\"x\":\"<&>\"}\n");
  EXPECT_EQ(echoed.get("headers")->getString("X-Trace"), "t1");
  EXPECT_EQ(json::encode(*echoed.get("query")), R"({"a":["1"],"b":["2"]})");

  json::Value multipart(payloadOf(c.DoMultipart("POST", "/api/_sim/echo", {{"file", upload}}, {{"name", "数据"}})));
  // The echo returns the content of the uploaded file, which shows that the file was read and sent
  // and not just its path.
  EXPECT_EQ(multipart.get("files")->getString("file"), "a,b\n1,2\n");
  EXPECT_EQ(multipart.get("fields")->getString("name"), "数据");

  std::string out = sim.root() + "/echo.json";
  // A download returns only an Error, so false is success, and the response has to be looked for
  // in the file.
  EXPECT_FALSE(c.DoDownload("GET", "/api/_sim/echo", "", out));
  EXPECT_NE(fs::readFile(out).value_or("").find("\"path\":\"/api/_sim/echo\""), std::string::npos);

  auto missingUpload = c.DoMultipart("POST", "/api/_sim/echo", {{"file", sim.root() + "/none.csv"}}, {});
  // An upload has its own wording in the wrapper, and the reason inside it is the failed opening
  // of the local file.
  EXPECT_EQ(missingUpload.error().message(),
            "CLI fetch upload 失败 (POST /api/_sim/echo): open " + sim.root() + "/none.csv: no such file or directory");

  auto unknown = c.Do("GET", "/api/nowhere", "");
  EXPECT_TRUE(clifetch::HasHTTPStatus(unknown.error(), {404}));
  // An HTTP status of 404 is not enough to count as a missing resource, or an unknown path would
  // be mistaken for a deleted workflow.
  EXPECT_FALSE(clifetch::IsResourceNotExist(unknown.error()));

  // The tool itself: usage errors carry the usage text, which the client cuts.
  e2e::RunResult bad = sim.pivracli({"fetch", "GET", "/api/x", "--bogus"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(bad.err.starts_with("Error: unknown flag: --bogus\nUsage:\n  pivracli fetch METHOD PATH [flags]\n"))
      << bad.err;
  e2e::RunResult count = sim.pivracli({"fetch", "GET"});
  EXPECT_TRUE(count.err.starts_with("Error: accepts 2 arg(s), received 1\n")) << count.err;
}

TEST(ClifetchSim, ConcurrentWritersAreSerialised) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  Client c = clientFor(sim);
  json::Value dim(payloadOf(c.Do("GET", selectPath(kDim), "")));
  // All writers send this same record, so the versions can be told apart only by the ids the
  // platform gives them.
  std::string body = json::encode(dim);
  std::vector<std::thread> writers;
  // Each thread writes only its own element, so no lock is needed. With vector<bool> this would
  // not hold, as its elements share bytes.
  std::vector<int> failures(6, 0);
  for (int i = 0; i < 6; ++i) {
    // The index is captured by value because the loop variable changes while the thread runs; the
    // rest is shared by reference and outlives the join.
    writers.emplace_back([&, i] {
      // Each writer has a client of its own, so the saves can be kept in order only on the
      // platform's side, across separate processes.
      Client own = clientFor(sim);
      if (!own.Do("POST", "/api/offline-dev/process/save-draft", body)) failures[i] = 1;
    });
  }
  // The failures are read only after every thread has ended, since they are written without
  // synchronisation.
  for (auto& t : writers) t.join();
  EXPECT_EQ(std::count(failures.begin(), failures.end(), 1), 0);
  json::Value versions(*clifetch::unwrapEvalResult(*c.Do("GET", "/api/offline-dev/process/" + std::string(kDim) + "/versions", "")));
  std::set<std::string> ids;
  for (const json::Value& v : versions.get("response")->asArray()) ids.insert(v.getString("versionId"));
  // A set drops repeated ids, so two saves that were given the same version would bring the size
  // below 7, just as a lost draft would.
  EXPECT_EQ(ids.size(), 7u);  // the seeded version and six drafts, none lost
}

}  // namespace
}  // namespace pivrawf
