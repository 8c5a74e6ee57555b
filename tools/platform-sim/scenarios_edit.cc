// The "edit-workflows" scenario: workflows of every node kind a workspace
// can hold, as the platform stores them, for taking into a workspace with
// edit and exporting again.
//
// 渠道对账 (rchannel0reconcile000011), published then drafted:
//   SQL with pre-SQL; HTTP requests whose credentials sit in an
//   Authorization header, an API-key header, a signature query parameter,
//   a token in the URL (kept raw) and a basic `authentication` object, one
//   with a paging (recursion) request; a parameter assignment; a switch;
//   a SQL task without account (kept raw); workflow parameters with a
//   20-digit default.
// 用户画像 (ruser0profile0pipeline021), published then drafted:
//   a Dataflow whose ETL actions carry 20-digit numbers, a DB Dataflow
//   without actions, an orphan dataflow record; Python nodes with an output
//   bound to an existing dataset, an unbound output, an explicit unbinding
//   and a created output whose binding the draft changes (not yet
//   published), a token among the Python parameters; a sub-workflow; a
//   dataset refresh.
// 老版编排 (rlegacy0orchestration031), published: LOOP and SHELL tasks,
//   which the 8.2.0 engine cannot publish any more.
#include <initializer_list>

#include "base/format.h"
#include "process_definitions.h"
#include "scenarios.h"

