// This file implements the definition builder: the order of the build
// steps, the Dataflow, sub-workflow and pass-through task shapes, global
// parameters, canvas layout and the workflow-parameter reference check.
#include "wfexport/build.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>
#include <unordered_set>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "wfdsl/validate.h"
#include "wfexport/node_files.h"
#include "wfexport/python_task.h"
#include "wfexport/structured.h"
#include "wfmodel/merge.h"
#include "wfmodel/workspace.h"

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

// nodes/<id>/task.json of a pass-through node, which must exist and hold
// one object.
Result<json::Object> readRawTaskFile(const std::string& workspaceDir, const std::string& nodeID) {
  const std::string path = fs::joinPath(nodeDir(workspaceDir, nodeID), "task.json");
  auto data = readFileNoSymlink(path);
  if (!data) return fail(errorf("透传节点 %q 缺少 %s: %w", nodeID, path, data.error()));
  auto task = decodeTaskObject(*data);
  if (!task) return fail(errorf("解析 %s 失败: %w", path, task.error()));
  return task;
}

const std::string* nonEmptyName(const json::Object& task) {
  const json::Value* name = task.find("name");
  return name != nullptr && name->isString() && !name->asString().empty() ? &name->asString() : nullptr;
}

Result<json::Object> buildRawTask(const wfdsl::WfNode& node, const BuildContext& ctx) {
  auto task = readRawTaskFile(ctx.workspaceDir, node.NodeID);
  if (!task) return fail(task.error());
  task->set("id", node.NodeID);
  if (nonEmptyName(*task) == nullptr && !node.NodeName.empty()) task->set("name", node.NodeName);
  return task;
}

