/*
 * Exercises both published-version reads against a scripted platform. The current record and the
 * version record carry differently named tasks, so the task name in a result reveals which one was
 * returned. Strict and run reads are first tested for what they accept, then given the same
 * failing answers to compare their error texts, and last tested where their rules differ. The
 * recorded request list also shows that no needless read is made and that the reads go out in
 * order.
 */
#include "release820/release_compat.h"

#include <gtest/gtest.h>

#include "base/test_support.h"
#include "clifetch/test_support.h"

namespace pivrawf::release820 {
namespace {

using clifetch::testing::FakePlatform;
using testutil::parseJSON;

// The paths below are written out rather than taken from the path functions, so a change in those
// functions makes the tests fail.
constexpr const char* kWF = "rwf0000000000000000000001";
const std::string kBase = std::string("/api/offline-dev/process/") + kWF;
const std::string kSelect = kBase + "/select-by-id";
const std::string kVersions = kBase + "/versions";

// The version type is inserted as raw JSON: callers pass a quoted string with its quotes, or a
// bare number such as 1.
std::string current(const std::string& versionType, const std::string& id = kWF) {
  return R"({"processDefinitionId":")" + id + R"(","currentVersionType":)" + versionType +
         R"(,"processDefinitionJson":{"tasks":[{"id":"t","name":"current"}]}})";
}

// The extra members are also raw JSON and must end with a comma, because another member follows
// them; an empty string adds none.
std::string detail(const std::string& members, const std::string& id = kWF) {
  return R"({"processDefinitionId":")" + id + R"(",)" + members +
         R"("processDefinitionJson":{"tasks":[{"id":"t","name":"published"}]}})";
}

// Nothing is checked on the way down, so the record must hold a definition with at least one task.
std::string taskName(const json::Object& record) {
  return record.find("processDefinitionJson")->get("tasks")->asArray().at(0).getString("name");
}

TEST(NormalizeWorkflowVersionType, NumbersAndTexts) {
  struct Case {
    const char* json;
    const char* want;
  } cases[] = {
      {"1", "1"}, {"1.0", "1"}, {"2e0", "2"}, {R"(" publish ")", "PUBLISH"}, {R"("draft_only")", "DRAFT_ONLY"},
      {"null", ""}, {"true", ""},
  };
  // The cases cover both number spellings and padded, lower-case text. JSON null and a boolean
  // give an empty type.
  for (const Case& c : cases) {
    json::Value v = testutil::parseJSON(c.json);
    EXPECT_EQ(normalizeWorkflowVersionType(&v), c.want) << c.json;
  }
  // A member that is absent gives the same result as one that is null.
  EXPECT_EQ(normalizeWorkflowVersionType(nullptr), "");
  EXPECT_TRUE(isDraftVersionType("0"));
  EXPECT_TRUE(isPublishedVersionType("1"));
  // This is what sends the strict read to the version list when the current type is blank.
  EXPECT_FALSE(isPublishedVersionType(""));
}

TEST(FetchRelease820PublishedSnapshot, CurrentPublishedVersionIsTheSnapshot) {
  // The quoted word, the number 1 and the padded lower-case word all have to normalize to a
  // published type.
  for (const char* type : {R"("PUBLISH")", "1", R"(" publish ")"}) {
    clifetch::testing::FakePlatform platform;
    platform.ok(kSelect, current(type));
    auto got = fetchRelease820PublishedSnapshotStrict(platform, kWF);
    ASSERT_TRUE(got.has_value()) << got.error().message();
    EXPECT_EQ(taskName(*got), "current");
    // One request means that neither the version list nor a version record was read.
    EXPECT_EQ(platform.seen.size(), 1u);
  }
}

TEST(FetchRelease820PublishedSnapshot, DraftReadsTheFirstPublishedVersionWithAnID) {
  clifetch::testing::FakePlatform platform;
  // The draft type forces the read past the current record. In the list that follows, the DRAFT
  // entry, the PUBLISH entry with a blank id and the bare 7 are skipped. The fourth entry wins
  // with its numeric type and id, ahead of v1.
  platform.ok(kSelect, current(R"("DRAFT")"));
  // The list may come as a JSON string holding the object.
  platform.on(kVersions, std::string(R"("{\"response\":[{\"versionType\":\"DRAFT\",\"versionId\":\"v9\"},{\"versionType\":\"PUBLISH\",\"versionId\":\" \"},7,{\"versionType\":1,\"versionId\":12345678901234567890},{\"versionType\":\"PUBLISH\",\"versionId\":\"v1\"}],\"error\":null}")"));
  // The path holds the full 20 digits, so it is only requested if the numeric id was never rounded
  // through a floating-point value. The record reports the id as a string, which must match the
  // text taken from the number.
  platform.ok(kVersions + "/12345678901234567890", detail(R"("versionId":"12345678901234567890","versionType":"PUBLISH",)"));
  auto got = fetchRelease820PublishedSnapshotStrict(platform, kWF);
  ASSERT_TRUE(got.has_value()) << got.error().message();
  EXPECT_EQ(taskName(*got), "published");
  // The exact list fixes the order of the reads and shows that v1 was not tried.
  EXPECT_EQ(platform.seen, (std::vector<std::string>{"GET " + kSelect, "GET " + kVersions,
                                                     "GET " + kVersions + "/12345678901234567890"}));
}

TEST(FetchRelease820PublishedSnapshot, StrictFailures) {
  // The cases that reach a version record all select v1, so one detail path is enough.
  const std::string v1 = kVersions + "/v1";
  const std::string oneVersion = R"([{"versionType":"PUBLISH","versionId":"v1"}])";
  struct Case {
    const char* name;
    std::string select;
    std::string versions;  // payload; "" leaves the request unanswered
    std::string version;   // detail payload; "" leaves it unanswered
    std::string want;
  } cases[] = {
      {"current of another workflow", current(R"("PUBLISH")", "rother"), "", "",
       std::string("[workflow.identity_mismatch] strict published current snapshot 响应属于工作流 rother，期望 ") + kWF},
      {"no published version with an id", current(R"("")"),
       R"([{"versionType":"PUBLISH","versionId":""},{"versionType":"DRAFT","versionId":"v2"}])", "",
       std::string("工作流 ") + kWF + " 没有可证明的正式发布版本（currentVersionType=\"\"）"},
      {"list without a response list", current(R"("DRAFT")"), "{}", "",
       std::string("无法解析工作流 ") + kWF + " 的严格发布版本列表: 版本列表响应缺少 response 列表"},
      {"detail of another version", current(R"("DRAFT")"), oneVersion, detail(R"("versionId":"v2",)"),
       std::string("工作流 ") + kWF +
           " 的发布版本详情身份不匹配: versionId=\"v2\" versionType=\"\"，期望 versionId=\"v1\" versionType=PUBLISH"},
      {"detail that is a draft", current(R"("DRAFT")"), oneVersion,
       detail(R"("currentVersionId":"v1","currentVersionType":"DRAFT",)"),
       std::string("工作流 ") + kWF +
           " 的发布版本详情身份不匹配: versionId=\"v1\" versionType=\"DRAFT\"，期望 versionId=\"v1\" versionType=PUBLISH"},
      {"detail of another workflow", current(R"("DRAFT")"), oneVersion, detail("", "rother"),
       std::string("[workflow.identity_mismatch] strict published version snapshot 响应属于工作流 rother，期望 ") + kWF},
      {"detail without identity", current(R"("DRAFT")"), oneVersion,
       R"({"processDefinitionJson":{"tasks":[]}})",
       std::string("[workflow.identity_missing] strict published version snapshot 响应缺少 processDefinitionId，期望 ") +
           kWF},
  };
  for (const Case& c : cases) {
    clifetch::testing::FakePlatform platform;
    platform.ok(kSelect, c.select);
    // Only the answers a case needs are scripted. A case that should fail early leaves the later
    // requests unanswered, so going too far would give a different error than the wanted one.
    if (!c.versions.empty()) platform.ok(kVersions, c.versions);
    if (!c.version.empty()) platform.ok(v1, c.version);
    auto got = fetchRelease820PublishedSnapshotStrict(platform, kWF);
    ASSERT_FALSE(got.has_value()) << c.name;
    EXPECT_EQ(got.error().message(), c.want) << c.name;
  }

  // A detail reporting the selected id and a published type, or nothing, proves itself.
  for (std::string members : {R"("versionId":"","currentVersionId":"v1","versionType":1,)", ""}) {
    // The first record has a blank versionId and proves itself through currentVersionId and the
    // numeric type 1; the second reports neither id nor type and is accepted for its workflow
    // identity alone.
    clifetch::testing::FakePlatform platform;
    platform.ok(kSelect, current(R"("DRAFT")"));
    platform.ok(kVersions, oneVersion);
    platform.ok(v1, detail(members));
    auto got = fetchRelease820PublishedSnapshotStrict(platform, kWF);
    EXPECT_TRUE(got.has_value()) << members << ": " << got.error().message();
  }
}

TEST(FetchRelease820PublishedSnapshot, TransportAndEnvelopeFailuresNameTheStep) {
  // A transport failure; its text must appear unchanged at the end of the wrapped message.
  Error down("CLI fetch 失败: boom");
  // A body that arrives but carries an API error, so the parse step fails instead of the request.
  const std::string envelope = R"({"error":{"message":"坏了"}})";
  // These answers are registered as whole bodies, so the response envelope is spelled out here
  // instead of being added around a payload.
  const std::string draft = R"({"error":null,"response":)" + current(R"("DRAFT")") + "}";
  const std::string list = R"({"response":[{"versionType":"PUBLISH","versionId":"v1"}]})";
  struct Case {
    std::vector<std::pair<std::string, Result<std::string>>> answers;
    std::string strict, withIdentity;
  } cases[] = {
      {{{kSelect, fail(down)}},
       std::string("无法查询工作流 ") + kWF + ": CLI fetch 失败: boom",
       std::string("无法查询工作流 ") + kWF + ": CLI fetch 失败: boom"},
      {{{kSelect, envelope}},
       std::string("无法解析工作流 ") + kWF + ": API 错误: 坏了",
       std::string("无法解析工作流 ") + kWF + ": API 错误: 坏了"},
      {{{kSelect, draft}, {kVersions, fail(down)}},
       std::string("无法查询工作流 ") + kWF + " 的严格发布版本: CLI fetch 失败: boom",
       std::string("无法查询工作流 ") + kWF + " 的发布版本: CLI fetch 失败: boom"},
      {{{kSelect, draft}, {kVersions, std::string("[]")}},
       std::string("无法解析工作流 ") + kWF + " 的严格发布版本列表: 无法解析 JSON 响应",
       std::string("无法解析工作流 ") + kWF + " 的版本列表: 无法解析 JSON 响应"},
      {{{kSelect, draft}, {kVersions, list}, {kVersions + "/v1", fail(down)}},
       std::string("无法查询工作流 ") + kWF + " 的发布版本 v1: CLI fetch 失败: boom",
       std::string("无法查询工作流 ") + kWF + " 的发布版本 v1: CLI fetch 失败: boom"},
      {{{kSelect, draft}, {kVersions, list}, {kVersions + "/v1", envelope}},
       std::string("无法解析工作流 ") + kWF + " 的发布版本 v1: API 错误: 坏了",
       std::string("无法解析工作流 ") + kWF + " 的发布版本 v1: API 错误: 坏了"},
  };
  // Each case lets the read get one step further before it fails, from the current record through
  // the list to the version record.
  for (const Case& c : cases) {
    clifetch::testing::FakePlatform platform;
    for (const auto& [path, answer] : c.answers) platform.on(path, answer);
    auto strict = fetchRelease820PublishedSnapshotStrict(platform, kWF);
    ASSERT_FALSE(strict.has_value());
    EXPECT_EQ(strict.error().message(), c.strict);
    // The run read uses the same platform and answers as the strict one. The texts differ only at
    // the list step, where the strict read names itself in the message.
    auto run = fetchRelease820PublishedSnapshotWithIdentity(platform, kWF);
    ASSERT_FALSE(run.has_value());
    EXPECT_EQ(run.error().message(), c.withIdentity);
  }
}

TEST(FetchRelease820PublishedSnapshotWithIdentity, DiffersFromTheStrictRead) {
  {  // An empty current type counts as published.
    clifetch::testing::FakePlatform platform;
    // The strict read treats this same blank type as unproven and goes on to the version list.
    platform.ok(kSelect, current(R"("")"));
    auto got = fetchRelease820PublishedSnapshotWithIdentity(platform, kWF);
    ASSERT_TRUE(got.has_value()) << got.error().message();
    EXPECT_EQ(taskName(*got), "current");
  }
  {  // The first published entry wins, even with a blank id.
    clifetch::testing::FakePlatform platform;
    platform.ok(kSelect, current(R"("DRAFT")"));
    // The strict read would skip the blank id and take v1; the run read stops at the first
    // published entry and fails.
    platform.ok(kVersions, R"([{"versionType":"PUBLISH","versionId":" "},{"versionType":"PUBLISH","versionId":"v1"}])");
    auto got = fetchRelease820PublishedSnapshotWithIdentity(platform, kWF);
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error().message(), std::string("工作流 ") + kWF + " 没有可执行的发布版本");
  }
  {  // Only the identity of the detail is checked.
    clifetch::testing::FakePlatform platform;
    platform.ok(kSelect, current(R"("DRAFT")", kWF));
    platform.ok(kVersions, R"([{"versionType":"PUBLISH","versionId":"v1"}])");
    // The record reports v2 and DRAFT although v1 was requested. The strict read refuses this as a
    // mismatch, while the run read returns it because the workflow id matches.
    platform.ok(kVersions + "/v1", detail(R"("versionId":"v2","versionType":"DRAFT",)"));
    auto got = fetchRelease820PublishedSnapshotWithIdentity(platform, kWF);
    ASSERT_TRUE(got.has_value()) << got.error().message();
    EXPECT_EQ(taskName(*got), "published");

    // The counterpart: a record of another workflow is refused by the run read too, with the label
    // that lacks the word strict.
    clifetch::testing::FakePlatform other;
    other.ok(kSelect, current(R"("DRAFT")"));
    other.ok(kVersions, R"([{"versionType":"PUBLISH","versionId":"v1"}])");
    other.ok(kVersions + "/v1", detail("", "rother"));
    auto refused = fetchRelease820PublishedSnapshotWithIdentity(other, kWF);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message(),
              std::string("[workflow.identity_mismatch] published version snapshot 响应属于工作流 rother，期望 ") + kWF);
  }
}

TEST(FetchRelease820PublishedSnapshot, EscapesIDsAsPathSegments) {
  clifetch::testing::FakePlatform platform;
  // The record's own id stays unescaped as a/b, since the identity check compares it with the
  // requested id and not with the path.
  platform.ok("/api/offline-dev/process/a%2Fb/select-by-id", current(R"("DRAFT")", "a/b"));
  platform.ok("/api/offline-dev/process/a%2Fb/versions", R"([{"versionType":"PUBLISH","versionId":"v 1"}])");
  // The space in the version id "v 1" becomes %20. An unescaped or doubly escaped id would miss
  // this scripted path and fail the read.
  platform.ok("/api/offline-dev/process/a%2Fb/versions/v%201", detail("", "a/b"));
  auto got = fetchRelease820PublishedSnapshotStrict(platform, "a/b");
  ASSERT_TRUE(got.has_value()) << got.error().message();
}

}  // namespace
}  // namespace pivrawf::release820
