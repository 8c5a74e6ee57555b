// This file implements the Python memory preflight (see memory_preflight.h).
#include "outputs/memory_preflight.h"

#include <charconv>
#include <cmath>

#include "base/format.h"
#include "base/strings.h"
#include "bindings/output_binding.h"
#include "clifetch/envelope.h"
#include "outputs/postconditions.h"

namespace pivrawf::outputs {

namespace {

// Estimates the peak memory of Python tasks from the size of their input datasets and a factor
// read off their scripts, and compares it with a budget. preflightPythonMemory reads the workflow
// and checks its identity, then passes the tasks to preflightPythonMemoryForTasks, which looks up
// dataset metadata and builds the report. Missing dataset facts become entries in that report,
// while a workflow that cannot be read ends the preflight with an error. enforceMemoryPreflight
// turns the report's status into a decision, so it runs last.
constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;

// The text has to be in lower case, because the script is lowered before the search.
struct Pattern {
  const char* text;
  double adds;
  const char* reason;
};
constexpr Pattern kPatterns[] = {{"exec(", 1.0, "exec namespace"}, {".copy(", 1.0, "DataFrame copy"},
                                 {".astype(", 1.0, "dtype conversion"}, {".sort", 1.5, "sort"},
                                 {".merge(", 2.0, "merge"},         {".groupby(", 1.5, "groupby"}};

// The whole trimmed text has to be a number: "8" gives 8, while "8Gi" gives nothing because
// parsing stops before the end.
std::optional<double> parseDecimal(std::string_view s) {
  std::string t = str::trimSpace(s);
  if (t.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

// A number with a fraction is cut toward zero, so 12.9 gives 12. A string counts only if parseInt
// accepts it in base 10.
std::optional<int64_t> int64Of(const json::Value* v) {
  if (v == nullptr) return std::nullopt;
  if (v->isNumber()) {
    if (auto i = v->toInt64()) return i;
    if (auto d = v->toDouble()) return static_cast<int64_t>(std::trunc(*d));
    return std::nullopt;
  }
  if (v->isString()) {
    str::ParseIntResult r = str::parseInt(str::trimSpace(v->asString()), 10, 64);
    if (r.error.empty()) return r.value;
  }
  return std::nullopt;
}

// The first key with a usable value wins, so an unreadable rowCount falls through to totalRows. A
// zero is a usable value and ends the search.
std::optional<int64_t> int64FromFields(const json::Object& o, std::initializer_list<const char*> keys) {
  for (const char* k : keys) {
    if (auto v = int64Of(o.find(k))) return v;
  }
  return std::nullopt;
}

}  // namespace

std::pair<double, std::vector<std::string>> pythonPeakAmplification(std::string_view lowerScript) {
  // A script with two ".copy(" calls and one ".merge(" gets 2.0 + 1.0 + 2.0 = 5.0 and two reasons,
  // since a pattern counts once however often it occurs.
  double factor = 2.0;
  std::vector<std::string> reasons;
  for (const Pattern& p : kPatterns) {
    // This is a plain text search: ".sort" also matches ".sort_values(", and a match inside a
    // script comment counts as well.
    if (lowerScript.find(p.text) == std::string_view::npos) continue;
    factor += p.adds;
    reasons.emplace_back(p.reason);
  }
  return {factor, reasons};
}

double pythonTaskMemoryGiB(const json::Value& params) {
  const json::Value* m = params.get("k8sConfig");
  // Once a step is missing, m stays null for the rest of the walk.
  for (const char* step : {"resources", "memory"}) m = m != nullptr ? m->get(step) : nullptr;
  // Zero means that no usable limit was found; the caller reports it as missing evidence.
  if (m == nullptr) return 0;
  if (m->isNumber()) return parseDecimal(m->numberText()).value_or(0);
  if (m->isString()) return parseDecimal(m->asString()).value_or(0);
  return 0;
}

json::Value preflightPythonMemoryForTasks(clifetch::apiDoer& client, const json::Array& tasks,
                                          std::string_view nodeName, const MemoryBudget& budget) {
  json::Array nodes, gaps;
  bool anyNoGo = false, anyUnknown = false;
  for (const json::Value& task : tasks) {
    if (!bindings::isPythonTask(task)) continue;
    std::string name = task.getString("name");
    if (!nodeName.empty() && name != nodeName) continue;
    json::Object node;
    node.set("taskId", task.getString("id"));
    node.set("taskName", name);
    const json::Value* params = task.get("params");
    const json::Value* inputs = params != nullptr ? params->get("inputDatasets") : nullptr;
    // Without inputs there is nothing to estimate, so the task passes before any budget is looked
    // at.
    if (inputs == nullptr || !inputs->isArray() || inputs->asArray().empty()) {
      node.set("status", "PASS");
      node.set("reason", "NO_INPUT_DATASETS");
      nodes.emplace_back(std::move(node));
      continue;
    }
    bool incomplete = false;
    double limit = pythonTaskMemoryGiB(*params);
    double budgetGiB = limit;
    std::string source = "node-runtime-limit";
    // The budget can only lower the limit: 16 with a budget of 8 gives 8, and 8 with a budget of
    // 32 stays 8. Text that is no positive number leaves the source at node-runtime-limit, which
    // rules out PASS below.
    if (budget.concurrencyBudgetGiB) {
      if (auto v = parseDecimal(*budget.concurrencyBudgetGiB); v && *v > 0) {
        budgetGiB = std::min(limit, *v);
        source = "env:PIVRAWF_PYTHON_CONCURRENCY_BUDGET_GIB";
      }
    } else {
      gaps.emplace_back(name + ": current concurrency budget");
    }
    if (limit <= 0) {
      gaps.emplace_back(name + ": runtime memory limit");
      incomplete = true;
    }
    json::Array inputRecords;
    int64_t totalRows = 0, inputBytes = 0;
    for (const json::Value& input : inputs->asArray()) {
      std::string ds = str::trimSpace(input.getString("dsId"));
      if (ds.empty()) ds = str::trimSpace(input.getString("datasetId"));
      if (ds.empty()) {
        gaps.emplace_back(name + ": input dsId");
        incomplete = true;
        continue;
      }
      auto detail = fetchDatasetDetail(client, ds);
      // A failed lookup is recorded and the loop goes on, so the sums then cover only the inputs
      // that could be read.
      if (!detail) {
        gaps.emplace_back(name + ":" + ds + " metadata");
        json::Object r;
        r.set("dsId", ds);
        r.set("status", "UNKNOWN");
        r.set("error", detail.error().message());
        inputRecords.emplace_back(std::move(r));
        incomplete = true;
        continue;
      }
      auto rows = int64FromFields(*detail, {"rowCount", "totalRows", "rows", "count"});
      auto columns = int64FromFields(*detail, {"columnCount", "totalColumns", "columns"});
      auto bytes = int64FromFields(*detail, {"dataSizeBytes", "sizeBytes", "storageBytes", "estimatedBytes"});
      std::string bytesSource = "metadata:sizeBytes";
      // Zero rows settle the size without a column count.
      if (!bytes && rows && *rows == 0) {
        bytes = 0;
        bytesSource = "estimate:zero-rows";
      } else if (!bytes && rows && columns && *rows > 0 && *columns > 0) {
        // Used only when no size is reported, at 16 bytes a cell: 1,000,000 rows of 20 columns
        // count as 320,000,000 bytes.
        bytes = *rows * *columns * 16;
        bytesSource = "estimate:rows*columns*16";
      }
      // A negative count is treated like a missing one. Columns are not required, as they matter
      // only for the estimate above.
      if (!rows || *rows < 0 || !bytes || *bytes < 0) {
        gaps.emplace_back(name + ":" + ds + " rows/bytes");
        incomplete = true;
      }
      json::Object r;
      r.set("dsId", ds);
      // Unknown values are written as 0; missingEvidence tells them apart from a real zero.
      r.set("rowCount", json::Value::fromInt(rows.value_or(0)));
      r.set("columnCount", json::Value::fromInt(columns.value_or(0)));
      r.set("estimatedBytes", json::Value::fromInt(bytes.value_or(0)));
      r.set("source", bytesSource);
      inputRecords.emplace_back(std::move(r));
      if (rows && *rows > 0) totalRows += *rows;
      if (bytes && *bytes > 0) inputBytes += *bytes;
    }
    auto [factor, reasons] = pythonPeakAmplification(str::toLower(params->getString("script")));
    // The low figure is only reported; the decision uses the high one. With 1,000,000,000 input
    // bytes, factor 4.0 gives about 2.6 and 4 billion, while factor 2.0 gives 1.5 and 2 billion
    // because 0.65 * 2.0 falls below the floor.
    auto peakLow = static_cast<int64_t>(static_cast<double>(inputBytes) * std::max(1.5, 0.65 * factor));
    auto peakHigh = static_cast<int64_t>(static_cast<double>(inputBytes) * factor);
    // PASS needs complete evidence and a usable operator budget. Both checks below may still
    // replace UNKNOWN with NO_GO, since partial sums can already be too large.
    std::string status = incomplete || source == "node-runtime-limit" ? "UNKNOWN" : "PASS";
    // The bounds are 10,000,000 rows and 10 inputs, both inclusive. Inputs that could not be read
    // count toward the 10 but add no rows.
    if (totalRows > 9999999 && inputs->asArray().size() > 9) {
      status = "NO_GO";
      reasons.emplace_back("10M+ rows across 10+ inputs");
    }
    auto budgetBytes = static_cast<int64_t>(budgetGiB * kGiB);
    // With 8 GiB the line is 6.4 GiB: 2 GiB of input at factor 4.0 exceeds it, 3 GiB at factor 2.0
    // does not. A zero budget skips the check, and the missing limit has already marked the task
    // incomplete.
    if (budgetBytes > 0 && static_cast<int64_t>(static_cast<double>(budgetBytes) * 0.8) < peakHigh) {
      status = "NO_GO";
      reasons.emplace_back("estimated peak exceeds 80% of available budget");
    }
    anyNoGo = anyNoGo || status == "NO_GO";
    anyUnknown = anyUnknown || status == "UNKNOWN";
    json::Array reasonList;
    for (const std::string& r : reasons) reasonList.emplace_back(r);
    node.set("status", status);
    node.set("inputs", json::Value(std::move(inputRecords)));
    node.set("totalRows", json::Value::fromInt(totalRows));
    node.set("inputBytes", json::Value::fromInt(inputBytes));
    node.set("peakLowBytes", json::Value::fromInt(peakLow));
    node.set("peakHighBytes", json::Value::fromInt(peakHigh));
    node.set("amplificationFactor", json::Value::fromDouble(factor));
    node.set("amplificationReasons", json::Value(std::move(reasonList)));
    node.set("runtimeLimitGiB", json::Value::fromDouble(limit));
    node.set("concurrencyBudgetGiB", json::Value::fromDouble(budgetGiB));
    node.set("budgetSource", source);
    nodes.emplace_back(std::move(node));
  }
  json::Object report;
  // One NO_GO outweighs any UNKNOWN. With no matching Python task the report is PASS with an empty
  // node list.
  report.set("status", anyNoGo ? "NO_GO" : anyUnknown ? "UNKNOWN" : "PASS");
  report.set("nodes", json::Value(std::move(nodes)));
  report.set("missingEvidence", json::Value(std::move(gaps)));
  report.set("alternatives", json::Value(json::Array{json::Value("上游 SQL 投影/过滤"), json::Value("拆分 Python 节点并释放中间表"),
                                                     json::Value("使用动态 Pod/提高受控内存预算")}));
  report.set("materializedRows", json::Value::fromInt(0));
  return json::Value(std::move(report));
}

Result<json::Value> preflightPythonMemory(clifetch::apiDoer& client, std::string_view workflowID,
                                          std::string_view nodeName, const MemoryBudget& budget) {
  auto body = client.Do("GET", clifetch::workflowSelectPath(workflowID), "");
  if (!body) return fail(errorf("内存预检读取工作流失败: %w", body.error()));
  auto record = clifetch::extractAPIResponse(*body);
  if (!record) return fail(record.error());
  const json::Value* id = record->find("processDefinitionId");
  // The id may arrive as a string or a number; both are compared as text.
  std::string actual = id == nullptr ? "" : id->isString() ? id->asString() : id->isNumber() ? id->numberText() : "";
  // This comes before the tasks are used, so that no estimate is made from another workflow's
  // definition.
  if (Error e = clifetch::requireWorkflowIdentity(actual, workflowID, "run memory preflight")) {
    return fail(errorf("内存预检的响应身份无效: %w", e));
  }
  return preflightPythonMemoryForTasks(client, bindings::processDefinitionTasks(*record), nodeName, budget);
}

Error enforceMemoryPreflight(const json::Value& report, bool allowUnknown, bool skip) {
  // skip waives even NO_GO, whereas allowUnknown waives only UNKNOWN.
  if (skip) return {};
  std::string status = report.getString("status");
  if (status == "NO_GO") {
    return Error("[memory_preflight.no_go] 估算显示当前 Python 方案有 OOM 风险；请采用上游 SQL 投影/拆节点/动态 Pod");
  }
  if (status == "UNKNOWN" && !allowUnknown) {
    return Error("[memory_preflight.unknown] 缺少数据规模或并发预算证据；查看 --dry-run 并在确认受控风险后追加 --allow-unknown-memory");
  }
  return {};
}

}  // namespace pivrawf::outputs
