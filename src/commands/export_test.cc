/*
 * Runs the export's building blocks against real temporary directories: the task type check, the
 * reads that refuse links, the layout file, the git probe behind the protection of workflow.go,
 * and the writing of the exported file. A file test calls the function under test and compares the
 * resulting bytes, permission modes or inode numbers with literal expectations. The credential
 * tests feed in kStoredTask, directly or through httpBuild, and expect it whole in the private
 * task file but stripped in the exported one. Tests whose outcome depends on having no repository
 * around them skip themselves when a .git entry lies above the temporary directory.
 */
#include "commands/export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/fsutil.h"
#include "base/process.h"
#include "base/strings.h"
#include "base/test_support.h"

namespace pivrawf::commands {
namespace {

namespace stdfs = std::filesystem;

const auto& parse = testutil::parseJSON;
using testutil::TempDir;
using testutil::modeOf;

// An HTTP task holding secrets in every place redaction looks.
const std::string kStoredTask = testutil::sharedTestdata("http_task_with_secrets.json");

// Types are compared after trimming and upper-casing: " secure_python " passes, and " loop" is
// reported as LOOP. The second case lists a LOOP before a SHELL and expects the LOOP message
// alone, which pins that the first offending task ends the check. A task without a type is refused
// with an empty type name.
TEST(ExportReleaseCheck, RefusesTypesThe820EngineCannotPublish) {
  struct Case {
    const char* tasks;
    const char* message;  // empty: accepted
  } cases[] = {
      {R"([{"name":"a","type":"SUB_PROCESS"},{"name":"b","type":" secure_python "},{"name":"c","type":"DATASET"},
          {"name":"d","type":"HTTP"},{"name":"e","type":"SQL"},{"name":"f","type":"PARAMETER_ASSIGNMENT"},
          {"name":"g","type":"SWITCH"}])",
       ""},
      {R"([{"name":"ok","type":"SQL"},{"name":"循环","type":" loop"},{"name":"s","type":"SHELL"}])",
       "节点 \"循环\" 无法发布：8.2.0 后端发布校验器未注册 LOOP TaskNode；请用 SubWorkflowNode + DAG 依赖表达编排"},
      {R"([{"name":"sh","type":"Shell"}])",
       "节点 \"sh\" 无法发布：8.2.0 后端发布校验器未注册 SHELL TaskNode；请改用 Python 节点"},
      {R"([{"name":"dq","type":"data_quality"}])",
       "节点 \"dq\" 的类型 \"DATA_QUALITY\" 不属于 8.2.0 已知任务类型，已阻止提交以避免运行时失败"},
      {R"([{"name":"none"}])", "节点 \"none\" 的类型 \"\" 不属于 8.2.0 已知任务类型，已阻止提交以避免运行时失败"},
  };
  // An accepted list yields an Error whose message is empty, so one comparison covers both
  // acceptance and refusal.
  for (const Case& c : cases) {
    EXPECT_EQ(validateRelease820TaskTypes(parse(c.tasks).asArray()).message(), c.message) << c.tasks;
  }
}

TEST(ExportFiles, ReadFileNoSymlinkNamesTheProblem) {
  TempDir d;
  // The link made next points at this readable regular file, so its refusal can only be due to the
  // link itself.
  std::string file = d.write("a.json", "{}");
  ::symlink(file.c_str(), (d.path() + "/link.json").c_str());
  stdfs::create_directories(d.path() + "/sub");
  // The fallback "?" differs from the file's content, so a failed read cannot pass as a match.
  EXPECT_EQ(readFileNoSymlink(file).value_or("?"), "{}");
  EXPECT_EQ(readFileNoSymlink(d.path() + "/link.json").error().message(),
            "工作区文件不能使用符号链接: " + d.path() + "/link.json");
  EXPECT_EQ(readFileNoSymlink(d.path() + "/sub").error().message(), "工作区文件必须是普通文件: " + d.path() + "/sub");
  auto missing = readFileNoSymlink(d.path() + "/none");
  // Callers tell an absent file from a refused one by this predicate, so the missing case must not
  // share the errors of links and directories.
  EXPECT_TRUE(fs::isNotExist(missing.error()));
  EXPECT_EQ(missing.error().message(), "lstat " + d.path() + "/none: no such file or directory");
}

