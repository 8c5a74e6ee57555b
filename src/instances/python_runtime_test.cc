/*
 * These tests pin how Python image catalogue entries become versions, runtime modes and warnings,
 * and what a report looks like when the catalogue is incomplete or unreachable. Small JSON
 * documents go through the parser, the parsed images feed the report builder, and the resulting
 * fields, JSON and text are compared exactly. A fake engine stands in for the platform where the
 * order of the two catalogue paths matters. Because the expected Chinese messages are matched in
 * full, a wording change in the implementation has to be repeated here.
 */
#include "instances/python_runtime.h"

#include <gtest/gtest.h>

#include "base/fsutil.h"
#include "base/test_support.h"
#include "clifetch/test_support.h"
#include "instances/test_support.h"

namespace pivrawf::instances {
namespace {

using instances::testing::FakeEngine;
using instances::testing::parseObject;

TEST(PythonRuntimeNormalisation, VersionsModesAndURLs) {
  struct Version {
    const char* in;
    const char* out;
  };
  // The word "python" and leading v's are dropped in either case, so "vV3.11" loses both letters.
  // A patch number survives, and empty input stays empty.
  for (const Version& c : std::initializer_list<Version>{
           {" Python v3.10 ", "3.10"}, {"PYTHON3.9", "3.9"}, {"vV3.11", "3.11"}, {"3.8.18", "3.8.18"}, {"", ""}}) {
    EXPECT_EQ(normalizePythonVersion(c.in), c.out) << c.in;
  }
  // A version counts only after the word python and whitespace, and it needs at least a major and
  // a minor number. That is why "python3.9" and "python 3" give nothing, while a suffix such as
  // "-slim" is kept.
  for (const Version& c : std::initializer_list<Version>{{"python 3.9.18", "3.9.18"},
                                                         {"Python\t3.10.1-slim", "3.10.1-slim"},
                                                         {"python3.9", ""},
                                                         {"python 3", ""},
                                                         {"python latest", ""},
                                                         {"conda 3.9", ""}}) {
    EXPECT_EQ(pythonVersionFromRuntimeEnv(c.in), c.out) << c.in;
  }
  // Known modes match after trimming and without regard to case; an unknown mode passes through
  // with its spelling intact.
  for (const Version& c : std::initializer_list<Version>{
           {"fixed", "FIXED_RUNTIME"}, {" Image ", "DYNAMIC_POD"}, {"dynamic", "DYNAMIC_POD"}, {"Other", "Other"}}) {
    EXPECT_EQ(normalizePythonRuntimeMode(c.in), c.out) << c.in;
  }
  const std::string digest = "sha256:" + std::string(64, 'a');
  // References without a scheme lose the whole query and fragment, and are refused outright if
  // they carry user information. An https URL is repaired instead: the user information and the
  // token parameter go, while tag=1 stays. Other schemes, spaces, backslashes and "$" give an
  // empty string.
  for (const Version& c : std::initializer_list<Version>{
           {"registry.example.com/ml/python:3.10?sig=abc#x", "registry.example.com/ml/python:3.10"},
           {"deploy:hunter2@registry.example.com/py", ""},
           {"//registry/py", ""},
           {"registry/py 3", ""},
           {"registry\\py", ""},
           {"registry/py$1", ""},
           {"https://user:pw@registry.example.com/v2/py?token=x&tag=1", "https://registry.example.com/v2/py?tag=1"},
           {"ftp://registry/py", ""}}) {
    EXPECT_EQ(sanitizePythonRuntimeImageURL(c.in), c.out) << c.in;
  }
  // An "@" is accepted here only as the start of a sha256 digest with 64 hex digits. Either letter
  // case works and is preserved; a second "@" or a short digest empties the result.
  EXPECT_EQ(sanitizePythonRuntimeImageURL("reg/py@" + digest), "reg/py@" + digest);
  EXPECT_EQ(sanitizePythonRuntimeImageURL("reg/py@SHA256:" + std::string(64, 'F')), "reg/py@SHA256:" + std::string(64, 'F'));
  EXPECT_EQ(sanitizePythonRuntimeImageURL("a@reg/py@" + digest), "");
  EXPECT_EQ(sanitizePythonRuntimeImageURL("reg/py@sha256:abc"), "");
}

TEST(ParsePythonRuntimeImages, StructuredVersionsOnly) {
  // Five elements yield three images: the blank id and the bare number 5 are skipped without
  // failing the parse.
  auto images = parsePythonRuntimeImages(parseObject(R"({"data": [
    {"imageId": " img-a ", "pythonVersion": "Python v3.10", "isDefault": true},
    {"imageId": "img-b", "runtimeEnv": "python 3.9.18", "isBuiltin": true, "imageName": "b"},
    {"imageId": "img-c", "imageName": "python 3.12 image", "imageUrl": "reg/python:3.12", "runtimeMode": "image"},
    {"imageId": "  "}, 5
  ]})"));
  ASSERT_TRUE(images.has_value()) << images.error().message();
  ASSERT_EQ(images->size(), 3u);
  // The id is trimmed, the absent name and URL leave no keys behind, and a missing runtimeMode is
  // filled in as FIXED_RUNTIME.
  EXPECT_EQ(json::encode((*images)[0].toJSON()),
            R"({"imageId":"img-a","pythonVersion":"3.10","pythonVersionSource":"api_field",)"
            R"("runtimeMode":"FIXED_RUNTIME","isDefault":true,"isBuiltin":false})");
  EXPECT_EQ((*images)[1].pythonVersion, "3.9.18");
  EXPECT_EQ((*images)[1].runtimeMode, "FIXED_RUNTIME");
  // Never read from the name or the URL.
  EXPECT_EQ((*images)[2].pythonVersion, "3.8");
  EXPECT_EQ((*images)[2].pythonVersionSource, "compatibility_fallback");
  EXPECT_EQ((*images)[2].runtimeMode, "DYNAMIC_POD");

