/*
 * Drives the bound-output checks against a fake platform that answers dataset detail requests from
 * canned data. Most cases start from one detail and one output that agree in every member, then
 * change a single thing, so a failure points at one rule. The tests compare messages, because the
 * bracketed codes and dimension names are part of what callers receive. Policies are built from a
 * workspace state that the tests edit afterwards, which also exercises their hold on the live
 * state. The last two tests need no platform and work on task JSON alone.
 */
#include "bindings/bound_outputs.h"

#include <gtest/gtest.h>

#include "base/test_support.h"
#include "bindings/output_binding_test_support.h"
#include "clifetch/test_support.h"

namespace pivrawf::bindings {
namespace {

using clifetch::testing::FakePlatform;
using output_testing::key;
using testutil::parseJSON;
using testutil::parseObject;

// Must equal the masterFlowId in the base detail; otherwise the lineage checks would find no
// producer for this workflow.
constexpr const char* kWorkflow = "rwf1";

// A dataset produced by task py / slot o1 of rwf1, in 数据集/销售.
std::string detail(const std::string& mutate = "") {
  // The base detail passes every check together with kBound: same id and name, the accepted types,
  // parent members equal to the last path element, and a producer naming task py and slot o1.
  json::Object d = parseObject(R"({"dsId":"ds1","name":"清洗结果","uniformResourceType":"DATA_SET_OFFLINE_DEV",
      "displayType":"MASTER_FLOW","parentDirId":"dir-sales","parentDirName":"销售",
      "dirPath":[{"dirId":"dir-root","dirName":"数据集"},{"dirId":"dir-sales","dirName":"销售"}],
      "model":{"masterFlowSetting":[{"masterFlowId":"rwf1","name":"wf","taskId":"py","outputId":"o1"}]}})");
  if (!mutate.empty()) {
    for (const json::Member& m : parseObject(mutate)) {
      // A null in `mutate` removes the member, and any other value replaces it whole. So
      // {"model":{}} does not merge but drops the producer list, and {"dsId":null} gives a detail
      // without an id.
      if (m.value.isNull()) {
        d.erase(m.key);
      } else {
        d.set(m.key, m.value);
      }
    }
  }
  return json::encode(json::Value(std::move(d)));
}

// The outputs are spliced in as raw JSON text, so each test can leave out or misplace members
// freely. The task id is fixed to "py", which the producer entries and the policy keys rely on.
json::Array pythonTasks(const std::string& outputsJSON) {
  return parseJSON(R"([{"id":"py","type":"SECURE_PYTHON","params":{"outputDatasets":)" + outputsJSON + "}}]")
      .asArray();
}

// The id is given in both places and agrees, and created is false, so neither policy is needed to
// pass.
constexpr const char* kBound = R"([{"id":"o1","outputDsName":"清洗结果","dsId":"ds1","dataSource":{"dsId":"ds1","created":false}}])";

// Both policies default to null, the strictest setting. `tasks` is changed in place, which is why
// callers build a new array for each check.
Error check(FakePlatform& platform, json::Array& tasks, const outputBindingPolicy* pending = nullptr,
            const outputBindingPolicy* verified = nullptr) {
  return validateAndNormalizeBoundPythonOutputsWithPolicies(platform, kWorkflow, tasks, pending, verified);
}

TEST(BoundOutputs, NormalisesTheDirectoryFromTheDetail) {
  FakePlatform platform;
  // This producer names the task but no outputId. Outputs o1 and o3 both use ds1 below, and with
  // outputId "o1" the slot check would refuse o3.
  platform.ok("/api/data-source/ds1", detail(R"({"model":{"masterFlowSetting":[{"masterFlowId":"rwf1","taskId":"py"}]}})"));
  // Three shapes in one task: o1 is bound by the top-level id, o2 is not bound, and o3 is bound
  // through dataSource with a directory that already agrees. Sharing ds1 is accepted because
  // uniqueness is left to a separate check.
  json::Array tasks = pythonTasks(
      R"([{"id":"o1","outputDsName":"清洗结果","dsId":"ds1"},{"id":"o2","outputDsName":"未绑定"},
          {"id":"o3","outputDsName":"清洗结果","dataSource":{"dsId":"ds1","parentDirId":"dir-sales"}}])");
  Error e = check(platform, tasks);
  ASSERT_FALSE(e) << e.message();
  const json::Array& outputs = tasks[0].get("params")->get("outputDatasets")->asArray();
  for (size_t i : {0u, 2u}) {
    // Both holders must carry the directory. For o1 the dataSource did not exist before the call,
    // so finding it non-null shows that the walk created it.
    for (const json::Value* o : {&outputs[i], outputs[i].get("dataSource")}) {
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->getString("parentDirId"), "dir-sales");
      EXPECT_EQ(o->getString("parentDirName"), "销售");
      EXPECT_EQ(json::encode(*o->get("dirPath")),
                R"([{"dirId":"dir-root","dirName":"数据集"},{"dirId":"dir-sales","dirName":"销售"}])");
    }
  }
  // The unbound output must stay untouched; a dataSource here would mean the walk wrote to an
  // output it should skip.
  EXPECT_EQ(outputs[1].get("dataSource"), nullptr);
  // One request per distinct dataset id.
  EXPECT_EQ(platform.seen, std::vector<std::string>{"GET /api/data-source/ds1"});
}

