/*
 * Pins down how exported actions are merged over the server's, first for the members of one action
 * and then for the whole list. Results are compared as encoded JSON, whose members appear in
 * alphabetical order whatever their order in the input. Generated ids are random, so they are
 * checked by form and not by value.
 */
#include "etlmerge/etl_merge.h"

#include <gtest/gtest.h>

#include "base/test_support.h"

#include <set>

namespace pivrawf::etlmerge {
namespace {

const auto& O = testutil::parseObject;
std::string E(const json::Object& o) { return json::encode(json::Value(o)); }

TEST(MergeNodeFields, NullNeverErasesAndInputKeepsCascadeFlag) {
  // Member a stays 1 because null cannot replace a present value, c is added as null because it
  // was missing, and a FILTER action takes the incoming cascade flag.
  EXPECT_EQ(E(MergeNodeFields(O(R"({"type":"FILTER","a":1,"b":2,"cascadeUpdateEnabled":true})"),
                              O(R"({"a":null,"b":3,"c":null,"cascadeUpdateEnabled":false})"))),
            R"({"a":1,"b":3,"c":null,"cascadeUpdateEnabled":false,"type":"FILTER"})");
  EXPECT_EQ(E(MergeNodeFields(O(R"({"type":"INPUT_DATASET","cascadeUpdateEnabled":true})"),
                              O(R"({"type":"INPUT_DATASET","cascadeUpdateEnabled":false})"))),
            R"({"cascadeUpdateEnabled":true,"type":"INPUT_DATASET"})");
  // Without the member on the server the incoming value is taken.
  EXPECT_EQ(E(MergeNodeFields(O(R"({"type":"INPUT_DATASET"})"), O(R"({"cascadeUpdateEnabled":false})"))),
            R"({"cascadeUpdateEnabled":false,"type":"INPUT_DATASET"})");
}

TEST(MergeETLActions, IncomingActionsReplaceTheListAndMergeByID) {
  json::Object existing = O(R"({"description":"old","other":1,"actions":[
      {"id":"a","type":"FILTER","x":1,"srv":true},{"id":"dropped","type":"OUTPUT"}]})");
  json::Object incoming = O(R"({"description":"new","meta":[
      {"id":"n","type":"INPUT_DATASET","inputDsId":"abcdefghijklmnopqrstuvw"},
      {"id":"v","type":"INPUT_DATASET","inputDsId":"ABCdefghijklmnopqrstuv12"},
      {"id":"e","type":"INPUT_DATASET","inputDsId":""},
      {"id":"a","type":"FILTER","x":2},
      7]})");
  // The inputDsId of n has 23 characters and must be replaced, v's has 24 and stays, and e's empty
  // one stays empty. The bare 7 is not an object and passes through.
  json::Object out = MergeETLActions(existing, incoming);
  const json::Array& actions = out.find("actions")->asArray();
  ASSERT_EQ(actions.size(), 5u);
  std::string fresh = actions[0].getString("inputDsId");
  EXPECT_EQ(fresh.size(), 24u);
  EXPECT_TRUE(isPlatformDatasetID(fresh));
  EXPECT_TRUE(fresh[0] >= 'a' && fresh[0] <= 'z');
  EXPECT_EQ(actions[1].getString("inputDsId"), "ABCdefghijklmnopqrstuv12");
  EXPECT_EQ(actions[2].getString("inputDsId"), "");
  // Here x comes from the incoming action, while srv survives from the server's action with the
  // same id.
  EXPECT_EQ(json::encode(actions[3]), R"({"id":"a","srv":true,"type":"FILTER","x":2})");
  EXPECT_EQ(json::encode(actions[4]), "7");
  EXPECT_EQ(out.find("description")->asString(), "new");
  EXPECT_EQ(out.find("other")->numberText(), "1");

  // No meta, or an empty one: the existing actions stay.
  for (const char* in : {R"({"description":""})", R"({"meta":[]})", R"({"meta":{}})"}) {
    // The first input also shows that an empty description does not overwrite "old".
    EXPECT_EQ(E(MergeETLActions(existing, O(in))), E(existing)) << in;
  }
}

TEST(GenerateDatasetID, LetterFirstAndWholeAlphabet) {
  std::set<char> seen;
  // 3000 ids of 24 characters make 72000 draws, roughly 2000 for each of the 36 symbols, so one
  // missing by chance is practically impossible.
  for (int i = 0; i < 3000; ++i) {
    std::string id = GenerateDatasetID();
    ASSERT_EQ(id.size(), 24u);
    ASSERT_TRUE(id[0] >= 'a' && id[0] <= 'z') << id;
    for (char c : id) {
      ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << id;
      seen.insert(c);
    }
  }
  EXPECT_EQ(seen.size(), 36u);
}

}  // namespace
}  // namespace pivrawf::etlmerge
