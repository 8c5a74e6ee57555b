/*
 * Checks the merge functions of threeway.h by comparing encoded JSON and complete conflict
 * messages. The first tests run hand-written bases, local exports and server records through
 * tasks, plain objects, workflow parameters and dataflow records. The last test feeds random edits
 * to MergeTasksThreeWay and to referenceMerge, a plainer second implementation kept here, and
 * requires identical tasks, preserved items and conflicts. RandomTasks supplies those inputs from
 * a seed, so a seed named in a failure can be replayed. A change to merge order, completion from
 * the base or message wording therefore has to be made in the expected values and in
 * referenceMerge too.
 */
#include "wfmodel/threeway.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "etlmerge/etl_merge.h"
#include "wfmodel/merge.h"

namespace pivrawf::wfmodel {
namespace {

// Text that fails to decode marks the test as failed but does not stop it, because EXPECT_TRUE is
// not fatal; the null value returned then keeps the optional from being dereferenced while empty.
json::Value J(std::string_view text) {
  auto v = json::decodeJSONLossless(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? *v : json::Value();
}
json::Object O(std::string_view text) { return J(text).asObject(); }
json::Array A(std::string_view text) { return J(text).asArray(); }
// The comparison is on encoded text, so expected literals must match byte for byte: no spaces
// between tokens, and object keys in ascending order as in the literals below.
std::string E(const json::Object& o) { return json::encode(json::Value(o)); }
std::string E(const json::Array& a) { return json::encode(json::Value(a)); }

// Builds the full message for a key that both sides changed. The suffix is the same for tasks,
// parameters and dataflows, so only the path differs between expectations, and it has to match the
// merge's wording exactly.
std::string conflictAt(std::string_view path) {
  return std::string(path) +
         " 本地与服务端同时修改且结果不同（可能是他人并发编辑，也可能是服务端在上次保存/运行后回写了运行态字段，如输出 dataSource/dsId）";
}

// The base as imported; the local export lacks the server-managed "version"
// and "dsId" members, which completion from the base supplies.
constexpr const char* kBase = R"([{"id":"t1","name":"n1","version":3,
  "params":{"sql":"select 1","ds":"a","dsId":"X"},"preTasks":["p","q"]}])";

