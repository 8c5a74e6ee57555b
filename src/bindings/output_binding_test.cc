#include "bindings/output_binding.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/test_support.h"
#include "bindings/output_binding_test_support.h"
#include "clifetch/test_support.h"

namespace pivrawf::bindings {
namespace {

using clifetch::testing::FakePlatform;
using output_testing::key;
using testutil::parseJSON;
using testutil::parseObject;

TEST(PythonOutputBindingKey, TrimsAndJoinsWithNUL) {
  std::string k = pythonOutputBindingKey(" t1 ", "\tslot ");
  EXPECT_EQ(k, key("t1", "slot"));
  EXPECT_EQ(fmt::sprintf("%q", k), "\"t1\\x00slot\"");
  EXPECT_EQ(splitPythonOutputBindingKey(k), std::make_pair(std::string("t1"), std::string("slot")));
}

TEST(PythonOutputDatasetID, ReadsBothCopies) {
  struct Case {
    const char* output;
    const char* want;  // or the failure text
    bool fails;
  } cases[] = {
      {R"({"dsId":" a ","dataSource":{"dsId":"a"}})", "a", false},
      {R"({"dsId":"a","dataSource":{"dsId":"b"}})", "output 顶层 dsId=a 与 dataSource.dsId=b 冲突", true},
      {R"({"dsId":"","dataSource":{"dsId":" x "}})", "x", false},
      {R"({"dsId":5,"dataSource":{"dsId":"y"}})", "y", false},
      {R"({"dsId":"z","dataSource":"not an object"})", "z", false},
      {R"({"id":"o1"})", "", false},
  };
  for (const Case& c : cases) {
    auto got = pythonOutputDatasetID(parseJSON(c.output));
    if (c.fails) {
      ASSERT_FALSE(got.has_value()) << c.output;
      EXPECT_EQ(got.error().message(), c.want);
    } else {
      ASSERT_TRUE(got.has_value()) << c.output << ": " << got.error().message();
      EXPECT_EQ(*got, c.want);
    }
  }
}

TEST(PythonOutputBindingTombstone, NeedsBothMembersBlank) {
  struct Case {
    const char* output;
    bool want;
  } cases[] = {
      {R"({"dsId":"","dataSource":{"dsId":"","created":false}})", true},
      {R"({"dsId":" ","dataSource":{"dsId":null}})", true},
      {R"({"dsId":"","dataSource":{"created":false}})", false},  // merely unbound
      {R"({"dataSource":{"dsId":""}})", false},
      {R"({"dsId":"","dataSource":""})", false},
      {R"({"dsId":"d","dataSource":{"dsId":""}})", false},
      {R"({"id":"o1"})", false},
  };
  for (const Case& c : cases) EXPECT_EQ(pythonOutputBindingTombstone(parseJSON(c.output)), c.want) << c.output;
}

constexpr const char* kTasks = R"([
  {"id":" py1 ","name":" 清洗 ","type":" secure_python ","params":{"outputDatasets":[
    {"id":"o1"},
    {"id":"o2","dsId":"d2","dataSource":{"dsId":"d2","created":true}},
    {"id":"o3","dsId":"a","dataSource":{"dsId":"b"}},
    {"id":" "},
    "not an object"
  ]}},
  {"id":"py2","name":"汇总","type":"SECURE_PYTHON","params":{"outputDatasets":[{"id":"o1","dsId":""}]}},
  {"id":"py3","name":"无输出","type":"SECURE_PYTHON","params":{"outputDatasets":"none"}},
  {"id":"sql1","name":"清洗","type":"SQL","params":{"outputDatasets":[{"id":"o9"}]}},
  "not a task"
])";

TEST(PythonSelections, TasksAndSlots) {
  json::Array tasks = parseJSON(kTasks).asArray();
  EXPECT_EQ(pythonTaskIDs(tasks, ""), (BindingKeySet{"py1", "py2", "py3"}));
  EXPECT_EQ(pythonTaskIDs(tasks, "清洗"), (BindingKeySet{"py1"}));
  EXPECT_EQ(pythonOutputSlots(tasks, "", false),
            (BindingKeySet{key("py1", "o1"), key("py1", "o2"), key("py1", "o3"), key("py2", "o1")}));
  // Only unbound: bound and conflicting outputs do not count.
  EXPECT_EQ(pythonOutputSlots(tasks, "", true), (BindingKeySet{key("py1", "o1"), key("py2", "o1")}));
  EXPECT_EQ(pythonOutputSlots(tasks, "汇总", true), (BindingKeySet{key("py2", "o1")}));
}

