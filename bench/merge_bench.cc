// Three-way merge of two 2,000-task definitions (the local export and the
// server's current record) against their common base, as a save does.
//
// The tasks have the shapes the definition builder and the platform
// produce: SQL, Python (with bound output slots), HTTP, Dataflow and Shell
// tasks with dependency lists, retry and timeout settings, and the
// server-managed members (versions, codes, timestamps, output bindings)
// that only the base and the server carry. The local side changed some
// scripts and deleted a few tasks; the server changed other members and
// added tasks; nothing conflicts, so every task takes the full path.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "base/json.h"
#include "wfmodel/threeway.h"

namespace {

using pivrawf::json::Array;
using pivrawf::json::Object;
using pivrawf::json::Value;

// Size of the common base. The server side also gets tasks 2000 to 2019. The total is a multiple
// of 200, so the edit and delete patterns below come out even: 100 local edits, 100 server edits
// of the retry interval and 10 local deletions.
constexpr int kTasks = 2000;

// Tasks correspond across the three arrays by id, not by position: task 7 is deleted locally, so
// local[7] holds task 8 while base[7] and server[7] hold task 7.
struct Fixture {
  Array base;
  Array local;
  Array server;
};

// The generator is seeded afresh from i on every call, so the same index gives the same
// 24-character id in all three arrays and in dependency references. Taking the raw mt19937 output
// modulo 36, not a library distribution, keeps the ids equal across standard libraries.
std::string idFor(int i) {
  std::string id = "r";
  std::mt19937 rng(static_cast<unsigned>(i) * 7919u + 17u);
  const char* alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int k = 0; k < 23; ++k) id.push_back(alphabet[rng() % 36]);
  return id;
}

// The phrases repeat every ten tasks, so the index suffix is what makes names unique: 12 gives
// daily_sales_agg_12. preTasks refers to tasks by these names.
std::string nameFor(int i) {
  static const char* const kPhrases[] = {"订单清洗", "用户画像", "daily_sales_agg", "库存同步", "risk_score", "渠道归因",
                                         "etl_dim_product", "日志解析", "feature_build", "报表推送"};
  return std::string(kPhrases[i % 10]) + "_" + std::to_string(i);
}

// Members are set in the order listed. The elements of an initializer_list are const, so the
// values are copied, not moved.
Value obj(std::initializer_list<std::pair<const char*, Value>> members) {
  Object o;
  for (const auto& [k, v] : members) o.set(k, v);
  return Value(std::move(o));
}

// The revision shows up just in the last predicate, so revisions 1 and 2 of one task differ by a
// single digit in a long text.
std::string sqlText(int i, int revision) {
  return "-- 每日汇总 " + std::to_string(i) + "\nINSERT OVERWRITE TABLE dws.sales_" + std::to_string(i) +
         " PARTITION (dt='${biz_date}')\nSELECT shop_id, sku_id, SUM(amount) AS amount, COUNT(DISTINCT order_id) AS "
         "orders\nFROM dwd.orders WHERE dt = '${biz_date}' AND status IN ('PAID', 'SHIPPED') AND revision >= " +
         std::to_string(revision) + "\nGROUP BY shop_id, sku_id";
}

// Twelve reads, with thresholds from 0 to 110, make this the longest script in the fixture. The
// revision appears in one comment line.
std::string pythonText(int i, int revision) {
  std::string s = "import pandas as pd\nfrom pivra import dataset\n\n# revision " + std::to_string(revision) + "\n";
  for (int k = 0; k < 12; ++k) {
    s += "df_" + std::to_string(k) + " = dataset.read('ods_table_" + std::to_string(i) + "_" + std::to_string(k) +
         "').filter(lambda r: r['amount'] > " + std::to_string(k * 10) + ")\n";
  }
  s += "dataset.write('out_" + std::to_string(i) + "', pd.concat([df_0, df_1]))\n";
  return s;
}