TEST(ExportFiles, LayoutRoundTripAndRefusals) {
  TempDir d;
  wfexport::Layout layout = {{"a", {200, 160}}, {"b", {460.5, -3}}};
  // An Error converts to true when it holds a failure, so ASSERT_FALSE here and below demands
  // success.
  ASSERT_FALSE(saveLayout(d.path(), layout));
  // Whole coordinates are written without a fraction (200) while 460.5 keeps its own, and the file
  // ends without a newline.
  EXPECT_EQ(*fs::readFile(d.path() + "/_layout.json"),
            "{\n  \"a\": {\n    \"x\": 200,\n    \"y\": 160\n  },\n  \"b\": {\n    \"x\": 460.5,\n    \"y\": -3\n  }\n}");
  EXPECT_EQ(modeOf(d.path() + "/_layout.json"), 0644u);
  auto loaded = loadLayout(d.path());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, layout);
  // Keys are matched as encoding/json matches a struct's fields.
  d.write("_layout.json", "{\"a\":{\"X\":7,\"y\":1,\"z\":2}}");
  loaded = loadLayout(d.path());
  ASSERT_TRUE(loaded);
  // "X" fills the x coordinate despite its case and the unknown "z" is dropped, giving {7, 1}.
  EXPECT_EQ(*loaded, (wfexport::Layout{{"a", {7, 1}}}));

  // A link, two values, or a position that is not numbers: no layout.
  for (const char* bad : {"{\"a\":{\"x\":1}} {}", "{\"a\":{\"x\":\"1\"}}", "[]"}) {
    d.write("_layout.json", bad);
    EXPECT_FALSE(loadLayout(d.path())) << bad;
  }
  // The link's target is a valid layout, so the missing result below comes from the link and not
  // from the content. The old file is removed first because create_symlink fails on an existing
  // path.
  d.write("real.json", "{\"a\":{\"x\":1,\"y\":2}}");
  stdfs::remove(d.path() + "/_layout.json");
  stdfs::create_symlink(d.path() + "/real.json", d.path() + "/_layout.json");
  EXPECT_FALSE(loadLayout(d.path()));
}

// ---- git ----

bool haveGit() { return process::lookPath("git").has_value(); }

// Runs one git command in `dir` and fails the test with git's error output if it does not succeed.
// REQUIRES: haveGit() is true, since the looked-up path is dereferenced unchecked. A failed ASSERT
// leaves only this helper, not the calling test.
void git(const std::string& dir, std::vector<std::string> args) {
  process::Request req;
  req.argv = {*process::lookPath("git"), "-C", dir};
  req.argv.insert(req.argv.end(), args.begin(), args.end());
  process::Outcome o = process::defaultRunner().run(Context::background(), req);
  ASSERT_TRUE(o.ok()) << o.err;
}

// The order matters: protection is first tried while workflow.go is untracked and succeeds, then
// the file is added to the index and the same call must refuse.
TEST(ExportGit, TrackingDecidesProtection) {
  if (!haveGit()) GTEST_SKIP() << "git is not installed";
  TempDir repo;
  git(repo.path(), {"init", "-q"});
  std::string ws = repo.path() + "/flows/daily";
  std::string wf = repo.write("flows/daily/workflow.go", "package main\n");
  // The metadata sits two levels above the workspace, so the search has to climb from flows/daily
  // to the repository root.
  EXPECT_EQ(nearestGitMetadata(ws), repo.path() + "/.git");

  auto untracked = gitTracksWorkspaceFile(ws, wf);
  ASSERT_TRUE(untracked) << untracked.error().message();
  EXPECT_FALSE(*untracked);
  ASSERT_FALSE(protectSensitiveWorkflowSource(ws));
  EXPECT_EQ(modeOf(wf), 0600u);
  // The ignore file belongs to the workspace directory, not the repository root, so the leading
  // slash in its patterns anchors them there.
  EXPECT_EQ(*fs::readFile(ws + "/.gitignore"), "/workflow.go\n/**/.pivrawf-write-*\n");

  // -f is needed because the protection above has just made workflow.go ignored, and a plain add
  // would refuse it.
  git(repo.path(), {"add", "-f", "flows/daily/workflow.go"});
  auto tracked = gitTracksWorkspaceFile(ws, wf);
  ASSERT_TRUE(tracked) << tracked.error().message();
  EXPECT_TRUE(*tracked);
  EXPECT_EQ(protectSensitiveWorkflowSource(ws).message(),
            "workflow.go 已被 Git 跟踪，内联认证信息仍可能进入提交；请先将凭据移到未跟踪的安全配置，再重新 export");

  // With metadata above but no git to ask, the answer is an error.
  GitProbe noGit;
  // The search path names a directory that was never created, so no git is found even on a machine
  // that has one.
  noGit.pathList = repo.path() + "/no-bin";
  EXPECT_EQ(gitTracksWorkspaceFile(ws, wf, noGit).error().message(),
            "检测到 Git 工作区 " + repo.path() + "/.git，但系统找不到 git 命令");
}

