// This file implements the definition builder: the order of the build
// steps, the Dataflow, sub-workflow and pass-through task shapes, global
// parameters, canvas layout and the workflow-parameter reference check.
#include "wfexport/build.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/json_merge.h"
#include "base/random.h"
#include "base/strings.h"
#include "wfdsl/validate.h"
#include "wfexport/node_files.h"
#include "wfexport/node_path.h"
#include "wfexport/python_task.h"
#include "wfexport/structured.h"

namespace pivrawf::wfexport {

namespace {

constexpr std::string_view kWorkflowParamRefOpen = "[WORKFLOW_PARAMS.";

template <class Config>
const Config& configOr(const wfdsl::Ptr<Config>& p) {
  static const Config kEmpty{};
  return p ? *p : kEmpty;
}

json::Object disabledLegacyTimeout() {
  return ObjectBuilder(3).add("enable", false).add("interval", nullptr).add("strategy", "").build();
}

// The display name the engine links a dependency by: the name, or the ID
// when the name is empty.
const std::string& dependencyLabel(const wfdsl::WfNode& upstream) {
  return upstream.NodeName.empty() ? upstream.NodeID : upstream.NodeName;
}

bool isDataflowType(std::string_view type) { return type == wfdsl::TypeDataflow || type == wfdsl::TypeDBDataflow; }

// The task.json of pass-through nodes by node index (unset for others).
using RawTasks = std::vector<std::optional<json::Object>>;

// nodes/<id>/task.json of a pass-through node, which must exist and hold
// one object.
Result<json::Object> readRawTaskFile(const BuildContext& ctx, const std::string& nodeID) {
  auto path = [&] { return fs::joinPath(nodeDir(ctx.workspaceDir, nodeID), "task.json"); };
  auto data = readNodeFileNoSymlink(ctx.workspaceDir, ctx.nodesDirFD, nodeID, "task.json");
  if (!data) return fail(errorf("透传节点 %q 缺少 %s: %w", nodeID, path(), data.error()));
  auto task = decodeTaskObject(*data);
  if (!task) return fail(errorf("解析 %s 失败: %w", path(), task.error()));
  return task;
}

const std::string* nonEmptyName(const json::Object& task) {
  const json::Value* name = task.find("name");
  return name != nullptr && name->isString() && !name->asString().empty() ? &name->asString() : nullptr;
}

// A pass-through node's task: its task.json with the node's ID (and name,
// when the file has none).
json::Object rawTask(const wfdsl::WfNode& node, json::Object task) {
  task.set("id", node.NodeID);
  if (nonEmptyName(task) == nullptr && !node.NodeName.empty()) task.set("name", node.NodeName);
  return task;
}

// The members from "desc" to the dependency members that the Dataflow and
// sub-workflow task skeletons share, in key order.
void addTaskHead(ObjectBuilder& b, const wfdsl::WfNode& node, const std::string& desc, json::Object params,
                 DependencyMembers& deps) {
  b.add("desc", desc);
  b.add("id", node.NodeID);
  b.add("maxRetryTimes", 0);
  b.add("name", node.NodeName);
  b.add("params", std::move(params));
  deps.addTo(b);
}

json::Object buildDataflowTask(const wfdsl::WfNode& node, DependencyMembers& deps) {
  const wfdsl::DataflowConfig& cfg = configOr(node.Dataflow);
  json::Object params = ObjectBuilder(3)
                            .add("processDefinitionId", "")
                            .add("processType", node.NodeType)
                            .add("runTimeParams", json::Value::array())
                            .build();
  ObjectBuilder b(19);  // with the dependency members and the retry and timeout rules
  b.add("dataFlowNode", node.NodeType == wfdsl::TypeDataflow);
  b.add("dbdataFlowNode", node.NodeType == wfdsl::TypeDBDataflow);
  addTaskHead(b, node, cfg.Desc, std::move(params), deps);
  b.add("retryInterval", 1);
  b.add("runFlag", "NORMAL");
  b.add("subProcessNode", false);
  b.add("subProcessNodeProcessTypeName", node.NodeType);
  b.add("taskInstancePriority", "MEDIUM");
  b.add("timeout", disabledLegacyTimeout());
  b.add("type", "SUB_PROCESS");
  b.add("workerGroupId", -1);
  json::Object task = b.build();
  if (cfg.Retry.Max > 0) applyRetryRule(task, cfg.Retry);
  if (cfg.TimeoutMinutes > 0) applyTimeoutRule(task, cfg.TimeoutMinutes);
  return task;
}

json::Object buildSubWorkflowTask(const wfdsl::WfNode& node, DependencyMembers& deps) {
  const wfdsl::SubWorkflowConfig& cfg = configOr(node.SubWorkflow);
  json::Object params = ObjectBuilder(6)
                            .add("processType", "PROCESS")
                            .add("runTimeParams", json::Value::array())
                            .add("subProcessDynamicParams", buildParamMappings(cfg.DynamicParams, "DYNAMIC"))
                            .add("subProcessId", cfg.WorkflowID)
                            .add("subProcessName", node.NodeName)
                            .add("subProcessParams", buildParamMappings(cfg.Params, "WORKFLOW"))
                            .build();
  ObjectBuilder b(14);
  addTaskHead(b, node, cfg.Desc, std::move(params), deps);
  b.add("retryEnabled", false);
  b.add("retryInterval", 1);
  b.add("runFlag", "NORMAL");
  b.add("taskInstancePriority", "MEDIUM");
  b.add("timeout", disabledLegacyTimeout());
  b.add("type", "SUB_PROCESS");
  b.add("workerGroupId", -1);
  return b.build();
}

// A sub-workflow node with a non-empty task.json: the base completed by the
// members the DSL owns.
json::Object mergeSubWorkflowBase(const wfdsl::WfNode& node, const json::Object& base) {
  const wfdsl::SubWorkflowConfig& cfg = configOr(node.SubWorkflow);
  ObjectBuilder params(5);
  params.add("processType", "PROCESS");
  params.add("subProcessId", cfg.WorkflowID);
  params.add("subProcessName", node.NodeName);
  if (!cfg.Params.isNil()) params.add("subProcessParams", buildParamMappings(cfg.Params, "WORKFLOW"));
  if (!cfg.DynamicParams.isNil()) {
    params.add("subProcessDynamicParams", buildParamMappings(cfg.DynamicParams, "DYNAMIC"));
  }
  json::Object overlay = ObjectBuilder(5)
                             .add("id", node.NodeID)
                             .add("name", node.NodeName)
                             .add("type", "SUB_PROCESS")
                             .add("desc", cfg.Desc)
                             .add("params", params.build())
                             .build();
  return json::DeepMergeMap(base, overlay);
}

DependencyMembers dependencyMembers(const wfdsl::WfNode& node) {
  DependencyMembers deps;
  deps.preTasks.reserve(node.DepsList.size());
  deps.scheduleTypes.reserve(node.DepsList.size());
  for (const wfdsl::Dep& dep : node.DepsList) {
    if (dep.Node == nullptr) continue;
    const std::string& label = dependencyLabel(*dep.Node);
    deps.preTasks.emplace_back(label);
    deps.scheduleTypes.emplace_back(
        ObjectBuilder(3).add("id", dep.Node->NodeID).add("name", label).add("type", dep.Condition).build());
  }
  return deps;
}

// The dependency members a task builder did not add.
void setDependencyMembers(json::Object& task, DependencyMembers& deps) {
  if (!deps.pending) return;
  // Set in place they only move the members after them, when the task
  // has room for them; otherwise one merge moves all.
  if (task.members().capacity() - task.size() >= 2) {
    task.set("preTasks", std::move(deps.preTasks));
    task.set("preTaskScheduleTypes", std::move(deps.scheduleTypes));
    return;
  }
  task = ObjectBuilder(2)
             .add("preTasks", std::move(deps.preTasks))
             .add("preTaskScheduleTypes", std::move(deps.scheduleTypes))
             .buildOver(std::move(task));
}

// How the references of one string read in the encoded task.
enum class RefScan {
  kDeclared,    // every reference names a declared parameter (or there is none)
  kUndeclared,  // the first reference that does not
  kEncode,      // the encoded text must decide: a reference runs past the
                // string's end, or its name holds a character JSON escapes
};

// The references of one string or key, found as they are in the encoded
// task: a reference can only start inside a string (the opening has no
// character JSON escapes), and a name that ends in the same string and
// holds nothing the encoder escapes reads there exactly as in the encoded
// text. `undeclared` receives the name that is not declared.
RefScan scanParamRefs(std::string_view s, const wfdsl::Slice<wfdsl::Param>& params, std::string_view& undeclared) {
  size_t pos = 0;
  while (true) {
    size_t open = s.find(kWorkflowParamRefOpen, pos);
    if (open == std::string_view::npos) return RefScan::kDeclared;
    size_t nameStart = open + kWorkflowParamRefOpen.size();
    size_t close = s.find(']', nameStart);
    if (close == std::string_view::npos) return RefScan::kEncode;
    if (close == nameStart) {
      pos = open + 1;
      continue;
    }
    std::string_view name = s.substr(nameStart, close - nameStart);
    if (!json::quotesVerbatim(name, true)) return RefScan::kEncode;
    bool declared = std::any_of(params.begin(), params.end(), [&](const wfdsl::Param& p) { return p.Name == name; });
    if (!declared) {
      undeclared = name;
      return RefScan::kUndeclared;
    }
    pos = close + 1;
  }
}

// scanParamRefs over every key and string of the tree in the order the
// encoder writes them; stops at the first string that is not kDeclared.
RefScan scanTreeParamRefs(const json::Value& v, const wfdsl::Slice<wfdsl::Param>& params,
                          std::string_view& undeclared) {
  switch (v.kind()) {
    case json::Kind::kString:
      return scanParamRefs(v.asString(), params, undeclared);
    case json::Kind::kArray:
      for (const json::Value& e : v.asArray()) {
        if (RefScan r = scanTreeParamRefs(e, params, undeclared); r != RefScan::kDeclared) return r;
      }
      return RefScan::kDeclared;
    case json::Kind::kObject:
      for (const json::Member& m : v.asObject()) {
        if (RefScan r = scanParamRefs(m.key, params, undeclared); r != RefScan::kDeclared) return r;
        if (RefScan r = scanTreeParamRefs(m.value, params, undeclared); r != RefScan::kDeclared) return r;
      }
      return RefScan::kDeclared;
    default:
      return RefScan::kDeclared;
  }
}

// Positions are whole numbers unless a saved layout says otherwise; their
// JSON text is then the integer's (Go writes -0 as "-0", which the general
// path keeps).
json::Value coordinate(double v) {
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  if (v == std::trunc(v) && std::fabs(v) < kExactIntegers && !(v == 0 && std::signbit(v))) {
    return json::Value::fromInt(static_cast<int64_t>(v));
  }
  return json::Value::fromDouble(v);
}

json::Object locationOf(const wfdsl::WfNode& node, const Position& pos, bool onlyNode) {
  std::string targets;
  for (const wfdsl::Dep& dep : node.DepsList) {
    if (dep.Node == nullptr) continue;
    if (!targets.empty()) targets += ',';
    targets += dep.Node->NodeID;
  }
  ObjectBuilder loc(5);
  if (onlyNode && node.DepsList.empty()) loc.add("noEdge", true);
  loc.add("name", node.NodeName);
  loc.add("targetarr", std::move(targets));
  loc.add("x", coordinate(pos.X));
  loc.add("y", coordinate(pos.Y));
  return loc.build();
}

json::Object connectionOf(const std::string& upstreamID, const std::string& nodeID) {
  return ObjectBuilder(4)
      .add("endPointSourceId", upstreamID)
      .add("endPointTargetId", nodeID)
      .add("sourceIndex", 0)
      .add("targetIndex", 0)
      .build();
}

Error checkOwnWorkflowReferences(const wfdsl::Workflow& wf, const std::string& ownProcessID) {
  const std::string own = str::trimSpace(ownProcessID);
  if (own.empty()) return {};
  for (const wfdsl::WfNode* node : wf.Nodes) {
    if (node == nullptr) continue;
    if (node->NodeType == wfdsl::TypeLoop && node->Loop && str::trimSpace(node->Loop->WorkflowID) == own) {
      return errorf("Loop 节点 %q 不能循环引用当前工作流 %s", node->NodeID, own);
    }
    if (node->NodeType == wfdsl::TypeSubWorkflow && node->SubWorkflow &&
        str::trimSpace(node->SubWorkflow->WorkflowID) == own) {
      return errorf("子工作流节点 %q 不能引用当前工作流 %s", node->NodeID, own);
    }
  }
  return {};
}


// RAW nodes take the non-empty "name" of their task.json as display name,
// before validation. The files are kept by node index for the tasks; the
// failure returned is the first in node order.
Result<RawTasks> preloadRawTaskNames(wfdsl::Workflow& wf, const BuildContext& ctx) {
  RawTasks tasks(wf.Nodes.size());
  for (size_t i = 0; i < wf.Nodes.size(); ++i) {
    if (wf.Nodes[i] == nullptr || wf.Nodes[i]->NodeType != wfdsl::TypeRaw) continue;
    auto task = readRawTaskFile(ctx, wf.Nodes[i]->NodeID);
    if (!task) return fail(task.error());
    tasks[i] = std::move(*task);
  }
  for (size_t i = 0; i < wf.Nodes.size(); ++i) {
    if (!tasks[i]) continue;
    if (const std::string* name = nonEmptyName(*tasks[i])) wf.Nodes[i]->NodeName = *name;
  }
  return tasks;
}

}  // namespace

Error validateTaskParamRefs(const json::Value& task, const wfdsl::Slice<wfdsl::Param>& params,
                            std::string_view nodeID) {
  std::string_view undeclared;
  switch (scanTreeParamRefs(task, params, undeclared)) {
    case RefScan::kDeclared:
      return {};
    case RefScan::kUndeclared:
      return errorf("节点 %q 引用了未声明的工作流参数 %q；请在 Workflow.Params 中声明", nodeID, undeclared);
    case RefScan::kEncode:
      break;
  }
  // What `\[WORKFLOW_PARAMS\.([^\]]+)\]` finds in the encoded task, leftmost
  // first and without overlaps.
  const std::string text = json::encode(task);
  size_t pos = 0;
  while (true) {
    size_t open = text.find(kWorkflowParamRefOpen, pos);
    if (open == std::string::npos) return {};
    size_t nameStart = open + kWorkflowParamRefOpen.size();
    size_t close = text.find(']', nameStart);
    if (close == std::string::npos) return {};
    if (close == nameStart) {
      pos = open + 1;
      continue;
    }
    std::string_view name(text.data() + nameStart, close - nameStart);
    bool declared = std::any_of(params.begin(), params.end(), [&](const wfdsl::Param& p) { return p.Name == name; });
    if (!declared) return errorf("节点 %q 引用了未声明的工作流参数 %q；请在 Workflow.Params 中声明", nodeID, name);
    pos = close + 1;
  }
}

json::Array buildGlobalParams(const wfdsl::Slice<wfdsl::Param>& params) {
  json::Array out;
  out.reserve(params.size());
  for (const wfdsl::Param& p : params) {
    auto def = p.DefaultValue.toJSON();
    json::Array options;
    options.reserve(p.OptionValue.size());
    for (const std::string& v : p.OptionValue) options.emplace_back(v);
    ObjectBuilder o(9);
    o.add("name", p.Name);
    o.add("description", p.Description);
    o.add("valueType", p.ValueType);
    o.add("defaultValue", def ? std::move(*def) : json::Value(nullptr));
    o.add("optionValue", std::move(options));
    o.add("customize", p.Customize);
    o.add("multiple", p.Multiple);
    o.add("freeze", p.Freeze);
    o.add("paramType", p.ParamType.empty() ? std::string("WORKFLOW") : p.ParamType);
    out.emplace_back(o.build());
  }
  return out;
}

namespace {

// computeLayout's positions by index in wf.Nodes (null nodes get none).
std::vector<Position> nodePositions(const wfdsl::Workflow& wf, const Layout* saved) {
  // Levels by an explicit-stack depth-first walk, so long chains cannot
  // exhaust the call stack. A node met again while its own level is being
  // computed counts as level 0.
  std::unordered_map<std::string_view, int> levels;
  std::unordered_set<std::string_view> onPath;
  levels.reserve(wf.Nodes.size());
  struct Frame {
    const wfdsl::WfNode* node;
    size_t next;
    int highest;
  };
  std::vector<Frame> stack;
  for (const wfdsl::WfNode* root : wf.Nodes) {
    if (root == nullptr || levels.contains(root->NodeID)) continue;
    stack.push_back({root, 0, -1});
    onPath.insert(root->NodeID);
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next < f.node->DepsList.size()) {
        const wfdsl::WfNode* up = f.node->DepsList[f.next++].Node;
        if (up == nullptr) continue;
        if (auto it = levels.find(up->NodeID); it != levels.end()) {
          f.highest = std::max(f.highest, it->second);
        } else if (onPath.contains(up->NodeID)) {
          f.highest = std::max(f.highest, 0);
        } else {
          onPath.insert(up->NodeID);
          stack.push_back({up, 0, -1});
        }
        continue;
      }
      const int level = f.highest + 1;
      levels.emplace(f.node->NodeID, level);
      onPath.erase(f.node->NodeID);
      stack.pop_back();
      if (!stack.empty()) stack.back().highest = std::max(stack.back().highest, level);
    }
  }

