// The "instances" scenario: the engine's history of 销售日报
// (rsales0daily0report00001, seeded with the "workflows" scenario when it
// is missing), newest first:
//
//   91000000000000000004  RUNNING_EXEUTION (the 8.2.0 spelling): 清理临时表
//                         done, 生成报表 running; the one to stop
//   91000000000000000003  FAILURE: 生成报表 (Python, one retry) was killed
//                         for memory while writing save_output1, its log
//                         carrying a token; 同步维表 (sub-workflow) failed in
//                         its child instance 91000000000000000013, whose
//                         Shell task lost its database connection
//   91000000000000000002  "  stop_by_timeout " (lower case, blank-padded)
//   91000000000000000001  "success"
//
// Instance and task ids are 20-digit JSON numbers, beyond any 64-bit
// integer. The "runtimes" scenario fills both image catalogs.
#include "base/format.h"
#include "instances.h"
#include "process_definitions.h"
#include "runtimes.h"
#include "scenarios.h"

namespace pivrawf::sim {

namespace {

// Each top-level element is one run of 销售日报, oldest first; the child run ending in 13 is nested as
// subProcess in the task that started it. Times and counters are written to agree: the first run
// lasts from 02:00:00 to 02:04:05, hence duration 245, and starts working at 02:00:03, hence
// queueDuration 3. The running one has neither endTime nor duration. In the retried Python task,
// logs holds the latest attempt and history the one before it. Changing a time, or the child's id,
// means changing the fields and log lines that repeat it.
constexpr const char* kSalesInstances = R"json([
  {
    "id": 91000000000000000001, "name": "销售日报-20240601020000", "processDefinitionId": "rsales0daily0report00001",
    "state": "success", "commandType": "SCHEDULER", "processType": "PROCESS", "startTime": "2024-06-01 02:00:00",
    "endTime": "2024-06-01 02:04:05", "runTime": "2024-06-01 02:00:03", "duration": 245, "queueDuration": 3,
    "rerunCount": 0, "versionId": "100002", "versionType": "PUBLISH", "subProcessFlag": false,
    "tasks": [
      {"id": 92000000000000000011, "name": "清理临时表", "taskType": "SQL", "state": "SUCCESS",
       "submitTime": "2024-06-01 02:00:03", "startTime": "2024-06-01 02:00:04", "endTime": "2024-06-01 02:00:09",
       "retryTimes": 0, "maxRetryTimes": 1, "duration": 5,
       "logs": {"UI": "[INFO] 2024-06-01 02:00:04 DELETE FROM tmp_orders ...\n[INFO] 2024-06-01 02:00:09 12 rows deleted\n"}},
      {"id": 92000000000000000014, "name": "生成报表", "taskType": "SECURE_PYTHON", "state": "SUCCESS",
       "submitTime": "2024-06-01 02:01:00", "startTime": "2024-06-01 02:01:02", "endTime": "2024-06-01 02:04:01",
       "retryTimes": 0, "maxRetryTimes": 1, "duration": 179,
       "logs": {"UI": "[INFO] 2024-06-01 02:01:02 pod python-report-1a2b started\n[INFO] 2024-06-01 02:04:01 outputs registered\n",
                "DETAIL": "[INFO] reading inputs\nregions: 12\n[INFO] done\n"}}
    ]
  },
  {
    "id": 91000000000000000002, "name": "销售日报-20240602020000", "processDefinitionId": "rsales0daily0report00001",
    "state": "  stop_by_timeout ", "commandType": "SCHEDULER", "processType": "PROCESS",
    "startTime": "2024-06-02 02:00:00", "endTime": "2024-06-02 03:00:00", "duration": 3600, "queueDuration": 2,
    "rerunCount": 0, "versionId": "100002", "versionType": "PUBLISH", "subProcessFlag": false,
    "failedReason": "process instance timed out after 60 minutes",
    "tasks": [
      {"id": 92000000000000000021, "name": "清理临时表", "taskType": "SQL", "state": "STOP_BY_TIMEOUT",
       "startTime": "2024-06-02 02:00:04", "retryTimes": 0, "maxRetryTimes": 1,
       "logs": {"UI": "[INFO] 2024-06-02 02:00:04 DELETE FROM tmp_orders ...\n[WARN] waiting for table lock\n"}}
    ]
  },
  {
    "id": 91000000000000000003, "name": "销售日报-20240603020000", "processDefinitionId": "rsales0daily0report00001",
    "state": "FAILURE", "commandType": "SCHEDULER", "processType": "PROCESS", "startTime": "2024-06-03 02:00:00",
    "endTime": "2024-06-03 02:09:30", "runTime": "2024-06-03 02:00:02", "duration": 570, "queueDuration": 2,
    "rerunCount": 0, "versionId": "100002", "versionType": "PUBLISH", "subProcessFlag": false,
    "failedReason": "2 tasks failed",
    "tasks": [
      {"id": 92000000000000000031, "name": "清理临时表", "taskType": "SQL", "state": "SUCCESS",
       "startTime": "2024-06-03 02:00:04", "endTime": "2024-06-03 02:00:08", "retryTimes": 0, "maxRetryTimes": 1,
       "duration": 4, "logs": {"UI": "[INFO] 2024-06-03 02:00:08 9 rows deleted\n"}},
      {"id": 92000000000000000035, "name": "同步维表", "taskType": "SUB_PROCESS", "state": "FAILURE",
       "startTime": "2024-06-03 02:00:04", "endTime": "2024-06-03 02:01:10", "retryTimes": 0, "maxRetryTimes": 0,
       "duration": 66, "failedReason": "sub process failed",
       "logs": {"UI": "[INFO] 2024-06-03 02:00:04 sub process 91000000000000000013 started\n[ERROR] 2024-06-03 02:01:10 sub process 91000000000000000013 failed\n"},
       "subProcess": {
         "id": 91000000000000000013, "name": "同步维表-20240603020004", "processDefinitionId": "rdim0sync0workflow000002",
         "state": "FAILURE", "commandType": "START_PROCESS", "processType": "PROCESS",
         "startTime": "2024-06-03 02:00:04", "endTime": "2024-06-03 02:01:09", "subProcessFlag": true,
         "tasks": [
           {"id": 92000000000000000136, "name": "拉取维表", "taskType": "SHELL", "state": "FAILURE",
            "startTime": "2024-06-03 02:00:05", "endTime": "2024-06-03 02:01:08", "retryTimes": 0, "maxRetryTimes": 1,
            "duration": 63,
            "logs": {"UI": "[INFO] 2024-06-03 02:00:05 sync_dim --table region\n[ERROR] 2024-06-03 02:01:08 dial tcp 10.0.3.7:3306: connection refused\n"}}
         ]
       }},
      {"id": 92000000000000000034, "name": "生成报表", "taskType": "SECURE_PYTHON", "state": "FAILURE",
       "submitTime": "2024-06-03 02:03:00", "startTime": "2024-06-03 02:03:02", "endTime": "2024-06-03 02:09:28",
       "retryTimes": 1, "maxRetryTimes": 1, "duration": 386,
       "logs": {
         "UI": "[INFO] 2024-06-03 02:06:10 retry 1: pod python-report-7f9c started, access_token=ghp_demo_secret_0001\n[INFO] 2024-06-03 02:07:55 reading 订单汇总 (1200000 rows)\n[ERROR] 2024-06-03 02:09:27 container python terminated: OOMKilled (exit code 137) while writing save_output1\n",
         "DETAIL": "[INFO] reading inputs\nloaded 1200000 rows\ngrouping by region\n[ERROR] MemoryError\n"},
       "history": {"UI": ["[INFO] 2024-06-03 02:03:02 pod python-report-5d1e started\n[ERROR] 2024-06-03 02:06:01 container python terminated: OOMKilled (exit code 137)\n"]}}
    ]
  },
  {
    "id": 91000000000000000004, "name": "销售日报-20240603090000", "processDefinitionId": "rsales0daily0report00001",
    "state": "RUNNING_EXEUTION", "commandType": "START_PROCESS", "processType": "PROCESS",
    "startTime": "2024-06-03 09:00:00", "runTime": "2024-06-03 09:00:02", "queueDuration": 2, "rerunCount": 0,
    "versionId": "100002", "versionType": "PUBLISH", "subProcessFlag": false,
    "tasks": [
      {"id": 92000000000000000041, "name": "清理临时表", "taskType": "SQL", "state": "SUCCESS",
       "startTime": "2024-06-03 09:00:04", "endTime": "2024-06-03 09:00:07", "retryTimes": 0, "maxRetryTimes": 1,
       "logs": {"UI": "[INFO] 2024-06-03 09:00:07 7 rows deleted\n"}},
      {"id": 92000000000000000044, "name": "生成报表", "taskType": "SECURE_PYTHON", "state": "RUNNING_EXEUTION",
       "startTime": "2024-06-03 09:01:00", "retryTimes": 0, "maxRetryTimes": 1,
       "logs": {"UI": "[INFO] 2024-06-03 09:01:00 pod python-report-9c3d started\n"}}
    ]
  }
])json";

