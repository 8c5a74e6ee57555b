/*
 * Checks the merge rules on small JSON literals, from equivalence and plain overlays through
 * single tasks to whole task lists and dependency messages. Inputs are parsed by J, O and A, and
 * most results are compared as text encoded by E. Merged objects come out with sorted keys, so the
 * expected strings list members alphabetically whatever order the inputs use.
 */
#include "wfmodel/merge.h"

#include <gtest/gtest.h>

namespace pivrawf::wfmodel {
namespace {

// A malformed literal marks the test as failed but does not stop it; the caller goes on with a
// default value. Lossless decoding keeps number texts such as 1.0 as written, which the
// literal-text checks need.
json::Value J(std::string_view text) {
  auto v = json::decodeJSONLossless(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? *v : json::Value();
}
json::Object O(std::string_view text) { return J(text).asObject(); }
json::Array A(std::string_view text) { return J(text).asArray(); }
std::string E(const json::Object& o) { return json::encode(json::Value(o)); }
std::string E(const json::Array& a) { return json::encode(json::Value(a)); }

TEST(JSONEquivalent, ComparesCanonicalEncodings) {
  // The record gets b before a, so this comparison goes through key lookup instead of stepping
  // through both objects in parallel.
  json::Object record = json::Object::record();
  record.set("b", 1);
  record.set("a", json::Value(json::Array{json::Value("x")}));
  EXPECT_TRUE(jsonEquivalent(json::Value(record), J(R"({"a":["x"],"b":1})")));
  EXPECT_TRUE(jsonEquivalent(J(R"({"a":{"c":null,"d":true}})"), J(R"({"a":{"d":true,"c":null}})")));
  EXPECT_FALSE(jsonEquivalent(J("[1,2]"), J("[2,1]")));
  // Numbers compare by their literal text.
  EXPECT_TRUE(jsonEquivalent(J("12345678901234567890123"), J("12345678901234567890123")));
  EXPECT_FALSE(jsonEquivalent(J("1.0"), J("1")));
  EXPECT_FALSE(jsonEquivalent(J("{\"a\":1}"), J("{\"a\":\"1\"}")));
  // A number that cannot be encoded is equivalent to nothing, not even itself.
  json::Value bad = json::Value::number("0x10");
  EXPECT_FALSE(jsonEquivalent(bad, bad));
  // An empty number text is encoded as 0 and therefore equals it.
  EXPECT_TRUE(jsonEquivalent(json::Value::number(""), J("0")));
  // Invalid UTF-8 is written as \ufffd, a literal U+FFFD as itself.
  EXPECT_TRUE(jsonEquivalent(json::Value("a\xff"), json::Value("a\xfe")));
  EXPECT_FALSE(jsonEquivalent(json::Value("a\xff"), json::Value("a\xef\xbf\xbd")));
}

TEST(JSONEquivalent, CloneMakesGenericCopies) {
  json::Object record = json::Object::record();
  // 1e400 is beyond the range of a double, so it survives the copy only because numbers travel as
  // text.
  record.set("z", json::Value::number("1e400"));
  record.set("a", "<&>");
  json::Object copy = cloneJSONMap(record);
  EXPECT_FALSE(copy.isRecord());
  EXPECT_EQ(E(copy), R"({"a":"\u003c\u0026\u003e","z":1e400})");
  json::Object broken;
  // "nan" is not a JSON number, so the round trip fails and the copy is empty.
  broken.set("n", json::Value::number("nan"));
  EXPECT_TRUE(cloneJSONMap(broken).empty());
}

TEST(DeepMergeMap, OverlayKeepsUnderOnlyMembersAndLetsOverWin) {
  // Each member stands for one case: a and d exist under, with d replaced by null; b merges as an
  // object; c matches by id "k" and keeps w; e is a null found only in `over`; f changes from
  // object to array and is replaced whole.
  json::Object under = O(R"({"a":1,"b":{"x":1,"y":2},"c":[{"id":"k","v":1,"w":2}],"d":"keep","f":{"g":1}})");
  json::Object over = O(R"({"b":{"y":3},"c":[{"id":"k","v":9}],"d":null,"e":null,"f":[1]})");
  EXPECT_EQ(E(DeepMergeMap(under, over)),
            R"({"a":1,"b":{"x":1,"y":3},"c":[{"id":"k","v":9,"w":2}],"d":null,"e":null,"f":[1]})");
  // Inputs stay as they were.
  EXPECT_EQ(E(under), R"({"a":1,"b":{"x":1,"y":2},"c":[{"id":"k","v":1,"w":2}],"d":"keep","f":{"g":1}})");

  // The record is out of key order, so the merge has to sort a copy first; without that the
  // parallel walk would place m wrongly.
  json::Object record = json::Object::record();
  record.set("z", 1);
  record.set("a", 2);
  EXPECT_EQ(E(DeepMergeMap(record, O(R"({"m":3})"))), R"({"a":2,"m":3,"z":1})");
}

TEST(DeepMergeMap, ArrayElementsMatchByIdentityOrPosition) {
  json::Array under = A(R"([{"id":"x","a":1},{"name":"x","b":2},{"q":1,"p":1},{"id":"","name":"y","c":3},5])");
  // {"name":"x"} stands at index 0, where `under` has the object with id "x", yet it is completed
  // from index 1. {"q":2} has no identity and takes p from index 2. The string "s" passes through
  // unmerged.
  json::Array over = A(R"([{"name":"x","c":3},{"id":"x"},{"q":2},{"name":"y"},"s",{"id":"new"}])");
  // An id "x" never matches a name "x"; an empty id falls through to name;
  // an element without identity takes the object at its position.
  EXPECT_EQ(E(mergeObjectSlice(under, over)),
            R"([{"b":2,"c":3,"name":"x"},{"a":1,"id":"x"},{"p":1,"q":2},{"c":3,"id":"","name":"y"},"s",{"id":"new"}])");
  // The result has exactly the elements of `over`.
  EXPECT_EQ(E(mergeObjectSlice(under, A("[]"))), "[]");
  // {"b":2} is at index 1 and `under` has a single element, so there is no counterpart and "a":1
  // is not carried over.
  EXPECT_EQ(E(mergeObjectSlice(A(R"([{"a":1}])"), A(R"([5,{"b":2}])"))), R"([5,{"b":2}])");
}

TEST(MergeTask, HTTPConnectionSecretsAreExactlyLocal) {
  json::Object server = O(R"({"id":"h","type":"HTTP","version":7,"params":{
    "connectionConfig":{"url":"https://a/x","timeout":5,"authentication":{"type":"Basic","value":"s"},
      "headers":{"Authorization":"Bearer t","A":"1"},"parameters":{"token":"q"}},
    "recursionConnectionConfig":{"url":"https://a/r","headers":{"X":"1"}}}})");
  // The local task has no authentication, parameters or recursion connection, so all of these
  // vanish from the result. The Authorization header goes too, while timeout 5 and version 7 are
  // still filled in from the server.
  json::Object local = O(R"({"id":"h","type":"HTTP","params":{
    "connectionConfig":{"url":"https://a/y","headers":{"A":"2"}}}})");
  EXPECT_EQ(E(mergeTask(server, local)),
            R"({"id":"h","params":{"connectionConfig":{"headers":{"A":"2"},"timeout":5,"url":"https://a/y"}},)"
            R"("type":"HTTP","version":7})");

  // An explicit null removes the recursion connection instead of writing null. The local
  // authentication replaces the server's as a whole, so its "value" member is not merged in.
  json::Object nullRecursion = O(R"({"id":"h","type":"HTTP","params":{"connectionConfig":{"url":"u",
    "authentication":{"type":"None"}},"recursionConnectionConfig":null}})");
  EXPECT_EQ(E(mergeTask(server, nullRecursion)),
            R"({"id":"h","params":{"connectionConfig":{"authentication":{"type":"None"},"timeout":5,"url":"u"}},)"
            R"("type":"HTTP","version":7})");

  // Other task types are completed as usual.
  json::Object shell = O(R"({"id":"h","type":"SHELL","params":{"connectionConfig":{"url":"u"}}})");
  // With type SHELL the HTTP rules are skipped, and both the server's authentication and its
  // recursion connection remain.
  json::Object merged = mergeTask(server, shell);
  EXPECT_NE(merged.find("params")->get("connectionConfig")->get("authentication"), nullptr);
  EXPECT_NE(merged.find("params")->get("recursionConnectionConfig"), nullptr);
}

