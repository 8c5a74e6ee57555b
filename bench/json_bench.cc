// JSON decoding throughput and DOM size on a workflow-shaped document.
#include <malloc.h>

#include <benchmark/benchmark.h>

#include <string>

#include "base/json.h"

namespace pivrawf {
namespace {

// About `bytes` of process-definition JSON: tasks with parameters,
// scripts, dependencies and 20-digit ids, as the platform returns them.
std::string workflowDocument(size_t bytes) {
  std::string out = "{\"processDefinitionJson\":{\"tasks\":[";
  // The size is tested before each task, so the text passes the target by at most one task plus
  // the closing members. A target of 0 gives an empty task list.
  for (int i = 0; out.size() < bytes; ++i) {
    if (i > 0) out += ",";
    std::string id = std::to_string(i);
    // The code counts down from 12345678901234567890, which is above the signed 64-bit maximum but
    // fits unsigned 64-bit; task 1 gets 12345678901234567889.
    out += "{\"id\":\"tasks-" + id + "\",\"name\":\"节点_" + id +
           "\",\"type\":\"PYTHON\",\"code\":" + std::to_string(12345678901234567890ULL - static_cast<unsigned>(i)) +
           ",\"params\":{\"rawScript\":\"import pandas as pd\\ndf = load_input0()\\nsave_output0(df[df.amount > 0.10])\\n\","
           "\"localParams\":[{\"prop\":\"biz_date\",\"direct\":\"IN\",\"type\":\"VARCHAR\",\"value\":\"${system.biz.date}\"}],"
           "\"resourceList\":[],\"inputs\":[{\"dsId\":\"ds" + id + "\",\"alias\":\"input0\"}]},"
           "\"preTasks\":[\"tasks-" + std::to_string(i > 0 ? i - 1 : 0) + "\"],\"timeout\":0,\"retryTimes\":1.5e0,"
           "\"flag\":\"YES\",\"workerGroup\":\"default\",\"x\":" + std::to_string(i * 180) + ",\"y\":-42.25}";
  }
  out += "],\"globalParams\":[]},\"processDefinitionId\":\"wf-1\"}";
  return out;
}

void BM_DecodeWorkflowJSON(benchmark::State& state) {
  // 25u << 20 is 26,214,400 bytes, built before the loop so that generation is not timed.
  const std::string doc = workflowDocument(25u << 20);
  size_t domBytes = 0;
  for (auto _ : state) {
    size_t before = mallinfo2().uordblks;
    auto v = json::decodeJSONLossless(doc);
    // Read while v is still alive, so the difference covers the decoded tree. v is freed at the
    // end of the iteration, and the counter reports the last one.
    domBytes = mallinfo2().uordblks - before;
    if (!v) state.SkipWithError(v.error().message().c_str());
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
  state.counters["doc_MB"] = static_cast<double>(doc.size()) / (1 << 20);
  state.counters["dom_MB"] = static_cast<double>(domBytes) / (1 << 20);
}
BENCHMARK(BM_DecodeWorkflowJSON)->Unit(benchmark::kMillisecond);

void BM_EncodeWorkflowJSON(benchmark::State& state) {
  // Decoding happens ahead of the loop, so the timing covers encoding alone.
  const json::Value v = json::decodeJSONLossless(workflowDocument(25u << 20)).value();
  size_t size = 0;
  for (auto _ : state) {
    std::string out = json::encodeIndent(v);
    size = out.size();
    benchmark::DoNotOptimize(out);
  }
  // Throughput here counts the indented output, not the compact input, so its byte base differs
  // from that of the decode benchmark.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_EncodeWorkflowJSON)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pivrawf