// Each case merges one local and one server version of t1 against kBase. In the first case the
// local export has no "version" or "dsId"; completion supplies 3 and "X", which equal the base, so
// the server's version 4 and "select 2" win without conflict. Without completion the missing
// version would count as a local deletion and clash with the server's change to 4.
TEST(MergeTasksThreeWay, SingleTaskChanges) {
  struct Case {
    const char* name;
    const char* local;
    const char* server;
    const char* wantTask;
    std::vector<std::string> conflicts;
  };
  // The server's value is expected wherever a conflict is listed. For preTasks the base is [p,q],
  // the local side [q,p,r] and the server [r,q,p]: the two edits hold the same elements, but order
  // counts, so the whole array conflicts and [r,q,p] stays. In the case that adds "desc" and
  // "flag", the local task also lacks "name", which completion restores.
  const Case cases[] = {
      {"server changed sql, local unchanged",
       R"({"id":"t1","name":"n1","params":{"sql":"select 1","ds":"a"},"preTasks":["p","q"]})",
       R"({"id":"t1","name":"n1","version":4,"params":{"sql":"select 2","ds":"a","dsId":"X"},"preTasks":["p","q"]})",
       R"({"id":"t1","name":"n1","params":{"ds":"a","dsId":"X","sql":"select 2"},"preTasks":["p","q"],"version":4})",
       {}},
      {"both changed different members of params",
       R"({"id":"t1","name":"n1","params":{"sql":"select 9","ds":"a"},"preTasks":["p","q"]})",
       R"({"id":"t1","name":"n1","version":3,"params":{"sql":"select 1","ds":"b","dsId":"X"},"preTasks":["p","q"]})",
       R"({"id":"t1","name":"n1","params":{"ds":"b","dsId":"X","sql":"select 9"},"preTasks":["p","q"],"version":3})",
       {}},
      {"both changed sql differently",
       R"({"id":"t1","name":"n1","params":{"sql":"select 9","ds":"a"},"preTasks":["p","q"]})",
       R"({"id":"t1","name":"n1","version":3,"params":{"sql":"select 8","ds":"a","dsId":"X"},"preTasks":["p","q"]})",
       R"({"id":"t1","name":"n1","params":{"ds":"a","dsId":"X","sql":"select 8"},"preTasks":["p","q"],"version":3})",
       {conflictAt("task[t1].params.sql")}},
      {"both changed sql the same way",
       R"({"id":"t1","name":"n1","params":{"sql":"select 9","ds":"a"},"preTasks":["p","q"]})",
       R"({"id":"t1","name":"n1","version":3,"params":{"sql":"select 9","ds":"a","dsId":"X"},"preTasks":["p","q"]})",
       R"({"id":"t1","name":"n1","params":{"ds":"a","dsId":"X","sql":"select 9"},"preTasks":["p","q"],"version":3})",
       {}},
      {"arrays differing only in order conflict as a whole",
       R"({"id":"t1","name":"n1","params":{"sql":"select 1","ds":"a"},"preTasks":["q","p","r"]})",
       R"({"id":"t1","name":"n1","version":3,"params":{"sql":"select 1","ds":"a","dsId":"X"},"preTasks":["r","q","p"]})",
       R"({"id":"t1","name":"n1","params":{"ds":"a","dsId":"X","sql":"select 1"},"preTasks":["r","q","p"],"version":3})",
       {conflictAt("task[t1].preTasks")}},
      {"local added a member, server added another",
       R"({"id":"t1","params":{"sql":"select 1","ds":"a"},"preTasks":["p","q"],"desc":"d"})",
       R"({"id":"t1","name":"n1","version":3,"params":{"sql":"select 1","ds":"a","dsId":"X"},"preTasks":["p","q"],"flag":true})",
       R"({"desc":"d","flag":true,"id":"t1","name":"n1","params":{"ds":"a","dsId":"X","sql":"select 1"},"preTasks":["p","q"],"version":3})",
       {}},
      {"server wrote back a binding the local side replaced",
       R"({"id":"t1","name":"n1","params":{"sql":"select 1","ds":"a","dsId":"L"},"preTasks":["p","q"]})",
       R"({"id":"t1","name":"n1","version":3,"params":{"sql":"select 1","ds":"a","dsId":"S"},"preTasks":["p","q"]})",
       R"({"id":"t1","name":"n1","params":{"ds":"a","dsId":"S","sql":"select 1"},"preTasks":["p","q"],"version":3})",
       {conflictAt("task[t1].params.dsId")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThreeWayTaskMerge m = MergeTasksThreeWay(A(std::string("[") + c.server + "]"), A(kBase),
                                             A(std::string("[") + c.local + "]"));
    // Fatal on purpose of indexing: m.tasks[0] below is valid only if exactly one task came back.
    ASSERT_EQ(m.tasks.size(), 1u);
    // wantTask is decoded and encoded again, so both sides of the comparison have passed through
    // the same encoder.
    EXPECT_EQ(json::encode(m.tasks[0]), json::encode(J(c.wantTask)));
    EXPECT_TRUE(m.preserved.empty());
    EXPECT_EQ(m.conflicts, c.conflicts);
  }
}

// Covers each way a task can be missing from one or two of the three versions. The ids tell the
// cases apart, and "v" is the only content that changes, with 1 as the base value.
TEST(MergeTasksThreeWay, AdditionsAndDeletionsOnBothSides) {
  json::Array base = A(R"([{"id":"keep","v":1},{"id":"delLocalSame","v":1},{"id":"delLocalChanged","v":1},
                           {"id":"delServerSame","v":1},{"id":"delServerChanged","v":1}])");
  json::Array server = A(R"([{"id":"srvNew","name":"S","v":1},{"id":"keep","v":1},{"id":"delLocalSame","v":1},
                             {"id":"delLocalChanged","v":2},{"id":"bothNewSame","v":1},{"id":"bothNewDiff","v":1}])");
  // "keep" occurs twice, with v 1 and later v 5, and the result has v 5 at the first position. The
  // task without an id cannot be matched and drops out without a message.
  json::Array local = A(R"([{"id":"bothNewDiff","v":2},{"id":"keep","v":1},{"id":"localNew","v":1},
                            {"id":"delServerSame","v":1},{"id":"delServerChanged","v":2},{"id":"bothNewSame","v":1},
                            {"v":"no id"},{"id":"keep","v":5}])");
  ThreeWayTaskMerge m = MergeTasksThreeWay(server, base, local);
  // Local order (a repeated id takes the last task at the first position),
  // then the server's additions; conflicts keep the server's state.
  EXPECT_EQ(E(m.tasks), R"([{"id":"bothNewDiff","v":1},{"id":"keep","v":5},{"id":"localNew","v":1},)"
                        R"({"id":"bothNewSame","v":1},{"id":"srvNew","name":"S","v":1},{"id":"delLocalChanged","v":2}])");
  // delLocalChanged is also appended to the tasks, yet it is not preserved, because it exists in
  // the base; only srvNew is new on the server.
  EXPECT_EQ(E(m.preserved), R"([{"id":"srvNew","name":"S","v":1}])");
  // The first two conflicts arise in local order and the third in the later pass over the server's
  // tasks. delServerChanged yields a message but no task, since the server's state is that the
  // task is gone. delLocalSame and delServerSame vanish silently, as the side that still has them
  // left them at v 1.
  std::vector<std::string> want = {
      R"(任务 "bothNewDiff" 在本地与服务端被并发创建且内容不同)",
      R"(任务 "delServerChanged" 已被服务端删除，但本地同时修改)",
      R"(任务 "delLocalChanged" 本地删除时已被服务端修改)",
  };
  EXPECT_EQ(m.conflicts, want);
}