TEST(ExportGit, NoRepositoryMeansNotTracked) {
  TempDir d;
  std::string wf = d.write("workflow.go", "package main\n", 0644);
  if (nearestGitMetadata(d.path())) GTEST_SKIP() << "the temporary directory lies inside a git work tree";
  GitProbe noGit;
  noGit.pathList = d.path() + "/no-bin";
  // The fallback is true, so an error would fail the comparison instead of passing as "not
  // tracked".
  EXPECT_EQ(gitTracksWorkspaceFile(d.path(), wf, noGit).value_or(true), false);
  ASSERT_FALSE(protectSensitiveWorkflowSource(d.path(), noGit));
  EXPECT_EQ(modeOf(wf), 0600u);
  EXPECT_EQ(*fs::readFile(d.path() + "/.gitignore"), "/workflow.go\n/**/.pivrawf-write-*\n");
  if (haveGit()) {
    EXPECT_EQ(gitTracksWorkspaceFile(d.path(), wf).value_or(true), false);
  }
  // The answer is known without starting git.
  struct CountingRunner : process::ProcessRunner {
    int runs = 0;
    process::Outcome run(const Context&, const process::Request&) override {
      ++runs;
      return {};
    }
  } counting;
  GitProbe counted;
  counted.runner = &counting;
  // GIT_DIR can point git at a repository that is not above the workspace, so the absence of a
  // .git entry settles the question only when the variable is unset.
  if (::getenv("GIT_DIR") == nullptr) {
    EXPECT_EQ(gitTracksWorkspaceFile(d.path(), wf, counted).value_or(true), false);
    // The result alone would not show the shortcut, as a git run could also end in "not tracked";
    // the zero count does.
    EXPECT_EQ(counting.runs, 0);
  }

  // Nothing to protect without workflow.go.
  TempDir empty;
  // A missing workflow.go counts as success, and no .gitignore is left behind for it.
  EXPECT_FALSE(protectSensitiveWorkflowSource(empty.path(), noGit));
  EXPECT_FALSE(stdfs::exists(empty.path() + "/.gitignore"));
}

// ---- The exported file ----

wfexport::BuildResult httpBuild() {
  // Connects and Dataflows stay empty so that the tests can check they are exported as empty
  // arrays.
  wfexport::BuildResult r;
  r.WorkflowName = "回调流";
  r.Tasks.push_back(parse(kStoredTask));
  r.Locations = parse(R"({"http_1":{"name":"回调","targetarr":"","x":200,"y":160,"noEdge":true}})");
  r.GlobalParams = parse(R"([{"name":"api_token","value":"p","defaultValue":"tok-123"}])").asArray();
  return r;
}

