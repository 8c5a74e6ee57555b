/*
 * Exercises the output-binding provenance functions against a scripted platform and, where state
 * is saved, a real temporary workspace. The pure functions come first (classifying a definition,
 * marking draft-only bindings, reconciling the maps), then the refresh from the server, the
 * operations that load and save state, and finally the gates. Cases generally seed the state maps,
 * pass a definition record as JSON text, and compare whole maps, so an unexpected extra entry
 * fails as surely as a missing one. Refusals are checked by message, often together with a check
 * that memory or disk still holds the earlier state. Binding keys come from key(task, slot), and
 * the expected messages show the two parts joined by a NUL byte.
 */
#include "bindings/output_binding_origin.h"

#include <gtest/gtest.h>

#include "base/test_support.h"
#include "bindings/output_binding_test_support.h"
#include "clifetch/test_support.h"
#include "wfmodel/test_support.h"

namespace pivrawf::bindings {
namespace {

using clifetch::testing::FakePlatform;
using output_testing::key;
using testutil::parseJSON;
using testutil::parseObject;
using Map = std::map<std::string, std::string>;
using Flags = std::map<std::string, bool>;

// Workspaces and records share this id, because several functions refuse when the workflow they
// are given differs from the one in the record or the saved state.
constexpr const char* kWF = "rwf0000000000000000000001";
// The exact path that the refresh requests; fake responses are registered under it, so a change of
// the endpoint shows up in the refresh and promotion tests.
const std::string kSelect = std::string("/api/offline-dev/process/") + kWF + "/select-by-id";

// A definition record with one Python task "py" holding `outputs`.
std::string recordWith(const std::string& outputs, const std::string& id = kWF) {
  // `outputs` is spliced in as raw JSON text, so a caller can pass malformed outputs as long as
  // the text still parses. The SQL task in front has no outputDatasets and must be passed over
  // without an error. `id` is varied to test the identity check on a response.
  return R"({"processDefinitionId":")" + id +
         R"(","processDefinitionJson":{"tasks":[{"id":"sql","type":"SQL"},{"id":"py","name":"清洗","type":"SECURE_PYTHON","params":{"outputDatasets":)" +
         outputs + "}}]}}";
}

// ---- Classification ----

TEST(ClassifyPythonOutputBindingOrigins, SortsOutputsIntoOrigins) {
  // p3 and p4 are reported missing, d5 exists, and d6 answers 503, which settles nothing. Together
  // they separate "missing" from "exists" and from "could not be decided".
  FakePlatform platform;
  platform.failAPI("/api/data-source/p3", 404, 1012, "dataset p3 does not exist");
  platform.failAPI("/api/data-source/p4", 404, 1012, "dataset p4 does not exist");
  platform.ok("/api/data-source/d5", "{}");
  platform.failAPI("/api/data-source/d6", 503, 0, "busy");
  // Each slot isolates one rule. o3 and o9 share the missing p3, but just o3 is awaited; o4 is
  // missing and not awaited; o5 carries its id in dataSource alone; o7 holds explicit empty ids,
  // whereas o8 has no binding fields at all.
  json::Object record = parseObject(recordWith(R"([
    {"id":"o1","dsId":"d1","dataSource":{"dsId":"d1","created":true}},
    {"id":"o2","dsId":"d2"},
    {"id":"o3","dsId":"p3","dataSource":{"dsId":"p3","created":false}},
    {"id":"o4","dsId":"p4","dataSource":{"dsId":"p4"}},
    {"id":"o5","dataSource":{"dsId":"d5","created":false}},
    {"id":"o6","dsId":"d6","dataSource":{"dsId":"d6","created":false}},
    {"id":"o7","dsId":"","dataSource":{"dsId":"","created":false}},
    {"id":"o8"},
    {"id":"o9","dsId":"p3","dataSource":{"dsId":"p3","created":false}}
  ])"));
  // o8 is awaited as well, to show that waiting is not enough: without a dataset id there is
  // nothing to classify, so o8 appears in none of the results.
  BindingKeySet awaiting{key("py", "o3"), key("py", "o8")};

  auto got = classifyPythonOutputBindingOrigins(platform, record, &awaiting);
  ASSERT_TRUE(got.has_value()) << got.error().message();
  // Pending needs both conditions, a missing dataset and an awaited key. o4 fails the second and
  // o9 does too, although o9 names the same dataset as o3, so the decision belongs to the slot and
  // not to the dataset id.
  EXPECT_EQ(got->Pending, (Map{{key("py", "o3"), "p3"}}));
  // o6 lands here because a 503 does not prove that d6 is missing; treating an undecided probe as
  // Pending would take an existing dataset for an allocated id.
  EXPECT_EQ(got->Bound, (Map{{key("py", "o1"), "d1"},
                             {key("py", "o2"), "d2"},
                             {key("py", "o4"), "p4"},
                             {key("py", "o5"), "d5"},
                             {key("py", "o6"), "d6"},
                             {key("py", "o9"), "p3"}}));
  EXPECT_EQ(got->BoundCreated, (Flags{{key("py", "o1"), true},
                                      {key("py", "o2"), false},
                                      {key("py", "o4"), false},
                                      {key("py", "o5"), false},
                                      {key("py", "o6"), false},
                                      {key("py", "o9"), false}}));
  // BoundCreated reads false both for an explicit false and for an absent flag. This map tells
  // them apart: o5 said false and gets true here, while o2 and o4 said nothing and get false.
  EXPECT_EQ(got->BoundHasCreated, (Flags{{key("py", "o1"), true},
                                         {key("py", "o2"), false},
                                         {key("py", "o4"), false},
                                         {key("py", "o5"), true},
                                         {key("py", "o6"), true},
                                         {key("py", "o9"), true}}));
  // o7 counts as an unbinding because its ids are present and empty. o8, which leaves the fields
  // out, is not one.
  EXPECT_EQ(got->Tombstones, (BindingKeySet{key("py", "o7")}));
  // Outputs created by their slot are not probed; one answer per id.
  EXPECT_EQ(platform.seen, (std::vector<std::string>{"GET /api/data-source/p3", "GET /api/data-source/p4",
                                                     "GET /api/data-source/d5", "GET /api/data-source/d6"}));
}

// One bad output must reject the valid ones beside it, since a partial result would make the bad
// slot look unbound.
TEST(ClassifyPythonOutputBindingOrigins, MalformedOutputsFailTheWholeClassification) {
  // `want` is the whole message. The first case shows ids being trimmed before they are compared
  // and reported (" a " becomes a), and the second shows a zero-based index: the string after the
  // valid o1 is output[1].
  struct Case {
    const char* outputs;
    const char* want;
  } cases[] = {
      {R"([{"id":"o1","dsId":" a ","dataSource":{"dsId":"b"}}])", "output 顶层 dsId=a 与 dataSource.dsId=b 冲突"},
      {R"([{"id":"o1"},"x"])", "[output_contract.slot_missing] task=py output[1] 不是合法对象"},
      {R"([{"dsId":"d"}])", "[output_contract.slot_missing] task=py output[0] 缺少稳定 slot id"},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    auto got = classifyPythonOutputBindingOrigins(platform, parseObject(recordWith(c.outputs)));
    ASSERT_FALSE(got.has_value()) << c.outputs;
    EXPECT_EQ(got.error().message(), c.want);
  }
  // " a " and "a" agree.
  FakePlatform platform;
  // The padded id is also stored trimmed, so later comparisons with ids from other sources do not
  // fail on spaces.
  auto agreed = classifyPythonOutputBindingOrigins(
      platform, parseObject(recordWith(R"([{"id":"o1","dsId":" a ","dataSource":{"dsId":"a","created":true}}])")));
  ASSERT_TRUE(agreed.has_value());
  EXPECT_EQ(agreed->Bound, (Map{{key("py", "o1"), "a"}}));
}

// ---- Draft-only marking ----

outputBindingOrigins draftOrigins() {
  // Slot names state the relation to kPublished: "same" and "gone" agree with it, "flag" differs
  // in created alone, "nocreated" has no boolean to compare, "moved" has another dataset, and
  // "newgone" is still bound there.
  outputBindingOrigins o;
  o.Bound = {{key("py", "same"), "d1"}, {key("py", "flag"), "d2"}, {key("py", "nocreated"), "d3"},
             {key("py", "moved"), "d4"}};
  o.BoundCreated = {{key("py", "same"), true}, {key("py", "flag"), false}, {key("py", "nocreated"), false},
                    {key("py", "moved"), true}};
  // "nocreated" has false in BoundCreated and kPublished also says false, so the two would match
  // if this map were not consulted.
  o.BoundHasCreated = {{key("py", "same"), true}, {key("py", "flag"), true}, {key("py", "nocreated"), false},
                       {key("py", "moved"), true}};
  o.Pending = {{key("py", "pending"), "p"}};
  o.Tombstones = {key("py", "gone"), key("py", "newgone")};
  return o;
}

// Has to stay in step with draftOrigins. The "pending" slot is present but unbound, which would
// differ from the draft's p if pending keys were compared.
constexpr const char* kPublished = R"({"processDefinitionId":"w","processDefinitionJson":{"tasks":[
  {"id":"py","type":"SECURE_PYTHON","params":{"outputDatasets":[
    {"id":"same","dsId":"d1","dataSource":{"dsId":"d1","created":true}},
    {"id":"flag","dsId":"d2","dataSource":{"dsId":"d2","created":true}},
    {"id":"nocreated","dsId":"d3","dataSource":{"dsId":"d3","created":false}},
    {"id":"moved","dsId":"d9","dataSource":{"dsId":"d9","created":true}},
    {"id":"gone","dsId":"","dataSource":{"dsId":"","created":false}},
    {"id":"newgone","dsId":"d5","dataSource":{"dsId":"d5","created":false}},
    {"id":"pending"}
  ]}}]}})";