TEST(MergeThreeWayMap, NestedObjectsAndAbsentKeys) {
  // Only the local side changes a.x (1 to 2) and only the server changes a.y (1 to 3), so both
  // edits survive. Both change a.z.k, so the server's 3 stays and the conflict names the innermost
  // key. "gone" was deleted locally and is unchanged on the server, so it disappears, while "new"
  // was added on both sides with different values.
  json::Object base = O(R"({"a":{"x":1,"y":1,"z":{"k":1}},"gone":1,"same":1})");
  json::Object local = O(R"({"a":{"x":2,"y":1,"z":{"k":2}},"same":1,"new":1})");
  json::Object server = O(R"({"a":{"x":1,"y":3,"z":{"k":3}},"gone":1,"same":1,"new":2})");
  ThreeWayMapResult r = mergeThreeWayMap(base, local, server, "p");
  EXPECT_EQ(E(r.merged), R"({"a":{"x":2,"y":3,"z":{"k":3}},"new":2,"same":1})");
  std::vector<std::string> want = {conflictAt("p.a.z.k"), conflictAt("p.new")};
  EXPECT_EQ(r.conflicts, want);

  // Local deleted a key the server changed: the server's value stays.
  ThreeWayMapResult d = mergeThreeWayMap(O(R"({"k":1})"), O("{}"), O(R"({"k":2})"), "t");
  EXPECT_EQ(E(d.merged), R"({"k":2})");
  EXPECT_EQ(d.conflicts, std::vector<std::string>{conflictAt("t.k")});
}

TEST(MergeGlobalParamsThreeWay, CompletesFromBaseAndPreservesServerAdditions) {
  json::Array base = A(R"([{"name":"p1","value":"1","description":"d"},{"name":"p3","value":"1"}])");
  json::Array server = A(R"([{"name":"p1","value":"1","description":"d"},{"name":"p2","value":"x"},
                             {"name":"p3","value":"2"}])");
  // p1 omits "description", which comes back from the base, and the entry with an empty name is
  // skipped. p3 is missing here while the server moved it from 1 to 2, so the server's p3 is kept
  // and reported; p2 is unknown to the base and counts as preserved.
  json::Array local = A(R"([{"name":"p1","value":"2"},{"name":"","value":"ignored"}])");
  ThreeWayNamedMerge m = MergeGlobalParamsThreeWay(server, base, local);
  EXPECT_EQ(E(m.items), R"([{"description":"d","name":"p1","value":"2"},{"name":"p2","value":"x"},)"
                        R"({"name":"p3","value":"2"}])");
  EXPECT_EQ(m.preserved, std::vector<std::string>{"p2"});
  EXPECT_EQ(m.conflicts, std::vector<std::string>{R"(参数 "p3" 本地删除时已被服务端修改)"});

  // With base 1, local 2 and server 3 the conflict path starts with the parameter prefix instead
  // of "task", then names the key.
  ThreeWayNamedMerge c = MergeGlobalParamsThreeWay(A(R"([{"name":"p1","value":"3"}])"),
                                                   A(R"([{"name":"p1","value":"1"}])"),
                                                   A(R"([{"name":"p1","value":"2"}])"));
  EXPECT_EQ(c.conflicts, std::vector<std::string>{conflictAt("参数[p1].value")});
}