// Each row breaks one rule and expects the full message. Rows with an empty `want` are the lenient
// cases: a detail without its own id, and a dataset produced elsewhere that the output does not
// claim to have created.
TEST(BoundOutputs, EveryDimensionNamesItself) {
  struct Case {
    const char* name;
    std::string detail;  // empty: no answer configured
    const char* outputs;
    std::string want;  // empty: passes
  } cases[] = {
      {"detail without dsId", detail(R"({"dsId":null})"), kBound, ""},
      {"another type", detail(R"({"uniformResourceType":"DATA_SET_ETL"})"), kBound,
       "workflow=rwf1 task=py slot=o1 dsId=ds1: [output_binding.type_incompatible] dimension=type: 期望 "
       "uniformResourceType=DATA_SET_OFFLINE_DEV 且 displayType=MASTER_FLOW，实际为 \"DATA_SET_ETL\"/\"MASTER_FLOW\""},
      {"another id", detail(R"({"dsId":"ds9"})"), kBound,
       "workflow=rwf1 task=py slot=o1 dsId=ds1: [output_binding.slot_identity_mismatch] dimension=slot: 请求 dsId=ds1，"
       "详情返回 dsId=ds9"},
      {"another name", detail(R"({"name":"别的"})"), kBound,
       "workflow=rwf1 task=py slot=o1 dsId=ds1: [output_binding.slot_identity_mismatch] dimension=slot: "
       "outputDsName=\"清洗结果\" 与数据集实际名称 \"别的\" 不一致"},
      {"producer of another task",
       detail(R"({"model":{"masterFlowSetting":[{"masterFlowId":"rwf1","taskNodeId":"other"}]}})"), kBound,
       "workflow=rwf1 task=py slot=o1 dsId=ds1: [output_binding.lineage_mismatch] dimension=lineage: producer "
       "taskNodeId=other 与 task=py 不一致"},
      {"producer of another slot",
       detail(R"({"model":{"masterFlowSetting":[{"masterFlowId":"rwf1","taskOutputId":"o9"}]}})"), kBound,
       "workflow=rwf1 task=py slot=o1 dsId=ds1: [output_binding.slot_identity_mismatch] dimension=slot: producer "
       "taskOutputId=o9 与 slot=o1 不一致"},
      {"produced elsewhere, not created here",
       detail(R"({"model":{"masterFlowSetting":[{"masterFlowId":"rother"}]}})"), kBound, ""},
      {"produced elsewhere, created here", detail(R"({"model":{"masterFlowSetting":[{"masterFlowId":"rother"}]}})"),
       R"([{"id":"o1","outputDsName":"清洗结果","dsId":"ds1","dataSource":{"dsId":"ds1","created":true}}])",
       "workflow=rwf1 task=py slot=o1 dsId=ds1: [output_binding.lineage_mismatch] dimension=lineage: Created=true 但 "
       "producer 不包含当前 workflow rwf1"},
      {"no producer recorded", detail(R"({"model":{}})"), kBound,
       "workflow=rwf1 task=py slot=o1 dsId=ds1: [output_binding.lineage_missing] dimension=lineage: 数据集详情缺少 "
       "producer masterFlowSetting"},
      {"stale dataSource directory", detail(),
       R"([{"id":"o1","outputDsName":"清洗结果","dsId":"ds1","parentDirId":"",
           "dataSource":{"dsId":"ds1","parentDirId":"dir-old"}}])",
       "[output_binding.directory_conflict] workflow=rwf1 task=py slot=o1 dsId=ds1 dimension=directory: "
       "dataSource.parentDirId=dir-old 与数据集实际目录 dir-sales 不一致"},
      {"stale directory name", detail(), R"([{"id":"o1","outputDsName":"清洗结果","dsId":"ds1","parentDirName":"旧"}])",
       "[output_binding.directory_conflict] workflow=rwf1 task=py slot=o1 dsId=ds1 dimension=directory: "
       "parentDirName=旧 与数据集实际目录名 销售 不一致"},
      {"stale dirPath", detail(), R"([{"id":"o1","outputDsName":"清洗结果","dsId":"ds1","dirPath":[{"dirId":"x"}]}])",
       "[output_binding.directory_conflict] workflow=rwf1 task=py slot=o1 dsId=ds1 dimension=directory: dirPath "
       "与数据集实际 dirPath 不一致"},
      {"parentDir against dirPath", detail(R"({"parentDirId":"dir-root"})"), kBound,
       "[output_binding.directory_incomplete] workflow=rwf1 task=py slot=o1 dsId=ds1 dimension=directory: "
       "数据集详情 parentDir 与 dirPath 末项不一致"},
      {"no dirPath", detail(R"({"dirPath":[]})"), kBound,
       "[output_binding.directory_incomplete] workflow=rwf1 task=py slot=o1 dsId=ds1 dimension=directory: "
       "数据集详情缺少 dirPath，无法唯一确认目录"},
      {"malformed answer", "", kBound,
       "[output_binding.physical_invalid_response] workflow=rwf1 task=py slot=o1 dsId=ds1 dimension=physical: "
       "无法解析绑定数据集详情: 无法解析 JSON 响应"},
  };
  for (const Case& c : cases) {
    // A new platform and a new task array for each row keep answers and rewritten directories from
    // leaking into the next one.
    FakePlatform platform;
    if (c.detail.empty()) {
      // The text "not json" is a body that arrives but cannot be unpacked, which leads to the
      // invalid-response error and not to a lookup failure.
      platform.on("/api/data-source/ds1", std::string("not json"));
    } else {
      platform.ok("/api/data-source/ds1", c.detail);
    }
    json::Array tasks = pythonTasks(c.outputs);
    Error e = check(platform, tasks);
    // An error-free result is expected to have an empty message, so one comparison covers passing
    // and failing rows. Comparing whole messages also pins where the context stands: before the
    // code for detail checks, after it for the directory and response errors.
    EXPECT_EQ(e.message(), c.want) << c.name;
  }
}