namespace pivrawf::sim {

namespace {

// Edges are written in preTasks, preTaskScheduleTypes and targetarr only; connects is empty,
// unlike in the sales record. The switch adds a further link: each nextNode holds the id of the
// task its branch leads to, so the ids of the callback and archive tasks must change there too.
// Numbers occur in two forms. A defaultValue such as 98765432109876543210 or 0.10 is a JSON
// number, which the decoder has to preserve digit for digit, while the 23-digit batch in the
// paging request sits inside the body string and is plain text to the decoder.
constexpr const char* kChannelReconcile = R"json({
  "processDefinitionId": "rchannel0reconcile000011",
  "name": "渠道对账",
  "description": "每日拉取渠道账单并与订单对账",
  "parentDirId": "dir-master-finance",
  "processDefinitionJson": {
    "tenantId": -1,
    "timeout": 0,
    "globalParams": [
      {"name": "bizdate", "description": "业务日期", "valueType": "STRING", "defaultValue": "${yyyyMMdd-1}",
       "optionValue": [], "customize": false, "multiple": false, "freeze": false, "paramType": "WORKFLOW"},
      {"name": "batchNo", "description": "批次号", "valueType": "NUMBER", "defaultValue": 12345678901234567890,
       "optionValue": [], "customize": true, "multiple": false, "freeze": true, "paramType": "WORKFLOW"},
      {"name": "channel", "description": "", "valueType": "STRING", "defaultValue": "alipay",
       "optionValue": ["alipay", "wechat", "unionpay"], "customize": true, "multiple": true, "freeze": false,
       "paramType": "WORKFLOW"}
    ],
    "tasks": [
      {
        "id": "rnodesqlchannel000000011", "name": "拉取渠道订单", "desc": "", "type": "SQL", "runFlag": "NORMAL",
        "retryEnabled": true, "maxRetryTimes": 3, "retryInterval": 10, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": true, "duration": 45, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {"cnId": "cn-finance", "acId": "ac-finance-etl",
                   "sql": "INSERT INTO ods_channel_orders SELECT * FROM channel_orders WHERE batch_no = 12345678901234567890 AND biz_date = '[WORKFLOW_PARAMS.bizdate]'",
                   "preSqlList": ["SET query_timeout = 300"], "postSqlList": [], "fieldConfigs": []},
        "preTasks": [], "preTaskScheduleTypes": []
      },
      {
        "id": "rnodehttpbalance00000012", "name": "查询渠道余额", "desc": "GET 余额接口", "type": "HTTP",
        "runFlag": "NORMAL", "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {
          "connectionConfig": {"type": "GET", "url": "https://api.channel.example.com/v2/balance?page=1&size=50",
                               "headers": {"Accept": "application/json", "Authorization": "Bearer chan-secret-123",
                                           "X-Api-Key": "k-live-abc"},
                               "parameters": {"merchantId": "m-10086", "signature": "sig-secret-456"},
                               "body": "",
                               "authentication": {"type": "None", "name": "", "value": ""}},
          "recursionEnabled": false, "recursionInterval": 10,
          "recursionConnectionConfig": {"type": "GET", "url": "", "body": "", "headers": {}, "parameters": {},
                                        "authentication": {"type": "None", "name": "", "value": ""}}
        },
        "preTasks": ["拉取渠道订单"],
        "preTaskScheduleTypes": [{"id": "rnodesqlchannel000000011", "name": "拉取渠道订单", "type": "SUCCESS"}]
      },
      {
        "id": "rnodehttppaging000000014", "name": "分页拉取对账单", "desc": "", "type": "HTTP", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {
          "connectionConfig": {"type": "POST", "url": "https://api.channel.example.com/v2/statements",
                               "headers": {"Content-Type": "application/json"}, "parameters": {},
                               "body": "{\"from\": \"[WORKFLOW_PARAMS.bizdate]\", \"batch\": 12345678901234567890123, \"ratio\": 0.10}",
                               "authentication": {"type": "BASIC", "name": "svc-reconcile", "value": "pw-basic-789"}},
          "recursionEnabled": true, "recursionInterval": 30,
          "recursionConnectionConfig": {"type": "GET", "url": "https://api.channel.example.com/v2/statements/next",
                                        "headers": {"Cookie": "sid=session-abc"}, "parameters": {"limit": "500"},
                                        "body": "cursor=[DYNAMIC_PARAMS.cursor]",
                                        "authentication": {"type": "None", "name": "", "value": ""}}
        },
        "preTasks": ["拉取渠道订单"],
        "preTaskScheduleTypes": [{"id": "rnodesqlchannel000000011", "name": "拉取渠道订单", "type": "ALL"}]
      },
      {
        "id": "rnodeparamthreshold00015", "name": "读取对账阈值", "desc": "", "type": "PARAMETER_ASSIGNMENT",
        "runFlag": "NORMAL", "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {"dataSourceType": "DATABASE", "cnId": "cn-finance", "acId": "ac-finance-etl",
                   "sql": "SELECT threshold, max_diff FROM reconcile_config WHERE channel = '[WORKFLOW_PARAMS.channel]'",
                   "dsId": "", "dsName": "", "dirPath": [], "displayType": "",
                   "fieldConfigs": [
                     {"paramName": "threshold", "dataResultType": "SINGLE", "fieldName": "threshold",
                      "valueType": "DOUBLE", "defaultValue": 0.10},
                     {"paramName": "maxDiff", "dataResultType": "SINGLE", "fieldName": "max_diff",
                      "valueType": "LONG", "defaultValue": 98765432109876543210}
                   ]},
        "preTasks": ["查询渠道余额", "分页拉取对账单"],
        "preTaskScheduleTypes": [{"id": "rnodehttpbalance00000012", "name": "查询渠道余额", "type": "SUCCESS"},
                                 {"id": "rnodehttppaging000000014", "name": "分页拉取对账单", "type": "SUCCESS"}]
      },
      {
        "id": "rnodeswitchdiff000000016", "name": "差异判断", "desc": "", "type": "SWITCH", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {"switchResult": {"dependTaskList": [
          {"nextNode": "rnodehttpcallback0000013", "combineType": "AND", "conditions": [
            {"filterType": "GT", "fdType": "DOUBLE", "filterValue": [{"v": "0.05", "type": "DOUBLE"}],
             "withoutNull": false, "filterCategory": "PARAM", "paramType": "DYNAMIC_PARAM",
             "paramValue": "[DYNAMIC_PARAMS.threshold]"}
          ]},
          {"nextNode": "rnodesqlarchive000000017", "combineType": "AND", "conditions": []}
        ]}},
        "preTasks": ["读取对账阈值"],
        "preTaskScheduleTypes": [{"id": "rnodeparamthreshold00015", "name": "读取对账阈值", "type": "SUCCESS"}]
      },
      {
        "id": "rnodehttpcallback0000013", "name": "回调通知", "desc": "", "type": "HTTP", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {
          "connectionConfig": {"type": "POST", "url": "https://hooks.example.com/reconcile?token=tok-callback-999&channel=all",
                               "headers": {"Content-Type": "application/json"}, "parameters": {},
                               "body": "{\"batch\": 12345678901234567890, \"status\": \"diff\"}",
                               "authentication": {"type": "None", "name": "", "value": ""}},
          "recursionEnabled": false, "recursionInterval": 10,
          "recursionConnectionConfig": {"type": "GET", "url": "", "body": "", "headers": {}, "parameters": {},
                                        "authentication": {"type": "None", "name": "", "value": ""}}
        },
        "preTasks": ["差异判断"],
        "preTaskScheduleTypes": [{"id": "rnodeswitchdiff000000016", "name": "差异判断", "type": "SUCCESS"}]
      },
      {
        "id": "rnodesqlarchive000000017", "name": "归档", "desc": "", "type": "SQL", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {"cnId": "cn-finance", "acId": "", "sql": "CALL archive_reconcile('[WORKFLOW_PARAMS.bizdate]')",
                   "preSqlList": [], "postSqlList": [], "fieldConfigs": [], "legacyJobId": 12345678901234567890},
        "preTasks": ["差异判断"],
        "preTaskScheduleTypes": [{"id": "rnodeswitchdiff000000016", "name": "差异判断", "type": "FAILURE"}]
      }
    ]
  },
  "dataflowJson": [],
  "locations": {
    "rnodesqlchannel000000011": {"name": "拉取渠道订单", "targetarr": "", "x": 120, "y": 200},
    "rnodehttpbalance00000012": {"name": "查询渠道余额", "targetarr": "rnodesqlchannel000000011", "x": 380, "y": 120},
    "rnodehttppaging000000014": {"name": "分页拉取对账单", "targetarr": "rnodesqlchannel000000011", "x": 380, "y": 280},
    "rnodeparamthreshold00015": {"name": "读取对账阈值", "targetarr": "rnodehttpbalance00000012,rnodehttppaging000000014", "x": 640, "y": 200},
    "rnodeswitchdiff000000016": {"name": "差异判断", "targetarr": "rnodeparamthreshold00015", "x": 900, "y": 200},
    "rnodehttpcallback0000013": {"name": "回调通知", "targetarr": "rnodeswitchdiff000000016", "x": 1160, "y": 120},
    "rnodesqlarchive000000017": {"name": "归档", "targetarr": "rnodeswitchdiff000000016", "x": 1160, "y": 280.5}
  },
  "connects": []
})json";