// The task as the platform stores it (server-managed members included).
Object serverTask(int i, int revision) {
  // Everything below depends on i and revision alone. Two calls with equal arguments therefore
  // build equal tasks, and the sides differ only where fixture() or localTask() makes them differ.
  Object t;
  t.set("id", idFor(i));
  t.set("name", nameFor(i));
  t.set("desc", i % 4 == 0 ? "按 \"biz_date\" 分区处理" : "");
  t.set("runFlag", "NORMAL");
  t.set("retryEnabled", i % 3 == 0);
  t.set("maxRetryTimes", i % 3 == 0 ? 2 : 0);
  t.set("retryInterval", i % 3 == 0 ? 5 : 1);
  t.set("taskInstancePriority", "MEDIUM");
  t.set("workerGroupId", -1);
  t.set("timeout", obj({{"interval", nullptr}, {"strategy", ""}, {"enable", false}}));
  t.set("taskTimeoutParameter",
        obj({{"enable", true}, {"strategy", "FAILED"}, {"duration", 30 + i % 60}, {"timeUnit", "MINUTES"}}));
  Array pre;
  Array preTypes;
  // Up to two predecessors, three and six places back: task 7 depends on 4 and 1, task 5 on 2
  // alone, and tasks 0 to 2 on none. Stepping back keeps the graph free of cycles.
  for (int d = 1; d <= 2 && i - d * 3 >= 0; ++d) {
    int up = i - d * 3;
    pre.push_back(Value(nameFor(up)));
    // The same predecessor goes into both lists, by name in preTasks and with its id here; the two
    // must stay in step.
    preTypes.push_back(obj({{"id", idFor(up)}, {"name", nameFor(up)}, {"type", "SUCCESS"}}));
  }
  t.set("preTasks", Value(std::move(pre)));
  t.set("preTaskScheduleTypes", Value(std::move(preTypes)));
  // Members only the platform manages.
  t.set("code", Value::number(std::to_string(9007199254740993LL + i)));
  t.set("version", 3);
  t.set("createTime", "2024-05-01 10:00:00");
  // i % 9 keeps the day between 1 and 9, so the literal 0 before it always gives a two-digit day.
  t.set("updateTime", "2024-06-0" + std::to_string(1 + i % 9) + " 08:30:00");
  t.set("environmentCode", -1);
  t.set("flag", "YES");

  // Each type gets 400 of the 2,000 base tasks. The choice also fixes which types the edits in
  // fixture() reach: multiples of 10 are always SQL, and the locally deleted tasks, with i % 200
  // == 7, are always HTTP.
  switch (i % 5) {
    case 0:
      t.set("type", "SQL");
      t.set("params", obj({{"sql", sqlText(i, revision)},
                           {"type", "MYSQL"},
                           {"datasourceId", "ds_" + std::to_string(i % 17)},
                           {"localParams", Value(Array{obj({{"prop", "biz_date"},
                                                             {"direct", "IN"},
                                                             {"type", "VARCHAR"},
                                                             {"value", "${system.biz.date}"}})})},
                           {"preStatements", Value::array()},
                           {"postStatements", Value::array()}}));
      break;
    case 1:
      t.set("type", "SECURE_PYTHON");
      // The 100000 offset takes the dataset id from a seed no task index uses. localTask() later
      // strips dsId and dataSource from this output but keeps id and outputDsName.
      t.set("params", obj({{"rawScript", pythonText(i, revision)},
                           {"resourceList", Value::array()},
                           {"image", "python3.9-standard"},
                           {"memoryMB", 2048},
                           {"outputDatasets", Value(Array{obj({{"id", "out_" + std::to_string(i)},
                                                               {"outputDsName", "py_out_" + std::to_string(i)},
                                                               {"dsId", idFor(i + 100000)},
                                                               {"dataSource", "PIVRA_DATASET"}})})}}));
      break;
    case 2:
      t.set("type", "HTTP");
      t.set("params",
            obj({{"connectionConfig",
                  obj({{"type", "POST"},
                       {"url", "https://api.example.com/v1/jobs/" + std::to_string(i) + "?region=cn&page=1"},
                       {"headers", obj({{"Content-Type", "application/json"}, {"Authorization", "Bearer s3cr3t"}})},
                       {"parameters", obj({{"region", "cn"}})},
                       {"body", "{\"job\": " + std::to_string(i) + ", \"mode\": \"full\"}"},
                       {"authentication", obj({{"type", "None"}, {"name", ""}, {"value", ""}})}})},
                 {"recursionEnabled", false},
                 {"recursionInterval", 10},
                 {"recursionConnectionConfig",
                  obj({{"type", "GET"},
                       {"url", ""},
                       {"body", ""},
                       {"headers", obj({{"Content-Type", "application/json"}})},
                       {"parameters", Value::object()},
                       {"authentication", obj({{"type", "None"}, {"name", ""}, {"value", ""}})}})}}));
      break;
    case 3:
      t.set("type", "SUB_PROCESS");
      t.set("dataFlowNode", true);
      t.set("dbdataFlowNode", false);
      t.set("subProcessNode", false);
      t.set("subProcessNodeProcessTypeName", "DATAFLOW");
      // The 200000 offset likewise keeps the referenced definition's seed apart from those of
      // tasks and datasets.
      t.set("params", obj({{"processType", "DATAFLOW"},
                           {"processDefinitionId", idFor(i + 200000)},
                           {"runTimeParams", Value::array()}}));
      break;
    default:
      t.set("type", "SHELL");
      t.set("params", obj({{"rawScript", "#!/bin/bash\nset -euo pipefail\necho run " + std::to_string(i) +
                                             "\nhdfs dfs -ls /warehouse/dt=${biz_date} | wc -l\n"},
                           {"resourceList", Value::array()}}));
      break;
  }
  return t;
}