json::Object buildDataflowTask(const wfdsl::WfNode& node) {
  const wfdsl::DataflowConfig& cfg = configOr(node.Dataflow);
  json::Object params = ObjectBuilder(3)
                            .add("processType", node.NodeType)
                            .add("processDefinitionId", "")
                            .add("runTimeParams", json::Value::array())
                            .build();
  ObjectBuilder b(18);
  b.add("dataFlowNode", node.NodeType == wfdsl::TypeDataflow);
  b.add("dbdataFlowNode", node.NodeType == wfdsl::TypeDBDataflow);
  b.add("desc", cfg.Desc);
  b.add("id", node.NodeID);
  b.add("maxRetryTimes", 0);
  b.add("name", node.NodeName);
  b.add("params", std::move(params));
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

json::Object buildSubWorkflowTask(const wfdsl::WfNode& node) {
  const wfdsl::SubWorkflowConfig& cfg = configOr(node.SubWorkflow);
  json::Object params = ObjectBuilder(6)
                            .add("processType", "PROCESS")
                            .add("subProcessId", cfg.WorkflowID)
                            .add("subProcessName", node.NodeName)
                            .add("subProcessParams", buildParamMappings(cfg.Params, "WORKFLOW"))
                            .add("subProcessDynamicParams", buildParamMappings(cfg.DynamicParams, "DYNAMIC"))
                            .add("runTimeParams", json::Value::array())
                            .build();
  ObjectBuilder b(14);
  b.add("desc", cfg.Desc);
  b.add("id", node.NodeID);
  b.add("maxRetryTimes", 0);
  b.add("name", node.NodeName);
  b.add("params", std::move(params));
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
  return wfmodel::DeepMergeMap(base, overlay);
}

void setDependencyMembers(json::Object& task, const wfdsl::WfNode& node) {
  json::Array preTasks;
  json::Array scheduleTypes;
  preTasks.reserve(node.DepsList.size());
  scheduleTypes.reserve(node.DepsList.size());
  for (const wfdsl::Dep& dep : node.DepsList) {
    if (dep.Node == nullptr) continue;
    const std::string& label = dependencyLabel(*dep.Node);
    preTasks.emplace_back(label);
    scheduleTypes.emplace_back(
        ObjectBuilder(3).add("id", dep.Node->NodeID).add("name", label).add("type", dep.Condition).build());
  }
  task.set("preTasks", std::move(preTasks));
  task.set("preTaskScheduleTypes", std::move(scheduleTypes));
}

// Whether any string or key of the tree holds the opening of a workflow
// parameter reference. A reference can only start inside a string of the
// encoded task, and the opening has no character JSON escapes, so a task
// without one cannot match and need not be encoded.
bool mayHoldWorkflowParamRef(const json::Value& v) {
  switch (v.kind()) {
    case json::Kind::kString:
      return v.asString().find(kWorkflowParamRefOpen) != std::string::npos;
    case json::Kind::kArray:
      return std::any_of(v.asArray().begin(), v.asArray().end(), mayHoldWorkflowParamRef);
    case json::Kind::kObject:
      for (const json::Member& m : v.asObject()) {
        if (m.key.find(kWorkflowParamRefOpen) != std::string::npos || mayHoldWorkflowParamRef(m.value)) return true;
      }
      return false;
    default:
      return false;
  }
}

json::Object locationOf(const wfdsl::WfNode& node, const Position& pos, bool onlyNode) {
  std::string targets;
  for (const wfdsl::Dep& dep : node.DepsList) {
    if (dep.Node == nullptr) continue;
    if (!targets.empty()) targets += ',';
    targets += dep.Node->NodeID;
  }
  ObjectBuilder loc(5);
  loc.add("name", node.NodeName);
  loc.add("targetarr", std::move(targets));
  loc.add("x", json::Value::fromDouble(pos.X));
  loc.add("y", json::Value::fromDouble(pos.Y));
  if (onlyNode && node.DepsList.empty()) loc.add("noEdge", true);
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

// ValidateNodePath for every node, answered from one listing of nodes/
// instead of one lstat per node. Entries the listing cannot type, and a
// directory that cannot be listed, fall back to ValidateNodePath.
Error validateNodePaths(const wfdsl::Workflow& wf, const std::string& workspaceDir) {
  const std::string nodes = fs::joinPath(workspaceDir, "nodes");
  bool inspected = false;
  bool missing = false;
  bool listed = false;
  std::unordered_map<std::string, unsigned char> kinds;
  for (const wfdsl::WfNode* node : wf.Nodes) {
    if (node == nullptr) continue;
    if (Error e = wfdsl::ValidateNodeID(node->NodeID)) return e;
    if (!inspected) {
      inspected = true;
      struct stat st{};
      if (::lstat(nodes.c_str(), &st) != 0) {
        int err = errno;
        if (err != ENOENT) return errorf("检查节点路径 %s 失败: %w", nodes, fs::pathError("lstat", nodes, err));
        missing = true;
      } else if (S_ISLNK(st.st_mode)) {
        return errorf("节点路径不能使用符号链接: %s", nodes);
      } else if (int fd = ::open(nodes.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
        if (DIR* dir = ::fdopendir(fd)) {
          while (const dirent* e = ::readdir(dir)) kinds.emplace(e->d_name, e->d_type);
          ::closedir(dir);
          listed = true;
        } else {
          ::close(fd);
        }
      }
    }
    if (missing) continue;
    if (!listed) {
      if (Error e = ValidateNodePath(workspaceDir, node->NodeID)) return e;
      continue;
    }
    auto it = kinds.find(node->NodeID);
    if (it == kinds.end()) continue;
    if (it->second == DT_LNK) return errorf("节点路径不能使用符号链接: %s", fs::joinPath(nodes, node->NodeID));
    if (it->second == DT_UNKNOWN) {
      if (Error e = ValidateNodePath(workspaceDir, node->NodeID)) return e;
    }
  }
  return {};
}

}  // namespace

Error preloadRawTaskNames(wfdsl::Workflow& wf, const BuildContext& ctx) {
  for (wfdsl::WfNode* node : wf.Nodes) {
    if (node == nullptr || node->NodeType != wfdsl::TypeRaw) continue;
    auto task = readRawTaskFile(ctx.workspaceDir, node->NodeID);
    if (!task) return task.error();
    if (const std::string* name = nonEmptyName(*task)) node->NodeName = *name;
  }
  return {};
}

Error validateTaskParamRefs(const json::Value& task, const wfdsl::Slice<wfdsl::Param>& params,
                            std::string_view nodeID) {
  if (!mayHoldWorkflowParamRef(task)) return {};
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

std::map<std::string, Position> computeLayout(const wfdsl::Workflow& wf, const Layout* saved) {
  // Levels by an explicit-stack depth-first walk, so long chains cannot
  // exhaust the call stack. A node met again while its own level is being
  // computed counts as level 0.
  std::unordered_map<std::string, int> levels;
  std::unordered_set<std::string> onPath;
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

  std::map<int, std::vector<std::string_view>> byLevel;
  for (const wfdsl::WfNode* node : wf.Nodes) {
    if (node != nullptr) byLevel[levels[node->NodeID]].push_back(node->NodeID);
  }
  std::map<std::string, Position> out;
  for (auto& [level, ids] : byLevel) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (size_t k = 0; k < ids.size(); ++k) {
      out.emplace(std::string(ids[k]),
                  Position{200.0 + 260.0 * level, 160.0 + 130.0 * static_cast<double>(k)});
    }
  }
  if (saved != nullptr) {
    for (auto& [id, pos] : out) {
      if (auto it = saved->find(id); it != saved->end()) pos = it->second;
    }
  }
  return out;
}

Result<json::Object> buildTask(const wfdsl::WfNode& node, const BuildContext& ctx) {
  const std::string_view type = node.NodeType;
  Result<json::Object> task;
  if (type == wfdsl::TypeRaw) {
    task = buildRawTask(node, ctx);
  } else if (type == wfdsl::TypePython) {
    task = buildPythonTask(node, ctx);
  } else if (isDataflowType(type)) {
    task = buildDataflowTask(node);
  } else if (type == wfdsl::TypeSubWorkflow) {
    auto base = loadTaskBase(ctx.workspaceDir, node.NodeID);
    if (!base) return fail(base.error());
    task = base->empty() ? buildSubWorkflowTask(node) : mergeSubWorkflowBase(node, *base);
  } else if (type == wfdsl::TypeSQL || type == wfdsl::TypeHTTP || type == wfdsl::TypeLoop ||
             type == wfdsl::TypeShell || type == wfdsl::TypeSwitch || type == wfdsl::TypeDataset ||
             type == wfdsl::TypeParamAssign) {
    task = buildStructuredTask(node, ctx);
  } else {
    return fail(errorf("不支持的节点类型: %s", node.NodeType));
  }
  if (!task) return task;
  setDependencyMembers(*task, node);
  return task;
}

Result<BuildResult> Build(wfdsl::Workflow* wf, const BuildContext& ctx) {
  if (wf == nullptr) return fail(wfdsl::Validate(nullptr));
  if (Error e = validateNodePaths(*wf, ctx.workspaceDir)) return fail(e);
  if (Error e = preloadRawTaskNames(*wf, ctx)) return fail(e);
  if (Error e = wfdsl::Validate(wf)) return fail(e);
  if (Error e = checkOwnWorkflowReferences(*wf, ctx.ownProcessID)) return fail(e);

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
  const std::map<std::string, Position> positions = computeLayout(*wf, ctx.savedLayout);

  std::map<std::string, std::string> localDataflows;
  std::map<std::string, std::string>& dataflowIDs = ctx.nodeDataflows != nullptr ? *ctx.nodeDataflows : localDataflows;
  const bool onlyNode = wf->Nodes.size() == 1;
  std::vector<json::Member> locations;
  locations.reserve(wf->Nodes.size());
  result.Tasks.reserve(wf->Nodes.size());

  for (const wfdsl::WfNode* node : wf->Nodes) {
    auto built = buildTask(*node, ctx);
    if (!built) return fail(built.error());
    json::Value task(std::move(*built));
    if (paramsSet) {
      if (Error e = validateTaskParamRefs(task, wf->Params, node->NodeID)) return fail(e);
    }
    if (isDataflowType(node->NodeType)) {
      std::string& dataflowID = dataflowIDs[node->NodeID];
      if (dataflowID.empty()) dataflowID = ctx.generateID ? ctx.generateID() : wfmodel::GenerateID();
      task.asObject()["params"].asObject().set("processDefinitionId", dataflowID);
      Result<json::Array> actions = ctx.exportActions ? ctx.exportActions(nodeDir(ctx.workspaceDir, node->NodeID))
                                                      : fail(Error("未配置 ETL 转换器"));
      if (!actions) return fail(errorf("导出数据流节点 %q 失败: %w", node->NodeID, actions.error()));
      result.Dataflows.push_back(
          DataflowExport{node->NodeID, dataflowID, node->NodeName, node->NodeType, std::move(*actions)});
    }
    result.Tasks.push_back(std::move(task));
    for (const wfdsl::Dep& dep : node->DepsList) {
      result.Connects.emplace_back(connectionOf(dep.Node->NodeID, node->NodeID));
    }
    auto pos = positions.find(node->NodeID);
    locations.push_back(json::Member{node->NodeID, json::Value(locationOf(*node, pos->second, onlyNode))});
  }
  result.Locations = json::Object::fromDecoded(std::move(locations));
  return result;
}

}  // namespace pivrawf::wfexport