TEST(MarkDraftOnlyPythonOutputBindings, ComparesWithThePublishedVersion) {
  outputBindingOrigins o = draftOrigins();
  json::Object published = parseObject(kPublished);
  markDraftOnlyPythonOutputBindings(o, &published);
  EXPECT_TRUE(o.PublishedParsed);
  // Confirmation takes the dataset id and the created flag together: "same" matches on d1 and
  // true. "gone" is confirmed because the published slot is explicitly empty as well.
  EXPECT_EQ(o.PublishedConfirmed, (BindingKeySet{key("py", "same"), key("py", "gone")}));
  // A tombstone that is not yet published is entered with an empty id, so "newgone" maps to ""
  // although the published version still shows d5.
  EXPECT_EQ(o.DraftOnly, (Map{{key("py", "flag"), "d2"},
                              {key("py", "nocreated"), "d3"},
                              {key("py", "moved"), "d4"},
                              {key("py", "newgone"), ""}}));
  // No flag for a draft output whose created was not a boolean.
  EXPECT_EQ(o.DraftOnlyCreated,
            (Flags{{key("py", "flag"), false}, {key("py", "moved"), true}, {key("py", "newgone"), false}}));
}

// When nothing can be compared, nothing may count as published, even bindings that are in fact
// unchanged. A missing record and one that fails strict parsing must give the same result.
TEST(MarkDraftOnlyPythonOutputBindings, WithoutAParsablePublishedVersionEverythingIsDraftOnly) {
  json::Object malformed = parseObject(R"({"processDefinitionJson":{"tasks":[{"id":"py"}]}})");
  for (const json::Object* published : std::vector<const json::Object*>{nullptr, &malformed}) {
    outputBindingOrigins o = draftOrigins();
    markDraftOnlyPythonOutputBindings(o, published);
    EXPECT_FALSE(o.PublishedParsed);
    EXPECT_TRUE(o.PublishedConfirmed.empty());
    // Six is the four bound outputs plus the two tombstones; the pending key is left out, as
    // checked below.
    EXPECT_EQ(o.DraftOnly.size(), 6u);
    EXPECT_EQ(o.DraftOnly.at(key("py", "gone")), "");
    EXPECT_FALSE(o.DraftOnly.contains(key("py", "pending")));
  }
}

