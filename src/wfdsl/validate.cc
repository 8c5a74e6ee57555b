/*
 * Checks a workflow definition and returns an Error for the first rule it breaks, or an empty
 * Error when every step passes. Validate drives the steps in a fixed order: parameters, then
 * nodes, then the references between them, then cycles. validateNodes rejects null nodes and fills
 * a NodeIndex from node ID to position, and the later steps rely on both when they dereference
 * nodes and look up targets. Settings that depend on the node type are dispatched by
 * validateNodeConfig to one function per larger type, while Switch and Loop nodes share the
 * condition checks near the end. Inner errors are wrapped with the node and the index at fault, so
 * the message leads back to the exact entry.
 */
#include "wfdsl/validate.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/format.h"
#include "base/strings.h"
#include "wfdsl/constructors.h"

namespace pivrawf::wfdsl {

namespace {

// Entries must be upper case: ValidateSwitchCondition converts its input to upper case before
// searching here, so an entry with a lower-case letter could never match.
constexpr std::string_view kFilterTypes[] = {
    "BT",
    "GT",
    "GE",
    "LT",
    "LE",
    "EQ",
    "NE",
    "IN",
    "NI",
    "CUSTOM",
    "SPARK_EXPR",
    "DATE_EXPR",
    "STARTSWITH",
    "NOT_STARTSWITH",
    "ENDSWITH",
    "NOT_ENDSWITH",
    "CONTAINS",
    "NOT_CONTAINS",
    "IS_NULL",
    "NOT_NULL",
    "OPEN_BT_OPEN",
    "OPEN_BT_CLOSE",
    "CLOSE_BT_OPEN",
    "CUSTOM_EXPR_FROM_VALUE",
    "IN_USER_PROPERTIES",
    "IN_GLOBAL_PARAMS",
    "STARTSWITH_USER_PROPERTIES",
    "STARTSWITH_GLOBAL_PARAMS",
};

constexpr std::string_view kFieldTypes[] = {
    "INT", "DOUBLE", "STRING", "TIMESTAMP", "LONG", "SHORT", "FLOAT", "DATE", "BOOL", "DECIMAL", "SUB_DATE", "ARRAY",
};

// A linear search with exact, case-sensitive comparison. It goes through std::begin and std::end,
// so built-in arrays and containers both work; callers that want to ignore case convert s first.
template <class List>
bool oneOf(const List& list, std::string_view s) {
  return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

bool blank(std::string_view s) { return str::trimSpaceView(s).empty(); }

// ---- Parameters ----

Error validateParams(const Slice<Param>& params) {
  // Holds views into the names owned by params, which outlive this function. Names are trimmed
  // before insertion, so "day" and " day " count as duplicates.
  std::unordered_set<std::string_view> seen;
  for (size_t i = 0; i < params.size(); ++i) {
    const Param& p = params[i];
    std::string_view name = str::trimSpaceView(p.Name);
    if (name.empty()) return errorf("Workflow.Params[%d] 缺少参数名", i);
    if (!seen.insert(name).second) return errorf("Workflow.Params 参数名重复: %q", name);
    if (!oneOf(std::array{kValueTypeString, kValueTypeNumber, kValueTypeDate}, p.ValueType)) {
      return errorf("参数 %q 的 ValueType 非法: %q（平台支持 STRING / NUMBER / DATE）", name, p.ValueType);
    }
    // A default is compared with the options in its text form, so one that is not a string can
    // match too. An empty text passes here; whether a default may be missing is decided by the
    // Required check below.
    if (!p.OptionValue.empty()) {
      std::string def = p.DefaultValue.text();
      if (!def.empty() && !oneOf(p.OptionValue, def)) {
        return errorf("参数 %q 的默认值 %q 不在枚举候选值中", name, def);
      }
    }
    // Only a nil default or a blank string counts as missing. A default of another kind, such as
    // the number 0, satisfies a required parameter.
    if (p.Required && (p.DefaultValue.isNil() || (p.DefaultValue.isString() && blank(p.DefaultValue.str())))) {
      return errorf("必填参数 %q 必须提供非空 DefaultValue（平台不持久化 required 标记）", name);
    }
  }
  return {};
}

// ---- Node configurations ----

Error validatePython(const WfNode& n) {
  const PythonConfig* cfg = n.Python.get();
  if (cfg == nullptr) return errorf("节点 %q 缺少 PythonConfig", n.NodeID);
  std::unordered_set<std::string_view> names;
  // k counts from 1 because it appears in the messages as the ordinal of the output; the element
  // itself is at k - 1.
  for (size_t k = 1; k <= cfg->Outputs.size(); ++k) {
    const PythonOutput& out = cfg->Outputs[k - 1];
    std::string_view name = str::trimSpaceView(out.Name);
    if (name.empty()) return errorf("节点 %q 的第 %d 个输出数据集缺少 Name", n.NodeID, k);
    if (!names.insert(name).second) {
      return errorf("节点 %q 的输出数据集 Name=%q 重复；稳定 slot 身份要求同一 Python 节点内输出名唯一", n.NodeID, name);
    }
    // The binding flags are checked against this one value. An empty DatasetID means unbound,
    // while one made only of whitespace is an error rather than being taken as unset. The checks
    // that follow leave these combinations: bound with or without Created, unbound with neither
    // flag, and unbound with ClearDatasetBinding alone.
    bool bound = !blank(out.DatasetID);
    if (!out.DatasetID.empty() && !bound) {
      return errorf("节点 %q 输出数据集 %q 的 DatasetID 不能为空白字符", n.NodeID, out.Name);
    }
    if (out.ClearDatasetBinding && bound) {
      return errorf("节点 %q 输出数据集 %q 不能同时设置 DatasetID 与 ClearDatasetBinding=true", n.NodeID, out.Name);
    }
    if (out.ClearDatasetBinding && out.Created) {
      return errorf("节点 %q 输出数据集 %q 解除绑定时不能设置 Created=true", n.NodeID, out.Name);
    }
    if (out.Created && !bound) {
      return errorf("节点 %q 输出数据集 %q 设置 Created=true 时必须提供 DatasetID", n.NodeID, out.Name);
    }
    // An empty UpdateMode is accepted as not set; any other value must match an entry of
    // ValidUpdateModes exactly.
    if (!out.UpdateMode.empty() && !oneOf(ValidUpdateModes, out.UpdateMode)) {
      return errorf("节点 %q 输出数据集 %q 的 UpdateMode 非法: %q（支持 OVERWRITE / APPEND）", n.NodeID, out.Name,
                    out.UpdateMode);
    }
  }
  for (size_t k = 1; k <= cfg->InputDatasets.size(); ++k) {
    if (blank(cfg->InputDatasets[k - 1])) return errorf("节点 %q 的第 %d 个输入数据集 ID 为空", n.NodeID, k);
  }
  return {};
}

Error validateSubWorkflow(const WfNode& n) {
  const SubWorkflowConfig* cfg = n.SubWorkflow.get();
  if (cfg == nullptr) return errorf("节点 %q 缺少 SubWorkflowConfig", n.NodeID);
  if (blank(cfg->WorkflowID)) {
    return errorf("子工作流节点 %q 缺少 WorkflowID（被引用工作流的 processDefinitionId，可用 pivracli workflow list 查询）",
                  n.NodeID);
  }
  // Runs on across both lists, so the reported position counts Params first and then
  // DynamicParams. With two Params, a bad first entry in DynamicParams is reported as number 3.
  size_t k = 0;
  for (const Slice<ParamMapping>* list : {&cfg->Params, &cfg->DynamicParams}) {
    for (const ParamMapping& m : *list) {
      ++k;
      if (blank(m.Name) || blank(m.Value)) return errorf("子工作流节点 %q 的第 %d 个参数映射缺少 Name 或 Value", n.NodeID, k);
    }
  }
  return {};
}

Error validateShell(const WfNode& n) {
  const ShellConfig* cfg = n.Shell.get();
  if (cfg == nullptr) return errorf("Shell 节点 %q 缺少 ShellConfig", n.NodeID);
  // Zero passes both limits as a request for the default. Otherwise CPU must be a whole number
  // from 1 to 10 and MemoryGB one from 2 to 20.
  if (Error e = validateResourceLimit("CPU", cfg->CPU, 1, 10)) return errorf("Shell 节点 %q: %w", n.NodeID, e);
  if (Error e = validateResourceLimit("MemoryGB", cfg->MemoryGB, 2, 20)) return errorf("Shell 节点 %q: %w", n.NodeID, e);
  return {};
}

// Ignores case and surrounding whitespace, so " get " passes. An empty method fails: there is no
// implied GET.
bool validHTTPMethod(std::string_view method) {
  std::string m = str::toUpper(str::trimSpaceView(method));
  return m == "GET" || m == "POST";
}

Error validateHTTP(const WfNode& n) {
  const HTTPConfig* cfg = n.HTTP.get();
  if (cfg == nullptr) return errorf("HTTP 节点 %q 缺少 HTTPConfig", n.NodeID);
  if (!validHTTPMethod(cfg->Method)) {
    return errorf("HTTP 节点 %q 的 Method 非法: %q（平台支持 GET / POST）", n.NodeID, cfg->Method);
  }
  if (blank(cfg->URL)) return errorf("HTTP 节点 %q 缺少 URL", n.NodeID);
  if (cfg->Authentication) {
    // The normalised name is dropped, as only its error matters here. The node is const and keeps
    // the spelling it was given.
    if (auto t = NormalizeHTTPAuthenticationType(cfg->Authentication->Type); !t) {
      return errorf("HTTP 节点 %q 的主请求认证: %w", n.NodeID, t.error());
    }
  }
  // The recursive request is optional. When present, it must meet the same method, URL and
  // authentication rules as the main request, under messages of its own.
  if (const HTTPConnection* rec = cfg->Recursion.get()) {
    if (!validHTTPMethod(rec->Method)) {
      return errorf("HTTP 节点 %q 的递归请求 Method 非法: %q（平台支持 GET / POST）", n.NodeID, rec->Method);
    }
    if (blank(rec->URL)) return errorf("HTTP 节点 %q 的递归请求缺少 URL", n.NodeID);
    if (rec->Authentication) {
      if (auto t = NormalizeHTTPAuthenticationType(rec->Authentication->Type); !t) {
        return errorf("HTTP 节点 %q 的递归请求认证: %w", n.NodeID, t.error());
      }
    }
  }
  return {};
}

Error validateParameterAssignment(const WfNode& n) {
  const ParameterAssignmentConfig* cfg = n.ParameterAssignment.get();
  if (cfg == nullptr) return errorf("参数赋值节点 %q 缺少 ParameterAssignmentConfig", n.NodeID);
  if (cfg->DataSourceType != "DATABASE" && cfg->DataSourceType != "DATASET") {
    return errorf("参数赋值节点 %q 的 DataSourceType 非法: %q（支持 DATABASE / DATASET）", n.NodeID, cfg->DataSourceType);
  }
  // Each source type requires only its own ID, so a DATABASE node is not faulted for an empty
  // DatasetID, nor a DATASET node for an empty AccountID.
  if (cfg->DataSourceType == "DATABASE" && blank(cfg->AccountID)) {
    return errorf("参数赋值节点 %q 使用 DATABASE 时必须提供 AccountID", n.NodeID);
  }
  if (cfg->DataSourceType == "DATASET" && blank(cfg->DatasetID)) {
    return errorf("参数赋值节点 %q 使用 DATASET 时必须提供 DatasetID", n.NodeID);
  }
  if (cfg->FieldMappings.empty()) return errorf("参数赋值节点 %q 至少需要一个 FieldMapping", n.NodeID);
  for (size_t i = 0; i < cfg->FieldMappings.size(); ++i) {
    const ParameterFieldMapping& m = cfg->FieldMappings[i];
    if (m.ParamName.empty() || m.FieldName.empty()) {
      return errorf("参数赋值节点 %q 的 FieldMappings[%d] 缺少 ParamName 或 FieldName", n.NodeID, i);
    }
  }
  return {};
}

// A branch without conditions is the default, and it may stand only in last place: of three
// branches, only index 2 may have empty Conditions. A single branch without conditions is
// therefore accepted. Every branch needs a NextNodeID and a valid CombineType, the default
// included. That the target really depends on this node is checked later by validateSwitchTargets,
// once all IDs are indexed.
Error validateSwitch(const WfNode& n) {
  const SwitchConfig* cfg = n.Switch.get();
  if (cfg == nullptr || cfg->Branches.empty()) return errorf("Switch 节点 %q 至少需要一个条件分支", n.NodeID);
  bool sawDefault = false;
  for (size_t i = 0; i < cfg->Branches.size(); ++i) {
    const SwitchBranch& b = cfg->Branches[i];
    if (blank(b.NextNodeID)) return errorf("Switch 节点 %q 的 Branches[%d] 缺少 NextNodeID", n.NodeID, i);
    if (Error e = ValidateCombineType(b.CombineType)) return errorf("Switch 节点 %q 的 Branches[%d]: %w", n.NodeID, i, e);
    for (size_t j = 0; j < b.Conditions.size(); ++j) {
      if (Error e = ValidateSwitchCondition(b.Conditions[j])) {
        return errorf("Switch 节点 %q 的 Branches[%d].Conditions[%d]: %w", n.NodeID, i, j, e);
      }
    }
    if (b.Conditions.empty()) {
      if (sawDefault || i + 1 != cfg->Branches.size()) {
        return errorf("Switch 节点 %q 只能有一个无条件默认分支，且必须位于最后", n.NodeID);
      }
      sawDefault = true;
    }
  }
  return {};
}

Error validateLoop(const WfNode& n) {
  const LoopConfig* cfg = n.Loop.get();
  if (cfg == nullptr) return errorf("Loop 节点 %q 缺少 LoopConfig", n.NodeID);
  bool iterate = cfg->Mode == "ITERATE";
  bool condition = cfg->Mode == "CONDITION";
  if (!iterate && !condition) {
    return errorf("Loop 节点 %q 的 Mode 非法: %q（支持 ITERATE / CONDITION）", n.NodeID, cfg->Mode);
  }
  if (blank(cfg->WorkflowID)) return errorf("Loop 节点 %q 缺少 WorkflowID", n.NodeID);
  if (iterate && cfg->IterateParams.empty()) {
    return errorf("Loop 节点 %q 的 ITERATE 模式至少需要一个 IterateParam", n.NodeID);
  }
  // This must come before the block that reads cfg->Condition, since Condition may be null. In
  // ITERATE mode Condition is not examined here at all.
  if (condition && (!cfg->Condition || cfg->Condition->Conditions.empty())) {
    return errorf("Loop 节点 %q 的 CONDITION 模式至少需要一个条件", n.NodeID);
  }
  if (iterate) {
    for (size_t i = 0; i < cfg->IterateParams.size(); ++i) {
      const LoopIterateParam& p = cfg->IterateParams[i];
      if (blank(p.Prop) || blank(p.Type)) return errorf("Loop 节点 %q 的 IterateParams[%d] 缺少 Prop 或 Type", n.NodeID, i);
    }
  }
  if (condition) {
    if (Error e = ValidateCombineType(cfg->Condition->CombineType)) return errorf("Loop 节点 %q: %w", n.NodeID, e);
    const Slice<SwitchCondition>& conds = cfg->Condition->Conditions;
    for (size_t i = 0; i < conds.size(); ++i) {
      if (Error e = ValidateSwitchCondition(conds[i])) {
        return errorf("Loop 节点 %q 的 Condition.Conditions[%d]: %w", n.NodeID, i, e);
      }
    }
  }
  // Zero means the limit is not set and passes in both modes. Otherwise 2 and 500 are the first
  // and last accepted values, so 1 and 501 fail.
  if (cfg->MaxLoopTimes != 0 && (cfg->MaxLoopTimes < 2 || cfg->MaxLoopTimes > 500)) {
    return errorf("Loop 节点 %q 的 MaxLoopTimes 必须在 2..500", n.NodeID);
  }
  return {};
}

// ---- Workflow-level steps ----

// A table from names to values, with open addressing on the name's hash,
// sized for the expected number of names up front: no allocation per
// name. The names must outlive the table.
template <class V>
class NameTable {
 public:
  explicit NameTable(size_t expected) {
    // The slot count stays a power of two, because find and emplace use size - 1 as a bit mask in
    // place of a modulo. It starts at no less than twice the expected number of names: 20 names
    // need at least 40 slots, so n goes 16, 32, 64.
    size_t n = 16;
    while (n < expected * 2) n *= 2;
    slots_.resize(n);
  }

  const V* find(std::string_view key) const {
    size_t mask = slots_.size() - 1;
    // Probes slot by slot and wraps round at the end. The loop has no bound of its own; it ends
    // because emplace keeps at least half of the slots unused, so an unused one is always reached.
    for (size_t i = std::hash<std::string_view>()(key) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.key == key) return &s.value;
    }
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // Adds key with value unless the key is there already; returns the
  // value stored for the key and whether it was added.
  std::pair<const V*, bool> emplace(std::string_view key, V value) {
    // Grows before an insertion would fill more than half the slots. With 16 slots the ninth name
    // gives (8 + 1) * 2 = 18 > 16 and doubles the table to 32. Growth moves the slots, so a value
    // pointer obtained from an earlier call must not be used after a later emplace. The test
    // precedes the search, so even a key already present can trigger it.
    if ((used_ + 1) * 2 > slots_.size()) grow();
    size_t mask = slots_.size() - 1;
    size_t i = std::hash<std::string_view>()(key) & mask;
    for (;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (!s.used) break;
      if (s.key == key) return {&s.value, false};
    }
    slots_[i] = Slot{key, std::move(value), true};
    ++used_;
    return {&slots_[i].value, true};
  }

 private:
  struct Slot {
    std::string_view key;
    V value{};
    bool used = false;
  };
  // Rehashes every used slot, since a key's position depends on the mask and therefore on the
  // size. The emplace calls cannot grow the table again: at most half of the old slots were used,
  // which is no more than a quarter of the new ones.
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    // A moved-from vector has an unspecified value, so it is cleared first; resize then creates
    // nothing but fresh, unused slots.
    slots_.clear();
    slots_.resize(old.size() * 2);
    used_ = 0;
    for (Slot& s : old) {
      if (s.used) emplace(s.key, std::move(s.value));
    }
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
};

// Node IDs map to positions in Workflow.Nodes. The strings stay owned by
// the nodes for the whole validation, so views are safe keys.
using NodeIndex = NameTable<size_t>;

// Fills byID with the position of each node, and must finish without error before any step that
// uses the index. Each node passes the null check first, then ID, name and configuration, so the
// messages and lookups below it can rely on what was already checked. byID must be empty on entry,
// or old entries would show up as duplicates.
Error validateNodes(const Workflow& wf, NodeIndex& byID) {
  NameTable<const WfNode*> byName(wf.Nodes.size());
  NameTable<const WfNode*> bySubWorkflow(16);
  for (size_t i = 0; i < wf.Nodes.size(); ++i) {
    const WfNode* n = wf.Nodes[i];
    if (n == nullptr) return Error("Workflow.Nodes 中包含 nil 节点");
    if (Error e = ValidateNodeID(n->NodeID)) return errorf("节点 %q: %w", n->NodeName, e);
    if (auto [first, fresh] = byID.emplace(n->NodeID, i); !fresh) {
      return errorf("节点 ID 重复: %q（%q 与 %q）", n->NodeID, wf.Nodes[*first]->NodeName, n->NodeName);
    }
    bool blankName = blank(n->NodeName);
    // Only raw nodes may have a blank name. Such nodes are left out of byName, so several of them
    // do not clash with one another.
    if (blankName && n->NodeType != TypeRaw) return errorf("节点 %q 的 name 为空", n->NodeID);
    if (!blankName) {
      if (auto [first, fresh] = byName.emplace(n->NodeName, n); !fresh) {
        return errorf("节点 name 重复: %q（节点 %q 与 %q）；工作流引擎按 name 关联依赖，name 必须唯一", n->NodeName,
                      (*first)->NodeID, n->NodeID);
      }
    }
    if (Error e = validateNodeConfig(*n)) return e;
    if (n->NodeType == TypeSubWorkflow) {
      // SubWorkflow can be dereferenced here because validateNodeConfig has just rejected a node
      // of this type without one. The ID is trimmed so that differences in surrounding whitespace
      // do not hide a second reference to the same workflow.
      std::string_view id = str::trimSpaceView(n->SubWorkflow->WorkflowID);
      if (auto [first, fresh] = bySubWorkflow.emplace(id, n); !fresh) {
        return errorf("子工作流 %q 被多个节点引用（节点 %q 与 %q）；同一作业在编排中只应出现一次", id,
                      (*first)->NodeID, n->NodeID);
      }
    }
  }
  return {};
}

Error validateWorkflowParamReferences(const Workflow& wf) {
  // A nil list turns this check off, whereas an empty list that is not nil declares no parameters,
  // so any WORKFLOW_PARAM reference then fails.
  if (wf.Params.isNil()) return {};
  std::unordered_set<std::string_view> declared;
  for (const Param& p : wf.Params) declared.insert(str::trimSpaceView(p.Name));
  auto check = [&](const WfNode& n, const Slice<SwitchCondition>& conds) -> Error {
    for (const SwitchCondition& c : conds) {
      if (c.ParamType != "WORKFLOW_PARAM") continue;
      // Names are trimmed on both sides, in the set above and inside parseBracketParamRef, so they
      // compare equal whatever the padding. A reference that cannot be parsed is reported as
      // undeclared, with an empty name.
      std::optional<std::string> name = parseBracketParamRef(str::trimSpaceView(c.ParamValue), kWorkflowParamsPrefix);
      if (!name || !declared.contains(*name)) {
        return errorf("节点 %q 引用了未声明的工作流参数 %q；请在 Workflow.Params 中声明", n.NodeID, name.value_or(""));
      }
    }
    return {};
  };
  for (const WfNode* n : wf.Nodes) {
    // The test is for the configuration being present, not for NodeType, so a node of another type
    // that carries a Switch or Loop configuration has its references checked too.
    if (n->Switch) {
      for (const SwitchBranch& b : n->Switch->Branches) {
        if (Error e = check(*n, b.Conditions)) return e;
      }
    }
    if (n->Loop && n->Loop->Condition) {
      if (Error e = check(*n, n->Loop->Condition->Conditions)) return e;
    }
  }
  return {};
}

Error validateSwitchTargets(const Workflow& wf, const NodeIndex& byID) {
  // A branch target must be a node (IDs are unique by now) with a
  // dependency, of any condition, on the Switch node.
  for (const WfNode* sw : wf.Nodes) {
    if (sw->NodeType != TypeSwitch || !sw->Switch) continue;
    for (const SwitchBranch& b : sw->Switch->Branches) {
      bool downstream = false;
      // An unknown target leaves downstream false and so gets the same message as a known node
      // that lacks the dependency.
      if (const size_t* target = byID.find(b.NextNodeID)) {
        for (const Dep& d : wf.Nodes[*target]->DepsList) {
          // The null test is needed because validateDependencies, which rejects empty
          // dependencies, runs only after this step.
          if (d.Node != nullptr && d.Node->NodeID == sw->NodeID) {
            downstream = true;
            break;
          }
        }
      }
      if (!downstream) {
        return errorf("Switch 节点 %q 的分支目标 %q 不是其直接下游节点；请在目标节点添加 After(%s)", sw->NodeID,
                      b.NextNodeID, sw->NodeID);
      }
    }
  }
  return {};
}

// Dependencies are matched by node ID and not by pointer, so a different WfNode object with the
// same ID as a listed node is accepted. checkCycles and validateSwitchTargets match the same way.
Error validateDependencies(const Workflow& wf, const NodeIndex& byID) {
  for (const WfNode* n : wf.Nodes) {
    for (const Dep& d : n->DepsList) {
      if (d.Node == nullptr) return errorf("节点 %q 存在空依赖（After(nil)）", n->NodeID);
      if (!byID.contains(d.Node->NodeID)) {
        return errorf("节点 %q 依赖的节点 %q 不在 Workflow.Nodes 列表中", n->NodeID, d.Node->NodeID);
      }
      if (!oneOf(ValidDependencyConditions, d.Condition)) {
        return errorf("节点 %q 的依赖条件非法: %q", n->NodeID, d.Condition);
      }
    }
  }
  return {};
}

Error validateCrossBatch(const Workflow& wf) {
  if (wf.CrossBatch.empty()) return {};
  // Pools three ways of naming a consumer: node ID, display name and the ID of a referenced
  // sub-workflow. A match on any one is enough.
  std::unordered_set<std::string_view> known;
  for (const WfNode* n : wf.Nodes) {
    known.insert(n->NodeID);
    if (!n->NodeName.empty()) known.insert(n->NodeName);
    if (n->SubWorkflow) {
      std::string_view id = str::trimSpaceView(n->SubWorkflow->WorkflowID);
      if (!id.empty()) known.insert(id);
    }
  }
  // An ordered set, because the standard library supplies ordering for a pair but no hash. One
  // consumer may appear with several datasets; only the same pair twice is an error.
  std::set<std::pair<std::string_view, std::string_view>> declared;
  for (size_t i = 0; i < wf.CrossBatch.size(); ++i) {
    const CrossBatchDep& c = wf.CrossBatch[i];
    std::string_view consumer = str::trimSpaceView(c.Consumer);
    std::string_view dataset = str::trimSpaceView(c.Dataset);
    if (consumer.empty()) return errorf("CrossBatch[%d] 缺少 Consumer（消费方节点显示名）", i);
    if (dataset.empty()) return errorf("CrossBatch[%d]（Consumer=%q）缺少 Dataset（数据集 dsId）", i, consumer);
    if (!known.contains(c.Consumer)) {
      return errorf("CrossBatch[%d] 的 Consumer %q 不是当前编排中的节点（按节点显示名/节点ID/子工作流ID 匹配）", i,
                    c.Consumer);
    }
    if (!declared.emplace(consumer, dataset).second) {
      return errorf("CrossBatch 声明重复: Consumer=%q Dataset=%q", consumer, dataset);
    }
  }
  return {};
}

// Depth-first search along dependency edges (node -> upstream, matched by
// ID), iterative so that long chains cannot exhaust the stack.
Error checkCycles(const Workflow& wf, const NodeIndex& byID) {
  // kOnPath marks nodes in the current path, so meeting one again means a cycle. kFinished marks
  // nodes whose dependencies have all been followed without finding one, so they are not entered
  // again. A node is pushed only while kUnvisited, hence at most once, and the work grows with
  // nodes plus dependencies.
  enum State : uint8_t { kUnvisited, kOnPath, kFinished };
  std::vector<State> state(wf.Nodes.size(), kUnvisited);
  struct Frame {
    size_t node;
    size_t next;  // the next dependency to follow
  };
  std::vector<Frame> path;
  for (size_t start = 0; start < wf.Nodes.size(); ++start) {
    if (state[start] != kUnvisited) continue;
    path.push_back({start, 0});
    state[start] = kOnPath;
    while (!path.empty()) {
      // A reference into path, which push_back may reallocate. top.next is therefore advanced
      // before the push, and top is not used after it.
      Frame& top = path.back();
      const WfNode* node = wf.Nodes[top.node];
      if (top.next == node->DepsList.size()) {
        state[top.node] = kFinished;
        path.pop_back();
        continue;
      }
      const Dep& d = node->DepsList[top.next++];
      if (d.Node == nullptr) continue;
      const size_t* found = byID.find(d.Node->NodeID);
      if (found == nullptr) continue;
      size_t up = *found;
      if (state[up] == kOnPath) {
        std::vector<std::string> ids;
        // Lists the whole path from the start node, then the repeated node. If C depends on A, A
        // on B and B on A, a search from C reports "C -> A -> B -> A". A node that depends on
        // itself gives "A -> A".
        for (const Frame& f : path) ids.push_back(wf.Nodes[f.node]->NodeID);
        return errorf("检测到循环依赖: %s -> %s", str::join(ids, " -> "), wf.Nodes[up]->NodeID);
      }
      if (state[up] == kUnvisited) {
        state[up] = kOnPath;
        path.push_back({up, 0});
      }
    }
  }
  return {};
}

}  // namespace

// The order matters. validateNodes has to come before everything that dereferences nodes or reads
// byID. Calling a later step on its own would skip the null and uniqueness checks it takes for
// granted.
Error Validate(const Workflow* wf) {
  if (wf == nullptr || wf->Nodes.empty()) return Error("workflow.go 的 DefineWorkflow() 至少需要返回一个节点");
  if (Error e = validateParams(wf->Params)) return e;
  NodeIndex byID(wf->Nodes.size());
  if (Error e = validateNodes(*wf, byID)) return e;
  if (Error e = validateWorkflowParamReferences(*wf)) return e;
  if (Error e = validateSwitchTargets(*wf, byID)) return e;
  if (Error e = validateDependencies(*wf, byID)) return e;
  if (Error e = validateCrossBatch(*wf)) return e;
  return checkCycles(*wf, byID);
}

// Selects the check by NodeType. Raw nodes pass unchecked, and a type that matches no case falls
// through to the final error, so a new node type must be added here before a workflow can use it.
// On success the configuration belonging to the type is known to be present, which validateNodes
// uses for sub-workflows.
Error validateNodeConfig(const WfNode& n) {
  const std::string& t = n.NodeType;
  if (t == TypeRaw) return {};
  if (t == TypeDataflow || t == TypeDBDataflow) {
    if (!n.Dataflow) return errorf("节点 %q 缺少 DataflowConfig", n.NodeID);
    return {};
  }
  if (t == TypePython) return validatePython(n);
  if (t == TypeSubWorkflow) return validateSubWorkflow(n);
  if (t == TypeDataset) {
    if (!n.Dataset) return errorf("数据集节点 %q 缺少 DatasetConfig", n.NodeID);
    if (blank(n.Dataset->DatasetID)) {
      return errorf(
          "数据集节点 %q 必须提供已有 DatasetID；8.2.0 DATASET 任务只支持刷新已有数据集，不会根据 DatasetName/SchemaSQL 创建数据集",
          n.NodeID);
    }
    return {};
  }
  if (t == TypeShell) return validateShell(n);
  if (t == TypeHTTP) return validateHTTP(n);
  if (t == TypeSQL) {
    if (!n.SQL) return errorf("SQL 节点 %q 缺少 SQLConfig", n.NodeID);
    if (blank(n.SQL->AccountID)) return errorf("SQL 节点 %q 缺少 AccountID", n.NodeID);
    return {};
  }
  if (t == TypeParamAssign) return validateParameterAssignment(n);
  if (t == TypeSwitch) return validateSwitch(n);
  if (t == TypeLoop) return validateLoop(n);
  return errorf("节点 %q 类型非法: %q", n.NodeID, t);
}

Error ValidateNodeID(std::string_view id) {
  std::string_view trimmed = str::trimSpaceView(id);
  if (trimmed.empty()) return Error("节点 ID 为空");
  // A control character (NUL above all, which ends the path early) makes
  // no directory name either.
  const bool control = std::any_of(id.begin(), id.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  // A size that changed under trimming means whitespace at an end, which is refused instead of
  // removed. Spaces inside the ID are allowed. Both kinds of slash are refused on every platform,
  // so the ID stays a single path level.
  if (trimmed.size() != id.size() || id == "." || id == ".." || id.find('/') != std::string_view::npos ||
      id.find('\\') != std::string_view::npos || control) {
    return errorf("节点 ID %q 必须是 nodes/ 下的单层安全目录名", id);
  }
  return {};
}

// Drops underscores, hyphens, case and surrounding whitespace before comparing, then returns one
// fixed spelling: "api_key" becomes "APIKEY" and yields "ApiKey". "TOKEN" is another name for
// Bearer, and an empty type means None. The error quotes the type as it was given.
Result<std::string> NormalizeHTTPAuthenticationType(std::string_view type) {
  std::string compact;
  for (char c : str::trimSpaceView(type)) {
    if (c != '_' && c != '-') compact += c;
  }
  std::string t = str::toUpper(compact);
  if (t.empty() || t == "NONE") return std::string("None");
  if (t == "APIKEY") return std::string("ApiKey");
  if (t == "BEARER" || t == "TOKEN") return std::string("Bearer");
  return fail(errorf("Authentication.Type 非法: %q（支持 None / ApiKey / Bearer）", type));
}

Error ValidateCombineType(std::string_view combineType) {
  if (combineType.empty()) return Error("CombineType 不能为空（支持 AND / OR）");
  if (combineType != "AND" && combineType != "OR") return errorf("CombineType 非法: %q（支持 AND / OR）", combineType);
  return {};
}

Error ValidateSwitchCondition(std::string_view filterType, std::string_view fieldType,
                              std::span<const SwitchValue> filterValue, bool /*withoutNull*/,
                              std::string_view /*filterCategory*/, std::string_view paramType,
                              std::string_view paramValue) {
  if (!oneOf(kFilterTypes, str::toUpper(filterType))) return errorf("FilterType 非法: %q", filterType);
  if (!oneOf(kFieldTypes, str::toUpper(fieldType))) return errorf("FieldType 非法: %q", fieldType);
  std::string_view type = str::trimSpaceView(paramType);
  std::string_view value = str::trimSpaceView(paramValue);
  if (type.empty() || value.empty()) return Error("ParamType 和 ParamValue 不能为空");
  if (type == "TIME_MACRO") {
    // The two brace tests come first, so size - 6 cannot wrap below zero. "{{{x}}}" has 7
    // characters, and substr(3, 1) gives "x"; "{{{}}}" leaves nothing and is refused.
    bool ok = value.starts_with("{{{") && value.ends_with("}}}") && value.size() >= 6 &&
              !blank(value.substr(3, value.size() - 6));
    if (!ok) return Error("TIME_MACRO 的 ParamValue 必须使用 {{{<macro>}}} 表达式");
  } else if (type == "DYNAMIC_PARAM") {
    // Only the form of the reference is tested in these branches. Whether a workflow parameter is
    // declared needs the whole workflow and is left to validateWorkflowParamReferences.
    if (!parseBracketParamRef(value, kDynamicParamsPrefix)) {
      return Error("DYNAMIC_PARAM 的 ParamValue 必须使用 [DYNAMIC_PARAMS.<name>] 表达式");
    }
  } else if (type == "WORKFLOW_PARAM") {
    if (!parseBracketParamRef(value, kWorkflowParamsPrefix)) {
      return Error("WORKFLOW_PARAM 的 ParamValue 必须使用 ParamRef(...) 生成的 [WORKFLOW_PARAMS.<name>] 参数引用表达式");
    }
  } else if (type == "DATADRIVEN_PARAM") {
    if (!parseBracketParamRef(value, kDataDrivenParamsPrefix)) {
      return Error("DATADRIVEN_PARAM 的 ParamValue 必须使用 [DATADRIVEN_PARAMS.<name>] 表达式");
    }
  } else {
    return errorf("ParamType 非法: %q（支持 WORKFLOW_PARAM / DYNAMIC_PARAM / DATADRIVEN_PARAM / TIME_MACRO）", paramType);
  }
  if (filterType == "IS_NULL" || filterType == "NOT_NULL" || !filterValue.empty()) {
    // Values that are supplied need a Type whatever the filter, even for the null tests, which can
    // do without values.
    for (size_t i = 0; i < filterValue.size(); ++i) {
      if (blank(filterValue[i].Type)) return errorf("FilterValue[%d].Type 不能为空", i);
    }
    return {};
  }
  return Error("FilterValue 不能为空");
}

std::optional<std::string> parseBracketParamRef(std::string_view text, std::string_view prefix) {
  size_t head = prefix.size() + 2;  // "[" prefix "."
  // The size test comes first and guards the rest: it keeps head - 1 within the text and size -
  // head - 1 from wrapping. For "[P.a]" with prefix "P", head is 3, text[2] is the dot, and
  // substr(3, 1) gives "a".
  if (text.size() < head + 1 || text[0] != '[' || text.substr(1, prefix.size()) != prefix || text[head - 1] != '.' ||
      text.back() != ']') {
    return std::nullopt;
  }
  std::string name = str::trimSpace(text.substr(head, text.size() - head - 1));
  // Refusing brackets inside the name keeps two joined references from passing as one:
  // "[P.a][P.b]" would otherwise yield the name "a][P.b".
  if (name.empty() || name.find_first_of("[]") != std::string::npos) return std::nullopt;
  return name;
}

Error validateResourceLimit(std::string_view name, double value, int min, int max) {
  // Zero is accepted before the range test, since it lies below both minimums in use. Any other
  // value must be whole and within the inclusive limits, so with 1..10 the value 10 passes while
  // 2.5 and 11 fail.
  if (value == 0) return {};
  if (std::isnan(value) || value < min || value > max || value != std::trunc(value)) {
    return errorf("%s 必须是 %d..%d 的整数（0 表示使用默认值）", name, min, max);
  }
  return {};
}

}  // namespace pivrawf::wfdsl