// The task as the workspace exports it: no server-managed members, no
// output bindings.
Object localTask(int i, int revision) {
  // Starting from the server's shape makes all shared members equal by construction, so a
  // difference from the base is either a removal below or the revision.
  Object t = serverTask(i, revision);
  // This list mirrors the platform-only members set in serverTask(). A member added there must be
  // added here too, or the local side would carry it.
  for (const char* k : {"code", "version", "createTime", "updateTime", "environmentCode", "flag"}) t.erase(k);
  // Only the Python tasks have outputDatasets; other types pass through with their params
  // untouched.
  if (Value* params = t.find("params"); params != nullptr && params->get("outputDatasets") != nullptr) {
    for (Value& out : params->get("outputDatasets")->asArray()) {
      out.asObject().erase("dsId");
      out.asObject().erase("dataSource");
    }
  }
  return t;
}

const Fixture& fixture() {
  // Built once, on first use. The benchmark asks for it before its loop, so construction is not
  // timed.
  static const Fixture f = [] {
    Fixture f;
    for (int i = 0; i < kTasks; ++i) {
      f.base.push_back(Value(serverTask(i, 1)));
      // Local: every 20th task edited, every 200th deleted.
      bool deleted = i % 200 == 7;
      // Revision 2 goes to tasks 0, 20, 40 and so on. These are all SQL tasks, so each local edit
      // changes the sql text. A deleted task is never also an edited one, since 7 modulo 20 is not
      // 0.
      if (!deleted) f.local.push_back(Value(localTask(i, i % 20 == 0 ? 2 : 1)));
      // Server: other tasks edited (retry interval), runs wrote back a time.
      Object s = serverTask(i, 1);
      // serverTask() sets this interval to 5 or 1, so 9 is always a real change. These tasks, 10,
      // 30 and so on, are neither edited nor deleted locally.
      if (i % 20 == 10) s.set("retryInterval", 9);
      // The deleted test matters for task 7, which is a multiple of 7: without it the server would
      // have changed a task that the local side removed. Task 140 has changes on both sides, but
      // in different members, its sql text and its updateTime.
      if (i % 7 == 0 && !deleted) s.set("updateTime", "2024-07-01 00:00:00");
      f.server.push_back(Value(std::move(s)));
    }
    // Tasks added on the server since the base.
    for (int i = kTasks; i < kTasks + 20; ++i) f.server.push_back(Value(serverTask(i, 1)));
    return f;
  }();
  return f;
}

void BM_MergeTasksThreeWay(benchmark::State& state) {
  const Fixture& f = fixture();
  size_t conflicts = 0;
  size_t tasks = 0;
  for (auto _ : state) {
    // The order is server, base, local, and all three parameters are task arrays, so the compiler
    // would not catch a swap.
    auto merged = pivrawf::wfmodel::MergeTasksThreeWay(f.server, f.base, f.local);
    conflicts = merged.conflicts.size();
    tasks = merged.tasks.size();
    benchmark::DoNotOptimize(merged);
  }
  // The inputs are the same in every iteration, so checking the last count is enough. A fixture
  // change that makes two edits collide is reported as an error here.
  if (conflicts != 0) state.SkipWithError("unexpected conflicts in the fixture");
  state.counters["tasks"] = static_cast<double>(tasks);
  // Encoded after the loop, outside the timing; it gives the size of the server's task list, not
  // of the merged result.
  state.counters["definitionBytes"] = static_cast<double>(pivrawf::json::encode(Value(f.server)).size());
}
BENCHMARK(BM_MergeTasksThreeWay)->Unit(benchmark::kMillisecond);

}  // namespace
