// The scenarios. Each builds its state through the same code paths as the
// requests that would have produced it (saves and drafts), so a seeded
// platform is indistinguishable from one that was used.
#include "scenarios.h"

#include "base/format.h"
#include "process_definitions.h"

namespace pivrawf::sim {

namespace {

// "workflows": two workflows of a sales team.
//
// 销售日报 (rsales0daily0report00001) has the published history v1 (SQL,
// Dataflow, Python), v2 (adds a sub-workflow and an HTTP notification whose
// URL and header carry a token) and a draft v3 on top that changes the SQL;
// its current version is therefore the draft. 同步维表
// (rdim0sync0workflow000002), the sub-workflow, is published once (Shell and
// Dataset nodes).

constexpr const char* kDimSync = R"json({
  "processDefinitionId": "rdim0sync0workflow000002",
  "name": "同步维表",
  "description": "从业务库同步区域维表",
  "parentDirId": "dir-master-sales",
  "processDefinitionJson": {
    "tenantId": -1,
    "timeout": 0,
    "globalParams": [],
    "tasks": [
      {
        "id": "rnodeshellsync0000000006", "name": "拉取维表", "desc": "", "type": "SHELL", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {"script": "#!/bin/bash\nset -e\nsync_dim --table region\n",
                   "k8sConfig": {"resources": {"cpu": 1, "memory": 2}}},
        "preTasks": [], "preTaskScheduleTypes": []
      },
      {
        "id": "rnodedataset000000000007", "name": "刷新区域维表", "desc": "", "type": "DATASET", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {"datasetId": "ds-dim-region", "datasetName": "区域维表", "dbAccount": "", "dbType": "",
                   "dirPath": [{"dirId": "dir-ds-root", "dirName": "数据集"}], "displayType": "MASTER_FLOW",
                   "schemaSql": "", "updateSql": ""},
        "preTasks": ["拉取维表"],
        "preTaskScheduleTypes": [{"id": "rnodeshellsync0000000006", "name": "拉取维表", "type": "SUCCESS"}]
      }
    ]
  },
  "dataflowJson": [],
  "locations": {
    "rnodeshellsync0000000006": {"name": "拉取维表", "targetarr": "", "x": 200, "y": 160},
    "rnodedataset000000000007": {"name": "刷新区域维表", "targetarr": "rnodeshellsync0000000006", "x": 460, "y": 160}
  },
  "connects": [
    {"endPointSourceId": "rnodeshellsync0000000006", "endPointTargetId": "rnodedataset000000000007",
     "sourceIndex": 0, "targetIndex": 0}
  ]
})json";

