// This file implements the Python sidecar writer and the write-back of
// allocated output slot ids into workflow.go.
#include "wfexport/slot_stabilize.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "redact/redact.h"
#include "go/format.h"
#include "go/parser.h"
#include "go/strconv.h"
#include "securefile/write.h"
#include "wfexport/node_files.h"
#include "wfexport/node_import.h"
#include "wfexport/node_path.h"
#include "wfdsl/runner.h"

namespace pivrawf::wfexport {

namespace ast = go::ast;

// ---- python.json ----

namespace {

// Both the returned text and the written file are made from this value, so they cannot drift
// apart. It edits a copy, and the caller's params keep their script.
json::Value passthroughValue(const json::Object& params) {
  json::Object sidecar = params;
  sidecar.erase("script");
  return json::Value(std::move(sidecar));
}

}  // namespace

std::string PythonPassthroughContent(const json::Object& params) {
  return json::encodeIndent(passthroughValue(params));
}

Error WritePythonPassthrough(const std::string& workspaceDir, std::string_view nodeID, const json::Object& params) {
  // Runs before a path is built from nodeID, so a rejected id leaves neither an ignore entry nor a
  // file.
  if (Error e = ValidateNodePath(workspaceDir, nodeID)) return e;
  json::Value value = passthroughValue(params);
  const std::string rel = "nodes/" + std::string(nodeID) + "/" + std::string(kPythonSidecarFileName);
  if (redact::ContainsSensitiveData(value)) {
    // The leading slash anchors the pattern at the ignore file's own directory, so the entry
    // covers this one path and not a like-named path deeper down.
    const std::string entry = "/" + rel;
    // A failure here returns before the write, so sensitive values never land in a file that git
    // could pick up.
    if (Error e = securefile::EnsureWorkspaceIgnoreEntry(workspaceDir, entry)) {
      return errorf("保护含敏感字段的 %s 失败: %w", entry, e);
    }
  }
  return securefile::WriteAtomic(fs::joinPath(workspaceDir, rel), json::encodeIndent(value), 0600);
}

// ---- SlotID write-back ----

std::optional<std::string> stringLiteral(const ast::Expr* expr) {
  // Anything that has to be evaluated gives nothing: a constant's name or "a" + "b" is not a
  // BasicLit. The kind test then excludes numbers and character literals.
  const auto* lit = ast::as<ast::BasicLit>(expr);
  if (lit == nullptr || lit->Kind != go::token::Token::kString) return std::nullopt;
  return go::unquote(lit->Value);
}

namespace {

// One slot id the builder allocated for an output written without SlotID.
struct Allocation {
  std::string nodeID;  // as written in the workflow (messages)
  std::string name;    // trimmed output name
  std::string slotID;
  size_t position = 0;  // k, from 1
  // Where it can be written: output literals with this name and no SlotID
  // (or a blank one) in the PythonNode calls of this node.
  struct Candidate {
    // Points into the parsed tree, so it is valid only while the parse result lives.
    ast::CompositeLit* output = nullptr;
    ast::KeyValueExpr* slotField = nullptr;  // an existing blank SlotID, or null
  };
  // Filled while walking the source. The write needs exactly one entry: none means the place was
  // not found, two mean it is ambiguous.
  std::vector<Candidate> candidates;
};

using AllocationKey = std::pair<std::string, std::string>;  // trimmed node ID, trimmed output name

// Accepts both PythonNode and wfdsl.PythonNode. The qualifier is not compared, so an import alias
// makes no difference.
bool isNamed(const ast::Expr* e, std::string_view name) {
  if (const auto* id = ast::as<ast::Ident>(e)) return id->Name == name;
  if (const auto* sel = ast::as<ast::SelectorExpr>(e)) return sel->Sel != nullptr && sel->Sel->Name == name;
  return false;
}

// Finds keyed fields only. A literal written with positional values gives null, and the output it
// describes then gets no candidate.
ast::KeyValueExpr* findField(ast::CompositeLit* lit, std::string_view field) {
  for (ast::Expr* e : lit->Elts) {
    auto* kv = ast::as<ast::KeyValueExpr>(e);
    if (kv == nullptr) continue;
    const auto* key = ast::as<ast::Ident>(kv->Key);
    if (key != nullptr && key->Name == field) return kv;
  }
  return nullptr;
}

// Builds the allocations from the built tasks: the slot ids of outputs
// that the workflow declares without SlotID.
Result<std::vector<Allocation>> collectAllocations(const wfdsl::Workflow& wf, const json::Array& tasks) {
  // The tasks by ID, made when the first output without SlotID turns up:
  // once every output has its own, there is nothing to look up.
  std::map<std::string, const json::Object*, std::less<>> byID;
  bool indexed = false;
  auto indexTasks = [&] {
    indexed = true;
    for (const json::Value& t : tasks) {
      if (!t.isObject()) continue;
      // emplace keeps the first task when two have the same trimmed id.
      byID.emplace(str::trimSpace(stringValue(t.asObject().find("id"))), &t.asObject());
    }
  };
  // Used when the node has no built task or the task has no output list, so the size check below
  // reports the output by number.
  static const json::Array kNone;
  std::vector<Allocation> out;
  for (const wfdsl::WfNode* node : wf.Nodes) {
    if (node == nullptr || node->NodeType != wfdsl::TypePython || !node->Python) continue;
    const auto& outputs = node->Python->Outputs;
    // Also true for an empty list, so a node without outputs is skipped here too.
    if (std::all_of(outputs.begin(), outputs.end(),
                    [](const wfdsl::PythonOutput& o) { return !str::trimSpaceView(o.SlotID).empty(); })) {
      continue;
    }
    if (!indexed) indexTasks();
    const json::Array* built = &kNone;
    if (auto it = byID.find(str::trimSpace(node->NodeID)); it != byID.end()) {
      const json::Value* params = it->second->find("params");
      const json::Value* outputs = params != nullptr ? params->get("outputDatasets") : nullptr;
      if (outputs != nullptr && outputs->isArray()) built = &outputs->asArray();
    }
    size_t k = 0;
    for (const wfdsl::PythonOutput& output : node->Python->Outputs) {
      // Counts outputs that already have an id as well, because k is also the position in the
      // built list.
      ++k;
      if (!str::trimSpace(output.SlotID).empty()) continue;
      // Declared and built outputs pair up by position, output k with element k - 1. With two
      // built slots, a third output lacking an id fails here.
      if (k > built->size()) return fail(errorf("Python 节点 %q output%d 缺少可持久化的稳定 SlotID", node->NodeID, k));
      const json::Value& element = (*built)[k - 1];
      const json::Object* obj = element.isObject() ? &element.asObject() : nullptr;
      std::string slotID = obj != nullptr ? str::trimSpace(stringValue(obj->find("id"))) : std::string();
      if (slotID.empty()) return fail(errorf("Python 节点 %q output%d 未分配稳定 SlotID", node->NodeID, k));
      std::string name = str::trimSpace(output.Name);
      // A matching position is not enough: the built slot must also have the same name, or an id
      // could be written to the wrong output. obj cannot be null here, since a non-object element
      // left slotID empty and returned above.
      if (name.empty() || name != str::trimSpace(stringValue(obj->find("outputDsName")))) {
        return fail(errorf("Python 节点 %q output%d 无法证明 SlotID=%s 对应当前输出名称", node->NodeID, k, slotID));
      }
      out.push_back(Allocation{node->NodeID, name, slotID, k, {}});
    }
  }
  return out;
}

// A SlotID field that still needs a value: a string literal holding blanks
// only.
bool isBlankSlotField(const ast::KeyValueExpr* kv) {
  // A SlotID given by a variable or constant is not blank, because its value cannot be read here.
  // Such a field is left alone and its output gets no candidate.
  std::optional<std::string> value = stringLiteral(kv->Value);
  return value.has_value() && str::trimSpace(*value).empty();
}

}  // namespace

// Works in stages and touches the file only in the last one: collect the ids, find where each
// could go, prove each place unique, edit the tree, format it, replace the file.
Error StabilizePythonOutputSlotIDs(const std::string& workspaceDir, const wfdsl::Workflow& wf,
                                   const json::Array& tasks) {
  auto allocations = collectAllocations(wf, tasks);
  if (!allocations) return allocations.error();
  // With nothing to write back, the source is not even read, so explicit ids everywhere make this
  // step independent of workflow.go.
  if (allocations->empty()) return {};
  std::map<AllocationKey, Allocation*> byKey;
  // Two outputs of one node with the same name share a key and the later one wins; the earlier
  // then has no candidate and fails the uniqueness check. The map points into the vector, which
  // must not grow from here on.
  for (Allocation& a : *allocations) byKey[{str::trimSpace(a.nodeID), a.name}] = &a;

  const std::string path = fs::joinPath(workspaceDir, "workflow.go");
  fs::NoFollowRead source = fs::readNoFollow(path, wfdsl::kWorkflowSourceLimit);
  switch (source.status) {
    case fs::NoFollowStatus::kRead:
      break;
    case fs::NoFollowStatus::kMissing:
      return errorf("检查 workflow.go 以持久化 SlotID 失败: %w", fs::missingError(path));
    case fs::NoFollowStatus::kSymlink:
    case fs::NoFollowStatus::kNotRegular:
      return errorf("workflow.go 必须是普通文件且不能是符号链接");
    case fs::NoFollowStatus::kTooLarge:
      return source.error;
    case fs::NoFollowStatus::kFailed:
      if (source.inspecting) return errorf("检查 workflow.go 以持久化 SlotID 失败: %w", source.error);
      return errorf("读取 workflow.go 以持久化 SlotID 失败: %w", source.error);
  }
  auto parsed = go::parser::parseFile("workflow.go", source.data);
  if (!parsed) return errorf("解析 workflow.go 以持久化 SlotID 失败: %w", parsed.error());

  bool dynamicID = false;
  std::map<std::string, int, std::less<>> calls;  // trimmed task ID -> PythonNode calls naming it
  ast::inspect(parsed->ast, [&](const ast::Node* n) {
    const auto* call = ast::as<ast::CallExpr>(n);
    // The config is the third argument, so shorter calls are passed over. Returning true keeps the
    // walk going down, which finds calls nested inside other expressions.
    if (call == nullptr || !isNamed(call->Fun, "PythonNode") || call->Args.size() <= 2) return true;
    std::optional<std::string> id = stringLiteral(call->Args[0]);
    if (!id) {
      // An id that is not a literal might equal that of any node, so a single such call blocks the
      // write-back for all of them.
      dynamicID = true;
      return true;
    }
    std::string taskID = str::trimSpace(*id);
    // Counted before the config is looked at, so a second call with the same ID is noticed even
    // when its config is not a literal.
    ++calls[taskID];
    // The tree is owned by `parsed`, which this function may edit.
    auto* cfg = const_cast<ast::CompositeLit*>(ast::as<ast::CompositeLit>(call->Args[2]));
    if (cfg == nullptr || !isNamed(cfg->Type, "PythonConfig")) return true;
    ast::KeyValueExpr* outputsField = findField(cfg, "Outputs");
    auto* outputs = outputsField != nullptr ? ast::as<ast::CompositeLit>(outputsField->Value) : nullptr;
    if (outputs == nullptr) return true;
    for (ast::Expr* e : outputs->Elts) {
      auto* lit = ast::as<ast::CompositeLit>(e);
      if (lit == nullptr) continue;
      ast::KeyValueExpr* nameField = findField(lit, "Name");
      std::optional<std::string> name = nameField != nullptr ? stringLiteral(nameField->Value) : std::nullopt;
      if (!name) continue;
      auto it = byKey.find({taskID, str::trimSpace(*name)});
      if (it == byKey.end()) continue;
      ast::KeyValueExpr* slotField = findField(lit, "SlotID");
      if (slotField != nullptr && !isBlankSlotField(slotField)) continue;
      it->second->candidates.push_back({lit, slotField});
    }
    return true;
  });

  if (dynamicID) {
    return errorf(
        "workflow.go 含动态 PythonNode task ID，无法证明新 SlotID 的唯一写回位置；请显式填写 SlotID 后重新 export");
  }
  // Checks every allocation before the first edit. Node py in two calls gives a count of 2, and
  // two literals named x in one call give two candidates; both are refused.
  for (const Allocation& a : *allocations) {
    auto count = calls.find(str::trimSpace(a.nodeID));
    if (count == calls.end() || count->second != 1 || a.candidates.size() != 1) {
      return errorf("Python 节点 %q output%d (%s) 的新 SlotID=%s 无法无歧义写回 workflow.go；请显式填写 SlotID 后重新 export",
                    a.nodeID, a.position, a.name, a.slotID);
    }
  }

  ast::Arena& arena = *parsed->arena;
  for (const Allocation& a : *allocations) {
    const Allocation::Candidate& c = a.candidates.front();
    // Made in the tree's own arena, so the new node lives as long as the tree that is formatted
    // below.
    ast::BasicLit* value = arena.stringLit(str::quote(a.slotID));
    // A blank field is filled in place, because Go does not compile a literal that names the same
    // field twice.
    if (c.slotField != nullptr) {
      c.slotField->Value = value;
      continue;
    }
    auto* field = arena.make<ast::KeyValueExpr>();
    field->Key = arena.ident("SlotID");
    field->Value = value;
    // A candidate was found through its keyed Name, so a keyed SlotID fits beside it; Go rejects a
    // mix of keyed and positional fields.
    c.output->Elts.insert(arena, c.output->Elts.begin(), field);
  }

  // The full text is produced in memory first, so a formatting failure leaves the file as it was.
  auto formatted = go::formatFile(*parsed);
  if (!formatted) return errorf("格式化带稳定 SlotID 的 workflow.go 失败: %w", formatted.error());
  // Passes on the mode found when reading, so the replacement keeps the file's permissions.
  if (Error e = securefile::WriteAtomic(path, *formatted, source.mode)) {
    return errorf("持久化 workflow.go SlotID 失败: %w", e);
  }
  return {};
}

}  // namespace pivrawf::wfexport