  struct Entry {
    int level;
    std::string_view id;
    size_t index;
  };
  std::vector<Entry> entries;
  entries.reserve(wf.Nodes.size());
  for (size_t i = 0; i < wf.Nodes.size(); ++i) {
    if (const wfdsl::WfNode* node = wf.Nodes[i]) entries.push_back({levels[node->NodeID], node->NodeID, i});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.level != b.level ? a.level < b.level : a.id < b.id;
  });
  std::vector<Position> out(wf.Nodes.size());
  size_t k = 0;
  for (size_t j = 0; j < entries.size(); ++j) {
    const Entry& e = entries[j];
    if (j == 0 || e.level != entries[j - 1].level) {
      k = 0;
    } else if (e.id != entries[j - 1].id) {
      ++k;
    }
    Position pos{200.0 + 260.0 * e.level, 160.0 + 130.0 * static_cast<double>(k)};
    if (saved != nullptr) {
      if (auto it = saved->find(e.id); it != saved->end()) pos = it->second;
    }
    out[e.index] = pos;
  }
  return out;
}

}  // namespace

std::map<std::string, Position> computeLayout(const wfdsl::Workflow& wf, const Layout* saved) {
  const std::vector<Position> positions = nodePositions(wf, saved);
  std::map<std::string, Position> out;
  for (size_t i = 0; i < wf.Nodes.size(); ++i) {
    if (wf.Nodes[i] != nullptr) out.emplace(wf.Nodes[i]->NodeID, positions[i]);
  }
  return out;
}

