/*
 * Pins down how a server copy of a workflow's tasks is combined with the local one: mergeTask for
 * a single task, mergeOutputDatasets for its output slots, MergeTasks for whole lists with a base,
 * and FindBrokenPreservedDeps for tasks carried over from the server. Inputs are JSON literals
 * read by the test helpers, and merged results are compared as encoded text. Expected texts
 * therefore list object keys in sorted order, while arrays keep the order the merge gave them.
 */
#include "wfmodel/merge.h"

#include <gtest/gtest.h>

#include "base/test_support.h"

namespace pivrawf::wfmodel {
namespace {

const auto& J = testutil::parseJSON;
const auto& O = testutil::parseObject;
const auto& A = testutil::parseArray;
std::string E(const json::Object& o) { return json::encode(json::Value(o)); }
std::string E(const json::Array& a) { return json::encode(json::Value(a)); }

TEST(MergeTask, HTTPConnectionSecretsAreExactlyLocal) {
  json::Object server = O(R"({"id":"h","type":"HTTP","version":7,"params":{
    "connectionConfig":{"url":"https://a/x","timeout":5,"authentication":{"type":"Basic","value":"s"},
      "headers":{"Authorization":"Bearer t","A":"1"},"parameters":{"token":"q"}},
    "recursionConnectionConfig":{"url":"https://a/r","headers":{"X":"1"}}}})");
  json::Object local = O(R"({"id":"h","type":"HTTP","params":{
    "connectionConfig":{"url":"https://a/y","headers":{"A":"2"}}}})");
  // Timeout 5 and version 7 are filled in from the server. The headers are the local {"A":"2"} and
  // not a union, the server's authentication and parameters do not appear, and the recursion block
  // that the local task lacks is not added.
  EXPECT_EQ(E(mergeTask(server, local)),
            R"({"id":"h","params":{"connectionConfig":{"headers":{"A":"2"},"timeout":5,"url":"https://a/y"}},)"
            R"("type":"HTTP","version":7})");

  // A local authentication stands as a whole: the server's "value":"s" is not mixed into
  // {"type":"None"}. A null recursion block is treated like a missing one and is absent from the
  // result.
  json::Object nullRecursion = O(R"({"id":"h","type":"HTTP","params":{"connectionConfig":{"url":"u",
    "authentication":{"type":"None"}},"recursionConnectionConfig":null}})");
  EXPECT_EQ(E(mergeTask(server, nullRecursion)),
            R"({"id":"h","params":{"connectionConfig":{"authentication":{"type":"None"},"timeout":5,"url":"u"}},)"
            R"("type":"HTTP","version":7})");

  // Other task types are completed as usual.
  json::Object shell = O(R"({"id":"h","type":"SHELL","params":{"connectionConfig":{"url":"u"}}})");
  // The local type decides: the server copy is still HTTP, yet with SHELL on the local side its
  // authentication and recursion block are filled in.
  json::Object merged = mergeTask(server, shell);
  EXPECT_NE(merged.find("params")->get("connectionConfig")->get("authentication"), nullptr);
  EXPECT_NE(merged.find("params")->get("recursionConnectionConfig"), nullptr);
}

TEST(MergeTask, OutputSlotsKeepBindingsOnlyForTheSameSlotAndDataset) {
  // Two server slots have an id that trims to o3 and the same dataset name, but different
  // bindings, D3 and D4.
  json::Array server = A(R"([
    {"id":"o1","outputDsName":"ds1","dsId":"D1","dataSource":"S"},
    {"id":"o2","outputDsName":"ds2","dsId":"D2"},
    {"id":"o3","outputDsName":"ds3","dsId":"D3"},
    {"id":" o3 ","outputDsName":"ds3","dsId":"D4"}])");
  json::Array local = A(R"([
    {"id":" o1","outputDsName":" ds1 "},
    {"id":"o2","outputDsName":"renamed"},
    {"id":"o3","outputDsName":"ds3"},
    {"id":"new","outputDsName":"x"},
    {"id":"","outputDsName":""}])");
  // o1 matches after trimming and gains dsId and dataSource, but keeps its local spelling with the
  // blanks. o2 has another dataset name, o3 has two candidates, "new" is unknown to the server and
  // the last slot has no id, so these four come back without a binding.
  EXPECT_EQ(E(mergeOutputDatasets(server, local)),
            R"([{"dataSource":"S","dsId":"D1","id":" o1","outputDsName":" ds1 "},)"
            R"({"id":"o2","outputDsName":"renamed"},{"id":"o3","outputDsName":"ds3"},)"
            R"({"id":"new","outputDsName":"x"},{"id":"","outputDsName":""}])");

  // Inside mergeTask the plain array overlay would have kept D2 for the
  // renamed slot; the slot rule drops it.
  json::Object serverTask;
  serverTask.set("id", "p");
  json::Object sp;
  sp.set("outputDatasets", json::Value(server));
  serverTask.set("params", json::Value(sp));
  json::Object localTask = O(R"({"id":"p","params":{"outputDatasets":[{"id":"o2","outputDsName":"renamed"}]}})");
  EXPECT_EQ(E(mergeTask(serverTask, localTask)),
            R"({"id":"p","params":{"outputDatasets":[{"id":"o2","outputDsName":"renamed"}]}})");
}

