/*
 * Checks the edit command's steps on real directories and then the command as a whole against
 * canned platform answers. The commit tests build a workspace and a staging tree side by side, run
 * the transaction and compare complete directory listings, so a stray file or a changed mode shows
 * up as well as wrong content. The Dataflow and state tests call one step directly, with a fake
 * converter or hand-made bindings. The fetch tests go through runEditWithClient, where a fake
 * client maps request paths to answers. Fixtures that change global settings or the environment
 * put them back in TearDown, because all tests share one process.
 */
#include "commands/edit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/test_support.h"
#include "cli/settings.h"
#include "clifetch/errors.h"
#include "clifetch/test_support.h"
#include "wfmodel/state.h"
#include "wfmodel/transaction.h"

namespace pivrawf::commands {
namespace {

namespace stdfs = std::filesystem;

// Owns a fresh directory for the lifetime of a test. Workspace, staging tree and link targets are
// placed below it, so one removal clears them together.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the XXXXXX in place, so the template has to be a modifiable string and not
    // a literal.
    std::string tmpl = (stdfs::temp_directory_path() / "pivrawf-edit-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    stdfs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string sub(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

// Creates missing parent directories and replaces old content. The mode is set by chmod after the
// temporary stream has closed, so the umask does not alter it and a file that already existed gets
// the requested mode too.
void writeFile(const std::string& path, const std::string& content, mode_t mode = 0644) {
  stdfs::create_directories(stdfs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  ::chmod(path.c_str(), mode);
}

// A file that cannot be read yields the text <missing>, which makes a comparison fail with a
// readable message instead of ending the test run.
std::string readFile(const std::string& path) { return fs::readFile(path).value_or("<missing>"); }

using testutil::modeOf;

// Every entry below `dir` with its mode and content (or link target).
std::map<std::string, std::string> tree(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : stdfs::recursive_directory_iterator(dir)) {
    // The mode is written in octal with no leading zero, so a 0644 file holding "x" becomes "644
    // x". A directory gets its mode alone.
    std::string value = fmt::sprintf("%o ", modeOf(e.path().string()));
    // Links are tested first because is_regular_file follows them and would record the target's
    // content. The iterator does not descend into linked directories either, so a link counts as
    // one entry.
    if (e.is_symlink()) {
      value += "-> " + stdfs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      value += readFile(e.path().string());
    }
    out[stdfs::relative(e.path(), dir).string()] = value;
  }
  return out;
}

// A workspace with files of its own and a staging tree that replaces some,
// adds others and creates a new node directory.
struct CommitFixture {
  // Declared before ws and stage because their initializers use it; members are initialized in
  // declaration order.
  TempDir root;
  std::string ws = root.sub("ws");
  // Beside the workspace, as edit places it, and so on the same file system, which moving old
  // files into the rollback area by rename depends on.
  std::string stage = root.sub(".pivrawf-edit-stage-test");

  CommitFixture() {
    // Content and mode both differ from the staged workflow.go (0600 here, 0644 there), so a
    // commit that copied the bytes but kept the old permissions would be noticed.
    writeFile(ws + "/workflow.go", "old workflow\n", 0600);
    writeFile(ws + "/nodes/a/script.py", "old script\n");
    // This node has no counterpart in the staging tree. Like notes.txt, it stands for files the
    // commit must leave alone.
    writeFile(ws + "/nodes/gone/task.json", "{}", 0600);
    writeFile(ws + "/notes.txt", "mine\n");
    writeFile(stage + "/workflow.go", "new workflow\n", 0644);
    writeFile(stage + "/nodes/a/script.py", "new script\n", 0644);
    writeFile(stage + "/nodes/b/deep/task.json", "{\"x\":1}", 0600);
    writeFile(stage + "/.gitignore", "/_parent_merge_snapshot.json\n");
  }
};

TEST(EditCommitTest, CommitsStagedFilesAsOneTransaction) {
  CommitFixture f;
  wfmodel::WorkflowState state;
  state.Mode = "workflow";
  state.ParentProcessID = "rwf";
  // This plain save creates the state at revision 1. The save that carries the file commit must
  // then find that revision and advance it to 2.
  ASSERT_FALSE(wfmodel::SaveWorkflowState(f.ws, state));
  Error err = saveStagedWorkspace(f.ws, state, f.stage, "edit");
  ASSERT_FALSE(err) << err.message();

  EXPECT_EQ(state.StateRevision, 2u);
  EXPECT_EQ(readFile(f.ws + "/workflow.go"), "new workflow\n");
  EXPECT_EQ(modeOf(f.ws + "/workflow.go"), 0644u);
  EXPECT_EQ(readFile(f.ws + "/nodes/b/deep/task.json"), "{\"x\":1}");
  EXPECT_EQ(modeOf(f.ws + "/nodes/b/deep/task.json"), 0600u);
  EXPECT_EQ(readFile(f.ws + "/nodes/gone/task.json"), "{}") << "files the import does not produce stay";
  EXPECT_EQ(readFile(f.ws + "/notes.txt"), "mine\n");
  EXPECT_FALSE(stdfs::exists(f.stage + "/.rollback")) << "old versions go once the state is saved";
  // Neither the transaction journal nor the state lock may outlive a successful save.
  EXPECT_FALSE(stdfs::exists(f.ws + "/._wf_txn.json"));
  EXPECT_FALSE(stdfs::exists(f.ws + "/._wf_state.lock"));
}

// Each case spoils the staging tree or the workspace in one way and expects the save to be refused
// with nothing changed on disk.
TEST(EditCommitTest, RefusedTreesLeaveTheWorkspaceAsItWas) {
  struct Case {
    const char* name;
    std::function<void(CommitFixture&)> setup;
    std::string message;  // a part of the error
  };
  std::vector<Case> cases = {
      {"symlink in the staged tree",
       [](CommitFixture& f) { stdfs::create_symlink("/etc/passwd", f.stage + "/nodes/a/extra.sql"); },
       "edit staging 产物必须是普通文件: nodes/a/extra.sql"},
      {"reserved state file",
       [](CommitFixture& f) { writeFile(f.stage + "/_wf_state.json", "{}"); },
       "edit staging 包含保留 artifact: _wf_state.json"},
      {"reserved name as a directory",
       [](CommitFixture& f) { writeFile(f.stage + "/_wf_state.json/x", "{}"); },
       "edit staging 包含保留 artifact: _wf_state.json"},
      {"rollback area supplied by the tree",
       [](CommitFixture& f) { writeFile(f.stage + "/.rollback/workflow.go", "evil"); },
       "edit staging 包含保留 artifact: .rollback"},
      {"target is a directory",
       [](CommitFixture& f) {
         // zz.txt sorts after .gitignore, nodes/ and workflow.go in byte order. If the refusal
         // comes when the commit reaches this file, the earlier ones have already been replaced
         // and must be restored.
         stdfs::create_directories(f.ws + "/zz.txt");
         writeFile(f.stage + "/zz.txt", "x");
       },
       "edit 目标 artifact 必须是普通文件: "},
      {"parent is a symbolic link",
       [](CommitFixture& f) {
         // The staged nodes/b/deep/task.json would be written through this link to a place outside
         // the workspace.
         stdfs::create_directories(f.root.sub("elsewhere"));
         stdfs::create_directory_symlink(f.root.sub("elsewhere"), f.ws + "/nodes/b");
       },
       "edit artifact 父路径必须是普通目录: "},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommitFixture f;
    c.setup(f);
    // Taken after the setup, so the comparison below covers the planted obstacle too. No state was
    // saved beforehand, so a leftover state file, lock, journal or newly created directory would
    // also break the equality.
    auto before = tree(f.ws);
    wfmodel::WorkflowState state;
    state.Mode = "workflow";
    state.ParentProcessID = "rwf";
    Error err = saveStagedWorkspace(f.ws, state, f.stage, "edit");
    EXPECT_NE(err.message().find(c.message), std::string::npos) << err.message();
    // A refused save must not advance the revision in the caller's state object either.
    EXPECT_EQ(state.StateRevision, 0u);
    EXPECT_EQ(tree(f.ws), before);
    // Most cases do not create this directory. Where the link case does, it must still be empty,
    // which shows that nothing was written through the link.
    EXPECT_TRUE(!stdfs::exists(f.root.sub("elsewhere")) || stdfs::is_empty(f.root.sub("elsewhere")));
  }
}

TEST(EditCommitTest, ParentDirectoriesMustStayInsideTheWorkspace) {
  TempDir root;
  // The last path starts inside but climbs out: a, back to the root, then one level above it to b.
  // It is refused before a is created.
  for (const char* rel : {"../x", "/abs", "a/../../b"}) {
    EditParentDirs dirs = ensureEditArtifactParentDirs(root.path(), rel);
    EXPECT_EQ(dirs.err.message(), fmt::sprintf("无效的 edit artifact 相对目录: %s", rel));
    EXPECT_TRUE(dirs.created.empty());
  }
  // The "." component is dropped, so two directories are created and reported from the top down:
  // nodes, then nodes/n1.
  EditParentDirs dirs = ensureEditArtifactParentDirs(root.path(), "nodes/./n1");
  ASSERT_FALSE(dirs.err) << dirs.err.message();
  EXPECT_EQ(dirs.created, (std::vector<std::string>{root.sub("nodes"), root.sub("nodes/n1")}));
  // Just the owner's bits are compared, since the umask may remove group and other bits from 0755.
  EXPECT_EQ(modeOf(root.sub("nodes/n1")) & 0700, 0700u);
}

// The state save that follows the commit is refused (another writer moved
// the revision while the files were being replaced): every file comes back
// from the old versions kept in the staging directory.
TEST(EditCommitTest, RefusedStateSaveRestoresEveryFile) {
  CommitFixture f;
  wfmodel::WorkflowState state;
  state.Mode = "workflow";
  state.ParentProcessID = "rwf";
  ASSERT_FALSE(wfmodel::SaveWorkflowState(f.ws, state));
  auto before = tree(f.ws);

  auto canonical = wfmodel::canonicalWorkspaceDir(f.ws);
  ASSERT_TRUE(canonical.has_value());
  std::vector<std::string> files;
  // The change is assembled by hand instead of through saveStagedWorkspace, so that apply can play
  // the competing writer between the file commit and the state save.
  wfmodel::WorkspaceChange change;
  change.command = "edit";
  change.stagingDir = f.stage;
  // Old versions are kept under their workspace paths, which is why apply can look for workflow.go
  // at .rollback/workflow.go.
  change.keepOldByPath = true;
  // The list collected here is also stored in files, which apply reads later; the transaction has
  // to call this before apply.
  change.files = [&]() -> Result<std::vector<std::string>> {
    auto collected = collectEditStagingArtifacts(f.stage);
    if (collected) files = *collected;
    return collected;
  };
  change.apply = [&]() -> Error {
    if (Error e = commitWorkspaceStagingArtifacts(f.stage, *canonical, files)) return e;
    // These checks run in the middle of the transaction: the new file is in place, the old one is
    // in the rollback area and the journal exists.
    EXPECT_EQ(readFile(f.ws + "/workflow.go"), "new workflow\n");
    EXPECT_EQ(readFile(f.stage + "/.rollback/workflow.go"), "old workflow\n");
    EXPECT_EQ(modeOf(f.stage + "/.rollback/nodes"), 0700u);
    EXPECT_TRUE(stdfs::exists(f.ws + "/._wf_txn.json"));
    wfmodel::WorkflowState other = state;
    // The save expects the revision left by the first save, 1. Finding 7 on disk makes its
    // compare-and-swap fail.
    other.StateRevision = 7;
    writeFile(f.ws + "/_wf_state.json", json::encodeIndent(other.toJSON()));
    // The other writer's state is expected to stay: undoing the commit restores the replaced files
    // but must not overwrite a state saved by someone else.
    before["_wf_state.json"] = tree(f.ws)["_wf_state.json"];
    return {};
  };
  Error err = wfmodel::SaveWorkflowStateInTransaction(f.ws, state, change);
  EXPECT_NE(err.message().find("[workspace.state_conflict]"), std::string::npos) << err.message();
  EXPECT_EQ(tree(f.ws), before);
  EXPECT_FALSE(stdfs::exists(f.stage + "/.rollback"));
}

TEST(EditGitignoreTest, SeedKeepsWorkspaceLinesAndTheImportsEntries) {
  TempDir root;
  std::string ws = root.sub("ws"), stage = root.sub("stage");
  stdfs::create_directories(stage);
  // No workspace .gitignore: the staged one stays as the import wrote it.
  writeFile(ws + "/x", "");
  // With no .gitignore in the workspace there is nothing to merge, so the import's entry must come
  // through unchanged.
  writeFile(stage + "/.gitignore", "/nodes/p/python.json\n");
  ASSERT_FALSE(seedWorkspaceStagingGitignore(ws, stage));
  EXPECT_EQ(readFile(stage + "/.gitignore"), "/nodes/p/python.json\n");

  // The last line has no newline and repeats an entry of the import. The result must end that line
  // before appending, and add the q entry alone, because the p entry is already there.
  writeFile(ws + "/.gitignore", "# mine\n*.log\n/nodes/p/python.json", 0640);
  writeFile(stage + "/.gitignore", "/nodes/p/python.json\n/nodes/q/python.json\n");
  ASSERT_FALSE(seedWorkspaceStagingGitignore(ws, stage));
  EXPECT_EQ(readFile(stage + "/.gitignore"), "# mine\n*.log\n/nodes/p/python.json\n/nodes/q/python.json\n");
  EXPECT_EQ(modeOf(stage + "/.gitignore"), 0640u);

  stdfs::remove(ws + "/.gitignore");
  // The link's target does not exist. The link itself must be refused, not treated as an absent
  // .gitignore.
  stdfs::create_symlink(root.sub("elsewhere"), ws + "/.gitignore");
  EXPECT_EQ(seedWorkspaceStagingGitignore(ws, stage).message(),
            "工作区 .gitignore 必须是普通文件且不能是符号链接: " + ws + "/.gitignore");
}

// Runs importDataflowNode with a fake converter that records its calls and returns queued answers.
// The converter path is set to a fixed value so that the result does not depend on what the
// machine has installed.
class EditDataflowTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("PIVRAETL_BIN");
    // The optional separates a variable that was unset from one that was empty, so TearDown can
    // restore either situation exactly.
    if (old != nullptr) saved_ = old;
    ::setenv("PIVRAETL_BIN", "/opt/fake/pivraetl", 1);
    cli::settings().out = &out_;
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("PIVRAETL_BIN", saved_->c_str(), 1);
    } else {
      ::unsetenv("PIVRAETL_BIN");
    }
    // The global pointer refers to a member of this fixture and would dangle once the fixture is
    // destroyed.
    cli::settings().out = nullptr;
  }
  TempDir root_;
  clifetch::testing::FakeRunner converter_;
  std::ostringstream out_;
  std::optional<std::string> saved_;
};

