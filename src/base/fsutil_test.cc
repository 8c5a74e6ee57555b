#include "base/fsutil.h"

#include <gtest/gtest.h>

namespace pivrawf::fs {
namespace {

TEST(FsPaths, JoinAndCleanAsGoDoes) {
  struct Case {
    const char* a;
    const char* b;
    const char* want;
  } joins[] = {
      {"a", "b", "a/b"},          {"/", "b", "/b"},         {"/a", "b/c", "/a/b/c"},
      {"a/", "b", "a/b"},         {"a", "../b", "b"},       {"a/b", "..", "a"},
      {"a", "/b", "a/b"},         {".", "b", "b"},          {"a", ".", "a"},
      {"a", "b//c", "a/b/c"},     {"", "b/./c", "b/c"},     {"a/../..", "b", "../b"},
      {"/ws", "nodes", "/ws/nodes"},
  };
  for (const Case& c : joins) EXPECT_EQ(joinPath(c.a, c.b), c.want) << c.a << " + " << c.b;

  struct CleanCase {
    const char* in;
    const char* want;
  } cleans[] = {
      {"", "."},      {".", "."},       {"/", "/"},     {"a/./b/", "a/b"}, {"/../a", "/a"},
      {"../a", "../a"}, {"a/b", "a/b"}, {"a//b", "a/b"}, {"./a", "a"},      {"a/..", "."},
  };
  for (const CleanCase& c : cleans) EXPECT_EQ(cleanPath(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace pivrawf::fs