TEST(ExportFile, SecretsStayInPrivateFiles) {
  TempDir d;
  std::string wf = d.write("workflow.go", "package main\n");
  if (nearestGitMetadata(d.path())) GTEST_SKIP() << "the temporary directory lies inside a git work tree";
  ASSERT_FALSE(saveExportedWorkflow(d.path(), httpBuild()));

  std::string exported = *fs::readFile(d.path() + "/_exported_workflow.json");
  for (const char* secret : {"s3cr3t", "Bearer abc", "qtok", "user:pw", "authentication", "\\u0022k"}) {
    EXPECT_EQ(exported.find(secret), std::string::npos) << secret << "\n" << exported;
  }
  EXPECT_NE(exported.find("\"url\": \"https://api.example.invalid/v1/hook?a=1\\u0026b=2\""), std::string::npos)
      << exported;
  EXPECT_NE(exported.find("\"connects\": []"), std::string::npos);
  EXPECT_NE(exported.find("\"dataflows\": []"), std::string::npos);
  // A parameter named like a token is not a credential the redaction
  // removes, so the file itself is kept private.
  EXPECT_NE(exported.find("tok-123"), std::string::npos);
  EXPECT_EQ(modeOf(d.path() + "/_exported_workflow.json"), 0600u);
  EXPECT_EQ(modeOf(wf), 0600u);
  // The first two lines come from protecting workflow.go, as in the git tests; the private task
  // file and the exported file are appended after them.
  EXPECT_EQ(*fs::readFile(d.path() + "/.gitignore"),
            "/workflow.go\n/**/.pivrawf-write-*\n/nodes/http_1/task.json\n/_exported_workflow.json\n");

  std::string stored = d.path() + "/nodes/http_1/task.json";
  EXPECT_EQ(modeOf(stored), 0600u);
  // The private copy must equal the unredacted task byte for byte, because the secrets are
  // restored from it on loading.
  EXPECT_EQ(*fs::readFile(stored), json::encodeIndent(parse(kStoredTask)));
}

TEST(ExportFile, LargeDefinitionsAreRedactedWhereverTheSecretSits) {
  // Large definitions are written in parts; a task with credentials at
  // either end or in the middle is redacted all the same, and the tasks
  // keep their order.
  for (size_t at : {size_t{0}, size_t{300}, size_t{599}}) {
    TempDir d;
    d.write("workflow.go", "package main\n");
    if (nearestGitMetadata(d.path())) GTEST_SKIP() << "the temporary directory lies inside a git work tree";
    wfexport::BuildResult r;
    r.WorkflowName = "w";
    for (size_t i = 0; i < 600; ++i) {
      std::string id = "sql_" + std::to_string(i);
      // The credential task replaces the SQL task at this index, so the total stays 600 and its id
      // is http_1 instead of sql_<i>.
      r.Tasks.push_back(i == at ? parse(kStoredTask)
                                : parse(R"({"id":")" + id + R"(","name":"q","type":"SQL","params":{"sql":"SELECT 1"}})"));
      r.Connects.push_back(parse(R"({"endPointSourceId":"a","endPointTargetId":")" + id + "\"}"));
    }
    ASSERT_FALSE(saveExportedWorkflow(d.path(), r)) << at;
    std::string exported = *fs::readFile(d.path() + "/_exported_workflow.json");
    EXPECT_EQ(exported.find("s3cr3t"), std::string::npos) << at;
    EXPECT_EQ(exported.find("Bearer abc"), std::string::npos) << at;
    EXPECT_EQ(modeOf(d.path() + "/workflow.go"), 0600u) << at;
    EXPECT_EQ(*fs::readFile(d.path() + "/nodes/http_1/task.json"), json::encodeIndent(parse(kStoredTask))) << at;
    size_t last = 0;
    for (size_t i = 0; i < 600; ++i) {
      std::string id = i == at ? "\"id\": \"http_1\"" : "\"id\": \"sql_" + std::to_string(i) + "\"";
      // Searching from the previous hit makes the check one of order. The closing quote in the
      // pattern keeps sql_1 from matching sql_10.
      size_t pos = exported.find(id, last);
      ASSERT_NE(pos, std::string::npos) << at << " " << id;
      last = pos;
    }
    // Decoding the whole text and counting both arrays would expose a lost element or a misplaced
    // comma where the parts meet.
    auto decoded = json::decodeJSONLossless(exported);
    ASSERT_TRUE(decoded) << at;
    EXPECT_EQ(decoded->get("tasks")->asArray().size(), 600u);
    EXPECT_EQ(decoded->get("connects")->asArray().size(), 600u);
  }
}

