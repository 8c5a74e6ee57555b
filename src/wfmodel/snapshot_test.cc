/*
 * Takes one server record through the snapshot cycle: parse it, build a save request, write both
 * files and load them again, then tries files that must be refused. kRecord holds numbers too
 * large for 64-bit integers or a double to keep exactly, and credentials in several places. Many
 * checks compare exact text, so a changed member order, number format or message wording fails
 * them.
 */
#include "wfmodel/snapshot.h"

#include <gtest/gtest.h>

#include "base/fsutil.h"
#include "wfmodel/test_support.h"

namespace pivrawf::wfmodel {
namespace {

using testutil::modeOf;
using testutil::readText;
using testutil::TempDir;
using testutil::writeText;

// A select-by-id payload as the platform returns it.
constexpr const char* kRecord = R"({
  "processDefinitionId": "rwf", "name": "日报", "processType": "", "description": "d",
  "domId": "dom1", "version": 12345678901234567890,
  "locations": {"t1": {"x": 1.50}}, "connects": null, "releaseState": "ONLINE",
  "processDefinitionJson": {"globalParams": [], "tasks": [{"id": "t1", "big": 98765432109876543210,
    "params": {"connectionConfig": {"url": "https://u:p@h/x?token=1&a=2", "body": "b",
      "headers": {"Authorization": "Bearer s", "A": "1"}, "authentication": {"type": "Basic"}}}}]},
  "dataflowJson": [{"processDefinitionId": "df1", "authentication": {"k": 1}}, 5, "x"]
})";

ParentSnapshot parsed() {
  // The task's "big" value exceeds the uint64 range and 1.50 has a trailing zero, so both come
  // through only if numbers keep their literal text.
  auto v = json::decodeJSONLossless(kRecord);
  // EXPECT and not ASSERT, because ASSERT macros work only in functions that return void.
  EXPECT_TRUE(v.has_value());
  // The argument is an lvalue, which selects the copying overload.
  return ParseParentResponse(v->asObject());
}

TEST(ParentSnapshot, ParseAndBuildSaveParam) {
  ParentSnapshot s = parsed();
  EXPECT_EQ(s.ProcessDefinitionID, "rwf");
  EXPECT_EQ(s.ProcessType, "");
  // connects is null in the record, which counts as absent.
  EXPECT_FALSE(s.Connects.has_value());
  ASSERT_TRUE(s.DataflowJSON.has_value());
  // Of the three entries, the 5 and the "x" are dropped.
  EXPECT_EQ(s.DataflowJSON->size(), 1u);
  EXPECT_EQ(json::encode(json::Value(s.Extra)), R"({"domId":"dom1","version":12345678901234567890})");
  // The request is flat and unredacted: domId and version from Extra stand sorted among the other
  // keys, and the credentials are all there. connects and the empty processType are missing, 1.50
  // keeps its zero, and '&' is encoded as an escape.
  EXPECT_EQ(json::encode(json::Value(s.BuildSaveParam())),
            R"({"dataflowJson":[{"authentication":{"k":1},"processDefinitionId":"df1"}],"description":"d",)"
            R"("domId":"dom1","locations":{"t1":{"x":1.50}},"name":"日报","processDefinitionId":"rwf",)"
            R"("processDefinitionJson":{"globalParams":[],"tasks":[{"big":98765432109876543210,"id":"t1",)"
            R"("params":{"connectionConfig":{"authentication":{"type":"Basic"},"body":"b","headers":)"
            R"({"A":"1","Authorization":"Bearer s"},"url":"https://u:p@h/x?token=1\u0026a=2"}}}]},)"
            R"("releaseState":"ONLINE","version":12345678901234567890})");

  // Values of the wrong type are left out; a save parameter always names both lists.
  auto odd = json::decodeJSONLossless(R"({"processDefinitionId":7,"processDefinitionJson":[],"dataflowJson":{}})");
  ParentSnapshot o = ParseParentResponse(odd->asObject());
  EXPECT_EQ(o.ProcessDefinitionID, "");
  EXPECT_FALSE(o.ProcessDefinitionJSON.has_value());
  EXPECT_FALSE(o.DataflowJSON.has_value());
  EXPECT_EQ(json::encode(json::Value(o.BuildSaveParam())),
            R"({"dataflowJson":null,"name":"","processDefinitionId":"","processDefinitionJson":null})");
}

