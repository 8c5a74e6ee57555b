// The kill harness: the real binary killed (SIGKILL) or interrupted
// (SIGINT, SIGTERM) at many points of edit, export and create on a large
// workflow. After every kill a command that opens the workspace must find
// it wholly old or wholly new (the state's revision and every file
// agreeing), with no journal, lock or staging directory left, and the next
// command must succeed.
//
// Kill points are spread over the run: a third at a random time within the
// measured run time, a third within the measured window in which the
// workspace transaction runs (from the moment its journal appears), a
// third around the end of that window. Each test prints its figures.
//
// Knobs (environment): PIVRAWF_KILL_HARNESS_KILLS kills per command
// (default 30), PIVRAWF_KILL_HARNESS_NODES nodes of the workflow (default
// 300), PIVRAWF_KILL_HARNESS_SEED the random seed (default: from the
// clock; printed). scripts/kill-harness runs the full form.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/json.h"
#include "base/strings.h"
#include "e2e_util.h"
#include "kill_util.h"

namespace pivrawf {
namespace {

namespace stdfs = std::filesystem;
using Clock = std::chrono::steady_clock;
using e2e::RunResult;

constexpr const char* kWorkflowID = "rkill0harness0workflow01";
constexpr const char* kProbeID = "rkill0harness0probe00001";

size_t knob(const char* name, size_t fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  return static_cast<size_t>(std::strtoull(v, nullptr, 10));
}

// ---- The workflow ----

// A platform record of `nodes` tasks: SQL, HTTP (with a credential, so
// files become private), Python and, every twentieth, a Dataflow whose ETL
// source goes through the converter. `variant` changes every task's
// content but no name or dependency.
std::string bigRecord(size_t nodes, int variant) {
  json::Array tasks, dataflows;
  json::Object locations;
  auto parse = [](const std::string& text) { return *json::decodeJSONLossless(text); };
  std::string previousID, previousName;
  for (size_t i = 0; i < nodes; ++i) {
    size_t kind = i % 10;
    bool dataflow = i % 20 == 9;
    char letter = dataflow ? 'd' : kind < 5 || kind == 9 ? 's' : kind < 7 ? 'h' : 'p';
    std::string id = fmt::sprintf("rkill%c%018d", std::string(1, letter), i);
    std::string name = fmt::sprintf("节点%d", i);
    json::Value task = parse(
        R"({"desc":"","runFlag":"NORMAL","retryEnabled":false,"maxRetryTimes":1,"retryInterval":5,"workerGroupId":0,)"
        R"("taskTimeoutParameter":{"enable":false,"duration":30,"timeUnit":"MINUTES","strategy":"FAILED"},)"
        R"("dataFlowNode":false,"subProcessNode":false,"dbdataFlowNode":false})");
    json::Object& t = task.asObject();
    t.set("id", id);
    t.set("name", name);
    if (dataflow) {
      std::string dfID = fmt::sprintf("rkillf%018d", i);
      t.set("type", "SUB_PROCESS");
      t.set("dataFlowNode", true);
      t.set("subProcessNodeProcessTypeName", "DATAFLOW");
      t.set("params", parse(R"({"processType":"DATAFLOW","processDefinitionId":")" + dfID + R"(","runTimeParams":[]})"));
      dataflows.push_back(parse(fmt::sprintf(
          R"({"processDefinitionId":"%s","name":"%s","processType":"DATAFLOW","content":{"actions":[)"
          R"({"id":"in","type":"INPUT_DATASET","name":"x","inputDsId":"ds-%d"},)"
          R"({"id":"out","type":"OUTPUT_DATASET","inputs":["in"],"outputDsName":"out-%d-v%d"}]}})",
          dfID, name, i, i, variant)));
    } else if (letter == 's') {
      t.set("type", "SQL");
      t.set("params", parse(fmt::sprintf(R"({"cnId":"cn-1","acId":"ac-1","sql":"SELECT %d AS v%d FROM t",)"
                                         R"("preSqlList":[],"postSqlList":[],"fieldConfigs":[]})",
                                         i, variant)));
    } else if (letter == 'h') {
      t.set("type", "HTTP");
      t.set("params", parse(fmt::sprintf(
                          R"({"connectionConfig":{"type":"POST","url":"https://api.example.invalid/v%d/n%d",)"
                          R"("headers":{"Content-Type":"application/json","Authorization":"Bearer tok-%d"},)"
                          R"("parameters":{},"body":"{\"v\": %d}","authentication":{"type":"None","name":"","value":""}},)"
                          R"("recursionEnabled":false,"recursionInterval":10,)"
                          R"("recursionConnectionConfig":{"type":"GET","url":"","body":"","headers":{},"parameters":{},)"
                          R"("authentication":{"type":"None","name":"","value":""}}})",
                          variant, i, i, variant)));
    } else {
      t.set("type", "SECURE_PYTHON");
      t.set("params", parse(fmt::sprintf(R"({"script":"df = load_input1()\nprint(%d, %d)\n","imageId":"img-py",)"
                                         R"("k8sConfig":{"resources":{"cpu":1,"memory":2}},)"
                                         R"("inputDatasets":[{"dsId":"ds-%d","dsName":"in"}],"outputDatasets":[]})",
                                         i, variant, i)));
    }
    json::Array pre, preTypes;
    if (i % 5 != 0) {
      pre.push_back(json::Value(previousName));
      preTypes.push_back(parse(R"({"id":")" + previousID + R"(","name":")" + previousName + R"(","type":"SUCCESS"})"));
    }
    t.set("preTasks", json::Value(std::move(pre)));
    t.set("preTaskScheduleTypes", json::Value(std::move(preTypes)));
    locations.set(id, parse(fmt::sprintf(R"({"name":"%s","targetarr":"%s","x":%d,"y":%d})", name,
                                         i % 5 != 0 ? previousID : std::string(), 100 + (i % 20) * 200,
                                         100 + (i / 20) * 120)));
    tasks.push_back(std::move(task));
    previousID = id;
    previousName = name;
  }
  json::Object definition = json::Object::record();
  definition.set("tenantId", json::Value::fromInt(-1));
  definition.set("timeout", json::Value::fromInt(0));
  definition.set("globalParams", json::Value::array());
  definition.set("tasks", json::Value(std::move(tasks)));
  json::Object record = json::Object::record();
  record.set("processDefinitionId", kWorkflowID);
  record.set("name", "杀进程测试");
  record.set("processType", "PROCESS");
  record.set("parentDirId", "dir-kill");
  record.set("processDefinitionJson", json::Value(std::move(definition)));
  record.set("dataflowJson", json::Value(std::move(dataflows)));
  record.set("locations", json::Value(std::move(locations)));
  record.set("connects", json::Value::array());
  return json::encode(json::Value(std::move(record)));
}

// ---- Workspace snapshots ----

struct Entry {
  bool dir = false;
  mode_t mode = 0;
  std::string data;
  bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>;

// Everything below `dir` (empty when it does not exist).
Snapshot snap(const std::string& dir) {
  Snapshot out;
  if (!stdfs::exists(dir)) return out;
  for (const auto& e : stdfs::recursive_directory_iterator(dir)) {
    Entry entry;
    entry.mode = e2e::modeOf(e.path().string());
    entry.dir = e.is_directory() && !e.is_symlink();
    if (!entry.dir) entry.data = e.is_symlink() ? "-> " + stdfs::read_symlink(e.path()).string() : e2e::read(e.path());
    out[stdfs::relative(e.path(), dir).string()] = std::move(entry);
  }
  return out;
}

// Makes `dir` hold exactly `s`.
void restore(const std::string& dir, const Snapshot& s) {
  stdfs::remove_all(dir);
  stdfs::create_directories(dir);
  for (const auto& [rel, e] : s) {
    std::string path = dir + "/" + rel;
    if (e.dir) {
      stdfs::create_directories(path);
    } else {
      std::ofstream(path, std::ios::binary) << e.data;
    }
    ::chmod(path.c_str(), e.mode);
  }
}

// How `s` differs from `want`, in a few lines.
std::string difference(const Snapshot& s, const Snapshot& want) {
  std::vector<std::string> lines;
  for (const auto& [rel, e] : want) {
    auto it = s.find(rel);
    if (it == s.end()) {
      lines.push_back("missing " + rel);
    } else if (!(it->second == e)) {
      lines.push_back("differs " + rel);
    }
  }
  for (const auto& [rel, e] : s) {
    if (!want.contains(rel)) lines.push_back("extra " + rel);
  }
  std::string out = fmt::sprintf("%d differences", lines.size());
  for (size_t i = 0; i < lines.size() && i < 8; ++i) out += "; " + lines[i];
  return out;
}

// ---- The harness ----

struct Figures {
  size_t kills = 0, sigkill = 0, sigint = 0, sigterm = 0;
  size_t inTransaction = 0;  // signalled while the journal existed
  size_t finishedFirst = 0;  // the run ended before the signal came
  size_t interrupted = 0;    // ended by SIGINT or SIGTERM with the interrupt line
  size_t old = 0, fresh = 0; // what the next command found
  size_t checked = 0, failures = 0;
};

class KillHarness : public testing::Test {
 protected:
  void SetUp() override {
    kills_ = knob("PIVRAWF_KILL_HARNESS_KILLS", 30);
    nodes_ = knob("PIVRAWF_KILL_HARNESS_NODES", 300);
    seed_ = knob("PIVRAWF_KILL_HARNESS_SEED", static_cast<size_t>(Clock::now().time_since_epoch().count()));
    rng_.seed(seed_);
    ws_ = sim_.workDir() + "/ws";
  }