// An empty action list must bypass the converter altogether: no call is recorded and no
// _input.json is left behind.
TEST_F(EditDataflowTest, WithoutActionsWritesTheEmptyProgram) {
  ASSERT_FALSE(importDataflowNode(root_.path(), "df1", "rdf", "汇总", "DATAFLOW", {}, converter_));
  EXPECT_EQ(readFile(root_.sub("nodes/df1/etl.go")), kEmptyETLProgram);
  EXPECT_FALSE(stdfs::exists(root_.sub("nodes/df1/_input.json")));
  EXPECT_TRUE(converter_.seen.empty());
}

TEST_F(EditDataflowTest, ActionsGoThroughTheConverter) {
  // The number is larger than a signed 64-bit integer can hold, and a double would round it. It
  // reaches the converter's input digit for digit only if the JSON stays lossless all the way.
  auto actions = json::decodeJSONLossless(R"([{"id":"a","rows":12345678901234567890}])");
  ASSERT_TRUE(actions.has_value());
  ASSERT_FALSE(importDataflowNode(root_.path(), "df1", "rdf", "汇总", "DATAFLOW", actions->asArray(), converter_));
  std::string input = root_.sub("nodes/df1/_input.json");
  EXPECT_EQ(readFile(input),
            "{\n  \"name\": \"汇总\",\n  \"platform\": \"workflow\",\n  \"meta\": [\n    {\n      \"id\": \"a\",\n"
            "      \"rows\": 12345678901234567890\n    }\n  ]\n}");
  ASSERT_EQ(converter_.seen.size(), 1u);
  EXPECT_EQ(converter_.args(0),
            (std::vector<std::string>{"json2go", "--input", input, "--output-dir", root_.sub("nodes/df1")}));
  EXPECT_EQ(out_.str(), "正在导入数据流节点 汇总 (df1) 为 etl.go ...\n");

  // A converter that exits with status 2 must surface its error output, and the message must point
  // to the input file kept for inspection.
  converter_.answers.push_back(clifetch::testing::exited(2, "", "bad action a\n"));
  Error err = importDataflowNode(root_.path(), "df1", "rdf", "汇总", "DATAFLOW", actions->asArray(), converter_);
  EXPECT_EQ(err.message(), "导入数据流节点 \"df1\" 失败: bad action a\n\n原始 JSON 已保存到: " + input);
}