TEST(MergeTask, OutputSlotsKeepBindingsOnlyForTheSameSlotAndDataset) {
  // The last two ids are equal once trimmed, which makes "o3" ambiguous.
  json::Array server = A(R"([
    {"id":"o1","outputDsName":"ds1","dsId":"D1","dataSource":"S"},
    {"id":"o2","outputDsName":"ds2","dsId":"D2"},
    {"id":"o3","outputDsName":"ds3","dsId":"D3"},
    {"id":" o3 ","outputDsName":"ds3","dsId":"D4"}])");
  // " o1" finds its slot after trimming and gains dsId D1, yet keeps its own spacing in the
  // output. The renamed o2 loses D2, and o3 gets neither D3 nor D4.
  json::Array local = A(R"([
    {"id":" o1","outputDsName":" ds1 "},
    {"id":"o2","outputDsName":"renamed"},
    {"id":"o3","outputDsName":"ds3"},
    {"id":"new","outputDsName":"x"},
    {"id":"","outputDsName":""}])");
  EXPECT_EQ(E(mergeOutputDatasets(server, local)),
            R"([{"dataSource":"S","dsId":"D1","id":" o1","outputDsName":" ds1 "},)"
            R"({"id":"o2","outputDsName":"renamed"},{"id":"o3","outputDsName":"ds3"},)"
            R"({"id":"new","outputDsName":"x"},{"id":"","outputDsName":""}])");

  // Inside mergeTask the plain array overlay would have kept D2 for the
  // renamed slot; the slot rule drops it.
  json::Object serverTask;
  serverTask.set("id", "p");
  json::Object sp;
  sp.set("outputDatasets", json::Value(server));
  serverTask.set("params", json::Value(sp));
  json::Object localTask = O(R"({"id":"p","params":{"outputDatasets":[{"id":"o2","outputDsName":"renamed"}]}})");
  EXPECT_EQ(E(mergeTask(serverTask, localTask)),
            R"({"id":"p","params":{"outputDatasets":[{"id":"o2","outputDsName":"renamed"}]}})");
}

