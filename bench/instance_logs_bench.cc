// `instance logs --all` of an instance with 50 tasks whose logs are 2 MB
// each, as the collector and the JSON printer handle it: every log read,
// redacted, kept until the summary and the diagnosis are made, then
// printed. The platform is a stand-in in this process that answers every
// read with the whole 2 MB log, so the time measured is this program's own
// (no child processes) and memory is this process's.
//
// Counters: peak_above_start_MB, the growth of the peak resident set over
// the resident set before the first run; largest_log_MB, one log's size.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>

#include "base/format.h"
#include "base/json.h"
#include "clifetch/types.h"
#include "instances/engine_api.h"
#include "instances/task_logs.h"

namespace pivrawf {
namespace {

constexpr int kTasks = 50;
constexpr size_t kLogBytes = 2 * 1024 * 1024;

// The resident set now, in bytes.
size_t residentBytes() {
  long pages = 0, resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return static_cast<size_t>(resident) * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

size_t peakResidentBytes() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<size_t>(ru.ru_maxrss) * 1024;
}

// A log of engine-like lines (timestamps, key=value pairs, a token to
// redact now and then) of about 2 MB.
std::string makeLog(int task) {
  std::string log;
  log.reserve(kLogBytes + 256);
  for (int line = 0; log.size() < kLogBytes; ++line) {
    log += fmt::sprintf("[INFO] 2024-06-03 02:%02d:%02d task %d step %d rows=%d status=ok region=cn-east-%d\n",
                        line / 60 % 60, line % 60, task, line, line * 37 % 100000, line % 7);
    if (line % 500 == 0) log += "[WARN] retrying upload with access_token=tok_" + std::to_string(line) + "\n";
  }
  log += "[ERROR] container python terminated: OOMKilled (exit code 137) while writing save_output1\n";
  return log;
}

// Answers the task list and every log read; a read gets at most `limit`
// lines of the 2 MB log, as the engine does (answers are made once per
// limit, so the stand-in's own cost stays out of the figures).
class BenchEngine : public clifetch::apiDoer {
 public:
  BenchEngine() : log_(makeLog(0)) {
    std::string tasks = "[";
    for (int i = 0; i < kTasks; ++i) {
      if (i > 0) tasks += ",";
      tasks += fmt::sprintf(R"({"id": %d, "name": "任务%d", "taskType": "SECURE_PYTHON", "state": "FAILURE"})",
                            900000000000 + i, i);
    }
    tasks += "]";
    taskList_ = R"({"error":null,"response":{"taskList":)" + tasks + "}}";
  }
  Result<std::string> Do(std::string_view, std::string_view path, std::string_view) override {
    if (!path.starts_with(instances::kLogDetailPath)) return taskList_;
    size_t at = path.find("limit=");
    size_t limit = at == std::string_view::npos ? 1000 : std::stoul(std::string(path.substr(at + 6)));
    auto it = bodies_.find(limit);
    if (it == bodies_.end()) it = bodies_.emplace(limit, bodyFor(limit)).first;
    return it->second;
  }
  size_t logBytes() const { return log_.size(); }
  size_t lastReadBytes() const { return lastRead_; }

 private:
  std::string bodyFor(size_t limit) {
    size_t end = 0;
    for (size_t n = 0; n < limit && end < log_.size(); ++n) end = log_.find('\n', end) + 1;
    std::string quoted;
    json::appendQuoted(quoted, std::string_view(log_).substr(0, end), false);
    lastRead_ = end;
    return std::string(R"({"error":null,"response":{"finished":)") + (end >= log_.size() ? "true" : "false") +
           R"(,"lines":)" + quoted + "}}";
  }

  std::string log_;
  std::string taskList_;
  std::map<size_t, std::string> bodies_;
  size_t lastRead_ = 0;
};

// Counts what is written and keeps nothing.
class CountingBuf : public std::streambuf {
 public:
  size_t written = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    written += static_cast<size_t>(n);
    return n;
  }
  int overflow(int c) override {
    ++written;
    return c;
  }
};

// state.range(0): 1 for --full (the whole 2 MB log and its history, read
// twice), 0 for the default read (the first 1000 lines).
void BM_InstanceLogsAllJSON(benchmark::State& state) {
  BenchEngine engine;
  size_t start = residentBytes();
  CountingBuf buf;
  std::ostream out(&buf), status(&buf);
  instances::Output output{out, status, true};
  instances::LogQuery query;
  query.all = true;
  query.full = state.range(0) == 1;
  json::Value instance = json::Value::object();
  for (auto _ : state) {
    // --full cannot be proved here (every task failed once before); the
    // error after printing is expected.
    (void)instances::printInstanceLogs(engine, "91000000000000000003", "dom-1", instance, query, output);
  }
  state.counters["peak_above_start_MB"] =
      static_cast<double>(peakResidentBytes() > start ? peakResidentBytes() - start : 0) / (1024.0 * 1024.0);
  state.counters["largest_log_MB"] = static_cast<double>(engine.logBytes()) / (1024.0 * 1024.0);
  state.counters["printed_MB_per_run"] =
      static_cast<double>(buf.written) / static_cast<double>(state.iterations()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_InstanceLogsAllJSON)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pivrawf