  // Data of the wrong type and a list with no usable entry are separate errors, so success implies
  // at least one image.
  EXPECT_EQ(parsePythonRuntimeImages(parseObject(R"({"data": {}})")).error().message(), "响应缺少 data 数组");
  EXPECT_EQ(parsePythonRuntimeImages(parseObject(R"({"data": [{"imageId": ""}]})")).error().message(),
            "镜像目录中没有可用的 Python Runtime");
}

// A parse failure becomes an empty catalogue here rather than a failed test, so a typing slip in
// the JSON shows up only in later expectations.
PythonRuntimeCatalog catalog(const char* dataJSON) {
  auto images = parsePythonRuntimeImages(parseObject(std::string(R"({"data": )") + dataJSON + "}"));
  return {images.value_or(std::vector<PythonRuntimeImage>{}), std::string(kPythonImagesPath)};
}

TEST(BuildPythonRuntimeReport, SelectionsStatusAndWarnings) {
  // "old" has no version field, so it carries 3.8 from the fallback, and its IMAGE mode reads as
  // DYNAMIC_POD.
  PythonRuntimeCatalog c = catalog(R"([
    {"imageId": "def", "pythonVersion": "3.11", "isDefault": true},
    {"imageId": "old", "runtimeMode": "IMAGE"}
  ])");
  // The three nodes cover an empty image id, which takes the default, and two nodes sharing the
  // fallback image. The id "missing" is in no catalogue entry.
  std::vector<PythonRuntimeNodeSpec> specs = {{"n1", "清洗", ""}, {"n2", "评分", "old"}, {"n3", "报表", "old"}};
  PythonRuntimeReport r = buildPythonRuntimeReport(c, specs, "missing");
  EXPECT_EQ(r.status, "partial");
  EXPECT_EQ(r.catalogApi, kPythonImagesPath);
  EXPECT_EQ(r.defaultImage.imageId, "def");
  // An id that is not found still counts as configured and does not switch to the default image.
  // It has no runtime, which the text form below shows as an unknown version with an empty source.
  EXPECT_EQ(r.selected.selection, "configured");
  EXPECT_EQ(r.selected.runtimeMode, "DYNAMIC_POD");
  EXPECT_EQ(r.selected.warning, "指定镜像 配置的 Python Runtime 镜像 missing 未在目录中找到；按兼容契约使用 Python 3.8");
  EXPECT_EQ(r.runtimeMode, "DYNAMIC_POD");
  ASSERT_EQ(r.nodes.size(), 3u);
  EXPECT_EQ(r.nodes[0].status, "resolved");
  EXPECT_EQ(r.nodes[0].runtimeMode, "FIXED_RUNTIME");
  EXPECT_EQ(r.nodes[0].runtime->pythonVersion, "3.11");
  EXPECT_EQ(r.nodes[1].status, "compatibility_fallback");
  EXPECT_EQ(r.nodes[1].warning, "Python 节点 n2 配置的 Runtime 版本来自兼容兜底，不是平台探测结果");
  // The selection's warning comes before those of the nodes, which follow spec order. n2 and n3
  // share an image, yet both warnings survive removal of duplicates because each names its node.
  EXPECT_EQ(r.warnings, (std::vector<std::string>{
                            "指定镜像 配置的 Python Runtime 镜像 missing 未在目录中找到；按兼容契约使用 Python 3.8",
                            "Python 节点 n2 配置的 Runtime 版本来自兼容兜底，不是平台探测结果",
                            "Python 节点 n3 配置的 Runtime 版本来自兼容兜底，不是平台探测结果"}));
  EXPECT_EQ(formatPythonRuntimeReport(r),
            "Python Runtime Context:\n"
            "  默认: Python 3.11 (api_field) | def\n"
            "  指定: 未知版本 () | missing [configured, DYNAMIC_POD]\n"
            "  节点 n1: Python 3.11 (api_field) | def [default, FIXED_RUNTIME]\n"
            "  节点 n2: Python 3.8 (compatibility_fallback) | old [configured, DYNAMIC_POD]\n"
            "  节点 n3: Python 3.8 (compatibility_fallback) | old [configured, DYNAMIC_POD]\n"
            "  警告: 指定镜像 配置的 Python Runtime 镜像 missing 未在目录中找到；按兼容契约使用 Python 3.8\n"
            "  警告: Python 节点 n2 配置的 Runtime 版本来自兼容兜底，不是平台探测结果\n"
            "  警告: Python 节点 n3 配置的 Runtime 版本来自兼容兜底，不是平台探测结果\n");

