// Endpoints of the directory family:
//   GET  /api/directory/{type}/authorized-tree
#include "directories.h"

#include <vector>

#include "routes.h"

namespace pivrawf::sim {

namespace {

// Built afresh for each answer and never stored; for MASTER_FLOW its id is `MASTER_FLOW-root`.
// directoryTreeHolds therefore does not find this id.
json::Value emptyRoot(const std::string& type) {
  json::Object root;
  root.set("id", type + "-root");
  root.set("name", "根目录");
  root.set("contents", json::Value::array());
  return json::Value(std::move(root));
}

ApiResponse authorizedTree(Platform& p, const ApiRequest&, const RouteParams& params) {
  const std::string& type = params.at("type");
  const json::Value* tree = p.family("directories").find(type);
  return ApiResponse::envelope(tree != nullptr ? *tree : emptyRoot(type));
}

}  // namespace

// Replaces the whole tree without merging. The changed() call matters because withPlatform writes
// state.json only for a changed platform.
void storeDirectoryTree(Platform& p, const std::string& type, json::Value root) {
  p.family("directories").set(type, std::move(root));
  p.changed();
}

// Walks the tree with an explicit stack instead of recursion, root included. With no stored tree
// the stack starts empty and the answer is false. The pointers refer into the stored tree, so it
// must not be modified during the walk.
bool directoryTreeHolds(Platform& p, const std::string& type, const std::string& id) {
  const json::Value* tree = p.family("directories").find(type);
  std::vector<const json::Value*> pending;
  if (tree != nullptr) pending.push_back(tree);
  while (!pending.empty()) {
    const json::Value* node = pending.back();
    pending.pop_back();
    if (node->getString("id") == id || node->getString("dirId") == id) return true;
    if (const json::Value* children = node->get("contents"); children != nullptr && children->isArray()) {
      for (const json::Value& c : children->asArray()) pending.push_back(&c);
    }
  }
  return false;
}

void registerDirectoryRoutes(RouteTable& t) {
  t.add({
      {"GET", "/api/directory/{type}/authorized-tree", authorizedTree},
  });
}

}  // namespace pivrawf::sim