TEST(MaterializeDataflowExport, NewAndBaseRecords) {
  json::Array actions = A(R"([{"id":"a1","type":"OUTPUT"}])");
  // Without a base a whole record is built: the empty type becomes DATAFLOW, and content gets a
  // default annotation beside the actions.
  EXPECT_EQ(E(materializeDataflowExport(nullptr, "df1", "Node", "", actions)),
            R"({"content":{"actions":[{"id":"a1","type":"OUTPUT"}],"annotation":{"hidden":false,"list":[]}},)"
            R"("name":"Node","processDefinitionId":"df1","processType":"DATAFLOW"})");

  // The version 12345678901234567890 is above the signed 64-bit maximum and has more digits than a
  // double can hold, so it survives only if numbers keep their exact text.
  json::Object base = O(R"({"processDefinitionId":"df1","name":"Old","processType":"DB_DATAFLOW","version":12345678901234567890,
    "content":{"layout":1,"actions":[
      {"id":"in","type":"INPUT_DATASET","inputDsId":"abcdefghijklmnopqrstuvwx","cascadeUpdateEnabled":true,"pos":[1,2]},
      {"id":"gone","type":"FILTER"}]}})");
  json::Array local = A(R"([{"id":"in","type":"INPUT_DATASET","inputDsId":"abcdefghijklmnopqrstuvwx",
                             "cascadeUpdateEnabled":false,"pos":null},{"id":"out","type":"OUTPUT"}])");
  // The export decides which actions remain: "gone" is dropped and "out" added. Inside "in" the
  // base's cascadeUpdateEnabled true outlasts the exported false, and its pos replaces the
  // exported null. Members the export does not carry, such as layout and version, are kept; the
  // name is replaced, and an empty type leaves DB_DATAFLOW alone.
  EXPECT_EQ(E(materializeDataflowExport(&base, "df1", "Node", "", local)),
            R"({"content":{"actions":[{"cascadeUpdateEnabled":true,"id":"in","inputDsId":"abcdefghijklmnopqrstuvwx",)"
            R"("pos":[1,2],"type":"INPUT_DATASET"},{"id":"out","type":"OUTPUT"}],"layout":1},)"
            R"("name":"Node","processDefinitionId":"df1","processType":"DB_DATAFLOW","version":12345678901234567890})");
}

TEST(MergeDataflowJSONThreeWay, MergesRecordsByDataflowID) {
  json::Array base = A(R"([{"processDefinitionId":"df1","name":"N","processType":"DATAFLOW",
                            "content":{"actions":[{"id":"a","x":1}]}}])");
  json::Array server = A(R"([{"processDefinitionId":"df1","name":"N","processType":"DATAFLOW","updated":2,
                              "content":{"actions":[{"id":"a","x":1}]}},
                             {"processDefinitionId":"df2","name":"Other"}])");
  // df1 equals the base once materialized, so the server's "updated" is the only change and is
  // taken over. The export with an empty DataflowID yields no record.
  std::vector<DataflowActionsExport> local = {
      {"df1", "N", "DATAFLOW", A(R"([{"id":"a","x":1}])")},
      {"", "ignored", "", A("[]")},
  };
  ThreeWayNamedMerge m = MergeDataflowJSONThreeWay(server, base, local);
  EXPECT_EQ(E(m.items), R"([{"content":{"actions":[{"id":"a","x":1}]},"name":"N","processDefinitionId":"df1",)"
                        R"("processType":"DATAFLOW","updated":2},{"name":"Other","processDefinitionId":"df2"}])");
  // Matching is by id, but the preserved list shows the record's name, "Other", not df2.
  EXPECT_EQ(m.preserved, std::vector<std::string>{"Other"});
  EXPECT_TRUE(m.conflicts.empty());

  // The action's x is now 2 locally and 3 on the server, against 1 in the base. Arrays are
  // compared whole, so the conflict path ends at content.actions and does not name the action or
  // x.
  local[0].Actions = A(R"([{"id":"a","x":2}])");
  json::Array changed = A(R"([{"processDefinitionId":"df1","name":"N","processType":"DATAFLOW",
                               "content":{"actions":[{"id":"a","x":3}]}}])");
  ThreeWayNamedMerge c = MergeDataflowJSONThreeWay(changed, base, local);
  EXPECT_EQ(c.conflicts, std::vector<std::string>{conflictAt("数据流[df1].content.actions")});
}

