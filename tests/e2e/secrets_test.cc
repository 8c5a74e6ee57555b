// Secrets planted in a workflow and in platform errors never reach the
// screen or a file that others may read: passwords in URLs, credentials
// inside JSON fragments of error texts, Dataflow actions with credentials.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "e2e_util.h"

namespace pivrawf::e2e {
namespace {

namespace stdfs = std::filesystem;

constexpr const char* kID = "rsecrets0probe0000000001";

// Every planted secret starts with "PW-". The query member sig is no
// secret by the name rule and stays visible.
constexpr const char* kRecord = R"({
  "processDefinitionId": "rsecrets0probe0000000001",
  "name": "密钥探针",
  "processDefinitionJson": {
    "globalParams": [{"name": "dsn", "valueType": "STRING", "paramType": "WORKFLOW",
                      "defaultValue": "mysql://svc:PW-PARAM@db.example.com/x"}],
    "tasks": [
      {"id": "nhttp", "name": "调用", "type": "HTTP", "params": {
        "connectionConfig": {"type": "GET", "url": "https://svc:PW-HTTP@api.example.com/v1?sig=keep", "body": "",
                             "headers": {}, "parameters": {}}}},
      {"id": "ndfsecret", "name": "带密钥", "type": "SUB_PROCESS",
       "params": {"processType": "DATAFLOW", "processDefinitionId": "rdfsecret"}},
      {"id": "ndfplain", "name": "无密钥", "type": "SUB_PROCESS",
       "params": {"processType": "DATAFLOW", "processDefinitionId": "rdfplain"}}
    ]
  },
  "dataflowJson": [
    {"processDefinitionId": "rdfsecret", "name": "带密钥", "processType": "DATAFLOW",
     "content": {"actions": [{"type": "input", "jdbc": "mysql://etl:PW-ETL@db.example.com/x"}]}},
    {"processDefinitionId": "rdfplain", "name": "无密钥", "processType": "DATAFLOW",
     "content": {"actions": [{"type": "input", "table": "t"}]}}
  ]
})";

class SecretsE2E : public testing::Test {
 protected:
  void SetUp() override {
    RunResult put = sim.pivracli({"sim", "put-workflow", sim.writeFile("record.json", kRecord)});
    ASSERT_EQ(put.exitCode, 0) << put.err;
  }
  SimPlatform sim;
};

bool holdsSecret(std::string_view text) { return text.find("PW-") != std::string_view::npos; }

// Every file of the workspace that holds a secret is private and, when
// listed in `ignored`, git-ignored; every other file keeps its own mode.
void expectSecretsPrivate(const std::string& dir, const std::vector<std::string>& ignored) {
  std::string gitignore = "\n" + read(dir + "/.gitignore");
  for (const auto& e : stdfs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::string rel = stdfs::relative(e.path(), dir).string();
    if (holdsSecret(read(e.path().string()))) {
      EXPECT_EQ(modeOf(e.path().string()), 0600u) << rel;
    }
  }
  for (const std::string& rel : ignored) {
    EXPECT_NE(gitignore.find("\n/" + rel + "\n"), std::string::npos) << rel << " in\n" << gitignore;
    EXPECT_EQ(modeOf(dir + "/" + rel), 0600u) << rel;
  }
}