// The full five-task shape of 销售日报, from which seedWorkflows derives all three versions: v2 is
// this text as it stands, v1 a cut-down copy, v3 a copy with other SQL. One dependency is written
// in four places: preTasks holds the upstream name, preTaskScheduleTypes its id and name,
// locations.targetarr the ids joined by commas, and connects one entry per edge. 汇总订单, for
// example, lists two upstream tasks in each of them, so an edit to an edge has to touch all four.
// The task ids are also repeated as literals in seedWorkflows and dropDependency.
constexpr const char* kSalesDaily = R"json({
  "processDefinitionId": "rsales0daily0report00001",
  "name": "销售日报",
  "description": "每日销售汇总并通知",
  "parentDirId": "dir-master-sales",
  "processDefinitionJson": {
    "tenantId": -1,
    "timeout": 0,
    "globalParams": [
      {"name": "bizdate", "description": "业务日期", "valueType": "STRING", "defaultValue": "${yyyyMMdd-1}",
       "optionValue": [], "customize": false, "multiple": false, "freeze": false, "paramType": "WORKFLOW"},
      {"name": "topN", "description": "榜单条数", "valueType": "NUMBER", "defaultValue": 10,
       "optionValue": [], "customize": true, "multiple": false, "freeze": false, "paramType": "WORKFLOW"}
    ],
    "tasks": [
      {
        "id": "rnodesqlprepare000000001", "name": "清理临时表", "desc": "删除过期的临时数据", "type": "SQL",
        "runFlag": "NORMAL", "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {"cnId": "cn-warehouse", "acId": "ac-etl",
                   "sql": "DELETE FROM tmp_orders WHERE biz_date < '[WORKFLOW_PARAMS.bizdate]'",
                   "preSqlList": [], "postSqlList": [], "fieldConfigs": []},
        "preTasks": [], "preTaskScheduleTypes": []
      },
      {
        "id": "rnodesubdimsync000000005", "name": "同步维表", "desc": "", "type": "SUB_PROCESS", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 0, "retryInterval": 1, "taskInstancePriority": "MEDIUM",
        "workerGroupId": -1, "timeout": {"interval": null, "strategy": "", "enable": false},
        "params": {"processType": "PROCESS", "subProcessId": "rdim0sync0workflow000002", "subProcessName": "同步维表",
                   "subProcessParams": [], "subProcessDynamicParams": [], "runTimeParams": []},
        "preTasks": [], "preTaskScheduleTypes": []
      },
      {
        "id": "rnodedforders00000000002", "name": "汇总订单", "desc": "", "type": "SUB_PROCESS", "runFlag": "NORMAL",
        "maxRetryTimes": 0, "retryInterval": 1, "taskInstancePriority": "MEDIUM", "workerGroupId": -1,
        "timeout": {"interval": null, "strategy": "", "enable": false},
        "dataFlowNode": true, "dbdataFlowNode": false, "subProcessNode": false,
        "subProcessNodeProcessTypeName": "DATAFLOW",
        "params": {"processType": "DATAFLOW", "processDefinitionId": "rdataflow0orders00000003", "runTimeParams": []},
        "preTasks": ["清理临时表", "同步维表"],
        "preTaskScheduleTypes": [{"id": "rnodesqlprepare000000001", "name": "清理临时表", "type": "SUCCESS"},
                                 {"id": "rnodesubdimsync000000005", "name": "同步维表", "type": "SUCCESS"}]
      },
      {
        "id": "rnodepyreport00000000003", "name": "生成报表", "desc": "按区域汇总", "type": "SECURE_PYTHON",
        "runFlag": "NORMAL", "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "params": {
          "script": "import pandas as pd\n\n\ndef main(inputs, outputs):\n    df = inputs[0]\n    outputs[0] = df.groupby(\"region\").sum()\n",
          "imageId": "img-python310",
          "k8sConfig": {"resources": {"cpu": 2, "memory": 4}},
          "inputDatasets": [{"dsId": "ds-orders-summary", "dsName": "订单汇总"}],
          "outputDatasets": [
            {"id": "out_1", "type": "INCREMENT_OUTPUT_DATASET", "changeSchema": true, "fieldMappings": [],
             "partitionKeyColumns": [], "outputDsName": "销售日报", "outputDsDesc": "", "updateMode": "OVERWRITE",
             "parentDirId": "dir-ds-reports", "primaryKeys": [], "dsId": "ds-daily-report",
             "dataSource": {"name": "销售日报", "parentDirId": "dir-ds-reports", "dsId": "ds-daily-report",
                            "created": true}}
          ]
        },
        "preTasks": ["汇总订单"],
        "preTaskScheduleTypes": [{"id": "rnodedforders00000000002", "name": "汇总订单", "type": "SUCCESS"}]
      },
      {
        "id": "rnodehttpnotify000000004", "name": "通知", "desc": "", "type": "HTTP", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {
          "connectionConfig": {"type": "POST", "url": "https://hooks.example.com/notify?access_token=demo-secret-token",
                               "headers": {"Content-Type": "application/json", "Authorization": "Bearer demo-secret-token"},
                               "parameters": {}, "body": "{\"text\":\"销售日报已生成\"}",
                               "authentication": {"type": "None", "name": "", "value": ""}},
          "recursionEnabled": false, "recursionInterval": 10,
          "recursionConnectionConfig": {"type": "GET", "url": "", "body": "",
                                        "headers": {"Content-Type": "application/json"}, "parameters": {},
                                        "authentication": {"type": "None", "name": "", "value": ""}}
        },
        "preTasks": ["生成报表"],
        "preTaskScheduleTypes": [{"id": "rnodepyreport00000000003", "name": "生成报表", "type": "SUCCESS"}]
      }
    ]
  },
  "dataflowJson": [
    {"processDefinitionId": "rdataflow0orders00000003", "name": "汇总订单", "processType": "DATAFLOW",
     "content": {
       "actions": [
         {"id": "act-input", "type": "INPUT_DATASET", "name": "订单明细", "inputDsId": "ds-orders-clean"},
         {"id": "act-group", "type": "GROUP_BY", "inputs": ["act-input"], "keys": ["region"],
          "aggregations": [{"column": "amount", "func": "SUM", "alias": "amount"}]},
         {"id": "act-output", "type": "OUTPUT_DATASET", "inputs": ["act-group"], "outputDsName": "订单汇总",
          "outputDsId": "ds-orders-summary"}
       ],
       "annotation": {"hidden": false, "list": []}
     }}
  ],
  "locations": {
    "rnodesqlprepare000000001": {"name": "清理临时表", "targetarr": "", "x": 200, "y": 160},
    "rnodesubdimsync000000005": {"name": "同步维表", "targetarr": "", "x": 200, "y": 290},
    "rnodedforders00000000002": {"name": "汇总订单", "targetarr": "rnodesqlprepare000000001,rnodesubdimsync000000005",
                                 "x": 460, "y": 160},
    "rnodepyreport00000000003": {"name": "生成报表", "targetarr": "rnodedforders00000000002", "x": 720, "y": 160},
    "rnodehttpnotify000000004": {"name": "通知", "targetarr": "rnodepyreport00000000003", "x": 980, "y": 160}
  },
  "connects": [
    {"endPointSourceId": "rnodesqlprepare000000001", "endPointTargetId": "rnodedforders00000000002", "sourceIndex": 0, "targetIndex": 0},
    {"endPointSourceId": "rnodesubdimsync000000005", "endPointTargetId": "rnodedforders00000000002", "sourceIndex": 0, "targetIndex": 0},
    {"endPointSourceId": "rnodedforders00000000002", "endPointTargetId": "rnodepyreport00000000003", "sourceIndex": 0, "targetIndex": 0},
    {"endPointSourceId": "rnodepyreport00000000003", "endPointTargetId": "rnodehttpnotify000000004", "sourceIndex": 0, "targetIndex": 0}
  ]
})json";