// The outputs of the scoring task cover different bindings: out_1 names a dataset with created
// false, out_2 has neither dsId nor dataSource, and out_3 has both keys. A missing key and a
// present one are separate cases, so filling in or removing keys for uniformity would lose one.
// The same goes for the dataflow records: the DB Dataflow has no actions key, while
// rdataflow0legacy00000028 has an empty list and no task that refers to it. The sub-workflow task
// points to the id and name used in kChannelReconcile, so the two records must be changed
// together.
constexpr const char* kUserProfile = R"json({
  "processDefinitionId": "ruser0profile0pipeline021",
  "name": "用户画像",
  "description": "行为日志清洗、会员同步与画像打分",
  "parentDirId": "dir-master-growth",
  "processDefinitionJson": {
    "tenantId": -1,
    "timeout": 0,
    "globalParams": [
      {"name": "bizdate", "description": "业务日期", "valueType": "STRING", "defaultValue": "${yyyyMMdd-1}",
       "optionValue": [], "customize": false, "multiple": false, "freeze": false, "paramType": "WORKFLOW"}
    ],
    "tasks": [
      {
        "id": "rnodedfclean000000000021", "name": "清洗行为日志", "desc": "去重并补齐会员号", "type": "SUB_PROCESS",
        "runFlag": "NORMAL", "maxRetryTimes": 2, "retryEnabled": true, "retryInterval": 3,
        "taskInstancePriority": "MEDIUM", "workerGroupId": -1,
        "timeout": {"interval": null, "strategy": "", "enable": false},
        "taskTimeoutParameter": {"enable": true, "duration": 90, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": true, "dbdataFlowNode": false, "subProcessNode": false,
        "subProcessNodeProcessTypeName": "DATAFLOW",
        "params": {"processType": "DATAFLOW", "processDefinitionId": "rdataflow0clean0000000022", "runTimeParams": []},
        "preTasks": [], "preTaskScheduleTypes": []
      },
      {
        "id": "rnodedbdfmember00000023", "name": "同步会员库", "desc": "", "type": "SUB_PROCESS", "runFlag": "NORMAL",
        "maxRetryTimes": 0, "retryInterval": 1, "taskInstancePriority": "MEDIUM", "workerGroupId": -1,
        "timeout": {"interval": null, "strategy": "", "enable": false},
        "dataFlowNode": false, "dbdataFlowNode": true, "subProcessNode": false,
        "subProcessNodeProcessTypeName": "DB_DATAFLOW",
        "params": {"processType": "DB_DATAFLOW", "processDefinitionId": "rdataflow0member000000024", "runTimeParams": []},
        "preTasks": [], "preTaskScheduleTypes": []
      },
      {
        "id": "rnodepyscore0000000025", "name": "画像打分", "desc": "", "type": "SECURE_PYTHON", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "params": {
          "script": "import pandas as pd\n\nlogs = load_input1()\nmembers = load_input2()\nscore = logs.merge(members, on=\"member_id\")\nsave_output1(score)\nsave_output2(score.head(100))\n",
          "imageId": "img-python310",
          "k8sConfig": {"resources": {"cpu": 0.5, "memory": 2}},
          "inputDatasets": [{"dsId": "ds-behavior-clean", "dsName": "行为日志"}, {"dsId": "ds-member", "dsName": "会员"}],
          "outputDatasets": [
            {"id": "out_1", "type": "INCREMENT_OUTPUT_DATASET", "changeSchema": true, "fieldMappings": [],
             "partitionKeyColumns": [], "outputDsName": "画像分", "outputDsDesc": "每日画像打分", "updateMode": "OVERWRITE",
             "parentDirId": "dir-ds-growth", "primaryKeys": [], "dsId": "ds-profile-score",
             "dataSource": {"name": "画像分", "parentDirId": "dir-ds-growth", "dsId": "ds-profile-score", "created": false}},
            {"id": "out_2", "type": "INCREMENT_OUTPUT_DATASET", "changeSchema": true, "fieldMappings": [],
             "partitionKeyColumns": [], "outputDsName": "画像样本", "outputDsDesc": "", "updateMode": "OVERWRITE",
             "parentDirId": "dir-ds-growth", "primaryKeys": []},
            {"id": "out_3", "type": "INCREMENT_OUTPUT_DATASET", "changeSchema": true, "fieldMappings": [],
             "partitionKeyColumns": [], "outputDsName": "旧画像", "outputDsDesc": "", "updateMode": "OVERWRITE",
             "parentDirId": "dir-ds-growth", "primaryKeys": [], "dsId": "",
             "dataSource": {"name": "旧画像", "parentDirId": "dir-ds-growth", "dsId": "", "created": false}}
          ]
        },
        "preTasks": ["清洗行为日志", "同步会员库"],
        "preTaskScheduleTypes": [{"id": "rnodedfclean000000000021", "name": "清洗行为日志", "type": "SUCCESS"},
                                 {"id": "rnodedbdfmember00000023", "name": "同步会员库", "type": "SUCCESS"}]
      },
      {
        "id": "rnodepytags00000000026", "name": "标签导出", "desc": "导出到营销系统", "type": "SECURE_PYTHON",
        "runFlag": "NORMAL", "retryEnabled": true, "maxRetryTimes": 2, "retryInterval": 1, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": true, "duration": 20, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "params": {
          "script": "import os\n\ntags = load_input1()\nsave_output1(tags)\n",
          "k8sConfig": {"resources": {"cpu": 1, "memory": 2}},
          "inputDatasets": [{"dsId": "ds-profile-score", "dsName": "画像分"}],
          "marketingApiToken": "mk-token-secret-321",
          "outputDatasets": [
            {"id": "out_1", "type": "INCREMENT_OUTPUT_DATASET", "changeSchema": false, "fieldMappings": [],
             "partitionKeyColumns": [], "outputDsName": "用户标签", "outputDsDesc": "", "updateMode": "APPEND",
             "parentDirId": "dir-ds-growth", "primaryKeys": ["user_id", "tag"], "dsId": "ds-profile-tags",
             "dataSource": {"name": "用户标签", "parentDirId": "dir-ds-growth", "dsId": "ds-profile-tags", "created": true}}
          ]
        },
        "preTasks": ["画像打分"],
        "preTaskScheduleTypes": [{"id": "rnodepyscore0000000025", "name": "画像打分", "type": "SUCCESS"}]
      },
      {
        "id": "rnodesubchannel000000029", "name": "渠道对账", "desc": "复用渠道对账结果", "type": "SUB_PROCESS",
        "runFlag": "NORMAL", "retryEnabled": false, "maxRetryTimes": 0, "retryInterval": 1,
        "taskInstancePriority": "MEDIUM", "workerGroupId": -1,
        "timeout": {"interval": null, "strategy": "", "enable": false},
        "params": {"processType": "PROCESS", "subProcessId": "rchannel0reconcile000011", "subProcessName": "渠道对账",
                   "subProcessParams": [{"name": "bizdate", "value": "[WORKFLOW_PARAMS.bizdate]", "valueType": "STRING",
                                         "paramType": "WORKFLOW", "multiple": false}],
                   "subProcessDynamicParams": [], "runTimeParams": []},
        "preTasks": [], "preTaskScheduleTypes": []
      },
      {
        "id": "rnodedataset000000000027", "name": "刷新画像宽表", "desc": "", "type": "DATASET", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "dataFlowNode": false, "subProcessNode": false, "dbdataFlowNode": false,
        "params": {"datasetId": "ds-profile-wide", "datasetName": "画像宽表", "dbAccount": "ac-growth", "dbType": "STARROCKS",
                   "dirPath": [{"dirId": "dir-ds-root", "dirName": "数据集"}, {"dirId": "dir-ds-growth", "dirName": "增长"}],
                   "displayType": "MASTER_FLOW", "schemaSql": "", "uniformResourceType": "DATA_SET_DB_EXTRACT",
                   "updateSql": "REFRESH TABLE profile_wide"},
        "preTasks": ["标签导出", "渠道对账"],
        "preTaskScheduleTypes": [{"id": "rnodepytags00000000026", "name": "标签导出", "type": "SUCCESS"},
                                 {"id": "rnodesubchannel000000029", "name": "渠道对账", "type": "ALL"}]
      }
    ]
  },
  "dataflowJson": [
    {"processDefinitionId": "rdataflow0clean0000000022", "name": "清洗行为日志", "processType": "DATAFLOW",
     "content": {
       "actions": [
         {"id": "act-in", "type": "INPUT_DATASET", "name": "行为日志", "inputDsId": "ds-behavior-raw",
          "rowLimit": 98765432109876543210},
         {"id": "act-dedup", "type": "DISTINCT", "inputs": ["act-in"], "keys": ["event_id"]},
         {"id": "act-filter", "type": "FILTER", "inputs": ["act-dedup"],
          "condition": {"column": "member_id", "op": "GT", "value": 12345678901234567890}},
         {"id": "act-out", "type": "OUTPUT_DATASET", "inputs": ["act-filter"], "outputDsName": "行为日志",
          "outputDsId": "ds-behavior-clean"}
       ],
       "annotation": {"hidden": false, "list": []}
     }},
    {"processDefinitionId": "rdataflow0member000000024", "name": "同步会员库", "processType": "DB_DATAFLOW",
     "content": {"annotation": {"hidden": false, "list": []}}},
    {"processDefinitionId": "rdataflow0legacy00000028", "name": "旧版画像", "processType": "DATAFLOW",
     "content": {"actions": []}}
  ],
  "locations": {
    "rnodedfclean000000000021": {"name": "清洗行为日志", "targetarr": "", "x": 160, "y": 120},
    "rnodedbdfmember00000023": {"name": "同步会员库", "targetarr": "", "x": 160, "y": 300},
    "rnodepyscore0000000025": {"name": "画像打分", "targetarr": "rnodedfclean000000000021,rnodedbdfmember00000023", "x": 420, "y": 200},
    "rnodepytags00000000026": {"name": "标签导出", "targetarr": "rnodepyscore0000000025", "x": 680, "y": 200},
    "rnodesubchannel000000029": {"name": "渠道对账", "targetarr": "", "x": 680, "y": 380},
    "rnodedataset000000000027": {"name": "刷新画像宽表", "targetarr": "rnodepytags00000000026,rnodesubchannel000000029", "x": 940, "y": 280}
  },
  "connects": []
})json";

