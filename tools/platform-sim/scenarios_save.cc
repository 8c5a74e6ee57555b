// The "save-workflows" scenario: a published workflow that a workspace can
// take, change and save back with every check of a save passing, and the
// platform around it.
//
// 订单清洗 (rsave0orders0workflow0001), published once, in the folder
// 销售 (dir-master-sales):
//   加载订单  SQL with a timeout;
//   清洗订单  Python; out_1 is bound to the dataset 订单清洗结果
//             (ds-orders-clean, produced by this very slot, created), out_2
//             has no dataset yet (the platform allocates one on save);
//   刷新维表  a Dataset node on the extract dataset 区域维表 (ds-region-dim).
// Directory trees: MASTER_FLOW 工作流/销售, DATA_SET 数据集/销售数据,
// ETL 智能ETL/销售ETL.
#include "base/format.h"
#include "datasets.h"
#include "directories.h"
#include "process_definitions.h"
#include "scenarios.h"

namespace pivrawf::sim {

namespace {

// Seeds a simulated platform with one workflow, two datasets and three directory trees, all held
// as JSON literals. The seeding function decodes each literal through one helper, which turns
// malformed text or a non-object into an error, and hands the result to the matching store
// function. It stores trees first, then datasets, then the workflow, so a folder or dataset that a
// later record names by id is already there. The literals refer to each other by plain string ids,
// so renaming an id means changing it in each literal that uses it.
constexpr const char* kOrdersCleaning = R"json({
  "processDefinitionId": "rsave0orders0workflow0001",
  "name": "订单清洗",
  "description": "加载、清洗并刷新维表",
  "parentDirId": "dir-master-sales",
  "processType": "PROCESS",
  "processDefinitionJson": {
    "tenantId": -1,
    "timeout": 0,
    "globalParams": [
      {"name": "bizdate", "description": "业务日期", "valueType": "STRING", "defaultValue": "${yyyyMMdd-1}",
       "optionValue": [], "customize": false, "multiple": false, "freeze": false, "paramType": "WORKFLOW"}
    ],
    "tasks": [
      {
        "id": "rnodesqlload0000000000001", "name": "加载订单", "desc": "", "type": "SQL", "runFlag": "NORMAL",
        "maxRetryTimes": 0, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": true, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "params": {"cnId": "cn-warehouse", "acId": "ac-etl",
                   "sql": "INSERT INTO ods_orders SELECT * FROM src_orders WHERE dt = '[WORKFLOW_PARAMS.bizdate]'",
                   "preSqlList": [], "postSqlList": [], "fieldConfigs": []},
        "preTasks": [], "preTaskScheduleTypes": []
      },
      {
        "id": "rnodepyclean000000000002", "name": "清洗订单", "desc": "", "type": "SECURE_PYTHON", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "params": {
          "script": "df = load_input1()\nsave_output1(df.dropna())\nsave_output2(df[df.amount > 0])\n",
          "imageId": "img-python310",
          "k8sConfig": {"resources": {"cpu": 1, "memory": 2}},
          "inputDatasets": [{"dsId": "ds-orders-raw", "dsName": "订单原始表"}],
          "outputDatasets": [
            {"id": "out_1", "type": "INCREMENT_OUTPUT_DATASET", "changeSchema": true, "fieldMappings": [],
             "partitionKeyColumns": [], "outputDsName": "订单清洗结果", "outputDsDesc": "", "updateMode": "OVERWRITE",
             "parentDirId": "dir-ds-sales", "parentDirName": "销售数据",
             "dirPath": [{"dirId": "dir-ds-root", "dirName": "数据集"}, {"dirId": "dir-ds-sales", "dirName": "销售数据"}],
             "primaryKeys": [], "dsId": "ds-orders-clean",
             "dataSource": {"name": "订单清洗结果", "dsId": "ds-orders-clean", "created": true,
                            "parentDirId": "dir-ds-sales", "parentDirName": "销售数据",
                            "dirPath": [{"dirId": "dir-ds-root", "dirName": "数据集"}, {"dirId": "dir-ds-sales", "dirName": "销售数据"}]}},
            {"id": "out_2", "type": "INCREMENT_OUTPUT_DATASET", "changeSchema": true, "fieldMappings": [],
             "partitionKeyColumns": [], "outputDsName": "有效订单", "outputDsDesc": "", "updateMode": "OVERWRITE",
             "parentDirId": "dir-ds-sales", "primaryKeys": [],
             "dataSource": {"name": "有效订单", "parentDirId": "dir-ds-sales"}}
          ]
        },
        "preTasks": ["加载订单"],
        "preTaskScheduleTypes": [{"id": "rnodesqlload0000000000001", "name": "加载订单", "type": "SUCCESS"}]
      },
      {
        "id": "rnodedatasetdim000000003", "name": "刷新维表", "desc": "", "type": "DATASET", "runFlag": "NORMAL",
        "maxRetryTimes": 0, "retryInterval": 5, "workerGroupId": 0,
        "params": {"datasetId": "ds-region-dim", "datasetName": "区域维表", "dbAccount": "", "dbType": "",
                   "dirPath": [{"dirId": "dir-ds-root", "dirName": "数据集"}], "displayType": "MASTER_FLOW",
                   "schemaSql": "", "updateSql": ""},
        "preTasks": ["清洗订单"],
        "preTaskScheduleTypes": [{"id": "rnodepyclean000000000002", "name": "清洗订单", "type": "SUCCESS"}]
      }
    ]
  },
  "dataflowJson": [],
  "locations": {
    "rnodesqlload0000000000001": {"name": "加载订单", "targetarr": "", "x": 200, "y": 160},
    "rnodepyclean000000000002": {"name": "清洗订单", "targetarr": "rnodesqlload0000000000001", "x": 460, "y": 160},
    "rnodedatasetdim000000003": {"name": "刷新维表", "targetarr": "rnodepyclean000000000002", "x": 720, "y": 160}
  },
  "connects": [
    {"endPointSourceId": "rnodesqlload0000000000001", "endPointTargetId": "rnodepyclean000000000002",
     "sourceIndex": 0, "targetIndex": 0},
    {"endPointSourceId": "rnodepyclean000000000002", "endPointTargetId": "rnodedatasetdim000000003",
     "sourceIndex": 0, "targetIndex": 0}
  ]
})json";