// The algorithm written out with every local task completed up front;
// MergeTasksThreeWay must agree with it on any input.
ThreeWayTaskMerge referenceMerge(const json::Array& server, const json::Array& base, const json::Array& local) {
  // Tasks without an id are left out, and a repeated id keeps its last occurrence, because
  // assignment overwrites the earlier entry.
  std::map<std::string, json::Object> serverByID;
  std::map<std::string, json::Object> baseByID;
  for (const json::Value& t : server) {
    if (!t.getString("id").empty()) serverByID[t.getString("id")] = t.asObject();
  }
  for (const json::Value& t : base) {
    if (!t.getString("id").empty()) baseByID[t.getString("id")] = t.asObject();
  }
  std::vector<std::string> order;
  std::map<std::string, json::Object> completed;
  for (const json::Value& t : local) {
    std::string id = t.getString("id");
    if (id.empty()) continue;
    // The position is noted only at the first occurrence while the content below is overwritten
    // each time, which gives the last task at the first position.
    if (!completed.contains(id)) order.push_back(id);
    // mergeTask completes the local task from its base before any comparison, so members the
    // export leaves out do not look like deletions.
    completed[id] = baseByID.contains(id) ? mergeTask(baseByID[id], t.asObject()) : t.asObject();
  }
  ThreeWayTaskMerge out;
  auto q = [](const std::string& id) { return "\"" + id + "\""; };
  for (const std::string& id : order) {
    const json::Object& c = completed[id];
    bool inBase = baseByID.contains(id);
    bool onServer = serverByID.contains(id);
    // Presence in base and on the server picks the outcome. Every read of baseByID[id] or
    // serverByID[id] follows a presence check, since operator[] would insert an empty object for
    // an absent id.
    if (!inBase && !onServer) {
      out.tasks.push_back(json::Value(c));
    } else if (!inBase) {
      if (jsonEquivalent(json::Value(c), json::Value(serverByID[id]))) {
        out.tasks.push_back(json::Value(c));
      } else {
        out.conflicts.push_back("任务 " + q(id) + " 在本地与服务端被并发创建且内容不同");
        out.tasks.push_back(json::Value(serverByID[id]));
      }
    } else if (onServer) {
      ThreeWayMapResult r = mergeThreeWayMap(baseByID[id], c, serverByID[id], "task[" + id + "]");
      out.tasks.push_back(json::Value(r.merged));
      out.conflicts.insert(out.conflicts.end(), r.conflicts.begin(), r.conflicts.end());
    } else if (!jsonEquivalent(json::Value(c), json::Value(baseByID[id]))) {
      // No task is pushed here, so the server's deletion stands. A local task equal to its base
      // takes no branch at all and is dropped without a message.
      out.conflicts.push_back("任务 " + q(id) + " 已被服务端删除，但本地同时修改");
    }
  }
  // Walks the array and not serverByID, so additions follow server order and not id order. An id
  // absent from the local side is handled at each occurrence.
  for (const json::Value& t : server) {
    std::string id = t.getString("id");
    // Ids present locally were settled in the loop above; taking them again would duplicate tasks.
    if (id.empty() || completed.contains(id)) continue;
    if (!baseByID.contains(id)) {
      out.tasks.push_back(t);
      out.preserved.push_back(t);
    } else if (!jsonEquivalent(t, json::Value(baseByID[id]))) {
      out.conflicts.push_back("任务 " + q(id) + " 本地删除时已被服务端修改");
      out.tasks.push_back(t);
    }
  }
  return out;
}

// Produces tasks and random edits of them from one generator. Each call advances rng_, so adding
// or reordering calls changes the inputs that a given seed stands for.
class RandomTasks {
 public:
  explicit RandomTasks(unsigned seed) : rng_(seed) {}

  // Gives 0 to n-1; n must be positive, because zero would divide by zero.
  int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  // pick(100) yields 0 to 99, so 0 is never true and 100 is always true.
  bool chance(int percent) { return pick(100) < percent; }

  // With only six possible values, two independent edits of the same member often agree, so equal
  // changes on both sides occur as well as conflicts.
  json::Value scalar() {
    switch (pick(6)) {
      case 0: return json::Value::number("1");
      case 1: return json::Value::number("2");
      case 2: return json::Value("a");
      case 3: return json::Value("b");
      case 4: return json::Value(true);
      default: return json::Value();
    }
  }

