// The run command's own costs, with the platform as a stand-in in this
// process (no child processes, so the time measured is this program's):
//
// BM_WaitLoopPerPoll: the wait loop reading an instance that stays
// RUNNING_EXEUTION for 100 reads and then succeeds, without the 2-second
// sleeps; items are polls, so the time per item is the loop's own CPU per
// poll.
// BM_PreflightTwentySubWorkflowsFortyOutputs: the manual-run preflight of a
// workflow whose 20 sub-workflow nodes (two per sub-workflow) and one
// Python node with 40 bound outputs must be checked. Counter children: the
// pivracli children the reads cost when independent reads travel in one
// batch; checked: the sub-workflows checked (each once).
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "base/format.h"
#include "bindings/output_binding.h"
#include "clifetch/envelope.h"
#include "clifetch/types.h"
#include "instances/poll.h"
#include "release820/manual_run.h"
#include "save/prefetched_reads.h"

namespace pivrawf {
namespace {

class RunningThenSuccess : public clifetch::apiDoer {
 public:
  int reads = 0;
  Result<std::string> Do(std::string_view, std::string_view, std::string_view) override {
    return ++reads % 100 == 0 ? std::string(R"({"error":null,"response":{"state":"SUCCESS"}})")
                              : std::string(R"({"error":null,"response":{"state":"RUNNING_EXEUTION","id":80000000000000000001}})");
  }
};

void BM_WaitLoopPerPoll(benchmark::State& state) {
  auto engine = std::make_shared<RunningThenSuccess>();
  std::ostringstream sink;
  instances::Output out{sink, sink, false};
  for (auto _ : state) {
    Error e = instances::pollProcessInstance(engine, "d1", "80000000000000000001", {300, false, std::chrono::milliseconds(0)}, out);
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_WaitLoopPerPoll);

// Answers by path; a batch is one child.
class Platform : public clifetch::apiDoer, public clifetch::batchAPIClient {
 public:
  std::map<std::string, std::string> answers;
  int children = 0;
  Result<std::string> Do(std::string_view, std::string_view path, std::string_view) override {
    ++children;
    return answer(path);
  }
  Result<std::vector<clifetch::BatchResult>> DoBatch(const std::vector<clifetch::BatchRequest>& requests,
                                                     bool) override {
    ++children;
    std::vector<clifetch::BatchResult> out;
    for (const auto& r : requests) {
      auto a = answer(r.Path);
      out.push_back({a ? *a : "", false, a ? Error() : a.error()});
    }
    return out;
  }

 private:
  Result<std::string> answer(std::string_view path) {
    auto it = answers.find(std::string(path));
    if (it == answers.end()) return fail(Error("unexpected " + std::string(path)));
    return R"({"error":null,"response":)" + it->second + "}";
  }
};

Platform twentySubWorkflowsFortyOutputs() {
  Platform p;
  std::string tasks;
  for (int i = 0; i < 20; ++i) {
    std::string child = fmt::sprintf("rchild%02d", i);
    for (const char* side : {"a", "b"}) {
      tasks += fmt::sprintf(R"({"id":"t%s%d","name":"调用%s%d","type":"SUB_PROCESS","params":{"processType":"PROCESS","subProcessId":"%s"}},)",
                            side, i, side, i, child);
    }
    p.answers[clifetch::workflowSelectPath(child)] = fmt::sprintf(
        R"({"processDefinitionId":"%s","currentVersionType":"PUBLISH","processDefinitionJson":{"tasks":[{"id":"s","name":"s","type":"SHELL"}]}})",
        child);
  }
  std::string outputs;
  for (int i = 0; i < 40; ++i) {
    std::string ds = fmt::sprintf("ds-%02d", i);
    outputs += fmt::sprintf(R"(%s{"id":"out_%d","outputDsName":"输出%d","dsId":"%s","dataSource":{"dsId":"%s","created":false}})",
                            i == 0 ? "" : ",", i, i, ds, ds);
    p.answers[bindings::datasetDetailPath(ds)] = fmt::sprintf(
        R"({"dsId":"%s","name":"输出%d","uniformResourceType":"DATA_SET_OFFLINE_DEV","displayType":"MASTER_FLOW",)"
        R"("dirPath":[{"dirId":"d","dirName":"目录"}],"model":{"masterFlowSetting":[{"masterFlowId":"rroot","taskId":"py","outputId":"out_%d"}]}})",
        ds, i, i);
  }
  tasks += R"({"id":"py","name":"py","type":"SECURE_PYTHON","params":{"outputDatasets":[)" + outputs + "]}}";
  p.answers[clifetch::workflowSelectPath("rroot")] =
      R"({"processDefinitionId":"rroot","currentVersionType":"PUBLISH","processDefinitionJson":{"tasks":[)" + tasks + "]}}";
  return p;
}

void BM_PreflightTwentySubWorkflowsFortyOutputs(benchmark::State& state) {
  int children = 0;
  size_t checked = 0;
  for (auto _ : state) {
    Platform p = twentySubWorkflowsFortyOutputs();
    save::PrefetchedReads reads(p);
    release820::Release820Preflight preflight(reads, nullptr,
                                              [&](const std::vector<std::string>& paths) { reads.prefetch(paths); });
    auto out = preflight.validateRelease820ManualProcessSnapshotWithPendingPolicy("rroot", false, nullptr, nullptr, {});
    if (!out) state.SkipWithError(out.error().message().c_str());
    children = p.children;
    checked = preflight.checkedWorkflows();
  }
  state.counters["children"] = children;
  state.counters["checked"] = static_cast<double>(checked);
}
BENCHMARK(BM_PreflightTwentySubWorkflowsFortyOutputs);

}  // namespace
}  // namespace pivrawf