namespace {

// buildTask with a RAW node's task.json read already (taken from `raw` when
// set; null or unset reads it).
Result<json::Object> buildTaskFrom(const wfdsl::WfNode& node, const BuildContext& ctx,
                                   std::optional<json::Object>* raw) {
  const std::string_view type = node.NodeType;
  Result<json::Object> task;
  DependencyMembers deps = dependencyMembers(node);
  if (type == wfdsl::TypeRaw) {
    if (raw != nullptr && *raw) {
      task = rawTask(node, std::move(**raw));
    } else if (auto file = readRawTaskFile(ctx, node.NodeID)) {
      task = rawTask(node, std::move(*file));
    } else {
      return fail(file.error());
    }
  } else if (type == wfdsl::TypePython) {
    task = buildPythonTask(node, ctx, &deps);
  } else if (isDataflowType(type)) {
    task = buildDataflowTask(node, deps);
  } else if (type == wfdsl::TypeSubWorkflow) {
    auto base = loadTaskBase(ctx.workspaceDir, node.NodeID, ctx.nodesDirFD);
    if (!base) return fail(base.error());
    task = base->empty() ? buildSubWorkflowTask(node, deps) : mergeSubWorkflowBase(node, *base);
  } else if (type == wfdsl::TypeSQL || type == wfdsl::TypeHTTP || type == wfdsl::TypeLoop ||
             type == wfdsl::TypeShell || type == wfdsl::TypeSwitch || type == wfdsl::TypeDataset ||
             type == wfdsl::TypeParamAssign) {
    task = buildStructuredTask(node, ctx, &deps);
  } else {
    return fail(errorf("不支持的节点类型: %s", node.NodeType));
  }
  if (!task) return task;
  setDependencyMembers(*task, deps);
  return task;
}

}  // namespace

