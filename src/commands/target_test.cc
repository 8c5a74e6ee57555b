/*
 * Runs resolveWorkflowTarget over a table of inputs with a scripted client, and checks both the
 * outcome and the requests sent. A row queues its answers before the call, and the client hands
 * them out in order while recording what it was asked. Success is compared as the target's JSON
 * and failure as the error text, so one expected string serves both. An empty path list in a row
 * shows that the outcome was reached without the platform.
 */
#include "commands/target.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "base/json.h"
#include "wfmodel/snapshot.h"
#include "wfmodel/state.h"
#include "wfmodel/test_support.h"

namespace pivrawf::wfmodel {
namespace {

using testing::makeWorkspace;
using testing::substitute;
using testutil::TempDir;
using testutil::writeText;

// The JSON literals and expected messages below spell this id out again, so they have to change
// together with it.
constexpr const char* kID = "rwf00000000000000000000001";

// Answers requests from a script and records what it was asked.
class FakeDoer : public clifetch::apiDoer {
 public:
  // Holds owned copies, because the views passed to Do need not outlive the call.
  struct Request {
    std::string method, path, body;
  };
  std::vector<Request> seen;
  std::deque<Result<std::string>> answers;

  Result<std::string> Do(std::string_view method, std::string_view path, std::string_view body) override {
    // The request is recorded before the queue is checked, so a call beyond the script still
    // appears in the path comparison.
    seen.push_back({std::string(method), std::string(path), std::string(body)});
    if (answers.empty()) return fail(Error("unexpected request"));
    // The answer is moved out before pop_front destroys its element.
    Result<std::string> r = std::move(answers.front());
    answers.pop_front();
    return r;
  }
};

// Inserts the id without escaping, which suits kID; the row with special characters writes its
// escaped path out itself.
std::string selectPath(const std::string& id) { return "/api/offline-dev/process/" + id + "/select-by-id"; }

// kBlank passes whitespace, which must behave like no --dir. kEmptyDirectory passes an existing
// directory without a state file, so loading the workspace fails.
enum class Dir { kNone, kBlank, kWorkspace, kEmptyDirectory };

struct Case {
  const char* name;
  std::string workflowId;
  Dir dir;
  std::string workspaceID = kID;  // the workflow the workspace belongs to
  // Empty makes the workspace route ask the platform for the domain; with "d1" it answers without
  // a request.
  std::string snapshotDomID;      // domId kept in the server snapshot
  std::vector<Result<std::string>> answers;
  std::string want;  // target JSON, or the error text; "<dir>" is the workspace
  std::vector<std::string> wantPaths;
};

TEST(ResolveWorkflowTarget, ResolvesOrRefuses) {
  // A bare payload. The first row wraps it in a "response" envelope and others send it as it is,
  // so both shapes are covered.
  const std::string wf = R"({"processDefinitionId":"rwf00000000000000000000001","name":"订单","domId":"d9"})";
  // Accepted when the id is explicit, refused when the target comes from the workspace, where the
  // domain is required.
  const std::string wfNoDom = R"({"processDefinitionId":"rwf00000000000000000000001","name":"订单"})";
  const std::string sel = selectPath(kID);
  // In the row with id a/../b?x=1, the slashes become %2F and the question mark %3F, so the id
  // stays a single path segment and starts no query string. The identity check still compares the
  // unescaped id with the one in the reply.
  const Case cases[] = {
      // An explicit workflow id.
      {"id only, payload inside the envelope", std::string(" ") + kID + "\t", Dir::kNone, kID, "",
       {R"({"response":)" + wf + "}"},
       R"({"processDefinitionId":"rwf00000000000000000000001","name":"订单","domId":"d9"})", {sel}},
      {"id with blank --dir", kID, Dir::kBlank, kID, "", {wf},
       R"({"processDefinitionId":"rwf00000000000000000000001","name":"订单","domId":"d9"})", {sel}},
      {"id with its workspace: name and domain from the platform", kID, Dir::kWorkspace, kID, "d1", {wf},
       R"({"processDefinitionId":"rwf00000000000000000000001","name":"订单","domId":"d9","dir":"<dir>"})", {sel}},
      {"id answered without domain", kID, Dir::kNone, kID, "", {wfNoDom},
       R"({"processDefinitionId":"rwf00000000000000000000001","name":"订单"})", {sel}},
      {"id with another workflow's workspace", "rother", Dir::kWorkspace, kID, "d1", {},
       "--dir 工作区 workflow=rwf00000000000000000000001 与显式目标 workflow=rother 不一致", {}},
      {"id with an invalid workspace", kID, Dir::kEmptyDirectory, kID, "", {},
       "工作目录无效: 读取工作流状态失败: lstat <dir>/_wf_state.json: no such file or directory", {}},
      {"request fails", kID, Dir::kNone, kID, "", {fail(Error("exit status 1: gateway down"))},
       "查询工作流 rwf00000000000000000000001 失败: exit status 1: gateway down", {sel}},
      {"platform error in the envelope", kID, Dir::kNone, kID, "", {R"({"error":{"message":"无权限"}})"},
       "解析工作流 rwf00000000000000000000001 失败: API 错误: 无权限", {sel}},
      {"body is no JSON object", kID, Dir::kNone, kID, "", {"[1]"},
       "解析工作流 rwf00000000000000000000001 失败: 无法解析 JSON 响应", {sel}},
      {"readback of another workflow", kID, Dir::kNone, kID, "", {R"({"processDefinitionId":"rX","domId":"d"})"},
       "[workflow_target.identity_invalid] [workflow.identity_mismatch] workflow target readback 响应属于工作流 rX，"
       "期望 rwf00000000000000000000001",
       {sel}},
      {"readback without id", kID, Dir::kNone, kID, "", {R"({"name":"n","domId":"d"})"},
       "[workflow_target.identity_invalid] [workflow.identity_missing] workflow target readback 响应缺少 "
       "processDefinitionId，期望 rwf00000000000000000000001",
       {sel}},
      {"id cannot reach another path", "a/../b?x=1", Dir::kNone, kID, "",
       {R"({"processDefinitionId":"a/../b?x=1"})"}, R"({"processDefinitionId":"a/../b?x=1"})",
       {"/api/offline-dev/process/a%2F..%2Fb%3Fx=1/select-by-id"}},

      // The workspace of --dir.
      {"neither id nor --dir", "  ", Dir::kBlank, kID, "", {}, "请传入 workflowId，或使用 --dir 指定工作目录", {}},
      {"invalid workspace", "", Dir::kEmptyDirectory, kID, "", {},
       "工作目录无效: 读取工作流状态失败: lstat <dir>/_wf_state.json: no such file or directory", {}},
      {"domain from the snapshot, no request", "", Dir::kWorkspace, kID, "d1", {},
       R"({"processDefinitionId":"rwf00000000000000000000001","name":"snapshot name","domId":"d1","dir":"<dir>"})",
       {}},
      {"domain from the platform", "", Dir::kWorkspace, kID, "", {wf},
       R"({"processDefinitionId":"rwf00000000000000000000001","name":"snapshot name","domId":"d9","dir":"<dir>"})",
       {sel}},
      {"platform fails: no domain", "", Dir::kWorkspace, kID, "", {fail(Error("exit status 1"))},
       "无法解析工作流 rwf00000000000000000000001 的 domId（工作流是否已保存？）", {sel}},
      {"platform knows no domain", "", Dir::kWorkspace, kID, "", {wfNoDom},
       "无法解析工作流 rwf00000000000000000000001 的 domId（工作流是否已保存？）", {sel}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew for each row, so a workspace written by one row cannot be found by the next.
    TempDir tmp;
    std::string dirFlag;
    if (c.dir == Dir::kBlank) dirFlag = " \t";
    if (c.dir == Dir::kWorkspace) {
      makeWorkspace(tmp.path(), c.workspaceID, c.snapshotDomID);
      // The added blank and newline test trimming: the expected "dir" holds the bare path.
      dirFlag = " " + tmp.path() + "\n";
    }
    if (c.dir == Dir::kEmptyDirectory) dirFlag = tmp.path();
    FakeDoer doer;
    // Copied rather than moved, since the table is const.
    doer.answers.assign(c.answers.begin(), c.answers.end());

    auto target = commands::resolveWorkflowTarget(doer, c.workflowId, dirFlag);

    std::string got = target ? json::encode(target->toJSON()) : target.error().message();
    // The temp path differs per row, so "<dir>" in the expected text is filled in here.
    EXPECT_EQ(got, substitute(c.want, tmp.path()));
    std::vector<std::string> paths;
    for (const auto& r : doer.seen) {
      EXPECT_EQ(r.method, "GET");
      EXPECT_EQ(r.body, "");
      paths.push_back(r.path);
    }
    // Comparing the whole list catches missing and extra requests as well as wrong paths.
    EXPECT_EQ(paths, c.wantPaths);
  }
}

}  // namespace
}  // namespace pivrawf::wfmodel
