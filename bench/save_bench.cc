// The cost of one save-draft of the 2,000-node workflow, after a first save.
//
// In this process, against a platform stand-in that answers at once: the
// time reported is everything the save does itself (loading the workspace
// and the export with its secrets, the three-way merge, the binding,
// release and directory checks, the projections and change paths, encoding
// the 2,000-task body, the readback comparison, the placement report, the
// provenance refresh and the workspace commit with its files) and none of
// what a real pivracli costs. The stand-in counts the children a real
// pivracli would be: one per request, one per batch.
//
// As a whole process: the binary against a stand-in pivracli, for the peak
// resident memory of a save and its wall time with real child processes.
//
// Two variants each: the workflow as exported (its Dataset and
// parameter-assignment nodes make the release checks read dataset details)
// and with 30 Python outputs bound to existing datasets.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>

#include "base/format.h"
#include "base/strings.h"
#include "bindings/output_binding.h"
#include "cli/settings.h"
#include "clifetch/types.h"
#include "commands/export.h"
#include "commands/save.h"
#include "deps/placement.h"
#include "export_workspace.h"
#include "wfmodel/state.h"
#include "wfmodel/workspace.h"

namespace pivrawf {
namespace {

using benchws::BenchWorkspace;

std::string envelope(const json::Value& payload) {
  json::Object o;
  o.set("error", json::Value());
  o.set("response", payload);
  return json::encode(json::Value(std::move(o)));
}

// The platform of one workflow, in memory.
class StandInPlatform final : public clifetch::apiDoer, public clifetch::batchAPIClient {
 public:
  json::Object record;
  std::map<std::string, json::Object> datasets;
  std::set<std::string> masterDirs, dataDirs;
  size_t children = 0;
  // Time spent answering: what pivracli would spend, not this program.
  std::chrono::steady_clock::duration busy{};

  Result<std::string> Do(std::string_view method, std::string_view path, std::string_view body) override {
    ++children;
    auto start = std::chrono::steady_clock::now();
    auto a = answer(method, path, body);
    busy += std::chrono::steady_clock::now() - start;
    return a;
  }
  Result<std::vector<clifetch::BatchResult>> DoBatch(const std::vector<clifetch::BatchRequest>& requests,
                                                     bool) override {
    ++children;
    auto start = std::chrono::steady_clock::now();
    std::vector<clifetch::BatchResult> out;
    for (const clifetch::BatchRequest& r : requests) {
      auto a = answer(r.Method, r.Path, r.Body);
      out.push_back(a ? clifetch::BatchResult{*a, false, {}} : clifetch::BatchResult{"", false, a.error()});
    }
    busy += std::chrono::steady_clock::now() - start;
    return out;
  }

