// The published-version reads and the output binding classification
// against the simulated platform, through the real client and pivracli.
#include <gtest/gtest.h>

#include "clifetch/clifetch.h"
#include "clifetch/envelope.h"
#include "bindings/output_binding_origin.h"
#include "release820/release_compat.h"
#include "e2e_util.h"

namespace pivrawf {
namespace {

// kSales comes from the "workflows" seed, while kPy exists only after the second test stores
// pythonWorkflow() under that id, so each test prepares its own simulator.
constexpr const char* kSales = "rsales0daily0report00001";
constexpr const char* kPy = "rpyoutputs0workflow00009";

// Gives each logged request as "METHOD path", in the order of the log, which is why the callers
// can check entries by index.
std::vector<std::string> requestPaths(const e2e::SimPlatform& sim) {
  std::vector<std::string> out;
  for (const json::Value& r : sim.requests()) out.push_back(r.getString("method") + " " + r.getString("path"));
  return out;
}

// A workflow with one Python node: o1 was given a dataset id by the
// platform that no run has created yet, o2 is an explicit unbinding.
std::string pythonWorkflow(const std::string& o1DatasetID) {
  // The id is spliced in unescaped, in both dsId places of o1, so it must hold no quote or
  // backslash. Both outputs say created:false; what tells them apart is the id, non-empty for o1
  // and empty for o2.
  return R"({"processDefinitionId":")" + std::string(kPy) + R"(","name":"输出绑定","processType":"PROCESS",
    "processDefinitionJson":{"tenantId":-1,"timeout":0,"globalParams":[],"tasks":[
      {"id":"rpytask00000000000000001","name":"清洗","type":"SECURE_PYTHON","preTasks":[],
       "params":{"script":"save_output1(df)\n","outputDatasets":[
         {"id":"o1","outputDsName":"清洗结果","dsId":")" + o1DatasetID + R"(","dataSource":{"dsId":")" + o1DatasetID +
         R"(","created":false}},
         {"id":"o2","outputDsName":"旧结果","dsId":"","dataSource":{"dsId":"","created":false}}]}}]},
    "dataflowJson":[]})";
}

TEST(OutputBindingOnSimulator, StrictPublishedReadSkipsTheDraft) {
  e2e::SimPlatform sim;
  sim.seed("workflows");
  // Emptied after seeding so that the exact count below covers only what the client sends.
  sim.clearRequests();
  auto client = clifetch::New({clifetch::WithEnvironment(sim.clientEnv())});
  ASSERT_TRUE(client.has_value()) << client.error().message();

  auto published = release820::fetchRelease820PublishedSnapshotStrict(*client, kSales);
  ASSERT_TRUE(published.has_value()) << published.error().message();
  EXPECT_EQ(published->find("processDefinitionId")->asString(), kSales);
  EXPECT_EQ(release820::normalizeWorkflowVersionType(published->find("versionType")), "PUBLISH");
  std::vector<std::string> paths = requestPaths(sim);
  // Fatal on a mismatch, because the next lines index paths[1] and paths[2]. After a first request
  // come the version list and then one version out of it.
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[1], std::string("GET /api/offline-dev/process/") + kSales + "/versions");
  // Only the prefix is compared; the version's own id follows the last slash and is left open.
  EXPECT_TRUE(paths[2].starts_with(std::string("GET /api/offline-dev/process/") + kSales + "/versions/"));

  // The published sub-workflow is its own snapshot: one request.
  sim.clearRequests();
  auto dim = release820::fetchRelease820PublishedSnapshotStrict(*client, "rdim0sync0workflow000002");
  ASSERT_TRUE(dim.has_value()) << dim.error().message();
  EXPECT_EQ(requestPaths(sim).size(), 1u);

  auto missing = release820::fetchRelease820PublishedSnapshotStrict(*client, "rno0such0workflow0000000");
  ASSERT_FALSE(missing.has_value());
  EXPECT_TRUE(missing.error().message().starts_with("无法查询工作流 rno0such0workflow0000000: CLI fetch 失败"))
      << missing.error().message();
}

