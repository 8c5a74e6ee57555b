// pivrawf python-runtime, and the runtime report edit writes, against the
// simulated image catalogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_util.h"

namespace pivrawf::e2e {
namespace {

// Googletest builds a new fixture for each test, so seeds, switches and written files start from a
// new SimPlatform and one test cannot depend on what another left behind.
class PythonRuntimeE2E : public testing::Test {
 protected:
  // Decodes the whole of stdout, so stray text around the JSON document fails here. On a decoding
  // failure or a missing pythonRuntime member the caller gets a default json::Value instead of a
  // null pointer.
  json::Value report(const RunResult& r) {
    auto v = json::decodeJSONLossless(r.out);
    EXPECT_TRUE(v.has_value()) << r.out << r.err;
    const json::Value* rt = v ? v->get("pythonRuntime") : nullptr;
    return rt != nullptr ? *rt : json::Value();
  }
  SimPlatform sim;
};

TEST_F(PythonRuntimeE2E, CatalogVersionsAndSelection) {
  sim.seed("runtimes");
  // The id is padded with a blank on both sides; the expected text below shows it trimmed and
  // matched to its catalog entry.
  RunResult text = sim.pivrawf({"python-runtime", "--image-id", " img-python310 "});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_EQ(text.out,
            "Python Runtime Context:\n"
            "  默认: Python 3.11.9 (api_field) | img-python311\n"
            "  指定: Python 3.10 (api_field) | img-python310 [configured, DYNAMIC_POD]\n");

  RunResult r = sim.pivrawf({"python-runtime", "--image-id", "img-legacy", "-f", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json::Value rt = report(r);
  // The run succeeds with a partial status: the catalog answers, but the selected version 3.8
  // comes from compatibility_fallback and not from api_field.
  EXPECT_EQ(rt.getString("status"), "partial");
  EXPECT_EQ(rt.getString("catalogApi"), "/api/python-images/list?keyword=&limit=1000&offset=0");
  EXPECT_EQ(rt.get("selected")->get("runtime")->getString("pythonVersion"), "3.8");
  EXPECT_EQ(rt.get("selected")->getString("status"), "compatibility_fallback");
  std::map<std::string, json::Value> images;
  // Indexed by id so that the checks do not depend on catalog order. An id missing from the
  // catalog would yield an empty value here and fail the comparisons on its text.
  for (const json::Value& i : rt.get("catalog")->asArray()) images[i.getString("imageId")] = i;
  EXPECT_EQ(images["img-py39-env"].getString("pythonVersion"), "3.9.18");
  EXPECT_EQ(images["img-python310"].getString("imageUrl"), "registry.example.com/ml/python-ds:3.10");
  EXPECT_EQ(images["img-legacy"].get("imageUrl"), nullptr);
  // The first 40 characters reach just past the digest's first two digits: 30 for the image path,
  // 8 for "@sha256:" and 2 more.
  EXPECT_EQ(images["img-python311"].getString("imageUrl").substr(0, 40), "registry.example.com/ml/python@sha256:0f");
  // Searches the raw output rather than one member, so the text may not turn up in any field of
  // the report.
  EXPECT_EQ(r.out.find("hunter2"), std::string::npos);
  // Nothing is written without a workspace.
  EXPECT_TRUE(std::filesystem::is_empty(sim.workDir()));
}

TEST_F(PythonRuntimeE2E, SecondCatalogAndTheHiddenFallback) {
  sim.seed("runtimes");
  RunResult off = sim.pivracli({"sim", "switch", "python-images-unavailable", "on"});
  ASSERT_EQ(off.exitCode, 0) << off.err;
  RunResult second = sim.pivrawf({"python-runtime", "-f", "json"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  json::Value rt = report(second);
  // With the first catalog switched off, the address in the report shows which catalog answered;
  // the status is still resolved.
  EXPECT_EQ(rt.getString("catalogApi"), "/api/system-images/list?keyword=&limit=1000&offset=0&type=PYTHON");
  EXPECT_EQ(rt.get("default")->getString("imageId"), "sys-python38");
  EXPECT_EQ(rt.getString("status"), "resolved");

  // The first switch is still on, so from here neither catalog answers.
  ASSERT_EQ(sim.pivracli({"sim", "switch", "system-images-unavailable", "on"}).exitCode, 0);
  RunResult none = sim.pivrawf({"python-runtime"});
  ASSERT_EQ(none.exitCode, 0) << none.err;
  // Losing both catalogs is a warning and not a failure: exit code 0, an empty source for the
  // default, and 3.8 as the selected version.
  EXPECT_EQ(none.out,
            "Python Runtime Context:\n"
            "  默认: 未知版本 () | fixed-runtime-default\n"
            "  指定: Python 3.8 (compatibility_fallback) | fixed-runtime-default [default, FIXED_RUNTIME]\n"
            "  警告: 无法获取 Python Runtime 上下文（镜像目录请求失败，已隐藏服务端错误详情）\n"
            "  警告: 平台未返回结构化版本；按兼容契约保守使用 Python 3.8，禁止从镜像描述/名称/URL 推断版本\n");
  EXPECT_EQ(none.out.find("unavailable"), std::string::npos);
  EXPECT_EQ(none.err, "");
}

TEST_F(PythonRuntimeE2E, WorkspaceNodesAndTheContextFile) {
  sim.seed("workflows");
  sim.seed("runtimes");
  std::string ws = sim.workDir() + "/sales";
  RunResult edit = sim.pivrawf({"edit", "rsales0daily0report00001", "--dir", ws});
  ASSERT_EQ(edit.exitCode, 0) << edit.err;
  // The searched text spans a line break, so the report has to follow directly after the file's
  // entry in the list.
  EXPECT_NE(edit.out.find("  - _python_runtime_context.json  (Python Runtime 结构化上下文)\nPython Runtime Context:\n"),
            std::string::npos)
      << edit.out;
  std::string file = ws + "/_python_runtime_context.json";
  EXPECT_EQ(modeOf(file), 0600u);
  // The leading slash ties the ignore pattern to the workspace root, and the newline shows that
  // the entry is a complete line.
  EXPECT_NE(read(ws + "/.gitignore").find("/_python_runtime_context.json\n"), std::string::npos);
  auto written = json::decodeJSONLossless(read(file));
  ASSERT_TRUE(written.has_value());
  const json::Value& node = written->get("pythonRuntime")->get("nodes")->asArray().at(0);
  EXPECT_EQ(node.getString("nodeId"), "rnodepyreport00000000003");
  EXPECT_EQ(node.get("runtime")->getString("pythonVersion"), "3.10");

  // python-runtime reads the nodes from workflow.go, here found in the
  // current directory, and rewrites the file.
  std::filesystem::remove(file);
  // No --dir is passed, so the working directory is the only hint to the workspace.
  RunOptions inWorkspace;
  inWorkspace.dir = ws;
  RunResult r = sim.pivrawf({"python-runtime"}, inWorkspace);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  节点 rnodepyreport00000000003: Python 3.10 (api_field) | img-python310 [configured, "
                       "DYNAMIC_POD]\n"),
            std::string::npos)
      << r.out;
  // The file was removed above, so this proves both that it was written again and that it is still
  // private to its owner.
  EXPECT_EQ(modeOf(file), 0600u);

  // A workspace that fails its checks is refused.
  RunResult bad = sim.pivrawf({"python-runtime", "--dir", sim.workDir()});
  // The directory passed is the parent of the workspace, which edit did not fill.
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(bad.err.starts_with("Python Runtime 工作区门禁失败: ")) << bad.err;
}

}  // namespace
}  // namespace pivrawf::e2e
