// Test helpers for the output binding code. (The platform stand-in is
// clifetch::testing::FakePlatform; JSON from text is testutil's.)
#pragma once

#include <string>
#include <string_view>

namespace pivrawf::bindings::output_testing {

// The binding key written the way tests read best: "task/slot".
inline std::string key(std::string_view task, std::string_view slot) {
  return std::string(task) + '\0' + std::string(slot);
}

}  // namespace pivrawf::bindings::output_testing