// ---- The new state ----

TEST(EditStateTest, CarriesOverWhatOnlyTheWorkspaceKnows) {
  // One Python task with three outputs: o1 is bound to a dataset, while o2 and o3 carry no dataset
  // in the record.
  auto record = json::decodeJSONLossless(R"({"name":"wf","processDefinitionJson":{"tasks":[
    {"id":"py","type":"SECURE_PYTHON","params":{"outputDatasets":[
      {"id":"o1","dsId":"d1","dataSource":{"dsId":"d1","created":true}},
      {"id":"o2"},
      {"id":"o3"}]}}]}})");
  ASSERT_TRUE(record.has_value());
  // A key is the task id, a NUL byte and the output id. It is joined from pieces because a literal
  // with an embedded NUL would be cut off there when converted to a string. The last key names a
  // task the record does not contain.
  std::string k1 = std::string("py") + '\0' + "o1", k2 = std::string("py") + '\0' + "o2",
              k3 = std::string("py") + '\0' + "o3", gone = std::string("old") + '\0' + "o1";
  bindings::outputBindingOrigins origins;
  origins.Bound = {{k1, "d1"}};
  origins.PublishedParsed = true;
  origins.PublishedConfirmed = {k1, k3};

  wfmodel::WorkflowState previous;
  previous.SchemaVersion = 2;
  previous.StateRevision = 6;
  previous.InstanceVerifiedPythonOutputIDs = {{k1, "d1"}};
  // Three fates for carried-over entries: k2 stays because nothing confirms it as published, k3
  // goes because PublishedConfirmed lists it, and the last goes with its task.
  previous.UnpublishedPythonOutputIDs = {{k2, ""}, {k3, "d3"}, {gone, "x"}};
  previous.UnpublishedPythonOutputCreated = {{k2, false}, {k3, true}};

  wfmodel::ParentSnapshot snapshot;
  snapshot.ParentDirID = "dir";
  auto state = buildEditWorkflowState("rwf", record->asObject(), snapshot, {{"n", "df"}}, "/w", origins, previous);
  // The revision is carried over, not advanced. It is the value the following save compares with
  // the state on disk.
  EXPECT_EQ(state.StateRevision, 6u);
  EXPECT_EQ(state.WorkflowName, "wf");
  EXPECT_EQ(state.ParentDirID, "dir");
  EXPECT_FALSE(state.IsNew);
  EXPECT_EQ(state.ExplicitPythonOutputIDs, (std::map<std::string, std::string>{{k1, "d1"}}));
  EXPECT_EQ(state.InstanceVerifiedPythonOutputIDs, (std::map<std::string, std::string>{{k1, "d1"}}));
  // k3 is proven published; the key of a task that no longer exists is
  // dropped by the reconciliation.
  EXPECT_EQ(state.UnpublishedPythonOutputIDs, (std::map<std::string, std::string>{{k2, ""}}));
  EXPECT_EQ(state.UnpublishedPythonOutputCreated, (std::map<std::string, bool>{{k2, false}}));

  // PublishedConfirmed still lists k3, so the flag alone decides here that the confirmation does
  // not count and the entry is kept.
  origins.PublishedParsed = false;
  state = buildEditWorkflowState("rwf", record->asObject(), snapshot, {}, "/w", origins, previous);
  EXPECT_EQ(state.UnpublishedPythonOutputIDs, (std::map<std::string, std::string>{{k2, ""}, {k3, "d3"}}))
      << "without a readable published version nothing counts as proven";

  // Without a previous state the revision starts at 0, which suits a first save, and there are no
  // unpublished outputs to carry over.
  state = buildEditWorkflowState("rwf", record->asObject(), snapshot, {}, "/w", origins, std::nullopt);
  EXPECT_EQ(state.StateRevision, 0u);
  EXPECT_EQ(state.SchemaVersion, 2);
  EXPECT_TRUE(state.UnpublishedPythonOutputIDs.empty());
}