TEST(ExportFile, FilesAreRewrittenOnlyWhenTheirBackupsDiffer) {
  TempDir d;
  d.write("workflow.go", "package main\n");
  if (nearestGitMetadata(d.path())) GTEST_SKIP() << "the temporary directory lies inside a git work tree";
  ASSERT_FALSE(saveExportedWorkflow(d.path(), httpBuild()));
  const std::string exported = d.path() + "/_exported_workflow.json";
  const std::string stored = d.path() + "/nodes/http_1/task.json";
  // Captures a file as it is now on disk, so an unaltered backup agrees with it in both bytes and
  // mode.
  auto backup = [](const std::string& path) {
    return exportArtifactBackup{path, *fs::readFile(path), static_cast<mode_t>(modeOf(path)), true};
  };
  // An atomic write replaces the file with a new one, so a changed inode number reveals a rewrite
  // even when the bytes are identical.
  auto inode = [](const std::string& path) { return fs::lstatPath(path)->st_ino; };

  // Backups that match: nothing is written again (an atomic write would
  // make a new file).
  std::vector<exportArtifactBackup> same = {backup(exported), backup(stored)};
  const auto exportedInode = inode(exported), storedInode = inode(stored);
  ASSERT_FALSE(saveExportedWorkflow(d.path(), httpBuild(), &same));
  EXPECT_EQ(inode(exported), exportedInode);
  EXPECT_EQ(inode(stored), storedInode);

  // A backup that differs in its bytes, one that differs in its mode, one
  // of a file that did not exist: each file is written anew.
  std::vector<exportArtifactBackup> stale = {backup(exported), backup(stored)};
  // Only the copies in memory are altered; the files on disk already have the right content. A
  // rewrite therefore shows that the comparison uses the backup handed in.
  stale[0].data += " ";
  stale[1].mode = 0644;
  ASSERT_FALSE(saveExportedWorkflow(d.path(), httpBuild(), &stale));
  EXPECT_NE(inode(exported), exportedInode);
  EXPECT_NE(inode(stored), storedInode);
  // The task file has no backup in this list, yet it must still end with the right bytes and mode,
  // as checked below.
  std::vector<exportArtifactBackup> missing = {exportArtifactBackup{exported, "", 0, false}};
  const auto rewritten = inode(exported);
  ASSERT_FALSE(saveExportedWorkflow(d.path(), httpBuild(), &missing));
  EXPECT_NE(inode(exported), rewritten);
  EXPECT_EQ(*fs::readFile(stored), json::encodeIndent(parse(kStoredTask)));
  EXPECT_EQ(modeOf(stored), 0600u);
}

TEST(ExportFile, PlainWorkflowStaysReadable) {
  TempDir d;
  std::string wf = d.write("workflow.go", "package main\n");
  wfexport::BuildResult r;
  r.WorkflowName = "w";
  r.Tasks.push_back(parse(R"({"id":"sql_1","name":"q","type":"SQL","params":{"sql":"SELECT 1"}})"));
  // The values are node id, dataflow id, name, type and actions, in that order: "df_1" comes out
  // as nodeId and "rdf" as dataflowId.
  r.Dataflows.push_back({"df_1", "rdf", "清洗", "DATAFLOW", parse(R"([{"id":"a1"}])").asArray()});
  ASSERT_FALSE(saveExportedWorkflow(d.path(), r));
  // With no credentials in the definition, nothing is tightened: both files stay 0644 and no
  // .gitignore appears.
  EXPECT_EQ(modeOf(d.path() + "/_exported_workflow.json"), 0644u);
  EXPECT_EQ(modeOf(wf), 0644u);
  EXPECT_FALSE(stdfs::exists(d.path() + "/.gitignore"));
  // Keys are sorted at every level, unset Connects and Locations appear as [] and {}, and the
  // empty GlobalParams leaves no key at all.
  EXPECT_EQ(*fs::readFile(d.path() + "/_exported_workflow.json"),
            "{\n  \"connects\": [],\n  \"dataflows\": [\n    {\n      \"actions\": [\n        {\n          \"id\": \"a1\"\n"
            "        }\n      ],\n      \"dataflowId\": \"rdf\",\n      \"name\": \"清洗\",\n      \"nodeId\": \"df_1\",\n"
            "      \"type\": \"DATAFLOW\"\n    }\n  ],\n  \"locations\": {},\n  \"tasks\": [\n    {\n      \"id\": "
            "\"sql_1\",\n      \"name\": \"q\",\n      \"params\": {\n        \"sql\": \"SELECT 1\"\n      },\n      "
            "\"type\": \"SQL\"\n    }\n  ],\n  \"workflowName\": \"w\"\n}");
}

}  // namespace
}  // namespace pivrawf::commands