TEST(OutputBindingOnSimulator, ClassifiesAgainstDatasetProbes) {
  e2e::SimPlatform sim;
  std::string draft = sim.writeFile("draft.json", pythonWorkflow("ds-placeholder-1"));
  // With --draft the record has no published version, which the strict read further down depends
  // on.
  e2e::RunResult put = sim.pivracli({"sim", "put-workflow", draft, "--draft"});
  ASSERT_EQ(put.exitCode, 0) << put.err;
  auto client = clifetch::New({clifetch::WithEnvironment(sim.clientEnv())});
  ASSERT_TRUE(client.has_value()) << client.error().message();

  auto body = client->Do("GET", clifetch::workflowSelectPath(kPy), "");
  ASSERT_TRUE(body.has_value()) << body.error().message();
  auto record = clifetch::extractAPIResponse(*body);
  ASSERT_TRUE(record.has_value());

  // A key is built from both the node id and the output id, and the same keys index every set and
  // map checked below.
  std::string o1 = bindings::pythonOutputBindingKey("rpytask00000000000000001", "o1");
  std::string o2 = bindings::pythonOutputBindingKey("rpytask00000000000000001", "o2");
  // Only o1 is passed as awaiting its dataset.
  bindings::BindingKeySet awaiting{o1};
  auto origins = bindings::classifyPythonOutputBindingOrigins(*client, *record, &awaiting);
  ASSERT_TRUE(origins.has_value()) << origins.error().message();
  // o1 has an id but created:false and is awaited, so it is Pending with that id. o2 has an empty
  // id, so it is a tombstone, and nothing is left for Bound.
  EXPECT_EQ(origins->Pending, (std::map<std::string, std::string>{{o1, "ds-placeholder-1"}}));
  EXPECT_TRUE(origins->Bound.empty());
  EXPECT_EQ(origins->Tombstones, (bindings::BindingKeySet{o2}));

  // The workflow was never published: nothing can be confirmed.
  auto published = release820::fetchRelease820PublishedSnapshotStrict(*client, kPy);
  ASSERT_FALSE(published.has_value());
  EXPECT_EQ(published.error().message(),
            std::string("工作流 ") + kPy + " 没有可证明的正式发布版本（currentVersionType=\"DRAFT\"）");
  // A null snapshot stands for "no published version": PublishedParsed stays false and the
  // tombstone o2 lands in DraftOnly with its empty id. The pending o1 is not listed there.
  bindings::markDraftOnlyPythonOutputBindings(*origins, nullptr);
  EXPECT_FALSE(origins->PublishedParsed);
  EXPECT_EQ(origins->DraftOnly, (std::map<std::string, std::string>{{o2, ""}}));

  // Once published, the unbinding is proven by the published version.
  std::string release = sim.writeFile("release.json", pythonWorkflow("ds-placeholder-1"));
  // Same id and same content, this time without --draft, so publication is the only thing that
  // changes for o2.
  ASSERT_EQ(sim.pivracli({"sim", "put-workflow", release}).exitCode, 0);
  auto confirmed = release820::fetchRelease820PublishedSnapshotStrict(*client, kPy);
  ASSERT_TRUE(confirmed.has_value()) << confirmed.error().message();
  // Works on a copy with the earlier draft-only results cleared; otherwise o2 from the first
  // marking could still be in DraftOnly and the last check would not show what the second call
  // did.
  bindings::outputBindingOrigins again = *origins;
  again.DraftOnly.clear();
  again.DraftOnlyCreated.clear();
  bindings::markDraftOnlyPythonOutputBindings(again, &*confirmed);
  EXPECT_TRUE(again.PublishedParsed);
  // o2 is unbound in the draft and in the published version alike, so it moves from draft-only to
  // confirmed. o1 is absent because it is not an unbinding.
  EXPECT_EQ(again.PublishedConfirmed, (bindings::BindingKeySet{o2}));
  EXPECT_TRUE(again.DraftOnly.empty());
}

}  // namespace
}  // namespace pivrawf