  // The catalogue answered but marks no default, so the synthetic image steps in and the status is
  // "partial", even though every selection falls back to 3.8. The image "x" is not promoted to
  // default.
  PythonRuntimeReport noDefault = buildPythonRuntimeReport(catalog(R"([{"imageId": "x", "pythonVersion": "3.9"}])"),
                                                           {{"n1", "", ""}, {"n2", "", ""}}, "");
  EXPECT_EQ(noDefault.status, "partial");
  EXPECT_EQ(noDefault.defaultImage.imageId, "fixed-runtime-default");
  EXPECT_EQ(noDefault.selected.runtime->pythonVersion, "3.8");
  EXPECT_EQ(noDefault.warnings,
            (std::vector<std::string>{"镜像目录未标记默认 Python Runtime",
                                      "指定镜像 未找到默认 Python Runtime；按兼容契约使用 Python 3.8",
                                      "Python 节点 n1 未找到默认 Python Runtime；按兼容契约使用 Python 3.8",
                                      "Python 节点 n2 未找到默认 Python Runtime；按兼容契约使用 Python 3.8"}));

  // With no nodes and no image id, only the default counts. The fallback version of "old" does not
  // lower the status, because nothing selects that image.
  PythonRuntimeReport resolved = buildPythonRuntimeReport(c, {}, "");
  EXPECT_EQ(resolved.status, "resolved");
  EXPECT_TRUE(resolved.warnings.empty());
  EXPECT_EQ(resolved.toJSON().get("nodes"), nullptr);
}