// ---- Reconciliation ----

TEST(ReconcilePythonOutputBindingOrigins, AlignsTheMapsWithTheTasks) {
  // The seeds disagree with the tasks on purpose. Each slot name stands for one transition, and
  // the task "deleted" does not occur in the definition, so its key must leave all five maps.
  wfmodel::WorkflowState s;
  s.PendingPythonOutputIDs = {{key("py", "awaiting"), "p1"}, {key("py", "materialised"), "p2"},
                              {key("py", "tomb"), "p3"}, {key("deleted", "o"), "p4"}};
  s.ExplicitPythonOutputIDs = {{key("py", "awaiting"), "stale"}, {key("py", "rebound"), "old"},
                               {key("py", "conflict"), "c"}, {key("deleted", "o"), "x"}};
  s.InstanceVerifiedPythonOutputIDs = {{key("py", "awaiting"), "p1"}, {key("py", "rebound"), "old"},
                                       {key("py", "kept"), "k"}, {key("py", "tomb"), "t"},
                                       {key("deleted", "o"), "x"}};
  s.UnpublishedPythonOutputIDs = {{key("py", "rebound"), "old"}, {key("py", "tomb"), "t"},
                                  {key("deleted", "o"), "x"}};
  s.UnpublishedPythonOutputCreated = {{key("py", "rebound"), true}, {key("py", "tomb"), true},
                                      {key("deleted", "o"), true}};
  // "conflict" has two different dataset ids and so no usable binding, and "unbound" has none.
  // Neither may invent an entry, and the conflict must not erase what the workspace already
  // declared.
  json::Array tasks = parseJSON(R"([
    {"id":"py","type":"SECURE_PYTHON","params":{"outputDatasets":[
      {"id":"awaiting","dsId":"p1","dataSource":{"dsId":"p1","created":false}},
      {"id":"materialised","dsId":"r2"},
      {"id":"rebound","dsId":"new","dataSource":{"dsId":"new","created":false}},
      {"id":"kept","dsId":"k"},
      {"id":"tomb","dsId":"","dataSource":{"dsId":"","created":false}},
      {"id":"conflict","dsId":"a","dataSource":{"dsId":"b"}},
      {"id":"unbound"}
    ]}}])")
                          .asArray();

  reconcilePythonOutputBindingOrigins(s, tasks);
  // "awaiting" stays because the definition still shows the pending id p1. "materialised" moves
  // out because r2 differs from the pending p2, "tomb" was unbound, and the deleted task's key is
  // dropped.
  EXPECT_EQ(s.PendingPythonOutputIDs, (Map{{key("py", "awaiting"), "p1"}}));
  // A pending slot may not be explicit at the same time, so the stale entry for "awaiting" is
  // gone. "materialised" and "kept" gain entries from the definition, "rebound" goes from old to
  // new, and "conflict" keeps c.
  EXPECT_EQ(s.ExplicitPythonOutputIDs, (Map{{key("py", "materialised"), "r2"},
                                            {key("py", "rebound"), "new"},
                                            {key("py", "conflict"), "c"},
                                            {key("py", "kept"), "k"}}));
  // Proof by an instance holds for one dataset id. "kept" still shows k and retains it, "rebound"
  // changed from old to new and loses it, and "awaiting" loses it because its id is still pending.
  EXPECT_EQ(s.InstanceVerifiedPythonOutputIDs, (Map{{key("py", "kept"), "k"}}));
  // Existing entries follow the definition, "rebound" to its new id and "tomb" to an empty one,
  // with the created flag rewritten to match. "materialised" and "kept" had no entry and do not
  // get one here.
  EXPECT_EQ(s.UnpublishedPythonOutputIDs, (Map{{key("py", "rebound"), "new"}, {key("py", "tomb"), ""}}));
  EXPECT_EQ(s.UnpublishedPythonOutputCreated, (Flags{{key("py", "rebound"), false}, {key("py", "tomb"), false}}));
}

TEST(ReconcilePythonOutputBindingOrigins, DeletedPythonNodeDropsItsKeysEverywhere) {
  wfmodel::WorkflowState s;
  s.PendingPythonOutputIDs[key("py", "o")] = "p";
  s.ExplicitPythonOutputIDs[key("py", "o2")] = "e";
  s.InstanceVerifiedPythonOutputIDs[key("py", "o2")] = "e";
  s.UnpublishedPythonOutputIDs[key("py", "o2")] = "e";
  s.UnpublishedPythonOutputCreated[key("py", "o2")] = true;
  // The task id is still there, but with type SQL. Slots belong to Python tasks, so a node that
  // changed type loses its keys just like a removed one.
  reconcilePythonOutputBindingOrigins(s, parseJSON(R"([{"id":"py","type":"SQL"}])").asArray());
  // Comparing with a default state also catches a key that survives with an empty value.
  EXPECT_EQ(s, wfmodel::WorkflowState());
}

// ---- Refresh ----

struct RefreshCase {
  // `name` labels a failed expectation. `outputs` is what the server shows, and `awaiting` is
  // passed to the refresh separately from the pending map. The two want maps are read just for
  // successful cases, since a failed one is compared with the state before the call.
  const char* name;
  Map pending, explicitIDs;
  BindingKeySet awaiting;
  const char* outputs;
  Map wantPending, wantExplicit;
  const char* err;  // "" for success
};