// The link to the workflow runs both ways and must agree: out_1 carries dsId ds-orders-clean, and
// masterFlowSetting here points back with the workflow id, the Python task's id and outputId
// out_1. Changing one side alone would leave the slot and its dataset naming different partners.
constexpr const char* kOrdersCleanDataset = R"json({
  "dsId": "ds-orders-clean", "name": "订单清洗结果", "uniformResourceType": "DATA_SET_OFFLINE_DEV",
  "displayType": "MASTER_FLOW", "parentDirId": "dir-ds-sales", "parentDirName": "销售数据",
  "dirPath": [{"dirId": "dir-ds-root", "dirName": "数据集"}, {"dirId": "dir-ds-sales", "dirName": "销售数据"}],
  "model": {"masterFlowSetting": [{"masterFlowId": "rsave0orders0workflow0001", "name": "订单清洗",
                                   "taskId": "rnodepyclean000000000002", "outputId": "out_1"}]},
  "commitToken": "commit-0001", "rowCount": 1200
})json";

// No masterFlowSetting here, since no output slot of the workflow produces this dataset; the third
// task only names it through datasetId. It sits directly in the root folder, so its dirPath has
// one entry where the cleaned dataset's has two.
constexpr const char* kRegionDataset = R"json({
  "dsId": "ds-region-dim", "name": "区域维表", "uniformResourceType": "DATA_SET_DB_EXTRACT",
  "displayType": "DATABASE", "parentDirId": "dir-ds-root", "parentDirName": "数据集",
  "dirPath": [{"dirId": "dir-ds-root", "dirName": "数据集"}], "config": {"sourceType": "DATABASE_EXTRACT"}
})json";

// The workflow's parentDirId must match an id in this tree, here dir-master-sales. No record
// seeded here uses the second folder, dir-master-finance.
constexpr const char* kMasterFlowTree = R"json({"id": "mf-root", "name": "工作流", "contents": [
  {"id": "dir-master-sales", "name": "销售", "contents": []},
  {"id": "dir-master-finance", "name": "财务", "contents": []}]})json";
// The dirPath lists in the records repeat this tree from the root down to the parent folder, so
// dir-ds-root comes before dir-ds-sales. Moving or renaming a folder means updating those lists
// too.
constexpr const char* kDataSetTree = R"json({"id": "dir-ds-root", "name": "数据集", "contents": [
  {"id": "dir-ds-sales", "name": "销售数据", "contents": []}]})json";
constexpr const char* kETLTree = R"json({"id": "etl-root", "name": "智能ETL", "contents": [
  {"id": "dir-etl-sales", "name": "销售ETL", "contents": []}]})json";

// Decodes one literal and guarantees that a successful result holds a JSON object, which lets
// callers use asObject() without testing the type again.
Result<json::Value> parse(const char* text) {
  auto v = json::decodeJSONLossless(text);
  // The failure test comes first, so isObject() is reached only with a decoded value. The message
  // then tells the two cases apart: text that decodes to an array reports "not an object", while
  // broken text reports the decoder's own message.
  if (!v || !v->isObject()) return fail(errorf("scenario record: %s", v ? "not an object" : v.error().message()));
  return v;
}

}  // namespace

// Stops at the first failure and returns that error; an empty Error means everything was stored.
// Nothing is rolled back here, so records stored before the failure are left as they are in p.
Error seedSaveWorkflows(Platform& p) {
  // std::pair deduces const char* for both members, so the three entries share one type although
  // their string literals differ in length; the braced list needs that to be iterable.
  for (auto [type, text] : {std::pair{"MASTER_FLOW", kMasterFlowTree}, std::pair{"DATA_SET", kDataSetTree},
                            std::pair{"ETL", kETLTree}}) {
    auto tree = parse(text);
    if (!tree) return tree.error();
    storeDirectoryTree(p, type, std::move(*tree));
  }
  for (const char* text : {kOrdersCleanDataset, kRegionDataset}) {
    auto dataset = parse(text);
    if (!dataset) return dataset.error();
    // Moves the object out of the parsed value, which is local to this pass of the loop and not
    // read again. Only the error of the result is used.
    if (auto stored = storeDataset(p, std::move(dataset->asObject())); !stored) return stored.error();
  }
  auto record = parse(kOrdersCleaning);
  if (!record) return record.error();
  // Comes last because the record names folder dir-master-sales and datasets ds-orders-clean and
  // ds-region-dim, all stored by the loops above.
  if (auto v = storeProcessDefinition(p, std::move(record->asObject()), true); !v) return v.error();
  return {};
}

}  // namespace pivrawf::sim
