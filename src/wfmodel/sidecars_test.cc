/*
 * Checks the split of dataflowJson records into referenced and orphaned ones, and the carry-over
 * of orphans into a new list. The inputs mix blanks, lower case, wrong types and missing ids with
 * normal records, so the trimming and skipping rules show in the results.
 */
#include "wfmodel/sidecars.h"

#include <gtest/gtest.h>

#include "base/test_support.h"

namespace pivrawf::wfmodel {
namespace {

const auto& J = testutil::parseJSON;

TEST(DataflowSidecars, ClassifyAgainstReferencingTasks) {
  // df2 is referenced despite the blanks and lower case. df3 is named by a SUB_PROCESS task of
  // type PROCESS and df4 by an SQL task, so neither counts. The 7 is not an object and appears in
  // no list.
  json::Object record = J(R"({"processDefinitionJson":{"tasks":[
      {"type":" sub_process ","params":{"processType":"DATAFLOW","processDefinitionId":" df2 "}},
      {"type":"SUB_PROCESS","params":{"processType":" process ","processDefinitionId":"df3"}},
      {"type":"SQL","params":{"processDefinitionId":"df4"}}]},
    "dataflowJson":[{"processDefinitionId":"df3","name":"c"},{"processDefinitionId":"df2","name":" b ","processType":"DATAFLOW"},
                    7,{"name":"no id"},{"processDefinitionId":"df4"}]})").asObject();
  DataflowSidecars s = ClassifyDataflowSidecars(record);
  auto ids = [](const std::vector<DataflowSidecarRef>& refs) {
    std::string out;
    for (const auto& r : refs) out += json::encode(r.toJSON());
    return out;
  };
  // The record without an id sorts first, as the empty string precedes "df2".
  EXPECT_EQ(ids(s.all), R"({"dataflowId":"","name":"no id"}{"dataflowId":"df2","name":"b","type":"DATAFLOW"})"
                        R"({"dataflowId":"df3","name":"c"}{"dataflowId":"df4"})");
  EXPECT_EQ(ids(s.referenced), R"({"dataflowId":"df2","name":"b","type":"DATAFLOW"})");
  EXPECT_EQ(ids(s.orphan), R"({"dataflowId":"","name":"no id"}{"dataflowId":"df3","name":"c"}{"dataflowId":"df4"})");

  // A tasks member that is an object yields no references, but the records are still classified.
  json::Object noTasks = J(R"({"processDefinitionJson":{"tasks":{}},"dataflowJson":[{"processDefinitionId":"x"}]})").asObject();
  EXPECT_EQ(ClassifyDataflowSidecars(noTasks).orphan.size(), 1u);
}

TEST(DataflowSidecars, PreserveOnlyUnreferencedMissingRecords) {
  json::Array tasks = J(R"([{"type":"SUB_PROCESS","params":{"processType":"DATAFLOW","processDefinitionId":"ref"}}])").asArray();
  // Two of the six survive: "ref" is referenced, " kept " equals the target's id once trimmed, one
  // id is empty, and the second alpha is a repeat.
  json::Array source = J(R"([{"processDefinitionId":"zeta","v":1},{"processDefinitionId":"ref"},
                             {"processDefinitionId":" kept "},{"processDefinitionId":""},
                             {"processDefinitionId":"alpha"},{"processDefinitionId":"alpha","dup":true}])").asArray();
  json::Array target = J(R"([{"processDefinitionId":"kept","new":true}])").asArray();
  PreservedSidecars p = PreserveOrphanDataflowSidecars(tasks, source, target);
  // The target's own "kept" record stays, and alpha lacks "dup", which shows that the first of the
  // two was taken.
  EXPECT_EQ(json::encode(json::Value(p.records)),
            R"([{"new":true,"processDefinitionId":"kept"},{"processDefinitionId":"zeta","v":1},{"processDefinitionId":"alpha"}])");
  EXPECT_EQ(p.preserved, (std::vector<std::string>{"alpha", "zeta"}));
}

}  // namespace
}  // namespace pivrawf::wfmodel