TEST(RefreshPythonOutputBindingOriginsFromServer, Cases) {
  const std::string o1 = key("py", "o1");
  // The cases turn on whether the server's dataset exists. p-old may become p-new because p-new is
  // still missing, but it may not become "real", since reading the workflow cannot show which
  // instance created that dataset. An existing explicit binding is accepted without such evidence
  // if the ids match, even when its key is also in `awaiting`.
  RefreshCase cases[] = {
      {"pending takes the re-allocated id",
       {{o1, "p-old"}}, {}, {},
       R"([{"id":"o1","dsId":"p-new","dataSource":{"dsId":"p-new","created":false}}])",
       {{o1, "p-new"}}, {}, ""},
      {"pending whose dataset exists needs instance evidence",
       {{o1, "p-old"}}, {}, {},
       R"([{"id":"o1","dsId":"real","dataSource":{"dsId":"real","created":false}}])",
       {}, {},
       "[output_binding.instance_evidence_required] pending slot=\"py\\x00o1\" 已物化为 dsId=real，但普通 workflow 回读不能证明所属实例；请使用完成实例执行 output bind-registered-outputs"},
      {"pending slot that lost its binding keeps its id",
       {{o1, "p-old"}}, {}, {}, R"([{"id":"o1"}])", {{o1, "p-old"}}, {}, ""},
      {"unbound local slot receives its allocated id",
       {}, {}, {o1},
       R"([{"id":"o1","dsId":"p-new","dataSource":{"dsId":"p-new","created":false}}])",
       {{o1, "p-new"}}, {}, ""},
      {"unbound local slot already materialised",
       {}, {}, {o1},
       R"([{"id":"o1","dsId":"d","dataSource":{"dsId":"d","created":true}}])",
       {}, {},
       "[output_binding.instance_evidence_required] 本地 slot=\"py\\x00o1\" 已物化为 dsId=d，但普通 workflow 回读不能证明所属实例；请使用完成实例执行 output bind-registered-outputs"},
      {"explicit binding confirmed",
       {}, {{o1, "d"}}, {o1},
       R"([{"id":"o1","dsId":"d","dataSource":{"dsId":"d","created":true}}])",
       {}, {{o1, "d"}}, ""},
      {"explicit binding the server no longer shows",
       {}, {{o1, "d"}}, {},
       R"([{"id":"o1","dsId":"","dataSource":{"dsId":"","created":false}}])",
       {}, {},
       "[output_binding.provenance_mismatch] explicit slot=\"py\\x00o1\" 服务端 dsId= 与 workspace dsId=d 不一致；请重新执行 pivrawf edit"},
      {"explicit binding changed on the server",
       {}, {{o1, "d"}}, {},
       R"([{"id":"o1","dsId":"e","dataSource":{"dsId":"e","created":true}}])",
       {}, {},
       "[output_binding.provenance_mismatch] explicit slot=\"py\\x00o1\" 服务端 dsId=e 与 workspace dsId=d 不一致；请重新执行 pivrawf edit"},
      {"malformed server output",
       {}, {}, {}, R"([{"id":"o1","dsId":"a","dataSource":{"dsId":"b"}}])", {}, {},
       "output 顶层 dsId=a 与 dataSource.dsId=b 冲突"},
  };
  for (const RefreshCase& c : cases) {
    FakePlatform platform;
    platform.ok(kSelect, recordWith(c.outputs));
    platform.failAPI("/api/data-source/p-new", 404, 1012, "dataset p-new does not exist");
    platform.ok("/api/data-source/real", "{}");
    wfmodel::WorkflowState s;
    s.PendingPythonOutputIDs = c.pending;
    s.ExplicitPythonOutputIDs = c.explicitIDs;
    // Seeded with an id that appears in no server response: a refresh must neither add to this map
    // nor correct it.
    s.InstanceVerifiedPythonOutputIDs = {{o1, "iv"}};
    wfmodel::WorkflowState before = s;
    Error err = refreshPythonOutputBindingOriginsFromServer(platform, kWF, &s, &c.awaiting);
    EXPECT_EQ(err.message(), c.err) << c.name;
    if (err) {
      // Whole-state equality, so a refusal found after some slots were processed may not leave a
      // partial update behind.
      EXPECT_EQ(s, before) << c.name;
      continue;
    }
    EXPECT_EQ(s.PendingPythonOutputIDs, c.wantPending) << c.name;
    EXPECT_EQ(s.ExplicitPythonOutputIDs, c.wantExplicit) << c.name;
    EXPECT_EQ(s.InstanceVerifiedPythonOutputIDs, before.InstanceVerifiedPythonOutputIDs) << c.name;
  }
}

TEST(RefreshPythonOutputBindingOriginsFromServer, ReadFailures) {
  wfmodel::WorkflowState s;
  // A null state is refused before a request is sent, which the empty `seen` list confirms.
  FakePlatform none;
  EXPECT_EQ(refreshPythonOutputBindingOriginsFromServer(none, kWF, nullptr).message(),
            "[output_binding.provenance_refresh_failed] workspace state 为空");
  EXPECT_TRUE(none.seen.empty());

  // A transport error is passed on unchanged, without a provenance prefix.
  FakePlatform down;
  down.on(kSelect, fail(Error("CLI fetch 失败 (GET x): boom")));
  EXPECT_EQ(refreshPythonOutputBindingOriginsFromServer(down, kWF, &s).message(), "CLI fetch 失败 (GET x): boom");

  // Here the request itself succeeds and the body carries the error, so the refresh has to inspect
  // the envelope before it looks for a definition.
  FakePlatform envelope;
  envelope.on(kSelect, std::string(R"({"error":{"message":"无权限"}})"));
  EXPECT_EQ(refreshPythonOutputBindingOriginsFromServer(envelope, kWF, &s).message(), "API 错误: 无权限");

  // An empty output list from another workflow would otherwise look like a valid answer with no
  // bindings.
  FakePlatform other;
  other.ok(kSelect, recordWith("[]", "rother"));
  EXPECT_EQ(refreshPythonOutputBindingOriginsFromServer(other, kWF, &s).message(),
            std::string("[workflow.identity_mismatch] output provenance refresh 响应属于工作流 rother，期望 ") + kWF);
}