// The LOOP task names the reconciliation workflow by id and name in loopProcessDefinitionId and
// loopProcessName, so renaming that workflow means editing this record as well. The dependency of
// the loop on the shell task appears only in preTasks and preTaskScheduleTypes; locations and
// connects are empty, which makes this the one record here without canvas positions. Code that
// reads the layout therefore meets a workflow with tasks but no coordinates.
constexpr const char* kLegacyOrchestration = R"json({
  "processDefinitionId": "rlegacy0orchestration031",
  "name": "老版编排",
  "description": "按渠道循环对账（旧引擎写法）",
  "parentDirId": "dir-master-finance",
  "processDefinitionJson": {
    "tenantId": -1,
    "timeout": 0,
    "globalParams": [],
    "tasks": [
      {
        "id": "rnodeshellprep0000000032", "name": "准备目录", "desc": "", "type": "SHELL", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "params": {"script": "#!/bin/bash\nmkdir -p /data/reconcile\n", "k8sConfig": {"resources": {"cpu": 1, "memory": 2}}},
        "preTasks": [], "preTaskScheduleTypes": []
      },
      {
        "id": "rnodeloopchannel00000033", "name": "逐渠道对账", "desc": "", "type": "LOOP", "runFlag": "NORMAL",
        "retryEnabled": false, "maxRetryTimes": 1, "retryInterval": 5, "workerGroupId": 0,
        "taskTimeoutParameter": {"enable": false, "duration": 30, "timeUnit": "MINUTES", "strategy": "FAILED"},
        "params": {"loopMode": "ITERATE", "loopProcessDefinitionId": "rchannel0reconcile000011",
                   "loopProcessName": "渠道对账", "maxLoopTimes": 0, "continueOnError": true,
                   "iterateParams": [{"prop": "channel", "value": "alipay,wechat", "type": "STRING", "multiple": true}],
                   "subProcessParams": [], "subProcessDynamicParams": []},
        "preTasks": ["准备目录"],
        "preTaskScheduleTypes": [{"id": "rnodeshellprep0000000032", "name": "准备目录", "type": "SUCCESS"}]
      }
    ]
  },
  "dataflowJson": [],
  "locations": {},
  "connects": []
})json";