TEST(BoundOutputs, LookupFailuresAndTheirPolicies) {
  const std::string ctx = "workflow=rwf1 task=py slot=o1 dsId=ds1";
  {
    FakePlatform platform;
    // Status 403 and the word "forbidden" both point to a permission failure, and either would be
    // enough for the classification.
    platform.failAPI("/api/data-source/ds1", 403, 0, "forbidden");
    json::Array tasks = pythonTasks(kBound);
    EXPECT_TRUE(check(platform, tasks).message().starts_with("[output_binding.permission_denied] " + ctx +
                                                             " dimension=permission: 无权访问绑定数据集: "));
  }
  {
    FakePlatform platform;
    // This error has no HTTP status and none of the permission words, so it falls through to the
    // general lookup failure.
    platform.on("/api/data-source/ds1", fail(Error("CLI fetch 失败 (GET /api/data-source/ds1): context deadline exceeded")));
    json::Array tasks = pythonTasks(kBound);
    EXPECT_TRUE(check(platform, tasks).message().starts_with("[output_binding.physical_lookup_failed] " + ctx +
                                                             " dimension=physical: 无法核验绑定数据集: "));
  }
  // A missing dataset passes only when the platform allocated its id for
  // this slot.
  wfmodel::WorkflowState state;
  state.PendingPythonOutputIDs[key("py", "o1")] = "ds1";
  outputBindingPolicy pending = pendingOutputPolicyFromWorkspace(state);
  // The same 404 is judged twice. Without the policy it is a physical failure; with it the walk
  // skips the output, since created is false and the state holds ds1 for py/o1.
  for (bool withPolicy : {false, true}) {
    FakePlatform platform;
    platform.failAPI("/api/data-source/ds1", 404, 0, "dataset ds1 does not exist");
    json::Array tasks = pythonTasks(kBound);
    Error e = check(platform, tasks, withPolicy ? &pending : nullptr);
    if (withPolicy) {
      EXPECT_FALSE(e) << e.message();
    } else {
      EXPECT_TRUE(e.message().starts_with("[output_binding.physical_not_found] " + ctx +
                                          " dimension=physical: 数据集不存在: "))
          << e.message();
    }
  }
  // The policy built above is reused on purpose: it reads the state by reference, so it now sees
  // "ds-other", which no longer equals ds1, and the missing dataset is refused again.
  state.PendingPythonOutputIDs[key("py", "o1")] = "ds-other";
  FakePlatform platform;
  platform.failAPI("/api/data-source/ds1", 404, 0, "dataset ds1 does not exist");
  json::Array tasks = pythonTasks(kBound);
  EXPECT_TRUE(check(platform, tasks, &pending).message().starts_with("[output_binding.physical_not_found]"));
}

