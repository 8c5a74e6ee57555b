// The ETL converter calls against the simulated pivraetl: a lossless round
// trip between the platform's actions and etl.go, and the failures the
// callers report.
#include <gtest/gtest.h>

#include "base/fsutil.h"
#include "clifetch/pivraetl.h"
#include "e2e_util.h"

namespace pivrawf {
namespace {

// runPivraetlTool runs the converter with this process's environment.
class PivraetlEnv {
 public:
  // The converter is started with this process's environment, so the variables are set here for
  // the whole process. The object must stay alive for as long as a test calls the converter.
  explicit PivraetlEnv(const e2e::SimPlatform& sim) {
    ::setenv("PIVRAETL_BIN", e2e::binaryPath("pivraetl").c_str(), 1);
    ::setenv("PIVRACLI_SIM_HOME", sim.home().c_str(), 1);
  }
  // The variables are removed, not put back to an earlier value, so the next test starts without
  // them.
  ~PivraetlEnv() {
    ::unsetenv("PIVRAETL_BIN");
    ::unsetenv("PIVRACLI_SIM_HOME");
  }
};

TEST(ClifetchETL, RoundTrip) {
  e2e::SimPlatform sim;
  // Declared after the simulator and therefore destroyed before it, so the variables never name a
  // home whose simulator is gone.
  PivraetlEnv env(sim);
  std::string node = sim.root() + "/nodes/df1";
  std::filesystem::create_directories(node);
  // Values that a careless conversion would change: an integer beyond 64 bits, a ratio with a
  // trailing zero, an empty object, and backquotes, which a Go raw string cannot contain.
  std::string actions =
      R"([{"id":"a1","type":"INPUT_DATASET","inputDsId":"ds1","rows":12345678901234567890123,"ratio":0.10},)"
      R"({"id":"a2","type":"FILTER","inputs":["a1"],"expr":"name != `x` && note == \"q\"","empty":{}}])";
  std::string input = sim.writeFile("nodes/df1/_input.json",
                                    R"({"name":"汇总订单","platform":"workflow","meta":)" + actions + "}");

  auto wrote = clifetch::runPivraetlTool({"json2go", "--input", input, "--output-dir", node});
  ASSERT_TRUE(wrote) << wrote.error().message();
  std::string source = fs::readFile(node + "/etl.go").value_or("");
  EXPECT_NE(source.find("func DefineETL() []Node {"), std::string::npos) << source;

  auto out = clifetch::runPivraetlTool({"go2json", "--script-dir", node});
  ASSERT_TRUE(out) << out.error().message();
  auto doc = json::decodeJSONLossless(*out);
  ASSERT_TRUE(doc && doc->isObject());
  // Both sides pass through the same lossless decoder and encoder, so spacing does not count,
  // while a number whose literal changed, such as 0.10 turned into 0.1, would show.
  EXPECT_EQ(json::encode(*doc->get("meta")), json::encode(*json::decodeJSONLossless(actions)));

  // Converting the written file again changes nothing.
  sim.writeFile("nodes/df1/_input.json", R"({"name":"汇总订单","meta":)" + json::encode(*doc->get("meta")) + "}");
  ASSERT_TRUE(clifetch::runPivraetlTool({"json2go", "--input", input, "--output-dir", node}));
  // The second input has no platform member and its meta went through one round trip, and still
  // the source must be identical byte for byte.
  EXPECT_EQ(fs::readFile(node + "/etl.go").value_or(""), source);
}