// Python images: a default one, one without any structured version, one
// with only a runtime environment, one whose URL carries a query and one
// whose URL carries user information.
constexpr const char* kPythonImages = R"json([
  {"imageId": "img-python311", "imageName": "Python 3.11 基础镜像", "imageUrl": "registry.example.com/ml/python@sha256:0f3a9c1d2b4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8",
   "isDefault": true, "isBuiltin": true, "runtimeMode": "FIXED", "pythonVersion": "3.11.9"},
  {"imageId": "img-python310", "imageName": "Python 3.10 数据科学", "imageUrl": "registry.example.com/ml/python-ds:3.10?sig=abc123",
   "isDefault": false, "isBuiltin": false, "runtimeMode": "IMAGE", "pythonVersion": "Python v3.10"},
  {"imageId": "img-py39-env", "imageName": "Python 3.9 (runtimeEnv)", "imageUrl": "registry.example.com/ml/py39:latest",
   "isDefault": false, "isBuiltin": true, "runtimeMode": "", "runtimeEnv": "python 3.9.18"},
  {"imageId": "img-legacy", "imageName": "legacy python", "imageUrl": "deploy:hunter2@registry.example.com/legacy/python",
   "isDefault": false, "isBuiltin": false, "runtimeMode": "DYNAMIC"}
])json";