// ---- Fetch and checks ----

class FakeDoer : public clifetch::apiDoer {
 public:
  // Answers by request path, while seen records the paths in the order they were requested.
  std::map<std::string, Result<std::string>> answers;
  std::vector<std::string> seen;
  // Method and body are ignored. A path with no prepared answer is an error, so an unplanned
  // request makes the command fail instead of passing unnoticed.
  Result<std::string> Do(std::string_view, std::string_view path, std::string_view) override {
    seen.push_back(std::string(path));
    auto it = answers.find(std::string(path));
    if (it == answers.end()) return fail(Error("unexpected " + std::string(path)));
    return it->second;
  }
};

// Builds the platform's error for an unknown definition. The text is composed last because it
// includes the summary of the same object.
Error notExist(const std::string& path) {
  clifetch::APIError e;
  e.StatusCode = 404;
  e.BusinessStatus = 1012;
  e.Message = "process definition x does not exist";
  e.Method = "GET";
  e.Path = path;
  e.text = "CLI fetch 失败 (GET " + path + "): " + e.summary();
  return clifetch::makeAPIError(std::move(e));
}

// Runs the whole command after the point where a client exists. The workspace path is set as --dir
// would set it, but the directory is not created, so tests can tell whether edit made it.
class EditFetchTest : public testing::Test {
 protected:
  void SetUp() override {
    cli::settings().out = &out_;
    cli::settings().workspaceDir = root_.sub("ws");
  }
  void TearDown() override {
    cli::settings().out = nullptr;
    cli::settings().workspaceDir.clear();
  }
  TempDir root_;
  std::ostringstream out_;
  FakeDoer doer_;
};