TEST(ResolvePythonRuntimeReport, CatalogFallbackAndHiddenErrors) {
  FakeEngine api;
  // The first path fails, so the report must come from the second and name it as its source.
  api.on(std::string(kPythonImagesPath), fail(Error("CLI fetch 失败: API 500 internal secret=abc")));
  api.ok(std::string(kSystemImagesPath), R"({"data": [{"imageId": "sys", "pythonVersion": "3.8.18", "isDefault": true}]})");
  PythonRuntimeReport r = resolvePythonRuntimeReport(api, {}, "");
  EXPECT_EQ(r.catalogApi, kSystemImagesPath);
  EXPECT_EQ(r.status, "resolved");

  // Now both paths fail, one by request and one by response shape. The combined error lists them
  // in the order tried, with the secret's value masked.
  api.ok(std::string(kSystemImagesPath), R"({"nodata": 1})");
  auto failed = fetchPythonRuntimeImages(api);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().message(),
            "无法获取 Python Runtime 镜像目录: /api/python-images/list?keyword=&limit=1000&offset=0: CLI fetch 失败: API "
            "500 internal secret=***; /api/system-images/list?keyword=&limit=1000&offset=0&type=PYTHON: 响应缺少 data 数组");

  r = resolvePythonRuntimeReport(api, {{"n1", "清洗", ""}, {"n2", "", "img"}}, "");
  EXPECT_EQ(r.status, "compatibility_fallback");
  EXPECT_EQ(r.toJSON().get("catalogApi"), nullptr);
  EXPECT_EQ(r.warnings.size(), 2u);
  // The report is stricter than the error above: neither the masked text nor the status code may
  // reach its JSON.
  std::string text = json::encode(r.toJSON());
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(text.find("500"), std::string::npos);
  EXPECT_EQ(r.nodes[0].warning,
            "无法获取 Python Runtime 上下文（镜像目录请求失败，已隐藏服务端错误详情）；Python 节点 n1 未找到默认 Python "
            "Runtime；按兼容契约使用 Python 3.8");
  // A configured image id alone is enough for DYNAMIC_POD, with no catalogue entry to consult.
  EXPECT_EQ(r.nodes[1].runtimeMode, "DYNAMIC_POD");
}

TEST(PythonRuntimeSpecs, PythonTasksOfADefinition) {
  // The task type is matched trimmed and in any case. The SQL task is skipped despite its imageId,
  // and a Python task without params keeps its place with an empty image id.
  json::Object record = parseObject(R"({"processDefinitionJson": {"tasks": [
    {"id": "p1", "name": "清洗", "type": " secure_python ", "params": {"imageId": " img-1 "}},
    {"id": "s1", "name": "SQL", "type": "SQL", "params": {"imageId": "x"}},
    {"id": "p2", "name": "评分", "type": "SECURE_PYTHON"}
  ]}})");
  std::vector<PythonRuntimeNodeSpec> specs = pythonRuntimeSpecsFromProcess(record);
  ASSERT_EQ(specs.size(), 2u);
  EXPECT_EQ(specs[0].nodeId, "p1");
  EXPECT_EQ(specs[0].imageId, "img-1");
  EXPECT_EQ(specs[1].nodeName, "评分");
  EXPECT_EQ(specs[1].imageId, "");
  EXPECT_TRUE(pythonRuntimeSpecsFromProcess(parseObject("{}")).empty());
}

TEST(SavePythonRuntimeReport, PrivateAndIgnored) {
  testutil::TempDir dir;
  // An empty record keeps the expected file small. The ignore file must cover the report itself
  // and the .pivrawf-write-* names as well.
  auto path = savePythonRuntimeReport(dir.path(), json::Value::record());
  ASSERT_TRUE(path.has_value()) << path.error().message();
  EXPECT_EQ(*path, dir.file("_python_runtime_context.json"));
  EXPECT_EQ(fs::readFile(*path).value_or(""), "{\n  \"pythonRuntime\": {}\n}");
  EXPECT_EQ(testutil::modeOf(*path), 0600u);
  EXPECT_EQ(fs::readFile(dir.file(".gitignore")).value_or(""), "/_python_runtime_context.json\n/**/.pivrawf-write-*\n");
}

}  // namespace
}  // namespace pivrawf::instances