TEST_F(SecretsE2E, URLPasswordsAndDataflowCredentialsStayPrivate) {
  for (const char* verb : {"get", "status"}) {
    for (const char* format : {"auto", "json"}) {
      RunResult r = sim.pivrawf({verb, kID, "--format", format});
      ASSERT_EQ(r.exitCode, 0) << verb << " " << format << ": " << r.err;
      EXPECT_FALSE(holdsSecret(r.out + r.err)) << verb << " " << format << ":\n" << r.out;
    }
  }
  RunResult get = sim.pivrawf({"get", kID, "--format", "json"});
  EXPECT_NE(get.out.find(R"("https://svc:***@api.example.com/v1?sig=keep")"), std::string::npos) << get.out;
  EXPECT_NE(get.out.find(R"("mysql://svc:***@db.example.com/x")"), std::string::npos) << get.out;

  const std::string ws = sim.workDir() + "/ws";
  RunResult edit = sim.pivrawf({"edit", kID, "--dir", ws});
  ASSERT_EQ(edit.exitCode, 0) << edit.err;
  EXPECT_FALSE(holdsSecret(edit.out + edit.err));
  expectSecretsPrivate(ws, {"workflow.go", "nodes/ndfsecret/_input.json", "nodes/ndfsecret/etl.go"});
  EXPECT_FALSE(holdsSecret(read(ws + "/_parent_snapshot.json")));
  EXPECT_TRUE(holdsSecret(read(ws + "/_parent_merge_snapshot.json")));
  // A Dataflow without credentials keeps ordinary files.
  for (const char* rel : {"nodes/ndfplain/_input.json", "nodes/ndfplain/etl.go"}) {
    EXPECT_EQ(modeOf(ws + "/" + rel), 0644u) << rel;
    EXPECT_EQ(read(ws + "/.gitignore").find(rel), std::string::npos) << rel;
  }

  // The export keeps the passwords for the save, so it is private too.
  RunResult exported = sim.pivrawf({"export", "--dir", ws});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_TRUE(holdsSecret(read(ws + "/_exported_workflow.json")));
  expectSecretsPrivate(ws, {"workflow.go", "_exported_workflow.json"});
}

// A command killed between creating a temporary file and renaming it
// leaves the file beside its target: git ignores it, and the next edit, or
// the next export that writes in that directory (as it does again the file
// it was writing when killed), removes it unless its writer still runs.
TEST_F(SecretsE2E, LeftoverTemporaryFilesAreIgnoredAndRemoved) {
  const std::string ws = sim.workDir() + "/ws";
  ASSERT_EQ(sim.pivrawf({"edit", kID, "--dir", ws}).exitCode, 0);
  const std::string gone = ".pivrawf-write-" + std::to_string(testutil::deadProcessID()) + "-1";
  const std::string running = ".pivrawf-write-" + std::to_string(::getpid()) + "-2";
  EXPECT_NE(read(ws + "/.gitignore").find("\n/**/.pivrawf-write-*\n"), std::string::npos) << read(ws + "/.gitignore");
  if (process::lookPath("git")) {
    ASSERT_EQ(run({"/usr/bin/env", "git", "init", "-q", ws}).exitCode, 0);
    sim.writeFile("work/ws/nodes/nhttp/" + gone, "{\"password\": \"PW-LEFT\"}");
    RunResult ignored = run({"/usr/bin/env", "git", "-C", ws, "check-ignore", "nodes/nhttp/" + gone, gone});
    EXPECT_EQ(ignored.out, "nodes/nhttp/" + gone + "\n" + gone + "\n") << ignored.err;
  }
  for (const char* verb : {"export", "edit"}) {
    SCOPED_TRACE(verb);
    for (const std::string& dir : {std::string("work/ws/"), std::string("work/ws/nodes/nhttp/")}) {
      sim.writeFile(dir + gone, "{\"password\": \"PW-LEFT\"}");
      sim.writeFile(dir + running, "partial");
    }
    std::vector<std::string> args = {verb, "--dir", ws};
    if (std::string(verb) == "edit") args.insert(args.begin() + 1, kID);
    RunResult r = sim.pivrawf(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& dir : {ws + "/", ws + "/nodes/nhttp/"}) {
      EXPECT_FALSE(fs::exists(dir + gone)) << dir;
      EXPECT_TRUE(fs::exists(dir + running)) << dir;
    }
  }
}

TEST_F(SecretsE2E, CredentialsInsideErrorFragmentsAreHidden) {
  const std::string fragment =
      R"({"request":{"authentication":{"type":"BASIC","value":"PW-BASIC"},"headers":{"X-Api-Key":["PW-KEY"]}}})";
  struct Case {
    const char* name;
    std::vector<std::string> fault;
  };
  const Case cases[] = {
      {"envelope", {"envelope", "--times", "0", "--path", "select-by-id", "--message", "保存失败: " + fragment}},
      {"http text", {"http", "--times", "0", "--path", "select-by-id", "--status-code", "500", "--stderr", "text", "--message",
                     "echo " + fragment}},
      {"quoted again", {"http", "--times", "0", "--path", "select-by-id", "--status-code", "500", "--stderr", "text", "--message",
                        R"(detail="{\"authentication\":{\"value\":\"PW-QUOTED\"}}")"}},
  };
  for (const Case& c : cases) {
    sim.clearFaults();
    sim.addFault(c.fault);
    for (const char* format : {"auto", "json"}) {
      RunResult r = sim.pivrawf({"get", kID, "--format", format});
      EXPECT_EQ(r.exitCode, 1) << c.name;
      EXPECT_EQ(r.out, "") << c.name;
      EXPECT_FALSE(holdsSecret(r.err)) << c.name << ": " << r.err;
      bool hidden = r.err.find(R"("authentication":"***")") != std::string::npos ||
                    r.err.find(R"(\"authentication\":\"***\")") != std::string::npos;
      EXPECT_TRUE(hidden) << c.name << ": " << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
    }
  }
}

}  // namespace
}  // namespace pivrawf::e2e