  // The id goes into the JSON text unescaped, so it must not contain quotes or backslashes; the
  // test passes t0 to t4. Name, type, version and sql vary, and "list" mixes elements having an
  // id, only a name, or neither.
  json::Value task(const std::string& id) {
    static const char* const kTypes[] = {"HTTP", "SQL", "SECURE_PYTHON"};
    return J(R"({"id":")" + id + R"(","name":"n)" + std::to_string(pick(3)) + R"(","type":")" + kTypes[pick(3)] +
             R"(","version":)" + std::to_string(pick(2)) + R"(,"params":{"sql":"s)" + std::to_string(pick(2)) +
             R"(","connectionConfig":{"url":"u","headers":{"A":"1","Authorization":"x"},"authentication":{"t":1},"timeout":1},
               "outputDatasets":[{"id":"o1","outputDsName":"d1","dsId":"X"},{"id":"o2","outputDsName":"d2"}],
               "list":[{"id":"e1","v":1},{"name":"e2","v":2},{"v":3}]},"preTasks":["p"]})");
  }

  // A copy with random members changed, added and removed.
  json::Value mutate(const json::Value& v, int depth = 0) {
    if (v.isObject()) {
      json::Object out;
      for (const json::Member& m : v.asObject()) {
        // The task's own id must survive or the versions could no longer be matched. Nested ids,
        // at depth 1 and below, may change or vanish.
        if (m.key == "id" && depth == 0) {
          out.set(m.key, m.value);
        } else if (chance(8)) {
          // The draws are made in turn: 8% of members are dropped, 30% of the other 92% (about
          // 28%) are altered, and the remaining 64% or so are copied.
          continue;
        } else if (chance(30)) {
          out.set(m.key, m.value.isObject() || m.value.isArray() ? mutate(m.value, depth + 1) : scalar());
        } else {
          out.set(m.key, m.value);
        }
      }
      if (chance(10)) out.set("k" + std::to_string(pick(3)), scalar());
      return json::Value(std::move(out));
    }
    if (v.isArray()) {
      json::Array out;
      for (const json::Value& e : v.asArray()) {
        if (chance(10)) continue;
        out.push_back(chance(30) ? mutate(e, depth + 1) : e);
      }
      if (chance(10)) out.push_back(scalar());
      return json::Value(std::move(out));
    }
    // Reached for scalar array elements; scalar object members are replaced directly above. The
    // new value may equal the old one.
    return chance(50) ? scalar() : v;
  }

 private:
  std::mt19937 rng_;
};

TEST(MergeTasksThreeWay, AgreesWithEagerCompletionOnRandomEdits) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    RandomTasks r(seed);
    json::Array base;
    json::Array local;
    json::Array server;
    for (int i = 0; i < 6; ++i) {
      // Six draws from five ids guarantee that at least one id repeats under every seed, so
      // duplicates can reach all three arrays.
      std::string id = "t" + std::to_string(r.pick(5));
      bool inBase = r.chance(70);
      json::Value b = r.task(id);
      if (inBase) base.push_back(b);
      json::Value fresh = r.task(id);
      // A task in the base is mutated separately for each side. One that is not gets a 50% chance
      // per side of being the unmodified fresh copy, so both sides sometimes create identical
      // content.
      if (r.chance(85)) local.push_back(inBase ? r.mutate(b) : r.chance(50) ? fresh : r.mutate(fresh));
      if (r.chance(85)) server.push_back(inBase ? r.mutate(b) : r.chance(50) ? fresh : r.mutate(fresh));
    }
    // All three arguments share one type, so a swap would still compile. The order here is server,
    // base, local, whereas mergeThreeWayMap takes base, local, server.
    ThreeWayTaskMerge got = MergeTasksThreeWay(server, base, local);
    ThreeWayTaskMerge want = referenceMerge(server, base, local);
    ASSERT_EQ(E(got.tasks), E(want.tasks)) << "seed " << seed;
    ASSERT_EQ(E(got.preserved), E(want.preserved)) << "seed " << seed;
    ASSERT_EQ(got.conflicts, want.conflicts) << "seed " << seed;
  }
}

}  // namespace
}  // namespace pivrawf::wfmodel