// Turns one of the record texts above into an object the caller owns and may edit. Malformed JSON
// and JSON of another kind, such as an array, both come back as an error, so callers can use the
// result as an object once they have tested it.
Result<json::Object> parseRecord(const char* text) {
  auto v = json::decodeJSONLossless(text);
  // The order of the tests matters: isObject is asked only of a decoded value, and v.error() is
  // read only when decoding failed. A text that decodes to an array therefore reports "not an
  // object" instead of asking for an error that does not exist.
  if (!v || !v->isObject()) return fail(errorf("scenario record: %s", v ? "not an object" : v.error().message()));
  // v is local and ends here, so the object is moved out; returning it by copy would duplicate the
  // whole task tree.
  return std::move(v->asObject());
}

// Returns a reference into the record, so the helpers below erase and change tasks in place. It
// does no checking of its own: the record must already have processDefinitionJson as an object
// with an array tasks, as both texts above do.
json::Array& tasksOf(json::Object& record) { return record["processDefinitionJson"].asObject()["tasks"].asArray(); }

// Keeps the tasks (and their locations and connections) whose ids are listed.
void keepTasks(json::Object& record, std::initializer_list<std::string_view> ids) {
  // Exact comparison against the short id list, shared by the three filters below so that tasks,
  // locations and connections are cut by the same rule.
  auto listed = [&](std::string_view id) {
    for (std::string_view k : ids) {
      if (k == id) return true;
    }
    return false;
  };
  // For v1 this leaves three of the five tasks: the SQL, Dataflow and Python ones. The order of
  // those that remain does not change. Their preTasks and preTaskScheduleTypes are not looked at
  // here, so a kept task can still name a dropped one until dropDependency has run.
  std::erase_if(tasksOf(record), [&](const json::Value& t) { return !listed(t.getString("id")); });
  json::Object& locations = record["locations"].asObject();
  // The keys are collected first and erased afterwards, because erasing from the object while the
  // loop walks it could invalidate the iteration. They are copied as strings, since a view of
  // m.key would dangle once its member is gone.
  std::vector<std::string> drop;
  for (const json::Member& m : locations) {
    if (!listed(m.key)) drop.push_back(m.key);
  }
  for (const std::string& k : drop) locations.erase(k);
  // A connection survives only when both of its ends do; one with a single kept end would point at
  // a task that no longer exists. For v1 the four connections shrink to two: SQL to Dataflow and
  // Dataflow to Python. The edge from the sub-workflow and the edge to the HTTP task each lose an
  // end.
  std::erase_if(record["connects"].asArray(), [&](const json::Value& c) {
    return !listed(c.getString("endPointSourceId")) || !listed(c.getString("endPointTargetId"));
  });
}