  void putWorkflow(int variant) {
    std::string file = sim_.writeFile("record-" + std::to_string(variant) + ".json", bigRecord(nodes_, variant));
    RunResult r = sim_.pivracli({"sim", "put-workflow", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }

  RunResult pivrawf(const std::vector<std::string>& args) {
    e2e::RunOptions options;
    options.timeout = std::chrono::minutes(10);
    return sim_.pivrawf(args, options);
  }

  // A reference run of `args` that nothing interrupts: its duration and
  // the window in which its journal existed.
  void measure(const std::vector<std::string>& args, const std::string& dir) {
    e2e::Started p = e2e::start(sim_, args);
    Clock::time_point first{}, last{};
    while (!e2e::ended(p)) {
      if (fs::exists(dir + "/._wf_txn.json")) {
        auto now = Clock::now();
        if (first == Clock::time_point{}) first = now;
        last = now;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    RunResult r = e2e::finish(p);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    runTime_ = Clock::now() - p.at;
    window_ = first == Clock::time_point{} ? std::chrono::milliseconds(1) : last - first + std::chrono::milliseconds(1);
  }

  std::string homeEntry() const { return "PIVRACLI_SIM_HOME=" + sim_.home(); }

  // Files a stopped run or its recovery may never leave behind.
  std::vector<std::string> litter(const std::string& dir) const {
    std::vector<std::string> out;
    for (const std::string& d : {dir, sim_.workDir()}) {
      if (!stdfs::exists(d)) continue;
      for (const auto& e : stdfs::directory_iterator(d)) {
        std::string name = e.path().filename().string();
        if (name.starts_with(".pivrawf-") || name == "._wf_txn.json" || name == "._wf_state.lock") {
          out.push_back(e.path().string());
        }
      }
    }
    return out;
  }

  // Starts `args`, signals it at a point drawn for kill number `k` and
  // waits for it; counts what happened.
  RunResult killOnce(size_t k, const std::vector<std::string>& args, const std::string& dir, int* signalled) {
    static const int kSignals[] = {SIGKILL, SIGINT, SIGKILL, SIGTERM, SIGKILL, SIGINT};
    int sig = kSignals[k % 6];
    // Every third anywhere in the run, every third in the transaction, every
    // third around its end (the commit point and the clean-up after it).
    bool inWindow = k % 3 != 0;
    auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(runTime_).count();
    auto window = std::chrono::duration_cast<std::chrono::microseconds>(window_).count();
    std::uniform_int_distribution<long long> delay = k % 3 == 0   ? std::uniform_int_distribution<long long>(0, runTime)
                                                     : k % 3 == 1 ? std::uniform_int_distribution<long long>(0, window)
                                                                  : std::uniform_int_distribution<long long>(
                                                                        window * 9 / 10, window * 3 / 2);
    e2e::Started p = e2e::start(sim_, args);
    if (inWindow) {
      e2e::waitFor([&] { return fs::exists(dir + "/._wf_txn.json") || e2e::ended(p); }, std::chrono::minutes(5),
                   std::chrono::microseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(rng_)));
    ++figures_.kills;
    *signalled = 0;
    if (e2e::ended(p)) {
      ++figures_.finishedFirst;
    } else {
      if (fs::exists(dir + "/._wf_txn.json")) ++figures_.inTransaction;
      ::kill(p.pid, sig);
      *signalled = sig;
      (sig == SIGKILL ? figures_.sigkill : sig == SIGINT ? figures_.sigint : figures_.sigterm)++;
    }
    RunResult r = e2e::finish(p);
    // Children orphaned by SIGKILL end on their own (conversions are short).
    e2e::waitFor([&] { return e2e::processesWithEnv(homeEntry()).empty(); }, std::chrono::seconds(20),
                 std::chrono::milliseconds(5));
    return r;
  }

  // What every stopped run must satisfy, whatever the command: after
  // SIGINT or SIGTERM the interrupt line and 130 or 143; or 0 when the
  // command was done before the signal came; or death by the signal when it
  // came before the process had installed its handler (like a SIGKILL then).
  void checkStopped(const RunResult& r, int signalled, const std::string& what) {
    if (signalled != SIGINT && signalled != SIGTERM) return;
    std::string name = signalled == SIGINT ? "SIGINT" : "SIGTERM";
    bool interrupted = r.exitCode == 128 + signalled &&
                       r.err.find("[command.interrupted] 已中断（" + name + "）") != std::string::npos;
    if (interrupted) ++figures_.interrupted;
    bool fine = interrupted || r.exitCode == 0 || r.signal == signalled;
    EXPECT_TRUE(fine) << what << ": exit " << r.exitCode << ", signal " << r.signal << ": " << r.err;
    if (!fine) ++figures_.failures;
  }

  // The probe, a command that opens the workspace (and completes or undoes
  // what the stopped run left) but changes nothing itself: edit of another
  // workflow id into it, refused.
  void probe(const std::string& dir, const std::string& what) {
    RunResult r = pivrawf({"edit", kProbeID, "--dir", dir});
    EXPECT_EQ(r.exitCode, 1) << what << ": " << r.err;
  }

  void expectClean(const std::string& dir, const std::string& what) {
    std::vector<std::string> left = litter(dir);
    EXPECT_TRUE(left.empty()) << what << ": left " << str::join(left, ", ");
    if (!left.empty()) ++figures_.failures;
  }

  // old or new, by content: true when the snapshot is one of them.
  bool judge(const Snapshot& s, const Snapshot& oldTree, const Snapshot& newTree, const std::string& what) {
    ++figures_.checked;
    if (s == oldTree) {
      ++figures_.old;
      return true;
    }
    if (s == newTree) {
      ++figures_.fresh;
      return true;
    }
    ++figures_.failures;
    ADD_FAILURE() << what << ": workspace neither wholly old (" << difference(s, oldTree) << ") nor wholly new ("
                  << difference(s, newTree) << ")";
    return false;
  }

  void report(const char* command) {
    std::string line = fmt::sprintf(
        "kill harness %s: nodes=%d seed=%d run=%dms window=%dms kills=%d (SIGKILL %d, SIGINT %d, SIGTERM %d; "
        "inside the transaction %d, after the end %d; interrupt lines %d) workspaces checked=%d (old %d, new %d) "
        "failures=%d",
        command, nodes_, seed_, std::chrono::duration_cast<std::chrono::milliseconds>(runTime_).count(),
        std::chrono::duration_cast<std::chrono::milliseconds>(window_).count(), figures_.kills, figures_.sigkill,
        figures_.sigint, figures_.sigterm, figures_.inTransaction, figures_.finishedFirst, figures_.interrupted,
        figures_.checked,
        figures_.old, figures_.fresh, figures_.failures);
    std::cout << line << std::endl;
    RecordProperty("figures", line);
    // Interrupts that all came too late would test nothing.
    if (figures_.sigint + figures_.sigterm >= 4) EXPECT_GT(figures_.interrupted, 0u) << "no run was interrupted";
  }

  // edit (or export) of a workspace that restore() puts back to `oldTree`
  // before each kill, `newTree` being what the run makes of it.
  void killRepeatedly(const char* command, const std::vector<std::string>& args, const Snapshot& oldTree,
                      const Snapshot& newTree) {
    for (size_t k = 0; k < kills_; ++k) {
      std::string what = fmt::sprintf("%s kill %d (seed %d)", command, k, seed_);
      restore(ws_, oldTree);
      int signalled = 0;
      RunResult r = killOnce(k, args, ws_, &signalled);
      checkStopped(r, signalled, what);
      probe(ws_, what);
      judge(snap(ws_), oldTree, newTree, what);
      expectClean(ws_, what);
      RunResult next = pivrawf({"export", "--dir", ws_});
      EXPECT_EQ(next.exitCode, 0) << what << ": the next command: " << next.err;
      if (next.exitCode != 0) ++figures_.failures;
      expectClean(ws_, what + ", after the next command");
    }
    report(command);
  }

  e2e::SimPlatform sim_;
  size_t kills_ = 0, nodes_ = 0, seed_ = 0;
  std::mt19937_64 rng_;
  std::string ws_;
  Clock::duration runTime_{}, window_{};
  Figures figures_;
};

TEST_F(KillHarness, Edit) {
  putWorkflow(1);
  ASSERT_EQ(pivrawf({"edit", kWorkflowID, "--dir", ws_}).exitCode, 0);
  Snapshot oldTree = snap(ws_);
  putWorkflow(2);
  std::vector<std::string> args = {"edit", kWorkflowID, "--dir", ws_};
  measure(args, ws_);
  Snapshot newTree = snap(ws_);
  ASSERT_NE(oldTree, newTree);
  killRepeatedly("edit", args, oldTree, newTree);
}

TEST_F(KillHarness, Export) {
  putWorkflow(1);
  ASSERT_EQ(pivrawf({"edit", kWorkflowID, "--dir", ws_}).exitCode, 0);
  ASSERT_EQ(pivrawf({"export", "--dir", ws_}).exitCode, 0);
  // The user changes every SQL file and HTTP body; the export rewrites the
  // exported file and the private task files.
  for (const auto& [rel, e] : snap(ws_)) {
    std::string path = ws_ + "/" + rel;
    if (rel.ends_with("/query.sql")) std::ofstream(path, std::ios::app) << "-- edited\n";
    if (rel.ends_with("/body.txt") || rel.ends_with("/body.json")) std::ofstream(path, std::ios::app) << " ";
  }
  Snapshot oldTree = snap(ws_);
  std::vector<std::string> args = {"export", "--dir", ws_};
  measure(args, ws_);
  Snapshot newTree = snap(ws_);
  ASSERT_NE(oldTree, newTree);
  killRepeatedly("export", args, oldTree, newTree);
}

// create makes a new workspace: afterwards there is nothing at all, or
// everything (the same files as an undisturbed create, ids aside).
TEST_F(KillHarness, Create) {
  auto createArgs = [](const std::string& dir) {
    return std::vector<std::string>{"create", "--name", "杀进程", "--type", "SQL", "--parent-dir", "d", "--dir", dir};
  };
  // A created workspace with its generated id and directory replaced.
  auto normalized = [](const std::string& dir) {
    Snapshot s = snap(dir);
    std::string id;
    if (auto it = s.find("_wf_state.json"); it != s.end()) {
      auto state = json::decodeJSONLossless(it->second.data);
      if (state) id = state->getString("parentProcessId");
    }
    std::string suffix = id.size() > 8 ? id.substr(id.size() - 8) : id;
    Snapshot out;
    for (auto [rel, e] : s) {
      auto plain = [&](std::string text) {
        if (!id.empty()) text = str::replaceAll(str::replaceAll(text, id, "<id>"), suffix, "<suffix>");
        return str::replaceAll(text, dir, "<dir>");
      };
      e.data = plain(e.data);
      out[plain(rel)] = e;
    }
    return out;
  };
  std::string ref = sim_.workDir() + "/reference";
  measure(createArgs(ref), ref);
  Snapshot newTree = normalized(ref);
  ASSERT_TRUE(newTree.contains("_wf_state.json"));
  stdfs::remove_all(ref);

  for (size_t k = 0; k < kills_; ++k) {
    std::string what = fmt::sprintf("create kill %d (seed %d)", k, seed_);
    std::string dir = sim_.workDir() + "/c" + std::to_string(k);
    int signalled = 0;
    RunResult r = killOnce(k, createArgs(dir), dir, &signalled);
    checkStopped(r, signalled, what);
    probe(dir, what);
    Snapshot s = normalized(dir);
    ++figures_.checked;
    if (s.empty()) {
      ++figures_.old;
    } else if (s == newTree) {
      ++figures_.fresh;
    } else {
      ++figures_.failures;
      ADD_FAILURE() << what << ": neither nothing nor the whole workspace: " << difference(s, newTree);
    }
    expectClean(dir, what);
    bool created = fs::exists(dir + "/_wf_state.json");
    RunResult next = pivrawf(created ? std::vector<std::string>{"export", "--dir", dir} : createArgs(dir));
    EXPECT_EQ(next.exitCode, 0) << what << ": the next command: " << next.err;
    if (next.exitCode != 0) ++figures_.failures;
    expectClean(dir, what + ", after the next command");
    stdfs::remove_all(dir);
  }
  report("create");
}

}  // namespace
}  // namespace pivrawf