TEST(ClifetchETL, EmptyAndBrokenSources) {
  e2e::SimPlatform sim;
  PivraetlEnv env(sim);
  std::string node = sim.root() + "/nodes/df2";
  std::filesystem::create_directories(node);

  sim.writeFile("nodes/df2/etl.go",
                "package main\n\nimport . \"pivraetl/internal/framework\"\n\nfunc DefineETL() []Node {\n\treturn []Node{}\n}\n");
  // The fallback "?" turns a failed call into a readable mismatch instead of reading a value that
  // is not there. The converter's final line break is part of the result.
  EXPECT_EQ(clifetch::runPivraetlTool({"go2json", "--script-dir", node}).value_or("?"), "{\"meta\":[]}\n");

  // Valid as a Go list but not convertible, since it has an element. The return statement stands
  // on the fourth line, which is the line the error names.
  sim.writeFile("nodes/df2/etl.go", "package main\n\nfunc DefineETL() []Node {\n\treturn []Node{Input(\"x\")}\n}\n");
  EXPECT_EQ(clifetch::runPivraetlTool({"go2json", "--script-dir", node}).error().message(),
            "pivraetl: etl.go:4: only an empty []Node{} can be converted; keep the actions in FromJSON(`...`)\n");

  // After the opening brace the JSON parser needs a key and meets the closing bracket, which gives
  // the quoted parser error.
  sim.writeFile("nodes/df2/etl.go", "package main\n\nfunc DefineETL() []Node {\n\treturn FromJSON(`[{]`)\n}\n");
  EXPECT_EQ(clifetch::runPivraetlTool({"go2json", "--script-dir", node}).error().message(),
            "pivraetl: etl.go:4: invalid actions JSON: invalid character ']' looking for beginning of object key "
            "string\n");

  // The directory exists but holds no etl.go, so the failure comes from opening the file.
  std::string empty = sim.root() + "/nodes/none";
  std::filesystem::create_directories(empty);
  EXPECT_EQ(clifetch::runPivraetlTool({"go2json", "--script-dir", empty}).error().message(),
            "pivraetl: open " + empty + "/etl.go: no such file or directory\n");

  // This input is valid JSON with an object where the list of actions belongs. The error names the
  // input file instead of a source line.
  std::string input = sim.writeFile("bad_input.json", R"({"meta":{"not":"a list"}})");
  EXPECT_EQ(clifetch::runPivraetlTool({"json2go", "--input", input, "--output-dir", node}).error().message(),
            "pivraetl: " + input + ": meta must be an array of actions\n");
}

TEST(ClifetchETL, ConverterFaultsAndLog) {
  e2e::SimPlatform sim;
  PivraetlEnv env(sim);
  std::string node = sim.root() + "/nodes/df3";
  std::filesystem::create_directories(node);
  std::string input = sim.writeFile("nodes/df3/_input.json", R"({"name":"x","meta":[]})");

  // Both faults are set at once and told apart by method, so each waits for its own subcommand.
  // Each is used up by one call, which is why the same calls succeed further down.
  sim.addFault({"body", "--method", "GO2JSON", "--body", "[1]"});
  sim.addFault({"exit", "--method", "JSON2GO", "--exit-code", "2", "--message", "panic: unsupported action"});
  // The caller hands on the converter's output unexamined: a document without a meta member still
  // counts as success.
  EXPECT_EQ(clifetch::runPivraetlTool({"go2json", "--script-dir", node}).value_or("?"), "[1]");
  // When the converter writes a message before it fails, that text is the whole error, final line
  // break included, and exit status 2 is not mentioned.
  EXPECT_EQ(clifetch::runPivraetlTool({"json2go", "--input", input, "--output-dir", node}).error().message(),
            "panic: unsupported action\n");
  ASSERT_TRUE(clifetch::runPivraetlTool({"json2go", "--input", input, "--output-dir", node}));
  EXPECT_EQ(clifetch::runPivraetlTool({"go2json", "--script-dir", node}).value_or("?"), "{\"meta\":[]}\n");

  std::vector<std::string> calls;
  for (const json::Value& e : sim.requests()) {
    // The log names the subcommand in capitals as the method. The last column shows that the
    // converter, too, is started with usage statistics switched off, in failed calls as well as
    // good ones.
    calls.push_back(e.getString("method") + " " + e.getString("outcome") + " " +
                    e.get("env")->getString("PIVRACLI_USAGE_STATS"));
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"GO2JSON fault:body 0", "JSON2GO fault:exit 0", "JSON2GO ok 0",
                                             "GO2JSON ok 0"}));
}

}  // namespace
}  // namespace pivrawf