// ---- Promotions and recordings (on a real workspace) ----

class OutputBindingWorkspaceTest : public ::testing::Test {
 protected:
  // Runs before each test, and each test has its own fixture object and directory, so revisions
  // and file modes changed in one test do not reach another.
  void SetUp() override { wfmodel::testing::makeWorkspace(dir(), kWF, "dom-1"); }
  const std::string& dir() const { return tmp_.path(); }
  wfmodel::WorkflowState load() const {
    // A failed load is recorded as a test failure and replaced by an empty state, so the caller
    // continues instead of dereferencing an error.
    auto s = wfmodel::LoadWorkflowState(dir());
    EXPECT_TRUE(s.has_value());
    return s.value_or(wfmodel::WorkflowState{});
  }
  // Saving takes a non-const state and brings its StateRevision up to date, so the caller can
  // store the same object again. An Error converts to true on failure, hence ASSERT_FALSE. The
  // assertion leaves just this helper and does not stop the calling test.
  void store(wfmodel::WorkflowState& s) const { ASSERT_FALSE(wfmodel::SaveWorkflowState(dir(), s)); }

  testutil::TempDir tmp_;
};

TEST_F(OutputBindingWorkspaceTest, PromoteMaterializedPendingSavesOnlyWhenSomethingChanged) {
  const std::string o1 = key("py", "o1");
  wfmodel::WorkflowState s = load();
  s.PendingPythonOutputIDs[o1] = "p1";
  store(s);
  // Taken after the store, so it equals the revision on disk and any further save is visible as a
  // difference.
  uint64_t revision = s.StateRevision;

  // The server shows the same id p1 and its dataset is still missing, so nothing changed and no
  // revision is used up.
  FakePlatform same;
  same.ok(kSelect, recordWith(R"([{"id":"o1","dsId":"p1","dataSource":{"dsId":"p1","created":false}}])"));
  same.failAPI("/api/data-source/p1", 404, 1002, "missing");
  ASSERT_FALSE(promoteMaterializedPendingOutputBindings(same, dir(), kWF, &s));
  EXPECT_EQ(load().StateRevision, revision);

  // The allocated id moved from p1 to p2, which changes the pending map and must produce exactly
  // one save.
  FakePlatform moved;
  moved.ok(kSelect, recordWith(R"([{"id":"o1","dsId":"p2","dataSource":{"dsId":"p2","created":false}}])"));
  moved.failAPI("/api/data-source/p2", 404, 1002, "missing");
  ASSERT_FALSE(promoteMaterializedPendingOutputBindings(moved, dir(), kWF, &s));
  wfmodel::WorkflowState saved = load();
  EXPECT_EQ(saved.StateRevision, revision + 1);
  EXPECT_EQ(saved.PendingPythonOutputIDs, (Map{{o1, "p2"}}));

  // Nothing pending and no slots named: no request at all.
  wfmodel::WorkflowState empty;
  FakePlatform silent;
  EXPECT_FALSE(promoteMaterializedPendingOutputBindings(silent, dir(), kWF, &empty));
  EXPECT_TRUE(silent.seen.empty());
}

TEST_F(OutputBindingWorkspaceTest, PromoteMaterializedPendingReportsARefusedSave) {
  const std::string o1 = key("py", "o1");
  // Both copies start from the same revision. Storing `other` advances the one on disk, so the
  // later save of `stale` is a conflict.
  wfmodel::WorkflowState stale = load();  // another process moves the state on
  wfmodel::WorkflowState other = load();
  store(other);
  FakePlatform platform;
  platform.ok(kSelect, recordWith(R"([{"id":"o1","dsId":"p2","dataSource":{"dsId":"p2","created":false}}])"));
  platform.failAPI("/api/data-source/p2", 404, 1002, "missing");
  // The stale state has no pending entry, so without this key the call would return before any
  // request and the save would not be reached.
  BindingKeySet keys{o1};
  Error err = promoteMaterializedPendingOutputBindings(platform, dir(), kWF, &stale, &keys);
  EXPECT_TRUE(err.message().starts_with(
      "[output_binding.provenance_persist_failed] 物理输出已验证，但本地 provenance 保存失败: [workspace.state_conflict]"))
      << err.message();
  // The new id p2 was accepted before the save failed; it must not remain in memory when it is not
  // on disk.
  EXPECT_TRUE(stale.PendingPythonOutputIDs.empty());
}

