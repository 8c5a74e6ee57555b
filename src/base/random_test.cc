/*
 * Draws 500 ids from GenerateID and checks length, prefix, alphabet and that none repeats, which
 * 23 random characters make all but certain.
 */
#include "base/random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pivrawf::random {
namespace {

TEST(GenerateID, FormAndAlphabet) {
  std::set<std::string> seen;
  for (int i = 0; i < 500; ++i) {
    std::string id = GenerateID();
    ASSERT_EQ(id.size(), 24u);
    ASSERT_EQ(id[0], 'r');
    for (char c : id) ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 500u);
}

}  // namespace
}  // namespace pivrawf::random