// Decodes one of the literals above into an object owned by the caller. The function of the same
// name in scenarios.cc does not clash with it, because each sits in an unnamed namespace and is
// visible only in its own file. Failures are returned and not thrown, so the seed functions test
// the result before they dereference it.
Result<json::Object> parseRecord(const char* text) {
  // The lossless decoder matters for these records. 12345678901234567890 is larger than a signed
  // 64-bit integer can hold, and passing it through a double would turn it into
  // 12345678901234567168; 98765432109876543210 does not even fit an unsigned 64-bit integer.
  auto v = json::decodeJSONLossless(text);
  // Decoding errors are handled before the type test, since there is no value to inspect when
  // decoding failed.
  if (!v) return fail(errorf("scenario record: %s", v.error().message()));
  // Well-formed JSON can still be an array or a plain value, on which the field lookups in the
  // helpers below would make no sense.
  if (!v->isObject()) return fail(Error("scenario record: not an object"));
  // Moves the object out of the local result, so the tasks, scripts and layout are not copied once
  // more.
  return std::move(v->asObject());
}

// Looks a task up by id and returns a pointer into the record, so edits through it change the
// record in place. The pointer is only good while the tasks array stays as it is and the record
// has not been moved away; the callers here use it within a single expression. The record is taken
// by non-const reference because the result is meant for editing.
json::Object* findTask(json::Object& record, std::string_view id) {
  for (json::Value& t : record["processDefinitionJson"].asObject()["tasks"].asArray()) {
    // The first match wins. Ids are compared and not names, since the scoring, export and other
    // tasks carry display names that may be reworded.
    if (t.getString("id") == id) return &t.asObject();
  }
  // Null means that no task has this id. The callers below dereference the result directly, so the
  // ids they pass must stay in step with the ids in the literals.
  return nullptr;
}

