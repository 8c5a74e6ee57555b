// This file implements the Python task builder: script.py and the server's
// parameters kept in python.json, overlaid with the DSL configuration, give
// a SECURE_PYTHON task whose output slots keep their server ids.
#include "wfexport/python_task.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "base/url.h"
#include "wfexport/node_files.h"
#include "wfexport/node_import.h"
#include "wfexport/node_path.h"

namespace pivrawf::wfexport {

namespace {

// Given to fresh slots only; a kept server slot retains its own type.
constexpr std::string_view kNewSlotType = "INCREMENT_OUTPUT_DATASET";
// Serves twice: as the mode of a slot that states none, and as the one stated mode that
// ValidatePythonOutputBindings accepts for an output without a dsId.
constexpr std::string_view kDefaultUpdateMode = "OVERWRITE";

// Takes find()'s result unchecked: a null pointer or a value that is no string goes through
// stringValue, and callers treat an empty result as "not given".
std::string trimmedText(const json::Value* v) {
  if (v != nullptr && v->isString()) return std::string(str::trimSpaceView(v->asString()));
  return str::trimSpace(stringValue(v));
}

const json::Value* member(const json::Object& o, std::string_view key) { return o.find(key); }

// A member of the wrong type gives null just like a missing one, so callers start from an empty
// object in both cases. The pointer is into `o` and lives no longer than it.
const json::Object* objectMember(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isObject() ? &v->asObject() : nullptr;
}

json::Value stringArray(const wfdsl::Slice<std::string>& items) {
  json::Array out;
  out.reserve(items.size());
  for (const std::string& s : items) out.emplace_back(s);
  return json::Value(std::move(out));
}

// Null when the member is missing or is no array; the validators below then have nothing to check
// and succeed.
const json::Array* outputArray(const json::Object& params) {
  const json::Value* v = params.find("outputDatasets");
  return v != nullptr && v->isArray() ? &v->asArray() : nullptr;
}

// A value that states something: a non-empty array, object or text.
bool nonEmpty(const json::Value* v) {
  if (v == nullptr || v->isNull()) return false;
  if (v->isArray()) return !v->asArray().empty();
  if (v->isObject()) return !v->asObject().empty();
  // Blank text counts as empty, but a number or a boolean always states something, even 0 or
  // false.
  if (v->isString()) return !str::trimSpace(v->asString()).empty();
  return true;
}

// ---- Hard-coded temporary paths in script.py ----

bool isTmpBoundaryBefore(char c) {
  // The character before "/tmp" must be one of these, or "/tmp" must open the literal. "/var/tmp"
  // is therefore no match, while "dir=/tmp/x" is.
  switch (c) {
    case ' ': case '\t': case '\r': case '\n': case '(': case '[': case '{': case '=': case ',': case ':': case ';':
      return true;
    default:
      return false;
  }
}

// Only whitespace ends the path, so punctuation stays in the text that is reported: "/tmp/a,b" is
// given whole.
bool isPathEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A literal whose whole (trimmed) content is an http(s) URL with a host
// may mention /tmp in its path: that is a remote resource, not a file.
bool isRemoteURL(std::string_view content) {
  std::string trimmed = str::trimSpace(content);
  auto u = url::Parse(trimmed);
  if (!u.has_value()) return false;
  std::string scheme = str::asciiLower(u->Scheme);
  return (scheme == "http" || scheme == "https") && !u->Host.empty();
}

// The first hard-coded temporary path in a literal's content, or empty.
std::string findTmpPath(std::string_view content) {
  if (isRemoteURL(content)) return "";
  constexpr std::string_view kTmp = "/tmp";
  // A rejected match does not end the search. In "/var/tmp /tmp/a" the match at 4 follows an 'r'
  // and is skipped, then the one at 9 follows a blank and gives "/tmp/a".
  for (size_t p = content.find(kTmp); p != std::string_view::npos; p = content.find(kTmp, p + 1)) {
    if (p > 0 && !isTmpBoundaryBefore(content[p - 1])) continue;
    size_t after = p + kTmp.size();
    // The name must be exactly "tmp": "/tmpdata" is skipped, "/tmp" at the end of the literal and
    // "/tmp/x" are not.
    if (after < content.size() && content[after] != '/') continue;
    size_t end = after;
    while (end < content.size() && !isPathEnd(content[end])) ++end;
    return std::string(content.substr(p, end - p));
  }
  return "";
}

}  // namespace

// ---- Outputs ----

Result<json::Array> mergeOutputs(const wfdsl::Slice<wfdsl::PythonOutput>& dsl, const json::Array& server) {
  // The values point into `server`, which must stay unchanged until the slots are built. `used`
  // starts as the server's ids and grows with each id given out below, so that a generated id
  // never repeats one of them.
  std::map<std::string, const json::Object*, std::less<>> byID;
  std::set<std::string, std::less<>> used;
  // k counts from 1 because the messages number outputs that way.
  for (size_t k = 1; k <= server.size(); ++k) {
    const json::Value& e = server[k - 1];
    if (!e.isObject()) return fail(errorf("base output%d 不是合法对象", k));
    std::string id = trimmedText(e.asObject().find("id"));
    if (id.empty()) return fail(errorf("base output%d 缺少稳定 slot id；请重新执行 pivrawf edit", k));
    if (byID.contains(id)) return fail(errorf("base output slot id=%q 重复；请重新执行 pivrawf edit", id));
    byID.emplace(id, &e.asObject());
    used.insert(id);
  }
  // An output written without SlotID takes over the server slot of the same
  // name, unless some DSL output claims that slot by id: its binding lives
  // on the slot id and would otherwise be lost.
  std::set<std::string, std::less<>> claimed;
  // Claims are collected from the whole list before any output is matched. With a server slot s1
  // named "A", an output "A" without SlotID followed by one with SlotID s1 must leave s1 to the
  // second and gets a fresh id itself.
  for (const wfdsl::PythonOutput& out : dsl) {
    if (std::string_view id = str::trimSpaceView(out.SlotID); !id.empty()) claimed.emplace(id);
  }
  auto unclaimedByName = [&](const std::string& name) -> const json::Object* {
    // The map is sorted by id, so among server slots of one name the smallest unclaimed id is
    // taken first, whatever the server's order.
    for (const auto& [id, obj] : byID) {
      if (!claimed.contains(id) && trimmedText(obj->find("outputDsName")) == name) return obj;
    }
    return nullptr;
  };

  // The result follows the DSL's order and length: a server slot that no DSL output matches is
  // dropped.
  json::Array result;
  result.reserve(dsl.size());
  int counter = 1;
  for (const wfdsl::PythonOutput& out : dsl) {
    std::string slotID(str::trimSpaceView(out.SlotID));
    std::string name(str::trimSpaceView(out.Name));
    // The slot the output keeps (a server slot, copied), or a fresh one
    // with the id `freshID`.
    const json::Object* kept = nullptr;
    std::string freshID;
    auto serverIt = slotID.empty() ? byID.end() : byID.find(slotID);
    // A given SlotID keeps the server slot only when the name agrees as well; with another name,
    // the branch below starts a fresh slot under the same id and none of the old members carry
    // over.
    if (serverIt != byID.end() && trimmedText(serverIt->second->find("outputDsName")) == name) {
      kept = serverIt->second;
    } else if (!slotID.empty()) {
      // A server id whose name changed keeps its id on a fresh slot.
      if (used.contains(slotID) && serverIt == byID.end()) {
        return fail(errorf("新 output slot id=%q 与现有 slot 冲突", slotID));
      }
      used.insert(slotID);
      freshID = slotID;
    } else if (const json::Object* sameName = slotID.empty() && !name.empty() ? unclaimedByName(name) : nullptr) {
      // Marks the slot as taken, so a second output of the same name cannot receive it too.
      claimed.insert(trimmedText(sameName->find("id")));
      kept = sameName;
    } else {
      // The counter runs on across outputs and skips taken ids: if the server has out_1, the first
      // generated id is out_2.
      do {
        freshID = fmt::sprintf("out_%d", counter++);
      } while (used.contains(freshID));
      used.insert(freshID);
    }
    const bool fresh = kept == nullptr;

    // "dataSource" is kept when it is an object and starts empty otherwise.
    const json::Object* keptSource = kept != nullptr ? objectMember(*kept, "dataSource") : nullptr;
    ObjectBuilder dataSource(4);
    std::optional<std::string> dsID;
    // Three outcomes: clearing wins over a DatasetID and writes an empty dsId over the kept one; a
    // DatasetID replaces it; with neither, dsID stays unset and a kept slot's binding survives.
    if (out.ClearDatasetBinding) {
      dataSource.add("created", false);
      // Engages the optional with an empty string, which is different from leaving it unset.
      dsID.emplace();
    } else if (!out.DatasetID.empty()) {
      dataSource.add("created", out.Created);
      dsID = out.DatasetID;
    }
    if (dsID) dataSource.add("dsId", *dsID);
    dataSource.add("name", out.Name);
    if (!out.ParentDirID.empty()) dataSource.add("parentDirId", out.ParentDirID);

    // The members the slot gets, in key order (a fresh slot's own members
    // among them), set over the kept slot.
    ObjectBuilder obj(14);
    if (fresh) obj.add("changeSchema", true);
    obj.add("dataSource", dataSource.buildOver(keptSource != nullptr ? *keptSource : json::Object()));
    // Moved only now because dataSource needed its own copy above; both places must carry the same
    // id or ValidatePythonOutputBindings reports a conflict.
    if (dsID) obj.add("dsId", std::move(*dsID));
    if (fresh) {
      obj.add("fieldMappings", json::Value::array());
      obj.add("id", std::move(freshID));
    }
    // An empty Desc leaves a kept slot's description as it is.
    if (!out.Desc.empty()) {
      obj.add("outputDsDesc", out.Desc);
    } else if (fresh) {
      obj.add("outputDsDesc", "");
    }
    obj.add("outputDsName", out.Name);
    if (!out.ParentDirID.empty()) obj.add("parentDirId", out.ParentDirID);
    if (fresh) obj.add("partitionKeyColumns", json::Value::array());
    // A nil list means "not stated" and keeps the slot's keys, while a list that is present but
    // empty overwrites them with an empty array.
    if (!out.PrimaryKeys.isNil()) {
      obj.add("primaryKeys", stringArray(out.PrimaryKeys));
    } else if (fresh || kept->find("primaryKeys") == nullptr) {
      obj.add("primaryKeys", json::Value::array());
    }
    if (fresh) obj.add("type", kNewSlotType);
    if (!out.UpdateMode.empty()) {
      obj.add("updateMode", out.UpdateMode);
    } else {
      const json::Value* mode = kept != nullptr ? kept->find("updateMode") : nullptr;
      // The default fills in only where the kept slot has no usable mode; otherwise adding it
      // would reset a mode set on the server.
      if (mode == nullptr || !mode->isString() || mode->asString().empty()) obj.add("updateMode", kDefaultUpdateMode);
    }
    result.emplace_back(obj.buildOver(kept != nullptr ? *kept : json::Object()));
  }
  return result;
}

// ---- Params ----

namespace {

// buildPythonParams over a sidecar the caller gives up.
Result<json::Object> pythonParamsOver(const wfdsl::PythonConfig& cfg, const std::string& script, json::Object sidecar) {
  // Members are added in key order (the output slots are merged first:
  // they may fail).
  std::optional<json::Array> outputs;
  // Nil Outputs leave the sidecar's slots untouched, but the member is still created when the
  // sidecar lacks it. A list that is present but empty is merged, which removes every slot.
  if (!cfg.Outputs.isNil() || !sidecar.contains("outputDatasets")) {
    static const json::Array kNone;
    const json::Array* server = outputArray(sidecar);
    auto merged = mergeOutputs(cfg.Outputs, server != nullptr ? *server : kNone);
    if (!merged) return fail(merged.error());
    outputs = std::move(*merged);
  }

  ObjectBuilder params(6);
  if (!cfg.ImageID.empty()) params.add("imageId", cfg.ImageID);
  // The same nil rule as for the outputs, except that stated inputs replace the old list without
  // any matching.
  if (!cfg.InputDatasets.isNil() || !sidecar.contains("inputDatasets")) {
    json::Array inputs;
    inputs.reserve(cfg.InputDatasets.size());
    for (const std::string& id : cfg.InputDatasets) inputs.emplace_back(ObjectBuilder(1).add("dsId", id).build());
    params.add("inputDatasets", std::move(inputs));
  }

  // "k8sConfig" and its "resources" are kept when they are objects and
  // start empty otherwise.
  json::Object k8s;
  // Moving out of the sidecar is fine because "k8sConfig" is always added to `params` below and
  // replaces what is left of it.
  if (json::Value* v = sidecar.find("k8sConfig"); v != nullptr && v->isObject()) k8s = std::move(v->asObject());
  json::Object kept;
  if (json::Value* v = k8s.find("resources"); v != nullptr && v->isObject()) kept = std::move(v->asObject());
  ObjectBuilder resources(2);
  // A positive setting wins, then the sidecar's value, then the default; zero means "not set". The
  // memory below follows the same order.
  if (cfg.CPU > 0) {
    resources.add("cpu", json::Value::fromDouble(cfg.CPU));
  } else if (kept.find("cpu") == nullptr) {
    resources.add("cpu", 1);
  }
  if (cfg.MemoryGB > 0) {
    resources.add("memory", json::Value::fromDouble(cfg.MemoryGB));
  } else if (kept.find("memory") == nullptr) {
    resources.add("memory", 2);
  }
  // Built from the inside out, so other members of both "resources" and "k8sConfig" survive.
  params.add("k8sConfig", ObjectBuilder(1).add("resources", resources.buildOver(std::move(kept))).buildOver(std::move(k8s)));
  if (outputs) params.add("outputDatasets", std::move(*outputs));
  // Always taken from script.py, so a "script" member in the sidecar has no effect.
  params.add("script", script);
  return params.buildOver(std::move(sidecar));
}

}  // namespace

Result<json::Object> buildPythonParams(const wfdsl::PythonConfig& cfg, const std::string& script,
                                       const json::Object& sidecar) {
  // The sidecar is copied here, since pythonParamsOver takes its argument apart.
  return pythonParamsOver(cfg, script, sidecar);
}

// ---- Validations ----

Error ValidatePythonOutputIDs(std::string_view nodeID, const json::Object& params) {
  const json::Array* outputs = outputArray(params);
  if (outputs == nullptr) return {};
  std::map<std::string, size_t, std::less<>> seen;
  for (size_t k = 1; k <= outputs->size(); ++k) {
    const json::Value& e = (*outputs)[k - 1];
    if (!e.isObject()) return errorf("Python 节点 %q 的 output%d 不是合法对象", nodeID, k);
    std::string id = trimmedText(e.asObject().find("id"));
    if (id.empty()) {
      return errorf("Python 节点 %q 的 output%d 缺少稳定内部 ID；请重新执行 pivrawf edit 获取稳定且唯一的输出映射",
                    nodeID, k);
    }
    // emplace leaves the first entry in place on a duplicate, so it->second is the number of the
    // earlier output.
    auto [it, inserted] = seen.emplace(id, k);
    if (!inserted) {
      return errorf(
          "Python 节点 %q 的输出内部 ID %q 重复（output%d 与 output%d）；请重新执行 pivrawf edit 获取稳定且唯一的输出映射",
          nodeID, id, it->second, k);
    }
  }
  return {};
}

Error ValidatePythonOutputNames(std::string_view nodeID, const json::Object& params) {
  const json::Array* outputs = outputArray(params);
  if (outputs == nullptr) return {};
  std::map<std::string, size_t, std::less<>> seen;
  for (size_t k = 1; k <= outputs->size(); ++k) {
    const json::Value& e = (*outputs)[k - 1];
    // Skipped, not refused: ValidatePythonOutputIDs reports such entries and runs first in
    // buildPythonTask.
    if (!e.isObject()) continue;
    std::string name = trimmedText(e.asObject().find("outputDsName"));
    if (name.empty()) return errorf("Python 节点 %q 的 output%d 缺少输出数据集名称", nodeID, k);
    auto [it, inserted] = seen.emplace(name, k);
    if (!inserted) {
      return errorf("Python 节点 %q 的输出数据集名称 %q 重复（output%d 与 output%d）；名称必须唯一以保持稳定 slot 映射",
                    nodeID, name, it->second, k);
    }
  }
  return {};
}

Error ValidatePythonOutputBindings(std::string_view nodeID, const json::Object& params) {
  const json::Array* outputs = outputArray(params);
  if (outputs == nullptr) return {};
  // Lets a missing or malformed dataSource be read as one without members.
  static const json::Object kEmpty;
  for (size_t k = 1; k <= outputs->size(); ++k) {
    const json::Value& e = (*outputs)[k - 1];
    if (!e.isObject()) continue;
    const json::Object& out = e.asObject();
    const json::Object* ds = objectMember(out, "dataSource");
    const json::Object& dataSource = ds != nullptr ? *ds : kEmpty;

    std::string topID = trimmedText(member(out, "dsId"));
    std::string sourceID = trimmedText(member(dataSource, "dsId"));
    // A conflict needs both ids; an id in just one of the two places is enough to count as bound.
    if (!topID.empty() && !sourceID.empty() && topID != sourceID) {
      return errorf("Python 节点 %q 的 output%d（%s）数据集身份冲突: 顶层 dsId=%q，dataSource.dsId=%q", nodeID, k,
                    trimmedText(member(out, "outputDsName")), topID, sourceID);
    }
    const json::Value* created = member(dataSource, "created");
    // Only a JSON true counts, not the text "true".
    bool isCreated = created != nullptr && created->isBool() && created->asBool();
    if (isCreated && topID.empty() && sourceID.empty()) {
      return errorf("Python 节点 %q 的 output%d 设置 created=true 但缺少 dsId", nodeID, k);
    }
    // A bound output may use any mode and keys; the checks below concern outputs whose dataset has
    // yet to be created.
    if (!topID.empty() || !sourceID.empty()) continue;

    // The slot's own mode comes first and dataSource's is only a fallback. Case is ignored, so
    // "overwrite" passes.
    std::string mode = str::toUpper(trimmedText(member(out, "updateMode")));
    if (mode.empty()) mode = str::toUpper(trimmedText(member(dataSource, "updateMode")));
    if (!mode.empty() && mode != kDefaultUpdateMode) {
      return errorf(
          "[output_lifecycle.bootstrap_required] Python 节点 %q 的 output%d 未绑定 dsId，不能在首次创建步骤使用 "
          "updateMode=%s；先以 OVERWRITE 创建并取得唯一 dsId，再用 expected-old 切换增量模式",
          nodeID, k, mode);
    }
    if (nonEmpty(member(out, "primaryKeys")) || nonEmpty(member(dataSource, "primaryKeys"))) {
      return errorf(
          "[output_lifecycle.bootstrap_required] Python 节点 %q 的 output%d 未绑定 dsId，首次 CREATE_NEW "
          "步骤不能同时声明主键；先 OVERWRITE 创建后再切换",
          nodeID, k);
    }
  }
  return {};
}

// Walks the script once, telling comments and string literals from other code, and looks for paths
// only inside literals. Every branch that steps over a newline must count it or leave it for the
// branch that does, or the reported line drifts.
Error ValidatePythonScriptPaths(std::string_view nodeID, std::string_view script) {
  int line = 1;
  size_t i = 0;
  const size_t n = script.size();
  while (i < n) {
    char c = script[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (c == '#') {
      while (i < n && script[i] != '\n') ++i;
      // Stops on the newline itself, which the first branch then counts.
      continue;
    }
    if (c != '\'' && c != '"') {
      ++i;
      continue;
    }
    const int startLine = line;
    // An empty literal of two quotes is not taken for a triple one unless a third quote follows.
    const bool triple = i + 2 < n && script[i + 1] == c && script[i + 2] == c;
    const size_t open = triple ? 3 : 1;
    size_t j = i + open;
    // Defaults for a literal that is never closed: its content runs to the end of the script and
    // the scan ends there.
    size_t contentEnd = n;
    size_t next = n;
    while (j < n) {
      char d = script[j];
      if (d == '\\') {
        // The escaped character is skipped so that an escaped quote does not close the literal; a
        // newline skipped this way still has to be counted.
        if (j + 1 < n && script[j + 1] == '\n') ++line;
        j += 2;
        continue;
      }
      // Inside a triple-quoted literal, one or two quotes are content; only three in a row close
      // it.
      if (d == c && (!triple || (j + 2 < n && script[j + 1] == c && script[j + 2] == c))) {
        contentEnd = j;
        next = j + open;
        break;
      }
      if (d == '\n') ++line;
      ++j;
    }
    const size_t begin = std::min(i + open, n);
    std::string_view content = script.substr(begin, contentEnd - begin);
    if (std::string path = findTmpPath(content); !path.empty()) {
      return errorf(
          "Python 节点 %q 的 script.py 第 %d 行包含硬编码临时路径 %q；节点内临时文件请使用 "
          "tempfile.TemporaryDirectory() 自动清理，跨节点数据必须通过声明的输出/输入数据集传递",
          nodeID, startLine, path);
    }
    i = next;
  }
  return {};
}

// ---- The task ----

Result<json::Object> buildPythonTask(const wfdsl::WfNode& node, const BuildContext& ctx, DependencyMembers* deps) {
  // A node without Python settings is built from the sidecar and the defaults. The object is
  // static because cfg is a reference to it.
  static const wfdsl::PythonConfig kNoConfig;
  const wfdsl::PythonConfig& cfg = node.Python ? *node.Python : kNoConfig;
  // For error messages only; the reads below build their own path.
  auto pathOf = [&](std::string_view name) { return fs::joinPath(nodeDir(ctx.workspaceDir, node.NodeID), name); };

  auto script = readNodeFileNoSymlink(ctx.workspaceDir, ctx.nodesDirFD, node.NodeID, kPythonScriptFileName);
  if (!script) {
    return fail(errorf("Python 节点 %q 缺少脚本文件 %s: %w", node.NodeID, pathOf(kPythonScriptFileName), script.error()));
  }
  if (Error e = ValidatePythonScriptPaths(node.NodeID, *script)) return fail(e);

  // Stays empty when python.json is missing or holds null, so all params then come from the DSL
  // and the defaults.
  json::Object sidecar;
  auto sidecarData = readNodeFileNoSymlink(ctx.workspaceDir, ctx.nodesDirFD, node.NodeID, kPythonSidecarFileName);
  if (sidecarData) {
    auto decoded = json::decodeStrictJSON(*sidecarData);
    if (!decoded) return fail(errorf("解析 %s 失败: %w", pathOf(kPythonSidecarFileName), decoded.error()));
    if (decoded->isObject()) {
      sidecar = std::move(decoded->asObject());
    } else if (!decoded->isNull()) {
      return fail(errorf("解析 %s 失败: %w", pathOf(kPythonSidecarFileName), json::notAnObjectError(*decoded)));
    }
  } else if (!fs::isNotExist(sidecarData.error())) {
    // Only a missing sidecar is tolerated. Any other failure, such as a symbolic link, stops the
    // build, since going on would lose the server's slot ids.
    return fail(sidecarData.error());
  }

  auto params = pythonParamsOver(cfg, *script, std::move(sidecar));
  if (!params) return fail(errorf("Python 节点 %q 输出 slot 合并失败: %w", node.NodeID, params.error()));
  // The checks run on the merged params because the merge lets two DSL outputs name the same
  // server slot id, and because slots taken over unchanged from the sidecar have not been checked
  // before.
  if (Error e = ValidatePythonOutputIDs(node.NodeID, *params)) return fail(e);
  if (Error e = ValidatePythonOutputNames(node.NodeID, *params)) return fail(e);
  if (Error e = ValidatePythonOutputBindings(node.NodeID, *params)) return fail(e);

  // Members are added in key order, so a new one belongs at its sorted place and not at the end.
  ObjectBuilder task(13);
  task.add("desc", cfg.Desc);
  task.add("id", node.NodeID);
  // With Max 0 the task gets maxRetryTimes 1, retryEnabled false and retryInterval 5; with Max 3
  // and no interval it gets 3, true and 5.
  if (cfg.Retry.Max > 0) {
    task.add("maxRetryTimes", json::Value::fromInt(cfg.Retry.Max));
  } else {
    task.add("maxRetryTimes", 1);
  }
  task.add("name", node.NodeName);
  task.add("params", std::move(*params));
  if (deps != nullptr) deps->addTo(task);
  task.add("retryEnabled", cfg.Retry.Max > 0);
  task.add("retryInterval",
           json::Value::fromInt(cfg.Retry.Max > 0 && cfg.Retry.IntervalMinutes > 0 ? cfg.Retry.IntervalMinutes : 5));
  task.add("runFlag", "NORMAL");
  // Without a timeout the duration is still written as 30, but enable is false; a TimeoutMinutes
  // of 45 gives 45 and true.
  task.add("taskTimeoutParameter",
           ObjectBuilder(4)
               .add("duration", json::Value::fromInt(cfg.TimeoutMinutes > 0 ? cfg.TimeoutMinutes : int64_t{30}))
               .add("enable", cfg.TimeoutMinutes > 0)
               .add("strategy", "FAILED")
               .add("timeUnit", "MINUTES")
               .build());
  task.add("type", "SECURE_PYTHON");
  task.add("workerGroupId", 0);
  return task.build();
}

}  // namespace pivrawf::wfexport