TEST(BoundOutputs, CreatedWithoutProducerNeedsInstanceEvidence) {
  constexpr const char* created =
      R"([{"id":"o1","outputDsName":"清洗结果","dsId":"ds1","dataSource":{"dsId":"ds1","created":true}}])";
  wfmodel::WorkflowState state;
  // Built while the state is still empty; the loop fills in the evidence later and the policy
  // picks it up through its reference.
  outputBindingPolicy verified = instanceVerifiedOutputPolicyFromWorkspace(state);
  // Three kinds of evidence: a blank record, the right id with spaces around it, and another
  // dataset's id. Only the second may pass, which shows that ids are trimmed but must otherwise be
  // equal.
  for (const char* proven : {"", " ds1 ", "ds2"}) {
    state.InstanceVerifiedPythonOutputIDs[key("py", "o1")] = proven;
    FakePlatform platform;
    // An empty producer array is treated like a missing one, so the check takes the branch that
    // asks for both flags instead of reporting a mismatch.
    platform.ok("/api/data-source/ds1", detail(R"({"model":{"masterFlowSetting":[]}})"));
    json::Array tasks = pythonTasks(created);
    Error e = check(platform, tasks, nullptr, &verified);
    EXPECT_EQ(e.ok(), std::string(proven) == " ds1 ") << proven << ": " << e.message();
  }
}

TEST(BoundOutputs, OneDatasetForOneOutput) {
  // Task b repeats ds1 but is SQL, so it is ignored. Task c counts as Python despite its
  // lower-case type, and its " ds1" is trimmed to ds1, so the clash is between a/o1 and c/o2.
  json::Array tasks = parseJSON(R"([
    {"id":"a","type":"SECURE_PYTHON","params":{"outputDatasets":[{"id":"o1","outputDsName":"x","dsId":"ds1"}]}},
    {"id":"b","type":"SQL","params":{"outputDatasets":[{"id":"o1","dsId":"ds1"}]}},
    {"id":"c","type":"secure_python","params":{"outputDatasets":[{"id":"o2","outputDsName":"y","dataSource":{"dsId":" ds1"}}]}}
  ])").asArray();
  EXPECT_EQ(validateUniquePythonOutputDatasetIDs(tasks).message(),
            "[output_binding.duplicate_dataset] dsId=ds1 同时绑定到 a/o1 和 c/o2；不同 Python 输出必须使用唯一数据集");
  // Each task is well formed on its own, so the contract check gets as far as its last step and
  // returns the same duplicate error.
  EXPECT_EQ(validatePythonOutputDefinitionContract(tasks).message(),
            validateUniquePythonOutputDatasetIDs(tasks).message());
  // The duplicate is still there, but clearing the name makes the per-task name check fail first,
  // which proves the order of the two.
  tasks[2].get("params")->get("outputDatasets")->asArray()[0].asObject().set("outputDsName", "");
  EXPECT_EQ(validatePythonOutputDefinitionContract(tasks).message(), "Python 节点 \"c\" 的 output1 缺少输出数据集名称");
}

TEST(BoundOutputs, CreateNewSlotsOfASaveParameter) {
  // One output for each outcome: no id, an id equal to the pending one, an id that differs from
  // it, an id with no record, two conflicting ids, and no slot id. The SQL task shows that other
  // task types are not considered.
  json::Object save = parseObject(R"({"processDefinitionJson":{"tasks":[
    {"id":"py","type":"SECURE_PYTHON","params":{"outputDatasets":[
      {"id":"new"},
      {"id":"pending","dsId":"ds-tmp-1"},
      {"id":"moved","dsId":"ds-tmp-2"},
      {"id":"bound","dsId":"ds-real"},
      {"id":"conflict","dsId":"a","dataSource":{"dsId":"b"}},
      {"outputDsName":"no slot"}]}},
    {"id":"sql","type":"SQL","params":{"outputDatasets":[{"id":"x"}]}}]}})");
  wfmodel::WorkflowState state;
  state.PendingPythonOutputIDs[key("py", "pending")] = "ds-tmp-1";
  // The recorded id is not the ds-tmp-2 that the output carries, so this key must be missing from
  // the result although the state has an entry for it.
  state.PendingPythonOutputIDs[key("py", "moved")] = "ds-tmp-old";
  EXPECT_EQ(saveCreateNewOutputSlots(save, &state), (BindingKeySet{key("py", "new"), key("py", "pending")}));
  // Without a state nothing can be recognised as pending, which leaves just the output that has no
  // dataset id.
  EXPECT_EQ(saveCreateNewOutputSlots(save, nullptr), (BindingKeySet{key("py", "new")}));
}

}  // namespace
}  // namespace pivrawf::bindings