TEST_F(OutputBindingWorkspaceTest, PromoteVerifiedOutputBindings) {
  const std::string o1 = key("py", "o1"), o2 = key("py", "o2");
  wfmodel::WorkflowState start = load();
  start.PendingPythonOutputIDs[o1] = "p1";
  store(start);

  // The run named o1 as a verified slot, but no dataset was registered for it. The pending id p1
  // must not be used in its place.
  EXPECT_EQ(promoteVerifiedOutputBindings(dir(), kWF, &start, {o1}, {}).message(),
            "[output_binding.provenance_persist_failed] 完成实例缺少 slot=\"py\\x00o1\" 的精确 dsId 证据");
  EXPECT_EQ(promoteVerifiedOutputBindings(dir(), "rsomeone", &start, {o1}, {{o1, "r1"}}).message(),
            std::string("[output_binding.provenance_persist_failed] workspace workflow=") + kWF +
                " 与完成 workflow=rsomeone 不一致");

  // Another command rebound o1 while the run was in progress.
  wfmodel::WorkflowState meanwhile = load();
  // An extra explicit entry is enough to count as a change of o1, even though its pending id is
  // still p1.
  meanwhile.ExplicitPythonOutputIDs[o1] = "x";
  store(meanwhile);
  EXPECT_EQ(promoteVerifiedOutputBindings(dir(), kWF, &start, {o1}, {{o1, "r1"}}).message(),
            "[output_binding.provenance_persist_failed] slot=\"py\\x00o1\" 的本地 provenance 在完成窗口内已变化");
  // Equal revisions show that the refused promotion wrote nothing over the other command's work.
  uint64_t revision = load().StateRevision;
  EXPECT_EQ(revision, meanwhile.StateRevision);

  // After the erase, the bindings of o1 are again those the run started with, although the
  // revision has moved on twice. The promotion then succeeds, so it compares the bindings of the
  // named keys and not the revision.
  meanwhile.ExplicitPythonOutputIDs.erase(o1);
  store(meanwhile);
  // o2 had no entry when the run started and has none now, which also counts as unchanged. The
  // padded " r1 " is stored as r1.
  ASSERT_FALSE(promoteVerifiedOutputBindings(dir(), kWF, &start, {o1, o2}, {{o1, " r1 "}, {o2, "r2"}}));
  wfmodel::WorkflowState done = load();
  EXPECT_TRUE(done.PendingPythonOutputIDs.empty());
  EXPECT_EQ(done.ExplicitPythonOutputIDs, (Map{{o1, "r1"}, {o2, "r2"}}));
  EXPECT_EQ(done.InstanceVerifiedPythonOutputIDs, (Map{{o1, "r1"}, {o2, "r2"}}));
  // The promoted ids are proven by the instance but not yet in the published version, so they
  // enter the unpublished maps with created true and hold back further runs until published.
  EXPECT_EQ(done.UnpublishedPythonOutputIDs, (Map{{o1, "r1"}, {o2, "r2"}}));
  EXPECT_EQ(done.UnpublishedPythonOutputCreated, (Flags{{o1, true}, {o2, true}}));
}

TEST_F(OutputBindingWorkspaceTest, RecordPreciseOutputBindingOrigin) {
  const std::string o1 = key("py", "o1"), o2 = key("py", "o2");
  wfmodel::WorkflowState s = load();
  // o2 is a bystander for the rebind of o1 and later the subject of an unbind without an
  // unpublished entry.
  s.PendingPythonOutputIDs = {{o1, "p"}, {o2, "p2"}};
  s.InstanceVerifiedPythonOutputIDs = {{o1, "v"}};
  s.UnpublishedPythonOutputIDs = {{o1, "v"}};
  s.UnpublishedPythonOutputCreated = {{o1, true}};
  store(s);

  // The padded task id must give the same key as "py"; otherwise a second key would be added and
  // the old entries of o1 would stay.
  ASSERT_FALSE(recordPreciseOutputBindingOrigin(dir(), kWF, " py ", "o1", "new", "rebind"));
  wfmodel::WorkflowState bound = load();
  EXPECT_EQ(bound.PendingPythonOutputIDs, (Map{{o2, "p2"}}));
  EXPECT_EQ(bound.ExplicitPythonOutputIDs, (Map{{o1, "new"}}));
  // The proof belonged to dataset v. Keeping it after the rebind would present "new" as created by
  // an instance.
  EXPECT_TRUE(bound.InstanceVerifiedPythonOutputIDs.empty());
  // The existing unpublished entry follows the rebind from v to "new", and its flag drops from
  // true to false because the dataset was chosen and not created through the slot.
  EXPECT_EQ(bound.UnpublishedPythonOutputIDs, (Map{{o1, "new"}}));
  EXPECT_EQ(bound.UnpublishedPythonOutputCreated, (Flags{{o1, false}}));

  ASSERT_FALSE(recordPreciseOutputBindingOrigin(dir(), kWF, "py", "o1", "", "unbind"));
  ASSERT_FALSE(recordPreciseOutputBindingOrigin(dir(), kWF, "py", "o2", "", "unbind"));
  wfmodel::WorkflowState unbound = load();
  EXPECT_TRUE(unbound.PendingPythonOutputIDs.empty());
  EXPECT_TRUE(unbound.ExplicitPythonOutputIDs.empty());
  EXPECT_EQ(unbound.UnpublishedPythonOutputIDs, (Map{{o1, ""}}));  // o2 never had an unpublished entry
  EXPECT_EQ(unbound.UnpublishedPythonOutputCreated, (Flags{{o1, false}}));

  EXPECT_EQ(recordPreciseOutputBindingOrigin(dir(), "rother", "py", "o1", "d", "bind").message(),
            std::string("工作区 workflow=") + kWF + " 与已提交 workflow=rother 不一致");
}

