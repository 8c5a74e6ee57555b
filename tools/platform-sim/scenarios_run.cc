// The "run-workflows" scenario: workflows to start on the engine.
//
// 订单汇总 (rorder0summary0flow00001), published: a SQL node, then the
// Python node 汇总订单 that reads 订单明细 (ds-order-detail, 2,000,000 rows,
// 256 MB) and writes 订单汇总表 (out_1, unbound: each run registers a new
// dataset) and 订单快照 (out_2, bound to ds-order-snapshot, produced by this
// very slot: each run commits to it).
// 库存预警 (rstock0alert0flow0000002), published: its Python node 预警计算
// raises an error, so every run of it fails.
#include "base/format.h"
#include "datasets.h"
#include "process_definitions.h"
#include "scenarios.h"

namespace pivrawf::sim {

namespace {

// The script's save_output1 and save_output2 go with the slots out_1 and out_2, and load_input1
// with the single input dataset, so adding or reordering slots means changing the script too. What
// makes out_2 bound is its dsId and dataSource; out_1 has neither. The SQL takes its date from the
// global parameter biz_date through ${biz_date}, so renaming one without the other breaks the
// link.
constexpr const char* kOrderSummary = R"json({
  "processDefinitionId": "rorder0summary0flow00001",
  "name": "订单汇总",
  "description": "每日订单汇总",
  "parentDirId": "dir-master-orders",
  "processDefinitionJson": {
    "tenantId": -1, "timeout": 0,
    "globalParams": [{"prop": "biz_date", "name": "biz_date", "direct": "IN", "type": "VARCHAR", "value": "2024-06-01"},
                     {"prop": "region", "name": "region", "direct": "IN", "type": "VARCHAR", "value": "east",
                      "optionValue": ["east", "west"]}],
    "tasks": [
      {
        "id": "rnodesqlclean00000000031", "name": "清理订单", "desc": "", "type": "SQL", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "params": {"type": "STARROCKS", "datasource": "dbacct-orders", "sql": "DELETE FROM tmp_orders WHERE dt = '${biz_date}'",
                   "sqlType": "1", "preStatements": [], "postStatements": []},
        "preTasks": [], "preTaskScheduleTypes": []
      },
      {
        "id": "rnodepyorders0000000032", "name": "汇总订单", "desc": "", "type": "SECURE_PYTHON", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "params": {
          "script": "import pandas as pd\n\norders = load_input1()\nsummary = orders.groupby(\"region\").sum()\nsave_output1(summary)\nsave_output2(orders.head(100))\n",
          "imageId": "img-python310",
          "k8sConfig": {"resources": {"cpu": 1, "memory": 4}},
          "inputDatasets": [{"dsId": "ds-order-detail", "dsName": "订单明细"}],
          "outputDatasets": [
            {"id": "out_1", "type": "INCREMENT_OUTPUT_DATASET", "changeSchema": true, "fieldMappings": [],
             "partitionKeyColumns": [], "outputDsName": "订单汇总表", "outputDsDesc": "", "updateMode": "OVERWRITE",
             "parentDirId": "dir-ds-orders", "primaryKeys": []},
            {"id": "out_2", "type": "INCREMENT_OUTPUT_DATASET", "changeSchema": true, "fieldMappings": [],
             "partitionKeyColumns": [], "outputDsName": "订单快照", "outputDsDesc": "", "updateMode": "OVERWRITE",
             "parentDirId": "dir-ds-orders", "primaryKeys": [], "dsId": "ds-order-snapshot",
             "dataSource": {"name": "订单快照", "parentDirId": "dir-ds-orders", "dsId": "ds-order-snapshot", "created": false}}
          ]
        },
        "preTasks": ["清理订单"],
        "preTaskScheduleTypes": [{"id": "rnodesqlclean00000000031", "name": "清理订单", "type": "SUCCESS"}]
      }
    ]
  },
  "dataflowJson": [],
  "locations": {
    "rnodesqlclean00000000031": {"name": "清理订单", "targetarr": "", "x": 200, "y": 160},
    "rnodepyorders0000000032": {"name": "汇总订单", "targetarr": "rnodesqlclean00000000031", "x": 460, "y": 160}
  },
  "connects": [{"endPointSourceId": "rnodesqlclean00000000031", "endPointTargetId": "rnodepyorders0000000032"}]
})json";