// Sets one entry of a task's params, replacing the value when the key is already there. An id that
// matches no task leaves the record as it was and reports nothing, so a mistyped id shows only in
// the stored result.
void setTaskParam(json::Object& record, std::string_view taskID, std::string key, json::Value value) {
  for (json::Value& t : tasksOf(record)) {
    // Key and value are moved into the matching task, which relies on task ids being unique within
    // a record: the arguments can be given away only once.
    if (t.getString("id") == taskID) t.asObject()["params"].asObject().set(std::move(key), std::move(value));
  }
}

// Drops the dependency on a task that is not in this version.
void dropDependency(json::Object& record, std::string_view taskID, std::string_view upstreamID,
                    std::string_view upstreamName) {
  // The task's two dependency lists identify the upstream differently, which is why the function
  // takes both its id and its name. The two must belong to the same task, or the lists would end
  // up disagreeing.
  for (json::Value& t : tasksOf(record)) {
    if (t.getString("id") != taskID) continue;
    // preTasks holds plain names, so the comparison is with upstreamName and has to match the
    // record's text exactly. For v1, ["清理临时表", "同步维表"] becomes ["清理临时表"].
    std::erase_if(t.asObject()["preTasks"].asArray(), [&](const json::Value& v) { return v.asString() == upstreamName; });
    // These entries are objects, matched by their id; the SUCCESS entry for 清理临时表 stays.
    std::erase_if(t.asObject()["preTaskScheduleTypes"].asArray(),
                  [&](const json::Value& v) { return v.getString("id") == upstreamID; });
  }
  json::Value& loc = record["locations"].asObject()[std::string(taskID)];
  // The new targetarr is a fixed id and is not worked out from upstreamID. That suits the single
  // call below, where the SQL task is the only upstream left. Using the function for another task
  // or dependency means computing this value from what remains in the list. An entry that is not
  // an object is left alone.
  if (loc.isObject()) loc.asObject().set("targetarr", "rnodesqlprepare000000001");
}