TEST_F(EditFetchTest, RefusesWhatIsNotAnEditableWorkflow) {
  const std::string path = "/api/offline-dev/process/rwf/select-by-id";
  struct Case {
    const char* name;
    Result<std::string> answer;
    std::string message;
  };
  // The cases follow the order of the checks: request, JSON, identity, type. Each body is valid up
  // to the check it targets; the DB_DATAFLOW record, for example, carries the right id, so its
  // type is what gets refused.
  std::vector<Case> cases = {
      {"unknown id", fail(notExist(path)),
       "ID rwf 不是有效的工作流 ID。\n数据流内嵌在工作流中，请使用其所属工作流的 ID。\n可通过 pivracli workflow list "
       "查看数据流与工作流的对应关系"},
      {"other failure", fail(Error("boom")), "获取定义失败: boom"},
      {"malformed body", std::string("not json"), "解析响应失败: 无法解析 JSON 响应"},
      {"another workflow", std::string(R"({"response":{"processDefinitionId":"rother","processType":"PROCESS"}})"),
       "[workflow.identity_mismatch] edit readback 响应属于工作流 rother，期望 rwf"},
      {"missing id", std::string(R"({"response":{"processType":"PROCESS"}})"),
       "[workflow.identity_missing] edit readback 响应缺少 processDefinitionId，期望 rwf"},
      {"dataflow", std::string(R"({"response":{"processDefinitionId":"rwf","processType":"DB_DATAFLOW"}})"),
       "数据流不能独立编辑，请使用其所属工作流的 ID。\n可通过 pivracli workflow list 查看数据流所属的工作流 ID"},
      {"other type", std::string(R"({"response":{"processDefinitionId":"rwf","processType":"LOOP"}})"),
       "不支持的类型: LOOP（仅支持 PROCESS 工作流）"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    doer_.answers[path] = c.answer;
    EXPECT_EQ(runEditWithClient(doer_, "rwf").message(), c.message);
    // A refusal at this stage must come before the workspace directory is created.
    EXPECT_FALSE(stdfs::exists(root_.sub("ws")));
  }
}

// A record with one trait per check: an integer beyond the signed 64-bit range, an Authorization
// header that makes workflow.go private, a Dataflow without actions, and a second Dataflow entry,
// rorphan, that no task refers to.
constexpr const char* kRecord = R"({"response":{
  "processDefinitionId":"rwf","processType":"PROCESS","name":"演示","parentDirId":"dir-1","domId":"dom-9",
  "currentVersionType":"PUBLISH",
  "processDefinitionJson":{"globalParams":[],"tasks":[
    {"id":"sql1","name":"加载","type":"SQL","params":{"cnId":"c","acId":"a","sql":"SELECT 12345678901234567890",
     "preSqlList":[],"postSqlList":[]}},
    {"id":"http1","name":"通知","type":"HTTP","params":{"connectionConfig":{"type":"POST",
     "url":"https://hooks.example.invalid/n","headers":{"Authorization":"Bearer s3cret"},"parameters":{},"body":"{}"},
     "recursionEnabled":false}, "preTasks":["加载"]},
    {"id":"df1","name":"汇总","type":"SUB_PROCESS","params":{"processType":"DATAFLOW","processDefinitionId":"rdf"}}]},
  "dataflowJson":[{"processDefinitionId":"rdf","content":{}},{"processDefinitionId":"rorphan","name":"旧"}],
  "locations":{"sql1":{"x":100,"y":40.5}}
}})";