// The script fails by itself at the raise, with no input or output dataset involved, so the
// failure does not depend on kDatasets. maxRetryTimes is 0, which keeps it to one failed attempt
// without retries.
constexpr const char* kStockAlert = R"json({
  "processDefinitionId": "rstock0alert0flow0000002",
  "name": "库存预警",
  "description": "库存低于阈值时预警",
  "parentDirId": "dir-master-orders",
  "processDefinitionJson": {
    "tenantId": -1, "timeout": 0, "globalParams": [],
    "tasks": [
      {
        "id": "rnodepystock00000000041", "name": "预警计算", "desc": "", "type": "SECURE_PYTHON", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 0, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "params": {"script": "threshold = 10\nraise ValueError(\"库存阈值配置缺失: stock_threshold\")\n",
                   "imageId": "img-python310", "k8sConfig": {"resources": {"cpu": 1, "memory": 2}},
                   "inputDatasets": [], "outputDatasets": []},
        "preTasks": [], "preTaskScheduleTypes": []
      }
    ]
  },
  "dataflowJson": [],
  "locations": {"rnodepystock00000000041": {"name": "预警计算", "targetarr": "", "x": 200, "y": 160}},
  "connects": []
})json";

// The dataset for the input and the one for the bound output; out_1 has none, being unbound. The
// sizeBytes of the input is 256 * 1024 * 1024 = 268435456. The snapshot's masterFlowSetting names
// the workflow, task and output slot that produce it, and all three must equal the ids in
// kOrderSummary, or the dataset would no longer belong to out_2. Its rowCount of 100 fits the
// script's orders.head(100), and its 12 columns are those of the input.
constexpr const char* kDatasets = R"json([
  {"dsId": "ds-order-detail", "name": "订单明细", "uniformResourceType": "DATA_SET_DB_EXTRACT", "displayType": "DB",
   "rowCount": 2000000, "columnCount": 12, "sizeBytes": 268435456,
   "dirPath": [{"dirId": "dir-ds-orders", "dirName": "订单数据"}], "parentDirId": "dir-ds-orders", "parentDirName": "订单数据"},
  {"dsId": "ds-order-snapshot", "name": "订单快照", "uniformResourceType": "DATA_SET_OFFLINE_DEV", "displayType": "MASTER_FLOW",
   "rowCount": 100, "columnCount": 12, "commitToken": "c-seed",
   "dirPath": [{"dirId": "dir-ds-orders", "dirName": "订单数据"}], "parentDirId": "dir-ds-orders", "parentDirName": "订单数据",
   "model": {"masterFlowSetting": [{"masterFlowId": "rorder0summary0flow00001", "name": "订单汇总",
                                    "taskId": "rnodepyorders0000000032", "outputId": "out_2"}]}}
])json";

}  // namespace

// Stores the two workflows and then the datasets they use. Any failure is returned at once, and
// what was stored before it stays.
Error seedRunWorkflows(Platform& p) {
  for (const char* text : {kOrderSummary, kStockAlert}) {
    auto record = json::decodeJSONLossless(text);
    if (!record || !record->isObject()) return errorf("run-workflows: %w", record.error());
    // Passing true publishes both workflows. The record is moved into the save, so it is not
    // available to the rest of the loop body.
    if (auto v = storeProcessDefinition(p, std::move(record->asObject()), true); !v) return v.error();
  }
  // Decoded only after the workflows are in, so an error in this text leaves them stored without
  // their datasets.
  auto datasets = json::decodeJSONLossless(kDatasets);
  if (!datasets) return errorf("run-workflows datasets: %w", datasets.error());
  // Every element has to be an object, because asObject is called on it without a test. The dsId
  // values are fixed by the text, as kOrderSummary refers to them.
  for (const json::Value& d : datasets->asArray()) {
    // The returned id is not used, since the text already gives it; the result is tested for
    // failure alone.
    if (auto id = storeDataset(p, d.asObject()); !id) return id.error();
  }
  return {};
}

}  // namespace pivrawf::sim