TEST_F(OutputBindingWorkspaceTest, RecordOutputBindingOrigins) {
  // Each name gives the reason a binding needs publication: its slot was pending, it is listed as
  // newly created, or its completion record says registered. "plain" has none of these.
  const std::string awaited = key("py", "awaited"), created = key("py", "created"),
                    registered = key("py", "registered"), plain = key("py", "plain");
  wfmodel::WorkflowState s = load();
  s.PendingPythonOutputIDs = {{awaited, "p"}};
  s.InstanceVerifiedPythonOutputIDs = {{plain, "old"}};
  store(s);

  // The padded " registered " must still be recognised, whereas "UPDATED" means the instance wrote
  // to a dataset without registering it for this slot.
  std::map<std::string, instanceOutputCompletionEvidence> evidence{
      {registered, {"r3", "", " registered "}}, {plain, {"r4", "", "UPDATED"}}};
  BindingKeySet fresh{created};
  ASSERT_FALSE(recordOutputBindingOrigins(
      dir(), kWF, {{awaited, "r1"}, {created, "r2"}, {registered, "r3"}, {plain, "r4"}}, evidence, &fresh));
  wfmodel::WorkflowState got = load();
  EXPECT_TRUE(got.PendingPythonOutputIDs.empty());
  EXPECT_EQ(got.ExplicitPythonOutputIDs, (Map{{awaited, "r1"}, {created, "r2"}, {registered, "r3"}, {plain, "r4"}}));
  // "awaited" and "created" are explicit but not verified, because no completion record covers
  // them. The old proof for "plain" is dropped, since its dataset is now r4.
  EXPECT_EQ(got.InstanceVerifiedPythonOutputIDs, (Map{{registered, "r3"}}));
  EXPECT_EQ(got.UnpublishedPythonOutputIDs, (Map{{awaited, "r1"}, {created, "r2"}, {registered, "r3"}}));
  EXPECT_EQ(got.UnpublishedPythonOutputCreated, (Flags{{awaited, true}, {created, true}, {registered, true}}));

  // No workspace or nothing to record: nothing is read or written.
  EXPECT_FALSE(recordOutputBindingOrigins("", kWF, {{plain, "x"}}, {}));
  // The workflow id does not match the workspace, yet the call succeeds: with no bindings it
  // returns before the state is loaded and compared.
  EXPECT_FALSE(recordOutputBindingOrigins(dir(), "rother", {}, {}));
}

// ---- Gates ----

TEST(ValidatePendingOutputAttributionBeforeSave, ProbesAwaitedAndUndeclaredSlots) {
  const std::string o1 = key("py", "o1");
  // `unbound` is passed as the set of locally unbound keys, and `dsID` is what the server's
  // definition shows for o1.
  struct Case {
    const char* name;
    Map pending, explicitIDs;
    BindingKeySet unbound;
    const char* dsID;
    const char* want;
  } cases[] = {
      {"awaited slot still missing", {{o1, "d-missing"}}, {}, {}, "d-missing", ""},
      {"awaited slot materialised", {{o1, "d-there"}}, {}, {}, "d-there",
       "[output_binding.instance_evidence_required] pending task=py slot=o1 已物化为 dsId=d-there，普通保存无法证明所属实例；零写入，请使用完成实例执行 output bind-registered-outputs"},
      {"undeclared local unbound slot undecided", {}, {}, {o1}, "d-busy",
       "[output_binding.provenance_preflight_failed] task=py slot=o1 dsId=d-busy 无法在保存前核验: CLI fetch 失败 (GET /api/data-source/d-busy): API 503 Service Unavailable (GET /api/data-source/d-busy): message=busy"},
      {"declared slot is not checked", {}, {{o1, "d-there"}}, {o1}, "d-there", ""},
      {"neither awaited nor local unbound", {}, {}, {}, "d-there", ""},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    platform.failAPI("/api/data-source/d-missing", 404, 1002, "missing");
    platform.ok("/api/data-source/d-there", "{}");
    platform.failAPI("/api/data-source/d-busy", 503, 0, "busy");
    wfmodel::WorkflowState s;
    s.PendingPythonOutputIDs = c.pending;
    s.ExplicitPythonOutputIDs = c.explicitIDs;
    // The server's task id is padded, so the gate finds the state's key for "py" only if it trims
    // the id first.
    json::Array tasks = parseJSON(std::string(R"([{"id":" py ","type":"SECURE_PYTHON","params":{"outputDatasets":[{"id":"o1","dsId":")") +
                                  c.dsID + R"(","dataSource":{"dsId":")" + c.dsID + R"(","created":false}}]}}])")
                            .asArray();
    EXPECT_EQ(validatePendingOutputAttributionBeforeSave(platform, tasks, &s, c.unbound).message(), c.want) << c.name;
  }
  FakePlatform platform;
  // There are no tasks to check here, but a missing state is still an error, because nothing can
  // then be said about provenance.
  EXPECT_EQ(validatePendingOutputAttributionBeforeSave(platform, {}, nullptr, {}).message(),
            "[output_binding.provenance_missing] 保存前缺少 workflow workspace binding provenance");
}

TEST(ValidatePythonOutputBindingOrigins, RunSnapshotMustBeDeclared) {
  wfmodel::WorkflowState s;
  // The refusal names this id in its advice to run edit again, so the message depends on it.
  s.ParentProcessID = kWF;
  s.PendingPythonOutputIDs = {{key("py", "o1"), "p1"}};
  s.ExplicitPythonOutputIDs = {{key("py", "o2"), "e2"}};
  struct Case {
    const char* outputs;
    std::string want;
  } cases[] = {
      {R"([{"id":"o1","dsId":"p1"},{"id":"o2","dsId":"e2"},{"id":"o3"}])", ""},
      {R"([{"id":"o1","dsId":"e2"}])",
       std::string("[output_binding.provenance_mismatch] task=py slot=o1 当前执行快照 dsId=e2 未被 workspace 声明；请重新执行 pivrawf edit ") +
           kWF + " 后再运行"},
      {R"([{"id":"o2","dsId":"e2","dataSource":{"dsId":"x"}}])", "output 顶层 dsId=e2 与 dataSource.dsId=x 冲突"},
      {R"([{"dsId":"p1"}])", "[output_contract.slot_missing] task=py output[0] 缺少稳定 slot id"},
  };
  for (const Case& c : cases) {
    json::Object record = parseObject(recordWith(c.outputs));
    EXPECT_EQ(validatePythonOutputBindingOrigins(processDefinitionTasks(record), &s).message(), c.want) << c.outputs;
  }
  EXPECT_EQ(validatePythonOutputBindingOrigins({}, nullptr).message(),
            "[output_binding.provenance_missing] 当前运行缺少 workflow workspace binding provenance");
}