TEST_F(EditFetchTest, ImportsANewWorkspaceAndRefreshesIt) {
  doer_.answers["/api/offline-dev/process/rwf/select-by-id"] = std::string(kRecord);
  ASSERT_FALSE(runEditWithClient(doer_, "rwf"));
  const std::string ws = root_.sub("ws");
  auto state = wfmodel::LoadWorkflowState(ws);
  ASSERT_TRUE(state.has_value()) << state.error().message();
  EXPECT_EQ(state->StateRevision, 1u);
  EXPECT_EQ(state->NodeDataflows, (std::map<std::string, std::string>{{"df1", "rdf"}}));
  EXPECT_EQ(modeOf(ws + "/workflow.go"), 0600u) << "the record holds an Authorization header";
  EXPECT_EQ(readFile(ws + "/.gitignore"), "/workflow.go\n/**/.pivrawf-write-*\n/_parent_merge_snapshot.json\n");
  EXPECT_EQ(readFile(ws + "/nodes/df1/etl.go"), kEmptyETLProgram);
  // The long number sits inside the SQL text and must survive the round trip into the merge
  // snapshot unchanged.
  EXPECT_NE(readFile(ws + "/_parent_merge_snapshot.json").find("12345678901234567890"), std::string::npos);
  // The .gitignore checked above lists the merge snapshot but not this one, so the header's value
  // must not appear in it.
  EXPECT_EQ(readFile(ws + "/_parent_snapshot.json").find("s3cret"), std::string::npos);
  EXPECT_TRUE(stdfs::exists(ws + "/_layout.json"));
  // Staging is created beside the workspace, so the parent directory is the place to look for
  // leftovers.
  for (const auto& e : stdfs::directory_iterator(root_.path())) {
    EXPECT_FALSE(e.path().filename().string().starts_with(kEditStagePrefix)) << "staging removed";
  }
  EXPECT_NE(out_.str().find("  注意: 检测到 1 个孤儿 dataflow sidecar（仅保留，不参与执行）\n"), std::string::npos)
      << out_.str();

  // An untouched workspace: the same files again, one revision later.
  auto before = tree(ws);
  // The argument is evaluated before writeFile truncates the file, so the old lines are read in
  // time and end up below the user's new one.
  writeFile(ws + "/.gitignore", "# mine\n" + readFile(ws + "/.gitignore"));
  ASSERT_FALSE(runEditWithClient(doer_, "rwf"));
  EXPECT_EQ(wfmodel::LoadWorkflowState(ws)->StateRevision, 2u);
  auto after = tree(ws);
  // The state differs by its revision and .gitignore by the added line. With both set aside, the
  // remaining files must match in content and mode.
  before.erase("_wf_state.json"), after.erase("_wf_state.json");
  EXPECT_EQ(after[".gitignore"], "644 # mine\n/workflow.go\n/**/.pivrawf-write-*\n/_parent_merge_snapshot.json\n");
  before.erase(".gitignore"), after.erase(".gitignore");
  EXPECT_EQ(after, before);

  // A workspace of another workflow is refused before it is touched.
  before = tree(ws);
  // This record passes the identity and type checks, so the refusal has to come from the state
  // stored in the existing workspace, which belongs to rwf.
  doer_.answers["/api/offline-dev/process/rother/select-by-id"] =
      std::string(R"({"response":{"processDefinitionId":"rother","processType":"PROCESS"}})");
  EXPECT_EQ(runEditWithClient(doer_, "rother").message(),
            "现有工作区 workflow=rwf 与目标 workflow=rother 不一致；请使用新目录");
  EXPECT_EQ(tree(ws), before);
}