TEST(ParentSnapshot, SavedRedactedAndPrivateMergeSnapshotUnredacted) {
  TempDir dir;
  ParentSnapshot s = parsed();
  // An Error is true when it holds a failure, so ASSERT_FALSE means the save worked.
  ASSERT_FALSE(SaveParentSnapshot(dir.path(), s));
  ASSERT_FALSE(SaveMergeSnapshot(dir.path(), s));
  EXPECT_EQ(s.SchemaVersion, 2);
  EXPECT_EQ(modeOf(dir.file("_parent_snapshot.json")), 0600u);
  EXPECT_EQ(modeOf(dir.file("_parent_merge_snapshot.json")), 0600u);
  // SaveMergeSnapshot passes just the first of these lines; the other comes from the securefile
  // functions.
  EXPECT_EQ(readText(dir.file(".gitignore")), "/_parent_merge_snapshot.json\n/**/.pivrawf-write-*\n");

  std::string redacted = readText(dir.file("_parent_snapshot.json"));
  // The record has authentication in the task's connection and in the dataflow record, so this
  // search covers both places.
  EXPECT_EQ(redacted.find("authentication"), std::string::npos);
  EXPECT_EQ(redacted.find("Bearer"), std::string::npos);
  EXPECT_EQ(redacted.find("token"), std::string::npos);
  EXPECT_NE(redacted.find(R"("url": "https://h/x?a=2")"), std::string::npos);
  // Members in declaration order, numbers as they came.
  EXPECT_EQ(redacted.rfind(R"({
  "schemaVersion": 2,
  "processDefinitionId": "rwf",
  "name": "日报",
  "processDefinitionJson": {)", 0), 0u);
  EXPECT_NE(redacted.find("98765432109876543210"), std::string::npos);

  auto merge = LoadMergeSnapshot(dir.path());
  ASSERT_TRUE(merge.has_value());
  // Compared in file form, so the schemaVersion of 2 set by the save takes part.
  EXPECT_EQ(json::encode(merge->toJSON()), json::encode(s.toJSON()));
  auto parent = LoadParentSnapshot(dir.path());
  ASSERT_TRUE(parent.has_value());
  // domId and version must pass through redaction and reading unchanged.
  EXPECT_EQ(parent->Extra, s.Extra);
  // A second write of what was read is byte for byte the same.
  std::string first = readText(dir.file("_parent_merge_snapshot.json"));
  ASSERT_FALSE(SaveMergeSnapshot(dir.path(), *merge));
  EXPECT_EQ(readText(dir.file("_parent_merge_snapshot.json")), first);
}

TEST(ParentSnapshot, LoadFailures) {
  TempDir dir;
  // Decodes well but is one version too new, so the message has no read-failure prefix.
  writeText(dir.file("_parent_snapshot.json"), R"({"schemaVersion":3,"processDefinitionId":"r"})", 0600);
  EXPECT_EQ(LoadParentSnapshot(dir.path()).error().message(), "_parent_snapshot.json schemaVersion=3 不受支持（当前版本=2）");
  // An array where an object belongs fails in decoding. The expected text stacks the layers: the
  // prefix from LoadParentSnapshot, the path from loadSnapshot, then the decoder's message.
  writeText(dir.file("_parent_snapshot.json"), R"({"processDefinitionJson":[]})", 0600);
  EXPECT_EQ(LoadParentSnapshot(dir.path()).error().message(),
            "读取 parent snapshot 失败: " + dir.file("_parent_snapshot.json") +
                ": json: cannot unmarshal array into Go struct field "
            "ParentSnapshot.processDefinitionJson of type map[string]interface {}");
  // No merge snapshot has been written in this directory yet. The error must still be recognisable
  // as a missing file, which is why LoadMergeSnapshot adds no text to it.
  auto missing = LoadMergeSnapshot(dir.path());
  ASSERT_FALSE(missing.has_value());
  EXPECT_TRUE(fs::isNotExist(missing.error()));
  writeText(dir.file("_parent_merge_snapshot.json"), R"({"schemaVersion":4})", 0600);
  EXPECT_EQ(LoadMergeSnapshot(dir.path()).error().message(),
            "_parent_merge_snapshot.json schemaVersion=4 不受支持（当前版本=2）");
}

}  // namespace
}  // namespace pivrawf::wfmodel