TEST(RequirePublishedRegisteredOutputBindings, NamesTheFirstKey) {
  // A null state passes this gate, unlike validatePythonOutputBindingOrigins, which refuses it;
  // with no state there is no recorded binding waiting for publication.
  EXPECT_FALSE(requirePublishedRegisteredOutputBindings(nullptr));
  wfmodel::WorkflowState s;
  EXPECT_FALSE(requirePublishedRegisteredOutputBindings(&s));
  // The first key is the smallest in map order and not the first inserted: "Py" sorts before "py"
  // because uppercase letters have lower byte values. The padded " d1 " is reported trimmed.
  s.UnpublishedPythonOutputIDs = {{key("py", "z"), "later"}, {key("Py", "b"), " d1 "}, {key("py", "a"), "d2"}};
  EXPECT_EQ(requirePublishedRegisteredOutputBindings(&s).message(),
            "[output_binding.publish_required] task=Py slot=b dsId=d1 已由首次成功实例注册，但尚未证明已进入发布版本；请先执行 pivrawf output bind-registered-outputs <instanceId> --dir <workdir> --confirm，再执行 pivrawf save --dir <workdir> --confirm");
}

TEST(ClearPublishedOutputBindings, RemovesOnlyWhatThePublishedVersionProves) {
  wfmodel::WorkflowState s;
  // "noflag" deliberately has no entry in the created map below. Its id will match the published
  // version, which leaves the missing flag as the one obstacle to clearing it.
  s.UnpublishedPythonOutputIDs = {{key("py", "same"), "d1"},      {key("py", "flag"), "d2"},
                                  {key("py", "noflag"), "d3"},    {key("py", "gone"), ""},
                                  {key("py", "newgone"), ""},     {key("py", "missing"), "d7"}};
  s.UnpublishedPythonOutputCreated = {{key("py", "same"), true}, {key("py", "flag"), false},
                                      {key("py", "gone"), false}, {key("py", "newgone"), false},
                                      {key("py", "missing"), true}};
  wfmodel::WorkflowState before = s;
  // A record without a tasks array proves nothing about any key, so it is an error and not an
  // empty published version.
  EXPECT_EQ(clearPublishedOutputBindings(s, parseObject(R"({"processDefinitionJson":{}})")).message(),
            "published definition 缺少完整 tasks 数组");
  EXPECT_EQ(s, before);

  json::Object published = parseObject(R"({"processDefinitionJson":{"tasks":[
    {"id":"py","type":"SECURE_PYTHON","params":{"outputDatasets":[
      {"id":"same","dsId":"d1","dataSource":{"dsId":"d1","created":true}},
      {"id":"flag","dsId":"d2","dataSource":{"dsId":"d2","created":true}},
      {"id":"noflag","dsId":"d3","dataSource":{"dsId":"d3","created":false}},
      {"id":"gone","dsId":"","dataSource":{"dsId":"","created":false}},
      {"id":"newgone","dsId":"d5","dataSource":{"dsId":"d5","created":false}}
    ]}}]}})");
  ASSERT_FALSE(clearPublishedOutputBindings(s, published));
  // What stays: "flag" differs in created (false against true), "noflag" has no flag to compare,
  // "newgone" is still bound to d5, and "missing" has no slot in the published version. "same" and
  // "gone" match exactly and are removed.
  EXPECT_EQ(s.UnpublishedPythonOutputIDs, (Map{{key("py", "flag"), "d2"},
                                               {key("py", "noflag"), "d3"},
                                               {key("py", "newgone"), ""},
                                               {key("py", "missing"), "d7"}}));
  // Both maps are cleared key by key together; a flag left behind for "same" would no longer
  // belong to an entry.
  EXPECT_EQ(s.UnpublishedPythonOutputCreated,
            (Flags{{key("py", "flag"), false}, {key("py", "newgone"), false}, {key("py", "missing"), true}}));

  // An empty gate needs no published version at all.
  wfmodel::WorkflowState empty;
  // The same kind of record fails above when entries are waiting. Here it is not parsed, because
  // there is nothing to prove.
  EXPECT_FALSE(clearPublishedOutputBindings(empty, json::Object()));
}

TEST_F(OutputBindingWorkspaceTest, ValidatedOutputBindingWorkspaceDir) {
  {
    // A blank directory means the command has no workspace, which is a valid result and not an
    // error.
    auto got = validatedOutputBindingWorkspaceDir("  ", kWF);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, "");
  }
  {
    std::string padded = " " + dir() + " ";
    // Both the directory and the workflow id are padded. The returned path is the trimmed one, so
    // callers can use it directly.
    auto got = validatedOutputBindingWorkspaceDir(padded, std::string(" ") + kWF);
    ASSERT_TRUE(got.has_value()) << got.error().message();
    EXPECT_EQ(*got, dir());
    auto other = validatedOutputBindingWorkspaceDir(padded, "rother");
    ASSERT_FALSE(other.has_value());
    EXPECT_EQ(other.error().message(),
              std::string("--dir 工作区 workflow=") + kWF + " 与目标 workflow=rother 不一致");
  }
  {
    // A directory that exists but holds no workflow state is refused at the load step, and the
    // load error is kept behind the prefix.
    testutil::TempDir empty;
    auto got = validatedOutputBindingWorkspaceDir(empty.path(), kWF);
    ASSERT_FALSE(got.has_value());
    EXPECT_TRUE(got.error().message().starts_with("--dir 工作目录无效: 读取工作流状态失败: ")) << got.error().message();
  }
  {
    ::chmod((dir() + "/_parent_snapshot.json").c_str(), 0644);
    auto got = validatedOutputBindingWorkspaceDir(dir(), kWF);
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error().message(),
              "--dir 工作目录未通过 provenance/权限校验: 工作区系统文件 _parent_snapshot.json 权限过宽: 644（要求 0600）");
  }
}

}  // namespace
}  // namespace pivrawf::bindings