// Gives access to one output dataset of a Python task for editing. The task must exist, must have
// params, and its outputDatasets must hold more than index entries; none of this is checked here,
// so it suits the fixed records of this file and not arbitrary input. The reference points into
// the record and ends its life when the record is moved.
json::Object& output(json::Object& record, std::string_view taskID, size_t index) {
  // The index is the position in the array, counted from zero, and not the number in the output's
  // own id: index 0 of the export task is the output called out_1. Reordering the outputs in a
  // literal therefore changes what a call refers to.
  return findTask(record, taskID)->find("params")->asObject()["outputDatasets"].asArray()[index].asObject();
}

// Stores the same record twice, first published and then, after one edit, as a draft. Both carry
// the same processDefinitionId, so the result is one workflow with a draft on top of a published
// version. The edit has to sit between the two stores: made earlier, it would reach the published
// version as well and leave no difference between them. An error from the second store leaves the
// published version in place.
Error seedChannelReconcile(Platform& p) {
  auto record = parseRecord(kChannelReconcile);
  if (!record) return record.error();
  // Published first; the draft on top lowers the paging interval.
  if (auto v = storeProcessDefinition(p, *record, true); !v) return v.error();
  // The interval goes from 30 in the literal to 15. Only the recursion setting of the paging task
  // is touched, and its credentials and large numbers stay identical in both versions, so a
  // comparison should show this one field.
  findTask(*record, "rnodehttppaging000000014")->find("params")->asObject().set("recursionInterval", 15);
  // The record is not needed again, so it is moved here, whereas the first store had to leave it
  // intact for the edit.
  if (auto v = storeProcessDefinition(p, std::move(*record), false); !v) return v.error();
  return {};
}