TEST(CreateNewOutputSlots, OnlyCreateNewLocalKeys) {
  std::vector<outputPostcondition> post(3);
  post[0].TaskID = "py1", post[0].SlotID = "o1", post[0].BindingMode = "CREATE_NEW";
  post[1].TaskID = "py1", post[1].SlotID = "o2", post[1].BindingMode = "UPDATE_EXISTING";
  post[2].TaskID = "py9", post[2].SlotID = "o1", post[2].BindingMode = "CREATE_NEW";
  BindingKeySet local{key("py1", "o1"), key("py1", "o2")};
  EXPECT_EQ(createNewOutputSlots(post, local), (BindingKeySet{key("py1", "o1")}));
}

TEST(ValidateKnownPythonTasksAndSlots, RefusesWhatTheLocalDefinitionLacks) {
  BindingKeySet localTasks{"py1"};
  BindingKeySet localKeys{key("py1", "o1")};
  struct Case {
    const char* tasks;
    const char* want;  // "" for success
  } cases[] = {
      {R"([{"id":"py1","type":"SECURE_PYTHON","params":{"outputDatasets":[{"id":"o1"}]}},{"id":"s","type":"SQL"}])",
       ""},
      {R"([{"id":"py2","type":"SECURE_PYTHON"}])",
       "[output_binding.provenance_mismatch] 服务端 Python task=py2 不在本地导出定义中；请重新执行 pivrawf edit"},
      {R"([{"id":"py1","type":"SECURE_PYTHON","params":{"outputDatasets":[{"id":"o1"},{"id":"o2"}]}}])",
       "[output_binding.provenance_mismatch] 服务端 task=py1 slot=o2 不在本地导出定义中；请重新执行 pivrawf edit"},
      {R"([{"id":"py1","type":"SECURE_PYTHON","params":{"outputDatasets":[{"id":"o1"},7]}}])",
       "[output_contract.slot_missing] task=py1 output[1] 不是合法对象"},
      {R"([{"id":"py1","type":"SECURE_PYTHON","params":{"outputDatasets":[{"id":"  "}]}}])",
       "[output_contract.slot_missing] task=py1 output[0] 缺少稳定 slot id"},
  };
  for (const Case& c : cases) {
    Error err = validateKnownPythonTasksAndSlots(parseJSON(c.tasks).asArray(), localTasks, localKeys);
    EXPECT_EQ(err.message(), c.want) << c.tasks;
  }
}

Error apiFailure(int status, int business, const std::string& path, const std::string& message) {
  clifetch::APIError e;
  e.StatusCode = status;
  e.Status = std::to_string(status);
  e.BusinessStatus = business;
  e.Message = message;
  e.Method = "GET";
  e.Path = path;
  e.text = fmt::sprintf("CLI fetch 失败 (GET %s): %s", path, e.summary());
  return clifetch::makeAPIError(std::move(e));
}