Result<json::Object> buildTask(const wfdsl::WfNode& node, const BuildContext& ctx) {
  return buildTaskFrom(node, ctx, nullptr);
}

Result<BuildResult> Build(wfdsl::Workflow* wf, const BuildContext& given) {
  if (wf == nullptr) return fail(wfdsl::Validate(nullptr));
  if (Error e = validateNodePaths(*wf, given.workspaceDir,
                                  given.nodesListing != nullptr ? *given.nodesListing : listNodes(given.workspaceDir))) {
    return fail(e);
  }
  std::optional<NodesDir> nodes;
  BuildContext ctx = given;
  if (ctx.nodesDirFD < 0) ctx.nodesDirFD = nodes.emplace(ctx.workspaceDir).fd();
  auto rawTasks = preloadRawTaskNames(*wf, ctx);
  if (!rawTasks) return fail(rawTasks.error());
  if (Error e = wfdsl::Validate(wf)) return fail(e);
  if (Error e = checkOwnWorkflowReferences(*wf, ctx.ownProcessID)) return fail(e);
  std::vector<Position> positions = nodePositions(*wf, ctx.savedLayout);

  BuildResult result;
  result.WorkflowName = wf->Name;
  const bool paramsSet = !wf->Params.isNil();
  if (paramsSet) {
    // A default that cannot be written as JSON would only fail later, when
    // the definition is written; refuse it here with the encoder's reason.
    for (const wfdsl::Param& p : wf->Params) {
      if (auto def = p.DefaultValue.toJSON(); !def) {
        return fail(errorf("参数 %q 的默认值无法编码为 JSON: %w", p.Name, def.error()));
      }
    }
    result.GlobalParams = buildGlobalParams(wf->Params);
  }

  std::map<std::string, std::string> localDataflows;
  std::map<std::string, std::string>& dataflowIDs = ctx.nodeDataflows != nullptr ? *ctx.nodeDataflows : localDataflows;
  const bool onlyNode = wf->Nodes.size() == 1;
  result.Tasks.reserve(wf->Nodes.size());

  // Each task, its connections and its location depend only on its node
  // and the node's files; they are built first, up to the first failure.
  const size_t count = wf->Nodes.size();
  std::vector<Result<json::Value>> tasks(count);
  std::vector<json::Array> connects(count);
  std::vector<json::Object> nodeLocations(count);
  for (size_t index = 0; index < count; ++index) {
    const wfdsl::WfNode& node = *wf->Nodes[index];
    for (const wfdsl::Dep& dep : node.DepsList) connects[index].emplace_back(connectionOf(dep.Node->NodeID, node.NodeID));
    nodeLocations[index] = locationOf(node, positions[index], onlyNode);
    auto built = buildTaskFrom(node, ctx, &(*rawTasks)[index]);
    if (!built) {
      tasks[index] = fail(built.error());
      break;
    }
    json::Value task(std::move(*built));
    if (paramsSet) {
      if (Error e = validateTaskParamRefs(task, wf->Params, node.NodeID)) {
        tasks[index] = fail(e);
        break;
      }
    }
    tasks[index] = std::move(task);
  }

  // The tasks in node order, up to the first failure; then the locations
  // object (one member per node, sorted).
  Error failure;
  auto assemble = [&] {
    for (size_t index = 0; index < count; ++index) {
      const wfdsl::WfNode* node = wf->Nodes[index];
      if (!tasks[index]) {
        failure = tasks[index].error();
        return;
      }
      json::Value task(std::move(*tasks[index]));
      if (isDataflowType(node->NodeType)) {
        std::string& dataflowID = dataflowIDs[node->NodeID];
        if (dataflowID.empty()) dataflowID = ctx.generateID ? ctx.generateID() : random::GenerateID();
        task.asObject()["params"].asObject().set("processDefinitionId", dataflowID);
        Result<json::Array> actions = ctx.exportActions ? ctx.exportActions(nodeDir(ctx.workspaceDir, node->NodeID))
                                                        : fail(Error("未配置 ETL 转换器"));
        if (!actions) {
          failure = errorf("导出数据流节点 %q 失败: %w", node->NodeID, actions.error());
          return;
        }
        result.Dataflows.push_back(
            DataflowExport{node->NodeID, dataflowID, node->NodeName, node->NodeType, std::move(*actions)});
      }
      result.Tasks.push_back(std::move(task));
      std::move(connects[index].begin(), connects[index].end(), std::back_inserter(result.Connects));
    }
  };
  auto collectLocations = [&] {
    ObjectBuilder locations(count);
    for (size_t index = 0; index < count; ++index) {
      locations.add(wf->Nodes[index]->NodeID, std::move(nodeLocations[index]));
    }
    result.Locations = locations.build();
  };
  assemble();
  if (!failure.ok()) return fail(failure);
  collectLocations();
  return result;
}

}  // namespace pivrawf::wfexport