// A catalog of its own, with its own default: isDefault is true here and also for img-python311
// above, so a default holds within one catalog and not across both. This entry has no runtimeMode
// and no runtimeEnv, only a pythonVersion.
constexpr const char* kSystemImages = R"json([
  {"imageId": "sys-python38", "imageName": "system python", "imageUrl": "registry.example.com/system/python:3.8",
   "isDefault": true, "isBuiltin": true, "pythonVersion": "3.8.18"}
])json";

// Decodes one of the texts above and hands the value over to the caller. Unlike parseRecord in
// scenarios.cc it accepts JSON of any kind; the callers treat the result as an array, so a text
// passed here has to be one.
Result<json::Value> parse(const char* text) {
  // The lossless decoder matters for the ids. As doubles, numbers near 91000000000000000000 lie
  // 16384 apart, so the runs ending in 1, 2, 3 and 4 would all become the same number.
  auto v = json::decodeJSONLossless(text);
  if (!v) return fail(errorf("scenario data: %w", v.error()));
  // Moved out because v ends with this function, which spares a copy of the whole history.
  return std::move(*v);
}

}  // namespace

// Makes sure the workflow exists and then stores its runs one by one. It stops at the first error
// and returns it; a workflow or runs stored before that point remain.
Error seedInstances(Platform& p) {
  // A null record means the platform does not know 销售日报. When it does, whatever its current
  // content, the workflow is left as it is: seeding again would put three more saves on top of the
  // existing history. The task names in the runs are those of the seeded workflow, so they need
  // not match one that was edited since.
  if (currentProcessRecord(p, "rsales0daily0report00001") == nullptr) {
    // An Error tests true when it holds a failure, so this returns early only if the seeding went
    // wrong. It has to come before the runs, which refer to the workflow by its id.
    if (Error e = seedSalesWorkflows(p)) return e;
  }
  auto specs = parse(kSalesInstances);
  if (!specs) return specs.error();
  // The runs are stored in the order of the text, from the one ending in 1 to the one ending in 4.
  // The child run is not passed separately; it reaches storeInstance inside its parent's task, so
  // the loop makes four calls for five runs.
  for (const json::Value& spec : specs->asArray()) {
    // storeInstance returns the id of the stored run, which is not needed here because the text
    // already fixes it; only a failure is acted on.
    if (auto id = storeInstance(p, spec); !id) return id.error();
  }
  return {};
}

// Fills the two image catalogs. It needs no workflow and no other scenario to have run first.
Error seedRuntimes(Platform& p) {
  auto python = parse(kPythonImages);
  if (!python) return python.error();
  auto system = parse(kSystemImages);
  // Both texts are decoded before either catalog is stored. An error in the second one therefore
  // leaves the platform untouched, instead of with Python images but no system images.
  if (!system) return system.error();
  // The catalog is chosen by its name, and the two names must stay paired with the right data:
  // swapping them would compile and put the system image among the Python ones. The arrays are
  // moved, so python and system are not to be read after these calls.
  storeImageCatalog(p, "pythonImages", std::move(python->asArray()));
  storeImageCatalog(p, "systemImages", std::move(system->asArray()));
  return {};
}

}  // namespace pivrawf::sim
