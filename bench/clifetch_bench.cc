// The cost of a platform call: one `pivracli fetch` child per request, here
// against the simulated platform (build the pivracli target first). The
// simulator's own start-up is measured apart, next to the process floor,
// since every end-to-end test pays it once per request.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "base/process.h"
#include "clifetch/clifetch.h"

namespace pivrawf {
namespace {

const char* const kPivracli = PIVRAWF_BINARY_DIR "/pivracli";
const char* const kSelect = "/api/offline-dev/process/rsales0daily0report00001/select-by-id";

// A seeded simulator home for the whole benchmark run.
class SeededHome {
 public:
  SeededHome() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pivrawf-bench-XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
    env_ = process::currentEnvironment();
    env_.push_back("PIVRACLI_SIM_HOME=" + dir_);
    env_.push_back(std::string("PIVRACLI_PATH=") + kPivracli);
    process::Request seed;
    seed.argv = {kPivracli, "sim", "seed", "workflows"};
    seed.env = env_;
    ok_ = process::PosixProcessRunner().run(Context(), seed).ok();
  }
  ~SeededHome() { std::filesystem::remove_all(dir_); }
  bool ok() const { return ok_; }
  const std::vector<std::string>& env() const { return env_; }

 private:
  std::string dir_;
  std::vector<std::string> env_;
  bool ok_ = false;
};

SeededHome& home() {
  static SeededHome h;
  return h;
}

// One Do: spawn, feed, collect, decode the failure channel; the simulator
// takes its lock, reads its state and answers the seeded workflow.
void BM_DoRoundTrip(benchmark::State& state) {
  if (!home().ok()) {
    state.SkipWithError("seeding the simulator failed (is pivracli built?)");
    return;
  }
  auto client = clifetch::New({clifetch::WithEnvironment(home().env())});
  if (!client) {
    state.SkipWithError(client.error().message().c_str());
    return;
  }
  for (auto _ : state) {
    auto body = client->Do("GET", kSelect, "");
    if (!body) state.SkipWithError(body.error().message().c_str());
    benchmark::DoNotOptimize(body);
  }
}
BENCHMARK(BM_DoRoundTrip)->Unit(benchmark::kMillisecond);

// Twenty reads through one batch child, for comparison with twenty Do calls.
void BM_BatchOfTwenty(benchmark::State& state) {
  if (!home().ok()) {
    state.SkipWithError("seeding the simulator failed (is pivracli built?)");
    return;
  }
  auto client = clifetch::New({clifetch::WithEnvironment(home().env())});
  std::vector<clifetch::BatchRequest> reqs(20, clifetch::BatchRequest{"GET", kSelect, "", {}, ""});
  for (auto _ : state) {
    auto results = client->DoBatch(reqs, false);
    if (!results) state.SkipWithError(results.error().message().c_str());
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_BatchOfTwenty)->Unit(benchmark::kMillisecond);

void runChild(benchmark::State& state, std::vector<std::string> argv) {
  process::PosixProcessRunner runner;
  process::Request req;
  req.argv = std::move(argv);
  req.env = home().env();
  for (auto _ : state) {
    process::Outcome o = runner.run(Context(), req);
    benchmark::DoNotOptimize(o);
  }
}

// The simulator's start-up and exit without touching its state.
void BM_SimulatorStartup(benchmark::State& state) { runChild(state, {kPivracli, "--help"}); }
BENCHMARK(BM_SimulatorStartup)->Unit(benchmark::kMillisecond);

// The same through the lock, state read and request log of a small answer.
void BM_SimulatorEcho(benchmark::State& state) { runChild(state, {kPivracli, "fetch", "GET", "/api/_sim/echo"}); }
BENCHMARK(BM_SimulatorEcho)->Unit(benchmark::kMillisecond);

void BM_SpawnFloor(benchmark::State& state) { runChild(state, {"/bin/true"}); }
BENCHMARK(BM_SpawnFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pivrawf