TEST(MergeTasks, TwoWayKeepsLocalOrderAndServerAdditions) {
  // a is on all three sides, b is in base but gone locally, c is on the server only, and d is
  // local only.
  json::Array server = A(R"([{"id":"a","name":"A","v":1,"srv":true},{"id":"b","name":"B"},
                              {"id":"c","name":"C"},{"name":"no id"}])");
  json::Array base = A(R"([{"id":"a"},{"id":"b"}])");
  json::Array local = A(R"([{"id":"d","name":"D"},{"id":"a","name":"A2"},{"name":"local without id"}])");
  TaskMerge m = MergeTasks(server, base, local);
  // Local tasks come first, in local order; a takes the local name and the server's v and srv. b
  // stays deleted because base knows it, c is appended because base does not. The server task
  // without an id is dropped, while the local one without an id stays.
  EXPECT_EQ(E(m.tasks),
            R"([{"id":"d","name":"D"},{"id":"a","name":"A2","srv":true,"v":1},{"name":"local without id"},)"
            R"({"id":"c","name":"C"}])");
  EXPECT_EQ(E(m.preserved), R"([{"id":"c","name":"C"}])");
}

TEST(FindBrokenPreservedDeps, ReportsEachDanglingDependencyOnce) {
  // What counts as existing comes from this list; the dependencies to check come from the second
  // one. n2 depends on b here but on ghost there, and ghost is what gets reported.
  json::Array all = A(R"([{"id":"id_a","name":"a"},{"id":"id_b","name":"b"},
    {"id":"n1","name":"new","preTasks":["a","old","old",""],
     "preTaskScheduleTypes":[{"id":"id_a","name":"a"},{"id":"gone","name":"old"},{"id":"","name":"x"},
                             {"id":"zz","name":""},{"id":"id_b","name":"renamed-but-id-ok"}]},
    {"id":"n2","name":"","preTasks":["b"]}])");
  json::Array preserved = A(R"([{"id":"n1","name":"new","preTasks":["a","old","old",""],
     "preTaskScheduleTypes":[{"id":"id_a","name":"a"},{"id":"gone","name":"old"},{"id":"","name":"x"},
                             {"id":"zz","name":""},{"id":"id_b","name":"renamed-but-id-ok"}]},
    {"id":"n2","name":"","preTasks":["ghost"]}])");
  // "old" is named twice in preTasks and once in preTaskScheduleTypes, yet gives one message. An
  // entry with an empty id is looked up by name (x), one with an empty name is reported by its id
  // (zz), and a known id is enough even if the name differs (id_b). The empty preTasks entry is
  // skipped, and a task without a name is shown by its id, as n2 is.
  std::vector<std::string> want = {
      R"(服务端新增的节点 "new" 依赖了本地已删除/改名的节点 "old")",
      R"(服务端新增的节点 "new" 依赖了本地已删除/改名的节点 "x")",
      R"(服务端新增的节点 "new" 依赖了本地已删除/改名的节点 "zz")",
      R"(服务端新增的节点 "n2" 依赖了本地已删除/改名的节点 "ghost")",
  };
  EXPECT_EQ(FindBrokenPreservedDeps(all, preserved), want);
}

}  // namespace
}  // namespace pivrawf::wfmodel