// Follows the same pattern as seedChannelReconcile: publish, edit in place, store as a draft. Here
// the edit rebinds an output, which takes three assignments, because the binding is recorded both
// on the output and in its dataSource. It expects the reconciliation workflow to be stored
// already, since the sub-workflow task of this record refers to it.
Error seedUserProfile(Platform& p) {
  auto record = parseRecord(kUserProfile);
  if (!record) return record.error();
  // The published version still writes the tags to the dataset the first
  // run created; the draft moves them to an existing dataset.
  if (auto v = storeProcessDefinition(p, *record, true); !v) return v.error();
  // The export task has a single output, so index 0 is the tags dataset. tags and source below are
  // references into the record, and both edit it directly.
  json::Object& tags = output(*record, "rnodepytags00000000026", 0);
  // Replaces ds-profile-tags, the dataset id that the published version keeps.
  tags.set("dsId", "ds-profile-tags-v2");
  // Taken after the change to tags, so that no reference into the output is held while the output
  // itself is being modified.
  json::Object& source = tags["dataSource"].asObject();
  // The dataset id is stored a second time inside dataSource. In the records of this file the two
  // copies agree wherever both are present, and changing just one would give the draft an output
  // with two different targets.
  source.set("dsId", "ds-profile-tags-v2");
  // The literal has true here, for a dataset created by a run. The new target is an existing
  // dataset, so the flag becomes false, the same combination as out_1 of the scoring task: an id
  // together with created false.
  source.set("created", false);
  // Moving the record ends the validity of tags and source, so every edit has to come before this
  // line.
  if (auto v = storeProcessDefinition(p, std::move(*record), false); !v) return v.error();
  return {};
}

}  // namespace

// Applies the whole scenario with five stores: one for the legacy workflow and two each for the
// reconciliation and the user profile. It stands outside the unnamed namespace because the
// scenario table in scenarios.cc refers to it. The first error is returned at once and the
// remaining workflows are then not seeded; those already stored are not removed here, so a failed
// run can leave the platform partly filled.
Error seedEditWorkflows(Platform& p) {
  auto legacy = parseRecord(kLegacyOrchestration);
  if (!legacy) return legacy.error();
  // Stored once, as published, with no draft on top. Its loop target is stored only by the next
  // step, so on an empty platform the reference points to a workflow that does not exist yet at
  // this moment.
  if (auto v = storeProcessDefinition(p, std::move(*legacy), true); !v) return v.error();
  // An Error converts to true when it holds a failure, so the body runs only if seeding failed.
  // This step comes before the user profile because that workflow calls the reconciliation as a
  // sub-workflow.
  if (Error e = seedChannelReconcile(p)) return e;
  // The last step needs no test of its own: its result, success or failure, is the result of the
  // scenario.
  return seedUserProfile(p);
}

}  // namespace pivrawf::sim
