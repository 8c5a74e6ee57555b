/*
 * Checks sha256Hex against known SHA-256 results, in full and shortened.
 */
#include "base/digest.h"

#include <gtest/gtest.h>

namespace pivrawf::digest {
namespace {

TEST(Digest, SHA256HexAndItsPrefix) {
  const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(sha256Hex("abc", 0), abc);
  // Twelve digest bytes print as 24 hex digits, two per byte.
  EXPECT_EQ(sha256Hex("abc", 12), abc.substr(0, 24));
  EXPECT_EQ(sha256Hex("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace pivrawf::digest