TEST(IsDatasetNotFoundError, Rules) {
  struct Case {
    const char* name;
    Error err;
    const char* id;
    bool want;
  } cases[] = {
      {"no failure", Error(), "ds1", false},
      {"business 1002", apiFailure(500, 1002, "/api/data-source/x", "boom"), "ds1", true},
      {"business 1002 without id", apiFailure(500, 1002, "/api/data-source/x", "boom"), "", true},
      {"404 naming the id", apiFailure(404, 1012, "/api/data-source/DS1", "dataset ds1 does not exist"), "Ds1",
       true},
      {"404 echoing only the path", apiFailure(404, 0, "/api/data-source/ds1", "no such endpoint"), "ds1", false},
      {"404 echoing the escaped path", apiFailure(404, 0, "/api/data-source/a%20b", "gone"), "a b", false},
      {"404 without an id", apiFailure(404, 0, "/api/data-source/", "dataset does not exist"), "", false},
      {"text 不存在", Error("数据集 ds1 不存在"), "ds1", true},
      {"text not_found", Error("ds1: NOT_FOUND"), "ds1", true},
      {"text names the id without a signal", Error("dataset ds1 is locked"), "ds1", false},
      {"signal without the id", Error("dataset not found"), "ds1", false},
      {"500 naming the id", apiFailure(500, 0, "/api/data-source/ds1", "ds1 timed out"), "ds1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isDatasetNotFoundError(c.err, c.id), c.want) << c.name;
}

TEST(ProbeDataset, CachesOnlyDecidedAnswers) {
  FakePlatform platform;
  platform.ok("/api/data-source/there", R"({"dsId":"there"})");
  platform.failAPI("/api/data-source/gone", 404, 1012, "dataset gone does not exist");
  platform.failAPI("/api/data-source/flaky", 503, 0, "try again");
  platform.on("/api/data-source/odd", std::string(R"({"error":{"message":"内部错误"}})"));
  platform.ok("/api/data-source/a%2Fb", "{}");

  DatasetProbeCache cache;
  auto probe = [&](const char* id) { return probeDataset(platform, id, cache); };
  EXPECT_EQ(probe("there").first, datasetProbeResult::exists);
  auto [missing, why] = probe("gone");
  EXPECT_EQ(missing, datasetProbeResult::missing);
  EXPECT_TRUE(why);
  EXPECT_EQ(probe("flaky").first, datasetProbeResult::unknown);
  EXPECT_EQ(probe("odd").first, datasetProbeResult::unknown);
  EXPECT_EQ(probe("a/b").first, datasetProbeResult::exists);

  for (const char* id : {"there", "gone", "flaky", "odd"}) probe(id);
  EXPECT_EQ(platform.count("GET /api/data-source/there"), 1u);
  EXPECT_EQ(platform.count("GET /api/data-source/gone"), 1u);
  EXPECT_EQ(platform.count("GET /api/data-source/flaky"), 2u);
  EXPECT_EQ(platform.count("GET /api/data-source/odd"), 2u);
  // A remembered missing answer still comes with its failure.
  EXPECT_EQ(probe("gone").second.message(), why.message());
}

TEST(ParseStrictPublishedPythonOutput, Outputs) {
  struct Case {
    const char* output;
    strictPublishedPythonOutput want;
    const char* err;  // "" for success
  } cases[] = {
      {R"({"dsId":" d ","dataSource":{"dsId":"d","created":true}})", {"d", true, true, false}, ""},
      {R"({"dsId":"d","dataSource":{"dsId":"d","created":false}})", {"d", true, false, false}, ""},
      {R"({"dsId":"","dataSource":{"dsId":" ","created":false}})", {"", false, false, true}, ""},
      {R"({"id":"o1"})", {}, ""},
      {R"({"dataSource":{"created":false}})", {}, ""},
      {R"({"dataSource":{"created":true}})", {}, "缺少 dsId 时 created 必须缺省或为 false"},
      {R"({"dsId":"d","dataSource":{"created":true}})", {}, "顶层与 dataSource.dsId 必须同时显式存在"},
      {R"({"dataSource":{"dsId":"d","created":true}})", {}, "顶层与 dataSource.dsId 必须同时显式存在"},
      {R"({"dsId":"d"})", {}, "顶层与 dataSource.dsId 必须同时显式存在"},
      {R"({"dsId":"d","dataSource":{"dsId":"e","created":true}})", {}, R"(顶层 dsId="d" 与 dataSource.dsId="e" 不一致)"},
      {R"({"dsId":"d","dataSource":{"dsId":"d"}})", {}, "非空绑定缺少显式 bool created"},
      {R"({"dsId":"d","dataSource":{"dsId":"d","created":"true"}})", {}, "非空绑定缺少显式 bool created"},
      {R"({"dsId":"","dataSource":{"dsId":""}})", {}, "空绑定必须显式声明 created=false"},
      {R"({"dsId":"","dataSource":{"dsId":"","created":true}})", {}, "空绑定必须显式声明 created=false"},
      {R"({"dsId":1,"dataSource":{"dsId":"1","created":true}})", {}, "dsId 必须是字符串"},
      {R"({"dsId":"d","dataSource":[]})", {}, "dataSource 不是完整对象"},
  };
  for (const Case& c : cases) {
    auto got = parseStrictPublishedPythonOutput(parseObject(c.output));
    if (*c.err != '\0') {
      ASSERT_FALSE(got.has_value()) << c.output;
      EXPECT_EQ(got.error().message(), c.err) << c.output;
    } else {
      ASSERT_TRUE(got.has_value()) << c.output << ": " << got.error().message();
      EXPECT_EQ(*got, c.want) << c.output;
    }
  }
}

TEST(ParseStrictPublishedPythonOutputs, Records) {
  struct Case {
    const char* record;
    const char* err;
  } cases[] = {
      {R"({"processDefinitionJson":"{}"})", "published definition 缺少完整 processDefinitionJson"},
      {R"({"processDefinitionJson":{"tasks":{}}})", "published definition 缺少完整 tasks 数组"},
      {R"({"processDefinitionJson":{"tasks":[1]}})", "published tasks[0] 不是完整对象"},
      {R"({"processDefinitionJson":{"tasks":[{"id":"s","type":"SQL"},{"id":" ","type":"SQL"}]}})",
       "published tasks[1] 缺少字符串 id"},
      {R"({"processDefinitionJson":{"tasks":[{"id":"s","type":"SQL"},{"id":" s","type":"SQL"}]}})",
       "published definition 存在重复 task id=s"},
      {R"({"processDefinitionJson":{"tasks":[{"id":"s","type":3}]}})", "published task=s 缺少字符串 type"},
      {R"({"processDefinitionJson":{"tasks":[{"id":"p","type":"Secure_Python"}]}})",
       "published Python task=p 缺少完整 params"},
      {R"({"processDefinitionJson":{"tasks":[{"id":"p","type":"SECURE_PYTHON","params":{}}]}})",
       "published Python task=p 缺少完整 outputDatasets"},
      {R"({"processDefinitionJson":{"tasks":[{"id":"p","type":"SECURE_PYTHON","params":{"outputDatasets":[null]}}]}})",
       "published Python task=p output[0] 不是完整对象"},
      {R"({"processDefinitionJson":{"tasks":[{"id":"p","type":"SECURE_PYTHON","params":{"outputDatasets":[{"id":1}]}}]}})",
       "published Python task=p output[0] 缺少字符串 slot id"},
      {R"({"processDefinitionJson":{"tasks":[{"id":"p","type":"SECURE_PYTHON","params":{"outputDatasets":[{"id":"o"},{"id":"o "}]}}]}})",
       "published Python task=p 存在重复 slot id=o"},
      {R"({"processDefinitionJson":{"tasks":[{"id":"p","type":"SECURE_PYTHON","params":{"outputDatasets":[{"id":"o","dsId":"d"}]}}]}})",
       "published Python task=p slot=o: 顶层与 dataSource.dsId 必须同时显式存在"},
  };
  for (const Case& c : cases) {
    auto got = parseStrictPublishedPythonOutputs(parseObject(c.record));
    ASSERT_FALSE(got.has_value()) << c.record;
    EXPECT_EQ(got.error().message(), c.err);
  }

  auto ok = parseStrictPublishedPythonOutputs(parseObject(R"({"processDefinitionJson":{"tasks":[
    {"id":"s","type":"SQL"},
    {"id":" p ","type":"SECURE_PYTHON","params":{"outputDatasets":[
      {"id":"o1","dsId":"d1","dataSource":{"dsId":"d1","created":true}},
      {"id":"o2","dsId":"","dataSource":{"dsId":"","created":false}},
      {"id":"o3"}]}}]}})"));
  ASSERT_TRUE(ok.has_value()) << ok.error().message();
  std::map<std::string, strictPublishedPythonOutput> want{
      {key("p", "o1"), {"d1", true, true, false}},
      {key("p", "o2"), {"", false, false, true}},
      {key("p", "o3"), {}},
  };
  EXPECT_EQ(*ok, want);
}

}  // namespace
}  // namespace pivrawf::bindings