TEST(MergeTasks, TwoWayKeepsLocalOrderAndServerAdditions) {
  // Task c is only on the server and is preserved, b is in the base but not local and so
  // disappears, and the server task without an id is dropped.
  json::Array server = A(R"([{"id":"a","name":"A","v":1,"srv":true},{"id":"b","name":"B"},
                              {"id":"c","name":"C"},{"name":"no id"}])");
  json::Array base = A(R"([{"id":"a"},{"id":"b"}])");
  // Task d stays first, as in the local list. Task a keeps its local name A2 and gains srv and v
  // from the server, and the local task without an id is kept as it is.
  json::Array local = A(R"([{"id":"d","name":"D"},{"id":"a","name":"A2"},{"name":"local without id"}])");
  TaskMerge m = MergeTasks(server, base, local);
  EXPECT_EQ(E(m.tasks),
            R"([{"id":"d","name":"D"},{"id":"a","name":"A2","srv":true,"v":1},{"name":"local without id"},)"
            R"({"id":"c","name":"C"}])");
  EXPECT_EQ(E(m.preserved), R"([{"id":"c","name":"C"}])");
}

TEST(FindBrokenPreservedDeps, ReportsEachDanglingDependencyOnce) {
  // Only names and ids are taken from this list. The dependency lists are read from `preserved`,
  // which is why n2 can depend on b here and on ghost there.
  json::Array all = A(R"([{"id":"id_a","name":"a"},{"id":"id_b","name":"b"},
    {"id":"n1","name":"new","preTasks":["a","old","old",""],
     "preTaskScheduleTypes":[{"id":"id_a","name":"a"},{"id":"gone","name":"old"},{"id":"","name":"x"},
                             {"id":"zz","name":""},{"id":"id_b","name":"renamed-but-id-ok"}]},
    {"id":"n2","name":"","preTasks":["b"]}])");
  // "old" occurs twice in `preTasks` and once as the name beside the unknown id "gone", yet gives
  // one message. The empty entry is ignored, "zz" has no name and is shown by id, and n2 is
  // labelled by its id because its name is empty.
  json::Array preserved = A(R"([{"id":"n1","name":"new","preTasks":["a","old","old",""],
     "preTaskScheduleTypes":[{"id":"id_a","name":"a"},{"id":"gone","name":"old"},{"id":"","name":"x"},
                             {"id":"zz","name":""},{"id":"id_b","name":"renamed-but-id-ok"}]},
    {"id":"n2","name":"","preTasks":["ghost"]}])");
  std::vector<std::string> want = {
      R"(服务端新增的节点 "new" 依赖了本地已删除/改名的节点 "old")",
      R"(服务端新增的节点 "new" 依赖了本地已删除/改名的节点 "x")",
      R"(服务端新增的节点 "new" 依赖了本地已删除/改名的节点 "zz")",
      R"(服务端新增的节点 "n2" 依赖了本地已删除/改名的节点 "ghost")",
  };
  // The order counts as well: messages follow the preserved tasks, and within a task `preTasks`
  // comes before `preTaskScheduleTypes`.
  EXPECT_EQ(FindBrokenPreservedDeps(all, preserved), want);
}

}  // namespace
}  // namespace pivrawf::wfmodel