 private:
  Result<std::string> answer(std::string_view method, std::string_view path, std::string_view body) {
    if (method == "POST") {
      auto v = json::decodeJSONLossless(body);
      if (!v || !v->isObject()) return fail(Error("bad body"));
      record = std::move(v->asObject());
      record.set("versionId", std::to_string(++version_));
      return envelope(json::Value::object());
    }
    if (path.ends_with("/select-by-id")) return envelope(json::Value(record));
    if (path.starts_with("/api/directory/")) {
      bool master = str::contains(path, "MASTER_FLOW");
      json::Array children;
      for (const std::string& d : master ? masterDirs : dataDirs) {
        json::Object node;
        node.set("id", d);
        children.emplace_back(std::move(node));
      }
      json::Object root;
      root.set("id", "root");
      root.set("contents", json::Value(std::move(children)));
      return envelope(json::Value(std::move(root)));
    }
    std::string id(path.substr(path.rfind('/') + 1));
    if (auto it = datasets.find(id); it != datasets.end()) return envelope(json::Value(it->second));
    json::Object extract;
    extract.set("uniformResourceType", "DATA_SET_DB_EXTRACT");
    return envelope(json::Value(std::move(extract)));
  }
  int version_ = 1000;
};

struct SaveBenchSetup {
  std::string error;
  StandInPlatform platform;
};

// Makes the exported 2,000-node workspace a workspace of a workflow the
// stand-in holds exactly as exported, with `bound` Python outputs bound to
// datasets of this workflow.
void prepare(const BenchWorkspace& ws, int bound, SaveBenchSetup& setup) {
  auto state = wfmodel::LoadWorkflowState(ws.dir());
  auto exported = commands::loadExportedWorkflow(ws.dir());
  if (!state || !exported) {
    setup.error = "workspace not ready";
    return;
  }
  const std::string id = state->ParentProcessID;
  json::Value& tasks = (*exported)["tasks"];
  // The generated workflow binds some outputs already: start from none, each
  // a first-creation output (overwrite, no primary key).
  for (json::Value& task : tasks.asArray()) {
    if (!bindings::isPythonTask(task)) continue;
    for (json::Value& output : task.get("params")->get("outputDatasets")->asArray()) {
      for (json::Object* o : {&output.asObject(), output.get("dataSource") != nullptr && output.get("dataSource")->isObject()
                                                      ? &output.get("dataSource")->asObject()
                                                      : nullptr}) {
        if (o == nullptr) continue;
        for (const char* key : {"dsId", "created", "primaryKeys", "primaryKey"}) o->erase(key);
        if (o->contains("updateMode")) o->set("updateMode", "OVERWRITE");
      }
    }
  }
  int left = bound;
  for (json::Value& task : tasks.asArray()) {
    if (left == 0 || !bindings::isPythonTask(task)) continue;
    for (json::Value& output : task.get("params")->get("outputDatasets")->asArray()) {
      if (left == 0) break;
      std::string ds = fmt::sprintf("ds-bound-%d", left--);
      std::string name = output.getString("outputDsName");
      json::Object detail;
      detail.set("dsId", ds);
      detail.set("name", name);
      detail.set("uniformResourceType", "DATA_SET_OFFLINE_DEV");
      detail.set("displayType", "MASTER_FLOW");
      std::string dir = output.getString("parentDirId");
      json::Object last;
      last.set("dirId", dir);
      last.set("dirName", "目录");
      detail.set("dirPath", json::Value(json::Array{json::Value(std::move(last))}));
      json::Object producer;
      producer.set("masterFlowId", id);
      producer.set("taskId", task.getString("id"));
      producer.set("outputId", output.getString("id"));
      json::Object model;
      model.set("masterFlowSetting", json::Value(json::Array{json::Value(std::move(producer))}));
      detail.set("model", json::Value(std::move(model)));
      setup.platform.datasets[ds] = std::move(detail);
      output.asObject().set("dsId", ds);
      json::Object source;
      source.set("dsId", ds);
      source.set("created", true);
      output.asObject().set("dataSource", json::Value(std::move(source)));
      state->ExplicitPythonOutputIDs[bindings::pythonOutputBindingKey(task.getString("id"), output.getString("id"))] = ds;
    }
  }

  json::Object record;
  record.set("processDefinitionId", id);
  record.set("name", json::Value(*exported).getString("workflowName"));
  record.set("parentDirId", "d");
  record.set("processType", "PROCESS");
  json::Object definition;
  definition.set("tasks", tasks);
  definition.set("globalParams", json::Value::array());
  definition.set("tenantId", json::Value::fromInt(-1));
  definition.set("timeout", json::Value::fromInt(0));
  record.set("processDefinitionJson", json::Value(std::move(definition)));
  record.set("dataflowJson", json::Value::array());
  record.set("locations", *exported->find("locations"));
  record.set("connects", *exported->find("connects"));
  record.set("versionId", "1000");
  setup.platform.record = record;
  setup.platform.masterDirs = {"d"};
  for (const deps::OutputPlacement& p : deps::CollectOutputPlacements(&record)) {
    setup.platform.dataDirs.insert(p.ParentDirID);
  }

  // The export with the bindings, and the base, as after an edit.
  benchws::writeFile(ws.dir() + "/_exported_workflow.json", json::encodeIndent(json::Value(*exported)));
  wfmodel::ParentSnapshot snapshot = wfmodel::ParseParentResponse(record);
  wfmodel::ParentSnapshot merge = snapshot;
  if (Error e = wfmodel::SaveMergeSnapshot(ws.dir(), merge)) setup.error = e.message();
  if (Error e = wfmodel::SaveParentSnapshot(ws.dir(), snapshot)) setup.error = e.message();
  state->IsNew = false;
  if (Error e = wfmodel::SaveWorkflowState(ws.dir(), *state)) setup.error = e.message();
}

// The workspace of one benchmark, prepared with `bound` bindings; false
// (and the benchmark skipped) when that failed.
bool setUp(benchmark::State& bench, const BenchWorkspace& ws, int bound, SaveBenchSetup& setup) {
  if (!ws.error().empty()) {
    bench.SkipWithError(ws.error().c_str());
    return false;
  }
  prepare(ws, bound, setup);
  if (!setup.error.empty()) {
    bench.SkipWithError(setup.error.c_str());
    return false;
  }
  return true;
}

void runSave(benchmark::State& bench, int bound) {
  static BenchWorkspace ws;
  SaveBenchSetup setup;
  if (!setUp(bench, ws, bound, setup)) return;
  std::ostringstream sink;
  cli::Settings saved = cli::settings();
  cli::settings().out = &sink;
  cli::settings().err = &sink;
  commands::SaveOptions options;
  options.confirm = true;
  size_t children = 0;
  auto saveOnce = [&]() -> Error {
    sink.str("");
    setup.platform.children = 0;
    auto state = wfmodel::loadValidatedWorkflowState(ws.dir());
    auto exported = commands::loadExportedWorkflow(ws.dir());
    if (!state || !exported) return Error("workspace not readable");
    return commands::saveWorkflowDefinitionWithClientPrecondition(setup.platform, false, ws.dir(), *state, *exported,
                                                                  true, nullptr, options);
  };
  // The first save writes every node's pass-through file; the iterations
  // measure the saves after it, which rewrite only what changed.
  Error failed = saveOnce();
  for (auto _ : bench) {
    if (failed) break;
    setup.platform.busy = {};
    auto start = std::chrono::steady_clock::now();
    failed = saveOnce();
    auto own = std::chrono::steady_clock::now() - start - setup.platform.busy;
    bench.SetIterationTime(std::chrono::duration<double>(own).count());
    children = setup.platform.children;
  }
  if (failed) {
    cli::settings() = saved;
    bench.SkipWithError(failed.message().c_str());
    return;
  }
  cli::settings() = saved;
  bench.counters["children_per_save"] = static_cast<double>(children);
}

// The same save as a user runs it: the pivrawf binary against the
// stand-in pivracli (bench/pivracli_standin.cc), which serves the record
// prepare() made. Wall time includes the stand-in's processes; the peak
// resident set is the largest of any child, which is pivrawf.
void runWholeProcess(benchmark::State& bench, int bound) {
  static BenchWorkspace ws;
  SaveBenchSetup setup;
  if (!setUp(bench, ws, bound, setup)) return;
  const std::string standin = ws.dir() + "/../standin";
  benchws::stdfs::create_directories(standin + "/datasets");
  benchws::writeFile(standin + "/record.json", json::encode(json::Value(setup.platform.record)));
  for (const auto& [id, detail] : setup.platform.datasets) {
    benchws::writeFile(standin + "/datasets/" + id + ".json", json::encode(json::Value(detail)));
  }
  process::Request req = benchws::pivrawf({"save-draft", "--dir", ws.dir(), "--confirm", "--format", "json"},
                                         ws.dir() + "/..");
  req.env->push_back(std::string("PIVRACLI_PATH=") + PIVRACLI_STANDIN);
  req.env->push_back("PIVRACLI_STANDIN_DIR=" + standin);
  auto once = [&]() -> std::string {
    process::Outcome o = process::PosixProcessRunner().run(Context::background(), req);
    return o.ok() ? std::string() : o.err;
  };
  if (std::string err = once(); !err.empty()) {
    bench.SkipWithError(err.c_str());
    return;
  }
  size_t lines = 0;
  for (auto _ : bench) {
    benchws::stdfs::remove(standin + "/children.log");
    if (std::string err = once(); !err.empty()) {
      bench.SkipWithError(err.c_str());
      return;
    }
    std::string log = benchws::readAll(standin + "/children.log");
    lines = static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
  }
  rusage ru{};
  getrusage(RUSAGE_CHILDREN, &ru);
  bench.counters["children_per_save"] = static_cast<double>(lines);
  bench.counters["child_maxrss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}

void BM_SaveDraft2000Nodes(benchmark::State& state) { runSave(state, 0); }
void BM_SaveDraft2000Nodes30BoundOutputs(benchmark::State& state) { runSave(state, 30); }
// The time reported is the save's own: wall time less the stand-in's.
BENCHMARK(BM_SaveDraft2000Nodes)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_SaveDraft2000Nodes30BoundOutputs)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

void BM_SaveDraft2000NodesWholeProcess(benchmark::State& state) { runWholeProcess(state, 0); }
void BM_SaveDraft2000Nodes30BoundOutputsWholeProcess(benchmark::State& state) { runWholeProcess(state, 30); }
BENCHMARK(BM_SaveDraft2000NodesWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SaveDraft2000Nodes30BoundOutputsWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace pivrawf
