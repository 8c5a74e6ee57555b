/*
 * Feeds a task record written as JSON through CollectOutputPlacements and compares the placements
 * it returns, in order, with expected lines. Each placement is flattened by describe() into one
 * string, so a mismatch shows its fields side by side. The last checks cover a null record and a
 * null output value.
 */
#include "deps/placement.h"

#include <gtest/gtest.h>

namespace pivrawf::deps {
namespace {

// Text that does not decode and JSON whose root is not an object both give an empty object, so a
// broken fixture does not dereference a missing value.
json::Object object(std::string_view text) {
  auto v = json::decodeJSONLossless(text);
  return v && v->isObject() ? v->asObject() : json::Object();
}

std::string describe(const OutputPlacement& p) {
  return p.TaskID + "|" + p.DisplayName() + "|" + p.DsID + "|" + p.ParentDirID + "|" + p.ParentDirName + "|" +
         json::encode(json::Value(p.DirPath)) + "|" + (p.Created ? "created" : "-") + "|" +
         (p.HasDataSource ? "source" : "-") + "|" + (p.TopLevelBinding ? "top" : "-");
}

TEST(OutputPlacements, PythonSlotsAndDataflowOutputs) {
  // processDefinitionJson given as JSON text, as some records carry it.
  json::Object record = object(R"({
    "processDefinitionJson": "{\"tasks\":[{\"id\":\"py\",\"type\":\"SECURE_PYTHON\",\"params\":{\"outputDatasets\":[{\"id\":\"o1\",\"outputDsName\":\"a\",\"parentDirId\":\"d1\",\"dataSource\":{\"dsId\":\"ds1\",\"created\":true,\"parentDirName\":\"目录\",\"dirPath\":[{\"dirId\":\"d1\"}]}},{\"id\":\"o2\",\"dsId\":\"ds2\"},{\"id\":\"o3\",\"dataSource\":{\"name\":\"c\"}}]}},{\"id\":\"df\",\"type\":\"SUB_PROCESS\",\"params\":{\"processType\":\"DATAFLOW\",\"processDefinitionId\":\"flow1\"}},{\"id\":\"sub\",\"type\":\"SUB_PROCESS\",\"params\":{\"processType\":\"PROCESS\",\"processDefinitionId\":\"flow1\"}}]}",
    "dataflowJson": [{"processDefinitionId": "flow1", "content": {"actions": [
      {"id": "in", "type": "INPUT_DATASET", "inputDsId": "ds-in"},
      {"id": "out", "type": "OUTPUT_DATASET", "name": "汇总", "dsId": "ds3", "parentDirId": "d2"},
      {"id": "inc", "type": "INCREMENT_OUTPUT_DATASET", "outputDsName": "增量", "dataSource": {"dsId": "ds4"}}]}}]
  })");
  std::vector<std::string> got;
  for (const OutputPlacement& p : CollectOutputPlacements(&record)) got.push_back(describe(p));
  // Output o2 has no name, so its task id py is shown, and its dsId comes from the output itself,
  // while o1's comes from dataSource. Task sub also names flow1 but yields no line because its
  // processType is PROCESS, and the INPUT_DATASET action yields none either.
  EXPECT_EQ(got, (std::vector<std::string>{
                     R"(py|a|ds1|d1|目录|[{"dirId":"d1"}]|created|source|-)",
                     "py|py|ds2|||[]|-|-|top",
                     "py|c||||[]|-|source|-",
                     "df|汇总|ds3|d2||[]|-|-|top",
                     "df|增量|ds4|||[]|-|source|-",
                 }));
  EXPECT_TRUE(CollectOutputPlacements(nullptr).empty());
  EXPECT_EQ(describe(placementFromOutput("t", nullptr)), "t|t||||[]|-|-|-");
}

}  // namespace
}  // namespace pivrawf::deps
