/*
 * These tests pin down how two workflow definitions are compared around a save. JSON texts are
 * decoded, put through the completion or prewrite projection, and handed to the path comparison,
 * whose result must list exactly the differences that count. The table tests exercise the walker
 * beneath that comparison without projections, so its paths and their order are seen raw. The last
 * two tests cover the version token of a snapshot and the recognition of errors that say a
 * workflow is gone.
 */
#include "save/change_detection.h"

#include <gtest/gtest.h>

#include "bindings/output_binding_test_support.h"
#include "clifetch/test_support.h"
#include "clifetch/errors.h"
#include "wfmodel/state.h"

namespace pivrawf::save {
namespace {

// Text that is not a JSON object records a test failure showing the text and yields an empty
// object, so the calling test runs on instead of reading a missing value.
json::Object object(std::string_view text) {
  auto v = json::decodeJSONLossless(text);
  EXPECT_TRUE(v.has_value() && v->isObject()) << text;
  return v && v->isObject() ? v->asObject() : json::Object();
}

// Paths come back in the order the walker appends them, neither sorted nor made distinct here, so
// the table's expectations also check the walking order.
std::vector<std::string> changePaths(std::string_view before, std::string_view after) {
  json::Value b(object(before)), a(object(after));
  std::vector<jsonChange> changes;
  collectJSONChanges("$", &b, &a, changes);
  std::vector<std::string> out;
  for (const jsonChange& c : changes) out.push_back(c.Path);
  return out;
}

// Output o1 has no dsId because its dataset does not exist yet, while o2 is bound to ds-bound. The
// tenantId, timeout and null annotation have no counterpart in the readback below, so they compare
// equal only if the projection drops them.
constexpr const char* kSaved = R"({
  "processDefinitionId": "r1", "name": "wf",
  "processDefinitionJson": {"tenantId": -1, "timeout": 0, "annotation": null, "globalParams": [],
    "tasks": [
      {"id": "t1", "name": "a", "type": "SQL", "params": {"sql": "select 1"}},
      {"id": "py", "name": "b", "type": "SECURE_PYTHON", "params": {"outputDatasets": [
        {"id": "o1", "outputDsName": "x"},
        {"id": "o2", "outputDsName": "y", "dsId": "ds-bound", "dataSource": {"dsId": "ds-bound", "created": true}}]}}]},
  "dataflowJson": [{"processDefinitionId": "df1", "content": {"actions": []}}]
})";

// What the platform answers after storing kSaved: versions, times, noise on
// every task, a dataflow name and type, and a temporary id for o1.
constexpr const char* kReadback = R"({
  "processDefinitionId": "r1", "name": "wf", "versionId": "100002", "currentVersionType": "DRAFT",
  "createTime": "2024-06-03 09:00:01", "updateTime": "2024-06-03 09:00:09", "domId": "dom-1",
  "processDefinitionJson": {"globalParams": [], "dynamicParams": [],
    "tasks": [
      {"id": "t1", "name": "a", "type": "SQL", "params": {"sql": "select 1"}, "sqlErrorMessage": null,
       "forbidden": false, "subProcessNodeProcessTypeName": ""},
      {"id": "py", "name": "b", "type": "SECURE_PYTHON", "timeout": null, "params": {"outputDatasets": [
        {"id": "o1", "outputDsName": "x", "dsId": "ds-tmp-7", "dataSource": {"dsId": "ds-tmp-7", "created": false}},
        {"id": "o2", "outputDsName": "y", "dsId": "ds-bound", "dataSource": {"dsId": "ds-bound", "created": true}}]}}]},
  "dataflowJson": [{"processDefinitionId": "df1", "name": "汇总", "processType": "DATAFLOW", "content": {"actions": []}}]
})";