TEST_F(EditFetchTest, WorkspaceReachedThroughALink) {
  stdfs::create_directories(root_.sub("real/ws"));
  stdfs::create_directories(root_.sub("links"));
  stdfs::create_directory_symlink(root_.sub("real/ws"), root_.sub("links/ws"));
  cli::settings().workspaceDir = root_.sub("links/ws");
  doer_.answers["/api/offline-dev/process/rwf/select-by-id"] = std::string(kRecord);
  ASSERT_FALSE(runEditWithClient(doer_, "rwf"));
  ASSERT_FALSE(runEditWithClient(doer_, "rwf")) << "the refresh moves the old files aside by renames";
  EXPECT_EQ(wfmodel::LoadWorkflowState(root_.sub("real/ws"))->StateRevision, 2u);
  // The linked directory is not entered, so the one entry is the link itself: staging was not left
  // beside it, and the link was not replaced by a directory with files.
  EXPECT_EQ(tree(root_.sub("links")).size(), 1u);
  EXPECT_EQ(tree(root_.sub("real")).count("ws/workflow.go"), 1u);
  for (const auto& [path, value] : tree(root_.path())) EXPECT_EQ(path.find(kEditStagePrefix), std::string::npos);
}

TEST_F(EditFetchTest, FailedImportLeavesTheWorkspace) {
  doer_.answers["/api/offline-dev/process/rwf/select-by-id"] = std::string(kRecord);
  ASSERT_FALSE(runEditWithClient(doer_, "rwf"));
  const std::string ws = root_.sub("ws");
  auto before = tree(ws);
  // The id and type are right, so the fetch checks pass and the failure arises in the import,
  // after the command has accepted the existing workspace for a refresh.
  doer_.answers["/api/offline-dev/process/rwf/select-by-id"] = std::string(
      R"({"response":{"processDefinitionId":"rwf","processType":"PROCESS","processDefinitionJson":{"tasks":[]}}})");
  EXPECT_EQ(runEditWithClient(doer_, "rwf").message(), "导入工作流失败: 工作流中没有任务节点");
  EXPECT_EQ(tree(ws), before);
}

}  // namespace
}  // namespace pivrawf::commands
