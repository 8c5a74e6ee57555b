/*
 * Checks that the folder ids a definition refers to lie in the directory trees they are meant for.
 * The trees are fetched together through a PrefetchedReads that lives for one check, then each
 * reference is searched in them one after another. The first bad reference ends the check with a
 * message that depends on whether the id turned up in another tree or in none.
 */
#include "save/directory_check.h"

#include <map>

#include "base/format.h"
#include "clifetch/envelope.h"
#include "save/prefetched_reads.h"

namespace pivrawf::save {

namespace {

struct TreeText {
  std::string_view description;
  std::string_view command;
};

TreeText treeText(std::string_view tree) {
  if (tree == kMasterFlowTree) return {"工作流所在目录", "pivracli workflow tree"};
  if (tree == kDataSetTree) return {"输出数据集目录", "pivracli ds tree"};
  if (tree == kETLTree) return {"智能 ETL 所在目录", "pivracli etl tree"};
  return {"目标目录", "pivracli <resource> tree"};
}

// Ids may arrive as JSON strings or numbers; a number matches by its literal text, so 12 equals
// "12". A missing member matches nothing.
bool idEquals(const json::Value* v, std::string_view id) {
  if (v == nullptr) return false;
  if (v->isString()) return v->asString() == id;
  return v->isNumber() && v->numberText() == id;
}

Result<json::Object> readTree(clifetch::apiDoer& client, std::string_view tree) {
  auto body = client.Do("GET", directoryTreePath(tree), "");
  if (!body) return fail(body.error());
  return clifetch::extractAPIResponse(*body);
}

}  // namespace

std::string directoryTreePath(std::string_view tree) {
  return "/api/directory/" + std::string(tree) + "/authorized-tree";
}

bool directoryTreeContains(const json::Value& tree, std::string_view id) {
  // An explicit stack of pointers into the tree replaces recursion, so deep nesting does not use
  // up the call stack. Entries that are not objects are skipped.
  std::vector<const json::Value*> pending = {&tree};
  while (!pending.empty()) {
    const json::Value* node = pending.back();
    pending.pop_back();
    if (!node->isObject()) continue;
    if (idEquals(node->get("id"), id) || idEquals(node->get("dirId"), id)) return true;
    const json::Value* children = node->get("contents");
    if (children == nullptr || !children->isArray()) continue;
    for (const json::Value& c : children->asArray()) pending.push_back(&c);
  }
  return false;
}

Error checkDirectoryReferences(clifetch::apiDoer& client, const std::vector<DirectoryReference>& refs) {
  // With only empty ids there is nothing to look up, so no request is made.
  bool any = false;
  for (const DirectoryReference& r : refs) any = any || !r.ID.empty();
  if (!any) return {};

  PrefetchedReads reads(client);
  // The result is not checked here: a path left unanswered is requested again by readTree, which
  // reports the failure.
  reads.prefetch({directoryTreePath(kMasterFlowTree), directoryTreePath(kDataSetTree), directoryTreePath(kETLTree)});
  std::vector<std::pair<std::string_view, json::Value>> trees;
  for (std::string_view tree : {kMasterFlowTree, kDataSetTree}) {
    auto root = readTree(reads, tree);
    if (!root) {
      return errorf("目录校验失败: 无法获取 %s 目录树: %w。确认目录 id 正确后可加 --skip-dir-check 跳过校验", tree,
                    root.error());
    }
    trees.emplace_back(tree, json::Value(std::move(*root)));
  }
  // This tree only helps to say where a misplaced id lives, so failing to read it is no error;
  // such an id is then reported as not found.
  if (auto etl = readTree(reads, kETLTree)) trees.emplace_back(kETLTree, json::Value(std::move(*etl)));

  for (const DirectoryReference& r : refs) {
    if (r.ID.empty()) continue;
    std::string_view foundIn;
    bool inExpected = false;
    for (const auto& [name, root] : trees) {
      if (!directoryTreeContains(root, r.ID)) continue;
      // The expected tree wins even if an earlier tree holds the same id, so the search continues
      // past a wrong match. Otherwise foundIn keeps the first tree in reading order.
      if (name == r.ExpectedTree) {
        inExpected = true;
        break;
      }
      if (foundIn.empty()) foundIn = name;
    }
    if (inExpected) continue;
    TreeText expected = treeText(r.ExpectedTree);
    if (!foundIn.empty()) {
      return errorf("%s=%s 属于 %s 目录树，不属于 %s 目录树；%s 使用 %s", r.Label, r.ID, foundIn, r.ExpectedTree,
                    expected.description, expected.command);
    }
    return errorf("%s=%s 未在 %s 目录树中找到；请用 %s 获取正确目录 id，确认无误后也可加 --skip-dir-check 跳过校验",
                  r.Label, r.ID, r.ExpectedTree, expected.command);
  }
  return {};
}

}  // namespace pivrawf::save