TEST(SaveProjection, PlatformNoiseAndTemporaryIdsAreNoReadbackMismatch) {
  // The key must be built from task id and output id by bindingKey, since the projection looks
  // outputs up by that same key.
  CreateNewSlots createNew = {wfmodel::bindingKey("py", "o1")};
  json::Object saved = object(kSaved), readback = object(kReadback);
  // With py/o1 in the set, the readback's dsId, dataSource.dsId and dataSource.created for o1 all
  // stop counting. The calls without the set further down report exactly those three, which shows
  // that the set, not the general noise removal, hides them.
  EXPECT_EQ(saveContractMismatches(json::Value(saveCompletionProjection(saved, &createNew)),
                                   json::Value(saveCompletionProjection(readback, &createNew))),
            std::vector<std::string>{});
  // Without the create-new set the temporary id is a change the platform made.
  EXPECT_EQ(saveContractMismatches(json::Value(saveCompletionProjection(saved)),
                                   json::Value(saveCompletionProjection(readback))),
            (std::vector<std::string>{"$.processDefinitionJson.tasks[1].params.outputDatasets[0].dataSource.created",
                                      "$.processDefinitionJson.tasks[1].params.outputDatasets[0].dataSource.dsId",
                                      "$.processDefinitionJson.tasks[1].params.outputDatasets[0].dsId"}));
  // The bound output keeps its id and is compared as it is.
  json::Object changed = readback;
  // Only the outer dsId of o2 changes and its dataSource.dsId stays ds-bound, so exactly one path
  // is expected. The set names o1 alone and must not hide an edit to its neighbour.
  changed["processDefinitionJson"].asObject()["tasks"].asArray()[1].asObject()["params"].asObject()["outputDatasets"]
      .asArray()[1].asObject().set("dsId", "ds-other");
  EXPECT_EQ(saveContractMismatches(json::Value(saveCompletionProjection(saved, &createNew)),
                                   json::Value(saveCompletionProjection(changed, &createNew))),
            std::vector<std::string>{"$.processDefinitionJson.tasks[1].params.outputDatasets[1].dsId"});
  // Values that only look like noise are kept.
  json::Object meaningful = readback;
  // A false flag is noise, a true one is a decision: the readback's forbidden false vanished
  // above, but true must surface although the saved task has no such member.
  meaningful["processDefinitionJson"].asObject()["tasks"].asArray()[0].asObject().set("forbidden", true);
  // The saved tenantId of -1 is dropped as a default, so 7 shows up against an absent member.
  // Dropping tenantId whatever its value would hide this change.
  meaningful["processDefinitionJson"].asObject().set("tenantId", json::Value::fromInt(7));
  EXPECT_EQ(saveContractMismatches(json::Value(saveCompletionProjection(saved, &createNew)),
                                   json::Value(saveCompletionProjection(meaningful, &createNew))),
            (std::vector<std::string>{"$.processDefinitionJson.tasks[0].forbidden",
                                      "$.processDefinitionJson.tenantId"}));
  // The input is never changed.
  EXPECT_EQ(readback, object(kReadback));
}

TEST(SaveProjection, PrewriteProjectionSeesVersionButNotCreationTime) {
  json::Object planned = object(kReadback);
  json::Object again = planned;
  // Both edits here touch members outside the prewrite comparison, so a definition differing only
  // in them still counts as unchanged.
  again.set("createTime", "2030-01-01 00:00:00");
  again.set("canManage", true);
  EXPECT_TRUE(saveContractMismatches(json::Value(savePrewriteCASProjection(planned)),
                                     json::Value(savePrewriteCASProjection(again)))
                  .empty());
  // The content is still equal, so the version alone must produce the mismatch; otherwise a save
  // made by somebody else in between could go unnoticed.
  again.set("versionId", "100003");
  EXPECT_EQ(saveContractMismatches(json::Value(savePrewriteCASProjection(planned)),
                                   json::Value(savePrewriteCASProjection(again))),
            std::vector<std::string>{"$.versionId"});
}

