// Helpers shared by the workspace model's tests: a complete workspace on
// disk and path substitution; the general helpers are base/test_support.h's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/json.h"
#include "base/test_support.h"
#include "wfmodel/lock.h"
#include "wfmodel/snapshot.h"
#include "wfmodel/state.h"

namespace pivrawf::wfmodel::testing {

// A complete, current workspace of workflow `id` in `dir`; the server
// record carries `domId` unless it is empty.
inline void makeWorkspace(const std::string& dir, const std::string& id, const std::string& domId) {
  std::string text = R"({"processDefinitionId":")" + id + R"(","name":"snapshot name",)";
  if (!domId.empty()) text += R"("domId":")" + domId + R"(",)";
  text += R"("processDefinitionJson":{"tasks":[]},"dataflowJson":[]})";
  auto record = json::decodeJSONLossless(text);
  ASSERT_TRUE(record.has_value());
  ParentSnapshot s = ParseParentResponse(record->asObject());
  ASSERT_FALSE(SaveMergeSnapshot(dir, s));
  ASSERT_FALSE(SaveParentSnapshot(dir, s));
  testutil::writeText(dir + "/workflow.go", "package main\n");
  WorkflowState state;
  state.Mode = "workflow";
  state.ParentProcessID = id;
  ASSERT_FALSE(SaveWorkflowState(dir, state));
}

// The workspace status lines, collected while the object lives.
class Notices {
 public:
  Notices() {
    setWorkspaceNoticeSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~Notices() { setWorkspaceNoticeSink(nullptr); }
  Notices(const Notices&) = delete;
  Notices& operator=(const Notices&) = delete;
  std::vector<std::string> lines;
};

// `text` with every "<dir>" replaced by `dir`.
inline std::string substitute(std::string text, const std::string& dir) {
  for (size_t at; (at = text.find("<dir>")) != std::string::npos;) text.replace(at, 5, dir);
  return text;
}

}  // namespace pivrawf::wfmodel::testing