// Saves 同步维表 once and then 销售日报 three times in a row, because the history comes from the order of
// the saves. The first failure ends the seeding and is returned; saves made before it stay in the
// platform, as nothing here undoes them.
Error seedWorkflows(Platform& p) {
  auto dim = parseRecord(kDimSync);
  if (!dim) return dim.error();
  // The sub-workflow goes in first, so that it already exists when 销售日报, whose SUB_PROCESS task
  // names it in subProcessId, is saved. The last argument decides between publishing (true) and
  // saving a draft (false).
  if (auto v = storeProcessDefinition(p, std::move(*dim), true); !v) return v.error();

  auto sales = parseRecord(kSalesDaily);
  if (!sales) return sales.error();

  // A copy, because keepTasks and dropDependency edit in place. Working on *sales itself would
  // remove the sub-workflow and the HTTP task from v2 and v3 as well.
  json::Object v1 = *sales;
  keepTasks(v1, {"rnodesqlprepare000000001", "rnodedforders00000000002", "rnodepyreport00000000003"});
  // keepTasks has removed the sub-workflow task, but 汇总订单 still lists it as an upstream. Without
  // this call v1 would be saved with a dependency on a task it does not contain.
  dropDependency(v1, "rnodedforders00000000002", "rnodesubdimsync000000005", "同步维表");
  if (auto v = storeProcessDefinition(p, std::move(v1), true); !v) return v.error();

  // Copied again, since the parsed record is still needed for v3 after this save has consumed its
  // own object.
  json::Object v2 = *sales;
  if (auto v = storeProcessDefinition(p, std::move(v2), true); !v) return v.error();

  // The last use of the parsed record, so it is moved instead of copied; sales must not be read
  // after this line.
  json::Object v3 = std::move(*sales);
  // Only the sql text differs from v2: the same DELETE with one more condition. Comparing the
  // draft with the published version therefore gives exactly one changed parameter in one task.
  setTaskParam(v3, "rnodesqlprepare000000001", "sql",
               "DELETE FROM tmp_orders WHERE biz_date < '[WORKFLOW_PARAMS.bizdate]' AND region IS NOT NULL");
  // Saved with false, and last: publishing it, or saving it before v2, would change which version
  // is current and which one is the latest published.
  if (auto v = storeProcessDefinition(p, std::move(v3), false); !v) return v.error();
  return {};
}

}  // namespace

// Gives other source files a way to this seeding, since seedWorkflows itself sits in the unnamed
// namespace. seedInstances calls it when 销售日报 is missing.
Error seedSalesWorkflows(Platform& p) { return seedWorkflows(p); }

// The table that maps a scenario name to its seeding function. It is built on the first call and
// then shared by later ones. An entry's function must have the signature Error(Platform&); those
// defined in other files are declared in scenarios.h, so a new scenario needs a declaration there
// and a row here.
const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> all = {
      {"workflows",
       "销售日报 (published v1, v2 and a draft v3; SQL, Dataflow, Python, HTTP and sub-workflow nodes) and its "
       "sub-workflow 同步维表 (published; Shell and Dataset nodes)",
       seedWorkflows},
      {"edit-workflows", "渠道对账 (HTTP credentials, switch, raw tasks), 用户画像 (Dataflows, Python outputs, sub-workflow) and 老版编排 (LOOP, SHELL)", seedEditWorkflows},
      {"instances",
       "the engine history of 销售日报 (seeds workflows when missing): running, failed with a sub-workflow child and a "
       "retried Python task, timed out, succeeded",
       seedInstances},
      {"runtimes", "both Python image catalogs: default, versioned, runtimeEnv-only and unversioned images",
       seedRuntimes},
      {"run-workflows", "订单汇总 (published; SQL, Python with an input, an unbound and a bound output) and 库存预警 "
       "(a draft whose Python node fails) with their datasets, for runs", seedRunWorkflows},
      {"save-workflows", "订单清洗 (SQL, Python with a bound and an unbound output, Dataset), its datasets and the "
       "MASTER_FLOW, DATA_SET and ETL directory trees", seedSaveWorkflows},
  };
  // The reference is to a static object and stays valid after the call, so callers may keep it or
  // pointers to its rows.
  return all;
}

}  // namespace pivrawf::sim