// Containers present on both sides are entered, so an appended object is reported per member
// ($.a[1].p, $.a[1].q). An added empty container has nothing to enter and must be reported itself,
// and a change from object to array is one change at the container.
TEST(SaveChangePaths, WalkObjectsAndArrays) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
    std::vector<std::string> paths;
  } cases[] = {
      {"equal", R"({"a":[1,2]})", R"({"a":[1,2]})", {}},
      {"string list grows", R"({"a":["x","y"]})", R"({"a":["x","y","z"]})", {"$.a[2]"}},
      {"object appended", R"({"a":[{"k":1}]})", R"({"a":[{"k":1},{"p":1,"q":2}]})", {"$.a[1].p", "$.a[1].q"}},
      {"member removed", R"({"a":1,"b":2})", R"({"a":1})", {"$.b"}},
      {"empty object added", R"({})", R"({"o":{}})", {"$.o"}},
      {"empty array added", R"({})", R"({"l":[]})", {"$.l"}},
      {"kind changes", R"({"a":{"x":1}})", R"({"a":[1]})", {"$.a"}},
      {"keys ascending", R"({"b":1,"a":1})", R"({"b":2,"a":2})", {"$.a", "$.b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(changePaths(c.before, c.after), c.paths) << c.name;

  // The recorded value is the after side, or absent.
  json::Value b(object(R"({"a":1,"b":2})")), a(object(R"({"a":3})"));
  // Key a goes from 1 to 3 and key b disappears, giving two changes in key order: the first
  // carries the new value 3, the second has no after side.
  std::vector<jsonChange> changes;
  collectJSONChanges("$", &b, &a, changes);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_TRUE(changes[0].AfterExists);
  EXPECT_EQ(json::encode(changes[0].After), "3");
  EXPECT_FALSE(changes[1].AfterExists);
}

// A numeric version counts by its text, so 42 wins over the later updateTime. An empty versionId
// is passed over and leaves 42 in force, whereas a filled one takes precedence.
TEST(SaveVersionToken, ExtraMembersThenDigest) {
  wfmodel::ParentSnapshot s = wfmodel::ParseParentResponse(object(R"({"processDefinitionId":"r1","name":"wf",
      "version": 42, "updateTime": "2024-06-03 09:00:00"})"));
  EXPECT_EQ(workflowSnapshotVersion(s), "42");
  s.Extra.set("versionId", "");
  EXPECT_EQ(workflowSnapshotVersion(s), "42");
  s.Extra.set("versionId", "v-7");
  EXPECT_EQ(workflowSnapshotVersion(s), "v-7");

  wfmodel::ParentSnapshot plain =
      wfmodel::ParseParentResponse(object(R"({"processDefinitionId":"r1","name":"wf","processDefinitionJson":{}})"));
  std::string token = workflowSnapshotVersion(plain);
  // The prefix has 7 characters, so the whole token is 31 long.
  ASSERT_EQ(token.size(), std::string("sha256:").size() + 24) << token;
  EXPECT_TRUE(token.starts_with("sha256:"));
  EXPECT_EQ(workflowSnapshotVersion(plain), token);
  // The name is part of the save parameter, so renaming must give another digest, while the
  // repeated call above must give the same one.
  plain.Name = "wf2";
  EXPECT_NE(workflowSnapshotVersion(plain), token);
}

// Puts the status codes first to keep the table readable; apiFailure wants the path first.
Error apiError(int status, int business, const std::string& path, const std::string& message) {
  return clifetch::testing::apiFailure(path, status, business, message);
}

TEST(SaveNotFound, OnlyAnErrorAboutThisWorkflow) {
  // The path itself contains the id, so an error mentioning it nowhere else must not count: a 404
  // with "route not found" may only mean a wrong route. The lower-case rnew1 in the business 1002
  // case shows that letter case is ignored when the id is looked for.
  const std::string path = "/api/offline-dev/process/rNew1/select-by-id";
  struct Case {
    const char* name;
    Error err;
    bool notFound;
  } cases[] = {
      {"404 naming the id", apiError(404, 0, path, "process definition rNew1 not found"), true},
      {"missing resource", apiError(404, 1012, path, "process definition rNew1 does not exist"), true},
      {"business 1002", apiError(200, 1002, path, "workflow rnew1 is gone"), true},
      {"404 only inside the url", apiError(404, 0, path, "route not found"), false},
      {"other status", apiError(500, 0, path, "rNew1 exploded"), false},
      {"plain text", Error("CLI fetch 失败: api 404 process rNew1 missing"), true},
      {"no error", Error(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWorkflowDefinitionNotFoundError(c.err, "rNew1"), c.notFound) << c.name;
  // An empty id is contained in every text, so it has to be refused explicitly even when the
  // status is 404.
  EXPECT_FALSE(isWorkflowDefinitionNotFoundError(apiError(404, 0, path, "rNew1"), ""));
}

}  // namespace
}  // namespace pivrawf::save
