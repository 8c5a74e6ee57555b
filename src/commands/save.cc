// This file implements the save pipeline of save-draft and save, from the
// fresh read to the final report, and the commands' table rows. The
// workspace update is in save_workspace.cc, the placement report in
// save_placement.cc.
#include "commands/save.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/format.h"
#include "base/strings.h"
#include "bindings/bound_outputs.h"
#include "bindings/output_binding.h"
#include "bindings/output_binding_origin.h"
#include "cli/output.h"
#include "cli/settings.h"
#include "clifetch/envelope.h"
#include "commands/api_client.h"
#include "commands/command_table.h"
#include "commands/error_detail.h"
#include "commands/export.h"
#include "release820/dataset_tasks.h"
#include "release820/release_compat.h"
#include "save/change_detection.h"
#include "save/directory_check.h"
#include "save/prefetched_reads.h"
#include "wfmodel/merge.h"
#include "wfmodel/sidecars.h"
#include "wfmodel/threeway.h"
#include "wfmodel/workspace.h"

namespace pivrawf::commands {

namespace {

// writePath() picks one of these two by publish_, and both the plan and the POST take it from
// there, so a dry run shows the endpoint a confirmed run would call.
constexpr std::string_view kSaveDraftPath = "/api/offline-dev/process/save-draft";
constexpr std::string_view kSavePublishPath = "/api/offline-dev/process/save";

std::string modeWord(bool publish) { return publish ? "发布" : "草稿"; }

// A missing member and one that is not a string both give "", the same as a real empty string.
// shapeTarget() relies on this: in all three cases the workflow keeps the name it already has.
std::string stringMember(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isString() ? v->asString() : std::string();
}

// The array is static so that arrayMember() can return a reference even when there is nothing to
// refer to.
const json::Array& emptyArray() {
  static const json::Array empty;
  return empty;
}

// A null object, a missing key and a value of another type all read as an empty list, so callers
// need no checks. The result points into o: it holds only while o lives and the member is neither
// replaced nor moved.
const json::Array& arrayMember(const json::Object* o, std::string_view key) {
  const json::Value* v = o != nullptr ? o->find(key) : nullptr;
  return v != nullptr && v->isArray() ? v->asArray() : emptyArray();
}

// Null when the snapshot has no definition, otherwise a pointer into s that dies when s is
// reassigned, as merge() does with base_.
const json::Object* definitionOf(const wfmodel::ParentSnapshot& s) {
  return s.ProcessDefinitionJSON ? &*s.ProcessDefinitionJSON : nullptr;
}

json::Array objectElements(const json::Array& list) {
  json::Array out;
  for (const json::Value& v : list) {
    if (v.isObject()) out.push_back(v);
  }
  return out;
}

json::Value stringList(const std::vector<std::string>& items) {
  json::Array out;
  for (const std::string& s : items) out.emplace_back(s);
  return json::Value(std::move(out));
}

// The name of a task, or its id when it has none.
std::string taskLabel(const json::Value& task) {
  std::string name = task.getString("name");
  return name.empty() ? task.getString("id") : name;
}

// The plan's impact: what the save changes and how it is guarded.
struct changeSummary {
  std::string baseVersion;
  // Version of the fresh record, read before the merge changes it; this is the one
  // --expected-base-version is compared with.
  std::string currentVersion;
  std::vector<std::string> changedFields;
  // The trimmed --expected-base-version; empty means the user asked for no version check.
  std::string expectedBaseVersion;
  // False until readBack() holds a parsed record with the right identity. While it is false the
  // readback members are left out of the JSON, so a dry-run plan does not claim a check that has
  // not happened.
  bool readbackDone = false;
  std::string readbackVersion;
  bool readback = false;
  std::vector<std::string> readbackMismatches;
  // Nodes and parameters whose sources still hold a value the platform's
  // side changed (kept in the workspace's base until an edit).
  std::vector<std::string> keptNodes;
  std::vector<std::string> keptParams;

  // Called once for the plan and again in finish(), because plan_.Impact holds a finished value:
  // what readBack() and keepSourceValuesInBase() record later shows only after the second call.
  json::Value toJSON() const {
    json::Object o = json::Object::record();
    o.set("baseVersion", baseVersion);
    o.set("currentVersion", currentVersion);
    o.set("changedFields", stringList(changedFields));
    // This only reports. An unchanged definition is still sent unless --require-change stops it in
    // detectChanges().
    o.set("noOp", changedFields.empty());
    // Empty by construction: merge() returns an error on a conflict, so no plan is built with one.
    o.set("conflicts", json::Value::array());
    json::Object cas = json::Object::record();
    cas.set("mode", "optimistic-read-before-write");
    cas.set("expectedBaseVersion", expectedBaseVersion);
    // The last read and the POST are two requests, so a change landing between them is not seen by
    // finalRead().
    cas.set("atomic", false);
    o.set("cas", json::Value(std::move(cas)));
    if (readbackDone) {
      o.set("readbackVersion", readbackVersion);
      o.set("readback", readback);
      o.set("readbackMismatches", stringList(readbackMismatches));
    }
    if (!keptNodes.empty() || !keptParams.empty()) {
      json::Object kept = json::Object::record();
      kept.set("nodes", stringList(keptNodes));
      kept.set("params", stringList(keptParams));
      o.set("mergedServerChanges", json::Value(std::move(kept)));
    }
    return json::Value(std::move(o));
  }
};

// One run of the pipeline. The steps are members so that each reads as one
// stage of the save; they run in the order of run().
//
// A definition of thousands of tasks is a large tree, so the pipeline keeps
// few of them at once: the fresh record is parsed into the target by moving,
// the fresh body is the only copy kept for comparing, and every projection
// of a tree that is not needed afterwards consumes it.
class savePipeline {
 public:
  // The client, state, export and options are held by reference and the precondition by pointer,
  // so they must outlive the pipeline. The two read caches share one client but stay separate,
  // which keeps answers fetched before the write from serving the checks after it.
  savePipeline(clifetch::apiDoer& client, bool publish, const std::string& dir, wfmodel::WorkflowState& state,
               const json::Object& exported, bool updateWorkspace, const SavePrecondition* precondition,
               const SaveOptions& options)
      : client_(client),
        publish_(publish),
        dir_(dir),
        state_(state),
        exported_(exported),
        updateWorkspace_(updateWorkspace),
        precondition_(precondition),
        options_(options),
        workflowID_(state.ParentProcessID),
        preWriteReads_(client),
        postWriteReads_(client) {}

  // The order is a contract. write() holds the only POST of the class, so an error from an earlier
  // step means the pipeline has sent no save, while an error from a later step means the server
  // accepted one. The workspace is updated last, so a failed readback or provenance check leaves
  // its snapshot and base as they were.
  Error run() {
    if (Error e = readFresh()) return e;
    if (Error e = merge()) return e;
    if (Error e = checkOutputsAndRelease()) return e;
    shapeTarget();
    if (Error e = checkPlacements()) return e;
    if (Error e = detectChanges()) return e;
    buildPlan();
    // Comes before requireConfirm(), so a dry run ends here with the plan and needs no
    // confirmation.
    if (options_.dryRun) return cli::printPlan(plan_);
    if (Error e = cli::requireConfirm(options_.dryRun, options_.confirm, options_.yes, plan_)) return e;
    if (Error e = finalRead()) return e;
    if (Error e = write()) return e;
    if (Error e = readBack()) return e;
    reportPlacements();
    if (Error e = syncProvenance()) return e;
    // No later step reads through postWriteReads_, so its stored answers can go before
    // updateWorkspace() copies the whole definition.
    postWriteReads_.forget();
    if (Error e = updateWorkspace()) return e;
    return finish();
  }

 private:
  // Valid only once merge() has put the tasks back: readFresh() erases them from target_, and
  // find() would have nothing to return in between.
  json::Array& mergedTasks() { return target_.ProcessDefinitionJSON->find("tasks")->asArray(); }
  const json::Array& localTasks() const { return *localTasks_; }
  // Null when the fresh body has no definition object. The pointer leads into freshBody_, which
  // finalRead() moves away, so it must not be kept past that step.
  const json::Object* freshDefinition() const {
    const json::Value* d = freshBody_.find("processDefinitionJson");
    return d != nullptr && d->isObject() ? &d->asObject() : nullptr;
  }

  // ---- Steps 1 to 6: the fresh read, its identity and the base ----

  Error readFresh() {
    // The export is normally used in place. A filtered copy is made only if some element is not an
    // object, so the later steps can call asObject() on each local task without checking.
    const json::Array& exportedTasks = arrayMember(&exported_, "tasks");
    localTasks_ = &exportedTasks;
    if (std::any_of(exportedTasks.begin(), exportedTasks.end(), [](const json::Value& t) { return !t.isObject(); })) {
      ownedLocalTasks_ = objectElements(exportedTasks);
      localTasks_ = &ownedLocalTasks_;
    }
    // Tested after the filtering, so a list holding nothing but non-object elements is refused
    // too, and before the first request goes out.
    if (localTasks().empty()) return Error("导出的任务节点为空，请检查 workflow.go");

    cli::statusf("正在获取工作流 %s 的最新版本 ...\n", workflowID_);
    auto body = client_.Do("GET", clifetch::workflowSelectPath(workflowID_), "");
    if (!body) {
      // A failed read is forgiven in one case only: the workspace is marked new and the error says
      // the definition does not exist. A new workflow whose read fails otherwise, for example on a
      // broken connection, stops here, because the target might exist after all.
      if (!state_.IsNew) {
        return errorf("无法从服务端获取工作流最新版本: %w\n使用过期的本地 snapshot 保存可能覆盖线上变更，中止操作",
                      body.error());
      }
      if (!save::isWorkflowDefinitionNotFoundError(body.error(), workflowID_)) {
        return errorf("[save.initial_read_failed] 新建工作流无法确认服务端目标不存在，零写入: %w", body.error());
      }
      cli::statusf("新建工作流，服务端尚无此定义，使用本地 snapshot ...\n");
      // With no server record, the local snapshot plays the fresh side as well: freshBody_ is
      // built from it below, so the changed fields are counted against the snapshot. newOnServer_
      // later makes finalRead() insist that the workflow is still absent.
      auto local = wfmodel::LoadParentSnapshot(dir_);
      if (!local) return errorf("本地 parent snapshot 也不可用: %w", local.error());
      target_ = std::move(*local);
      newOnServer_ = true;
    } else {
      auto record = clifetch::extractAPIResponse(*body);
      if (!record) return errorf("解析工作流响应失败: %w", record.error());
      target_ = wfmodel::ParseParentResponse(std::move(*record));
    }
    if (Error e = clifetch::requireWorkflowIdentity(target_.ProcessDefinitionID, workflowID_, "save preflight")) return e;
    // The caller's condition is tested on this record, and for an existing workflow again on the
    // record finalRead() fetches, since it may stop holding while the checks run or the user
    // confirms.
    if (precondition_ != nullptr) {
      if (Error e = (*precondition_)(target_)) return e;
    }

    summary_.currentVersion = save::workflowSnapshotVersion(target_);
    // Has to be built before the tasks are erased from target_ below: merge() takes the fresh
    // tasks and dataflows from this body, and shapeTarget() the fresh layout and edges.
    freshBody_ = target_.BuildSaveParam();
    // The merge gives the target its tasks and dataflow records: until then
    // the fresh body holds them once.
    if (target_.ProcessDefinitionJSON) target_.ProcessDefinitionJSON->erase("tasks");
    target_.DataflowJSON.reset();
    // A base that cannot be loaded is not reported at once. The version check goes first, so
    // expecting v3 while the server holds v4 gives the version conflict even if the base is
    // unreadable as well.
    auto base = wfmodel::LoadMergeSnapshot(dir_);
    if (base) summary_.baseVersion = save::workflowSnapshotVersion(*base);
    summary_.expectedBaseVersion = str::trimSpace(options_.expectedBaseVersion);
    if (!summary_.expectedBaseVersion.empty() && summary_.expectedBaseVersion != summary_.currentVersion) {
      return errorf("[save.version_conflict] fresh 服务端版本=%s，与 --expected-base-version=%s 不一致；请重新执行 pivrawf edit %s",
                    summary_.currentVersion, summary_.expectedBaseVersion, workflowID_);
    }
    if (!base) {
      return errorf("本地三方合并基线不可用，已中止保存以避免误删线上成员: %w；请重新执行 pivrawf edit %s", base.error(),
                    workflowID_);
    }
    base_ = std::move(*base);
    return {};
  }

  // ---- Steps 7 to 10: the three-way merge ----

  Error merge() {
    const json::Object* freshDef = freshDefinition();
    const json::Object* baseDef = definitionOf(base_);
    // Conflicts of tasks, parameters and dataflows are collected here and reported together, so
    // the user sees the full list in one run instead of one kind at a time.
    std::vector<std::string> conflicts;

    wfmodel::ThreeWayTaskMerge tasks =
        wfmodel::MergeTasksThreeWay(arrayMember(freshDef, "tasks"), arrayMember(baseDef, "tasks"), localTasks());
    preservedTasks_ = std::move(tasks.preserved);
    conflicts = std::move(tasks.conflicts);

    // The fresh record may carry no definition. A minimal one is created before the tasks are set,
    // because the lines below and mergedTasks() dereference it.
    if (!target_.ProcessDefinitionJSON) {
      json::Object definition;
      definition.set("globalParams", json::Value::array());
      definition.set("tenantId", json::Value::fromInt(-1));
      definition.set("timeout", json::Value::fromInt(0));
      target_.ProcessDefinitionJSON = std::move(definition);
    }
    target_.ProcessDefinitionJSON->set("tasks", json::Value(std::move(tasks.tasks)));
    // An export without a globalParams array says nothing about parameters, so the target keeps
    // those it already has. An empty array does take part in the merge, as a statement that the
    // sources declare none.
    if (const json::Value* local = exported_.find("globalParams"); local != nullptr && local->isArray()) {
      wfmodel::ThreeWayNamedMerge params = wfmodel::MergeGlobalParamsThreeWay(
          arrayMember(freshDef, "globalParams"), arrayMember(baseDef, "globalParams"), local->asArray());
      target_.ProcessDefinitionJSON->set("globalParams", json::Value(std::move(params.items)));
      conflicts.insert(conflicts.end(), params.conflicts.begin(), params.conflicts.end());
      preservedParams_ = std::move(params.preserved);
      if (!preservedParams_.empty()) {
        cli::statusf("注意: 服务端存在本地未同步的工作流参数（可能他人新增），已保留: %v\n", preservedParams_);
      }
    }

    std::vector<wfmodel::DataflowActionsExport> exports;
    // Entries that are not objects are skipped. A dataflow whose actions are missing or not an
    // array is passed on with an empty action list.
    for (const json::Value& d : arrayMember(&exported_, "dataflows")) {
      if (!d.isObject()) continue;
      const json::Value* actions = d.get("actions");
      exports.push_back({d.getString("dataflowId"), d.getString("name"), d.getString("type"),
                         actions != nullptr && actions->isArray() ? actions->asArray() : json::Array()});
    }
    const json::Array& freshFlows = arrayMember(&freshBody_, "dataflowJson");
    wfmodel::ThreeWayNamedMerge flows = wfmodel::MergeDataflowJSONThreeWay(
        freshFlows, base_.DataflowJSON ? *base_.DataflowJSON : emptyArray(), exports);
    conflicts.insert(conflicts.end(), flows.conflicts.begin(), flows.conflicts.end());
    preservedDataflows_ = std::move(flows.preserved);
    // Needs the merged tasks already in target_ and the fresh records still in freshBody_. Its
    // result becomes the target's dataflow list even when it is empty, which is why later steps
    // can dereference DataflowJSON without a test.
    wfmodel::PreservedSidecars sidecars =
        wfmodel::PreserveOrphanDataflowSidecars(mergedTasks(), freshFlows, flows.items);
    target_.DataflowJSON = std::move(sidecars.records);
    // baseDef points into the old value, so it must not be used below this line.
    base_ = wfmodel::ParentSnapshot();  // the base has served

    // Only members of this object have changed so far, so stopping here leaves both the server and
    // the workspace as they were.
    if (!conflicts.empty()) {
      for (const std::string& c : conflicts) cli::statusf("冲突: %s\n", c);
      return errorf("检测到本地与服务端并发修改冲突，已中止保存；请重新执行 pivrawf edit %s 后合并修改", workflowID_);
    }
    if (Error e = checkPreservedTasks()) return e;
    if (!preservedDataflows_.empty()) {
      cli::statusf("注意: 服务端存在本地未同步的数据流（已保留）: %v\n", preservedDataflows_);
    }
    if (!sidecars.preserved.empty()) {
      cli::statusf("注意: 检测到不可达 dataflow sidecar，已原样保留且不会参与执行拓扑: %v\n", sidecars.preserved);
    }
    return {};
  }

  Error checkPreservedTasks() {
    // Duplicate names are looked for only when the merge kept nodes the export does not have; with
    // none kept, this step has no say about names.
    if (preservedTasks_.empty()) return {};
    std::vector<std::string> messages = wfmodel::FindBrokenPreservedDeps(mergedTasks(), preservedTasks_);
    std::map<std::string, int> names;
    std::vector<std::string> order;
    for (const json::Value& t : mergedTasks()) {
      std::string name = t.getString("name");
      // Nodes without a name are left out, otherwise two unnamed nodes would count as duplicates
      // of each other.
      if (name.empty()) continue;
      // The old count is 0 only at the first sight of a name, so order lists each name once, in
      // task order. For the names a, b, a it holds a, b and the count of a is 2, which gives one
      // message for a and none for b.
      if (names[name]++ == 0) order.push_back(name);
    }
    for (const std::string& name : order) {
      if (names[name] > 1) messages.push_back(fmt::sprintf("服务端新增的节点与本地节点重名: %q", name));
    }
    if (!messages.empty()) {
      for (const std::string& m : messages) cli::statusf("冲突: %s\n", m);
      return errorf("检测到并发编辑冲突，已中止保存\n请重新执行 pivrawf edit %s 同步最新版本后再修改", workflowID_);
    }
    std::vector<std::string> labels;
    for (const json::Value& t : preservedTasks_) labels.push_back(taskLabel(t));
    cli::statusf("注意: 服务端存在本地未同步的节点（可能他人新增），已保留: %v\n", labels);
    cli::statusf("      如需纳入本地编辑，保存完成后重新执行 pivrawf edit 同步\n");
    return {};
  }

  // ---- Steps 11 and 12: Python outputs and the 8.2.0 release ----

  Error checkOutputsAndRelease() {
    // This check and the next take only the merged and local definitions, so a bad definition
    // fails before any dataset or directory is requested.
    if (Error e = bindings::validateKnownPythonTasksAndSlots(mergedTasks(), bindings::pythonTaskIDs(localTasks(), ""),
                                                             bindings::pythonOutputSlots(localTasks(), "", false))) {
      return e;
    }
    if (Error e = bindings::validatePythonOutputDefinitionContract(mergedTasks())) return e;

    // The checks work on a copy of the state's bindings: nothing of the
    // workspace changes before the write.
    stateCopy_ = state_;
    // The same reconciliation is applied to the real state in syncProvenance(), after the write
    // has been confirmed.
    bindings::reconcilePythonOutputBindingOrigins(stateCopy_, localTasks());
    // Every read before the plan that does not depend on another goes out
    // in one batch: the datasets the checks look up and the directory trees.
    std::vector<std::string> paths = bindings::checkedDatasetPaths(mergedTasks());
    // The trees are fetched here although checkPlacements() uses them, since it looks directories
    // up through the same preWriteReads_. With skipDirCheck neither the reads nor the lookup take
    // place.
    if (!options_.skipDirCheck) {
      for (std::string_view tree : {save::kMasterFlowTree, save::kDataSetTree, save::kETLTree}) {
        paths.push_back(save::directoryTreePath(tree));
      }
    }
    save::PrefetchedReads& reads = preWriteReads_;
    reads.prefetch(paths);
    if (Error e = bindings::validatePendingOutputAttributionBeforeSave(
            reads, mergedTasks(), &stateCopy_, bindings::pythonOutputSlots(localTasks(), "", true))) {
      return e;
    }
    bindings::outputBindingPolicy pending = bindings::pendingOutputPolicyFromWorkspace(stateCopy_);
    bindings::outputBindingPolicy verified = bindings::instanceVerifiedOutputPolicyFromWorkspace(stateCopy_);
    // Runs before detectChanges() encodes the body, so whatever it settles in the merged tasks is
    // also what is compared and sent.
    if (Error e = bindings::validateAndNormalizeBoundPythonOutputsWithPolicies(reads, workflowID_, mergedTasks(),
                                                                               &pending, &verified)) {
      return e;
    }

    if (Error e = validateRelease820TaskTypes(mergedTasks())) return e;
    if (Error e = release820::validateRelease820DatasetTasks(reads, mergedTasks())) return e;
    return release820::validateRelease820ParameterAssignmentTasks(reads, mergedTasks());
  }

  // ---- Step 13: layout, edges, name, folder, type ----

  void shapeTarget() {
    // These nodes exist only on the server's side, so the export has neither their positions nor
    // their edges; both are taken from the fresh body below.
    std::set<std::string> preservedIDs;
    for (const json::Value& t : preservedTasks_) preservedIDs.insert(t.getString("id"));

    // A missing or empty local layout leaves the target's layout alone. Otherwise the local one
    // replaces it, and only the positions of preserved nodes are added. With local A and B, fresh
    // A, B, C and D, and C preserved, the result has the local A and B and the fresh C, while D is
    // dropped.
    if (const json::Value* local = exported_.find("locations");
        local != nullptr && local->isObject() && !local->asObject().empty()) {
      json::Object locations = local->asObject();
      if (const json::Value* fresh = freshBody_.find("locations"); fresh != nullptr && fresh->isObject()) {
        for (const json::Member& m : fresh->asObject()) {
          if (preservedIDs.contains(m.key) && !locations.contains(m.key)) locations.set(m.key, m.value);
        }
      }
      target_.Locations = json::Value(std::move(locations));
    }

    // The local edge list is taken as the whole truth, even when it is empty, so an edge deleted
    // in the sources stays deleted. Fresh edges return only if they touch a preserved node.
    if (const json::Value* local = exported_.find("connects"); local != nullptr && local->isArray()) {
      json::Array connects = local->asArray();
      const json::Value* fresh = freshBody_.find("connects");
      if (!preservedIDs.empty() && fresh != nullptr && fresh->isArray()) {
        std::set<std::string> mergedIDs;
        for (const json::Value& t : mergedTasks()) mergedIDs.insert(t.getString("id"));
        std::set<std::pair<std::string, std::string>> pairs;
        for (const json::Value& c : connects) {
          pairs.emplace(c.getString("endPointSourceId"), c.getString("endPointTargetId"));
        }
        for (const json::Value& c : fresh->asArray()) {
          if (!c.isObject() || c.get("endPointSourceId") == nullptr || c.get("endPointTargetId") == nullptr) continue;
          std::pair<std::string, std::string> ends{c.getString("endPointSourceId"), c.getString("endPointTargetId")};
          bool touchesPreserved = preservedIDs.contains(ends.first) || preservedIDs.contains(ends.second);
          bool bothMerged = mergedIDs.contains(ends.first) && mergedIDs.contains(ends.second);
          // Suppose the local edge is A-B, the fresh edges are A-B, B-C and C-D, C is preserved
          // and D is no longer a task. A-B touches no preserved node and C-D has an end outside
          // the merge, so only B-C is added. The insert comes last in the condition, so a pair is
          // recorded only when its edge is taken, and a repeated fresh edge is added once.
          if (touchesPreserved && bothMerged && pairs.insert(ends).second) connects.push_back(c);
        }
      }
      target_.Connects = json::Value(std::move(connects));
    }

    if (std::string name = stringMember(exported_, "workflowName"); !name.empty()) target_.Name = name;
    // The server's folder wins; the workspace's one only fills a blank.
    if (target_.ParentDirID.empty()) target_.ParentDirID = state_.ParentDirID;
    if (target_.ProcessType.empty()) target_.ProcessType = "PROCESS";
  }

  // ---- Step 14: output placement and directories ----

  Error checkPlacements() {
    placements_ = deps::CollectOutputPlacements(*target_.ProcessDefinitionJSON, &*target_.DataflowJSON);
    for (const deps::OutputPlacement& p : placements_) {
      // An output needs either an existing dataset id or a directory to be created in. One with id
      // d1 and no directory passes, one with neither is refused. skipDirCheck does not lift this
      // rule, it only skips the lookup in the directory trees.
      if (p.DsID.empty() && p.ParentDirID.empty()) {
        return errorf(
            "输出 '%s'（任务 %s）缺少目录：新建输出必须提供 ParentDirID（DATA_SET 目录树 id，可用 pivracli ds tree 获取）",
            p.DisplayName(), p.TaskID);
      }
    }
    if (options_.skipDirCheck) return {};
    std::vector<save::DirectoryReference> refs = {
        {"工作流 parentDirId", target_.ParentDirID, std::string(save::kMasterFlowTree)}};
    for (const deps::OutputPlacement& p : placements_) {
      // Such an output has a dataset id, or the loop above would have stopped, so there is no
      // directory to look up.
      if (p.ParentDirID.empty()) continue;
      refs.push_back({fmt::sprintf("输出 '%s'（任务 %s）parentDirId", p.DisplayName(), p.TaskID), p.ParentDirID,
                      std::string(save::kDataSetTree)});
    }
    return save::checkDirectoryReferences(preWriteReads_, refs);
  }

  // ---- Steps 15 and 16: changes and the plan ----

  Error detectChanges() {
    // target_ is not consumed here: the plan, the id adoption after the write and the workspace
    // update still need it.
    json::Value saveBody(target_.BuildSaveParam());
    createNew_ = bindings::saveCreateNewOutputSlots(saveBody.asObject(), &stateCopy_);
    // Must come before the next line, which moves the body into its projection. This string is
    // what write() sends, and its size is what the plan shows.
    encodedBody_ = json::encode(saveBody);
    saveCompletion_ = json::Value(save::saveCompletionProjection(std::move(saveBody.asObject()), &createNew_));
    // Both sides are projected with the same createNew_ set, so they are compared on equal terms.
    // freshBody_ is copied rather than moved because finalRead() still compares it with the latest
    // record.
    json::Value before(save::saveCompletionProjection(freshBody_, &createNew_));
    std::vector<save::jsonChange> changes;
    save::collectJSONChanges("$", &before, &saveCompletion_, changes);
    std::set<std::string> paths;
    for (const save::jsonChange& c : changes) {
      // shapeTarget() fills an empty process type with PROCESS, so a difference that ends in that
      // value is not counted as a change. Without this a save could look changed, and pass
      // --require-change, on the default alone.
      if (c.Path == "$.processType" && c.AfterExists && c.After.isString() && c.After.asString() == "PROCESS") continue;
      paths.insert(c.Path);
    }
    // The set has removed repeated paths and sorted them, so the list does not depend on the order
    // in which the changes were found.
    summary_.changedFields.assign(paths.begin(), paths.end());
    if (summary_.changedFields.empty() && options_.requireChange) {
      return errorf(
          "[save.no_change] 目标定义与 fresh 服务端定义无差异（baseVersion=%s currentVersion=%s）；--require-change "
          "已阻止静默 no-op",
          summary_.baseVersion, summary_.currentVersion);
    }
    return {};
  }

  std::string writePath() const { return std::string(publish_ ? kSavePublishPath : kSaveDraftPath); }

  void buildPlan() {
    plan_.Action = "保存工作流" + modeWord(publish_);
    plan_.Risk = "CONTROLLED";
    json::Object target = json::Object::record();
    target.set("processDefinitionId", workflowID_);
    target.set("name", target_.Name);
    target.set("dir", dir_);
    plan_.Target = json::Value(std::move(target));
    plan_.Environment = cli::commandEnvironment();
    plan_.Impact = summary_.toJSON();
    plan_.Reads = {{"GET", clifetch::workflowSelectPath(workflowID_), std::nullopt}};
    json::Object body = json::Object::record();
    // The plan carries sizes and counts instead of the definition itself, which can hold thousands
    // of tasks.
    body.set("bodyBytes", json::Value::fromUint(encodedBody_.size()));
    body.set("tasks", json::Value::fromUint(mergedTasks().size()));
    body.set("dataflows", json::Value::fromUint(target_.DataflowJSON->size()));
    plan_.Writes = {{"POST", writePath(), json::Value(std::move(body))}};
    plan_.Notes = {"保存前已基于服务端最新版本做字段级合并；dry-run 不提交保存请求。",
                   "CAS 为客户端 optimistic read-before-write；当前服务端保存接口不提供原子条件写。"};
  }

  // ---- Step 17: the compare-and-swap read ----

  Error finalRead() {
    // Goes straight to the client and not through preWriteReads_, because an answer stored earlier
    // would defeat the purpose of this read.
    auto body = client_.Do("GET", clifetch::workflowSelectPath(workflowID_), "");
    // For a new workflow the test is turned around: a successful read is the conflict, since
    // somebody has created the workflow meanwhile, and only a definition-not-found error lets the
    // save go on. Other errors leave the question open and stop it.
    if (newOnServer_) {
      if (body) {
        auto record = clifetch::extractAPIResponse(*body);
        if (!record) return errorf("[save.cas_read_failed] 提交前无法解析新建目标复读: %w", record.error());
        if (Error e = clifetch::requireWorkflowIdentity(stringMember(*record, "processDefinitionId"), workflowID_,
                                                        "save new-workflow final CAS")) {
          return e;
        }
        return Error("[save.cas_conflict] 新建工作流在确认/预检期间已由其他客户端创建，零写入");
      }
      if (save::isWorkflowDefinitionNotFoundError(body.error(), workflowID_)) return {};
      return errorf("[save.cas_read_failed] 提交前无法确认新建目标仍不存在，零写入: %w", body.error());
    }
    if (!body) return errorf("[save.cas_read_failed] 提交前无法重新读取工作流: %w", body.error());
    auto record = clifetch::extractAPIResponse(*body);
    if (!record) return errorf("[save.cas_read_failed] 提交前无法解析工作流: %w", record.error());
    wfmodel::ParentSnapshot latest = wfmodel::ParseParentResponse(std::move(*record));
    if (Error e = clifetch::requireWorkflowIdentity(latest.ProcessDefinitionID, workflowID_, "save final CAS")) return e;
    if (precondition_ != nullptr) {
      if (Error e = (*precondition_)(latest)) return e;
    }
    // The fresh body has served its last comparison.
    std::vector<std::string> changed =
        save::saveContractMismatches(json::Value(save::savePrewriteCASProjection(std::move(freshBody_))),
                                     json::Value(save::savePrewriteCASProjection(std::move(latest).BuildSaveParam())));
    // The two save bodies are compared through their projection, not by version string, so the
    // message can name the fields that moved. Both bodies have been consumed by now, and
    // freshBody_ must not be read again.
    if (!changed.empty()) {
      return errorf("[save.cas_conflict] 工作流在确认/预检期间发生变化，零写入: %s", str::join(changed, ", "));
    }
    return {};
  }

  // ---- Steps 18 and 19: the write and the readback ----

  Error write() {
    cli::statusf("正在保存%s ...\n", modeWord(publish_));
    if (options_.verbose) {
      cli::statusf("请求体大小: %d bytes, 任务节点: %d, dataflowJson: %d\n", encodedBody_.size(), mergedTasks().size(),
                   target_.DataflowJSON->size());
    }
    auto answer = client_.Do("POST", writePath(), encodedBody_);
    if (!answer) return errorf("保存失败: %s", truncateError(answer.error().message(), dir_));
    // A request that succeeds can still carry an error object in its result, so the answer is
    // looked into as well. An answer without an error message goes on to readBack(), which judges
    // by what the server holds.
    if (auto result = clifetch::unwrapEvalResult(*answer)) {
      if (const json::Value* error = result->find("error"); error != nullptr && error->isObject()) {
        if (std::string message = error->getString("message"); !message.empty()) {
          return errorf("保存失败: %s", message);
        }
      }
    }
    return {};
  }

  // From here on the server has accepted the save, so the error texts say so: the user has to
  // check or synchronise, not assume that nothing was written.
  Error readBack() {
    cli::statusf("工作流%s保存请求已提交，正在执行 fresh readback 校验 ...\n", modeWord(publish_));
    auto body = client_.Do("GET", clifetch::workflowSelectPath(workflowID_), "");
    if (!body) return errorf("[save.readback_failed] 保存请求已返回成功，但 fresh readback 失败: %w", body.error());
    auto record = clifetch::extractAPIResponse(*body);
    if (!record) return errorf("[save.readback_failed] 保存请求已返回成功，但 fresh readback 无法解析: %w", record.error());
    wfmodel::ParentSnapshot readback = wfmodel::ParseParentResponse(std::move(*record));
    if (Error e = clifetch::requireWorkflowIdentity(readback.ProcessDefinitionID, workflowID_, "save fresh readback")) {
      return e;
    }
    // Set only once the record is parsed and its identity confirmed, so the summary has no
    // readback members after a failed read.
    summary_.readbackDone = true;
    summary_.readbackVersion = save::workflowSnapshotVersion(readback);
    json::Object saved = std::move(readback).BuildSaveParam();

    // The readback is the read after the write: the placement report and
    // the provenance refresh take it instead of reading the workflow again,
    // and the datasets they may probe are read in one batch.
    readPlacements_ = deps::CollectOutputPlacements(&saved);
    // The body can be given away now that the record has been extracted from it. It is stored
    // under the path of the GET above, where later readers of the workflow look it up.
    postWriteReads_.remember(clifetch::workflowSelectPath(workflowID_), std::move(*body));
    postWriteReads_.prefetch(savedOutputProbePaths(readPlacements_));
    // Must run before saved is moved into its projection below, and before updateWorkspace()
    // writes target_ to the workspace.
    adoptServerManagedOutputIDs(saved);

    // saveCompletion_ was made from the body that was sent, with the same createNew_ set, so this
    // compares what was asked for with what was stored.
    summary_.readbackMismatches = save::saveContractMismatches(
        saveCompletion_, json::Value(save::saveCompletionProjection(std::move(saved), &createNew_)));
    saveCompletion_ = json::Value();  // the save body has served its last comparison
    encodedBody_ = std::string();
    summary_.readback = summary_.readbackMismatches.empty();
    // run() ends on this error, so the local snapshot and merge base stay at the state before the
    // save although the server has already changed.
    if (!summary_.readback) {
      return errorf("[save.readback_mismatch] 保存接口返回成功，但 fresh definition 未持久化目标字段: %s",
                    str::join(summary_.readbackMismatches, ", "));
    }
    return {};
  }

  // The dataset ids of the outputs the platform manages (the create-new
  // set) are the platform's, which it may have renewed on this very save:
  // the workspace takes them from the readback, so that its base and the
  // Python pass-through files name the id the platform holds.
  void adoptServerManagedOutputIDs(const json::Object& saved) {
    if (createNew_.empty()) return;
    // The values point into saved, which the caller moves away right after this call, so the map
    // must stay local.
    std::map<std::string, const json::Value*> outputsByKey;
    for (const json::Value& task : bindings::processDefinitionTasks(saved)) {
      if (!bindings::isPythonTask(task)) continue;
      for (const json::Value& output : bindings::pythonTaskOutputs(task)) {
        outputsByKey[bindings::pythonOutputBindingKey(bindings::trimmedID(task), bindings::trimmedID(output))] = &output;
      }
    }
    for (json::Value& task : mergedTasks()) {
      if (!bindings::isPythonTask(task)) continue;
      json::Value* params = task.get("params");
      json::Value* outputs = params != nullptr ? params->get("outputDatasets") : nullptr;
      if (outputs == nullptr || !outputs->isArray()) continue;
      for (json::Value& output : outputs->asArray()) {
        std::string key = bindings::pythonOutputBindingKey(bindings::trimmedID(task), bindings::trimmedID(output));
        auto it = outputsByKey.find(key);
        // Only outputs that are in createNew_ and also present in the readback are touched; the
        // others keep the ids they were saved with.
        if (!output.isObject() || !createNew_.contains(key) || it == outputsByKey.end()) continue;
        // An id missing from the readback leaves the target's own value in place, unlike in
        // keepServerManagedOutputs(), where a missing member is erased.
        if (const json::Value* ds = it->second->get("dsId")) output.asObject().set("dsId", *ds);
        const json::Value* source = it->second->get("dataSource");
        if (source == nullptr || !source->isObject()) continue;
        json::Value* own = output.get("dataSource");
        // Only dsId and created are taken over, so other members of the target's dataSource
        // survive. If it has no such object, an empty one is created first to receive the two.
        if (own == nullptr || !own->isObject()) own = &output.asObject().set("dataSource", json::Value::object());
        for (const char* member : {"dsId", "created"}) {
          if (const json::Value* v = source->get(member)) own->asObject().set(member, *v);
        }
      }
    }
  }

  // ---- Steps 20 to 23 ----

  void reportPlacements() {
    // In JSON mode standard output is left to the plan printed by finish(); mixing report text
    // into it would break a caller that parses it.
    std::ostream& out = cli::jsonOutput() ? cli::stderrStream() : cli::stdoutStream();
    reportOutputPlacements(out, postWriteReads_, readPlacements_, placements_);
  }

  Error syncProvenance() {
    save::PrefetchedReads& reads = postWriteReads_;
    // First change to the caller's state. It waits until the readback has matched, so a save that
    // failed earlier leaves the bindings untouched.
    bindings::reconcilePythonOutputBindingOrigins(state_, localTasks());
    bindings::BindingKeySet awaiting = bindings::pythonOutputSlots(localTasks(), "", true);
    if (Error e = bindings::refreshPythonOutputBindingOriginsFromServer(reads, workflowID_, &state_, &awaiting)) {
      // Without a workspace update the save is a temporary validation draft whose original is
      // restored later, so the message speaks of the recovery marker instead of asking for a new
      // edit.
      if (updateWorkspace_) {
        return errorf(
            "[save.provenance_sync_failed] 远端保存与 fresh readback 已成功，但本地 binding provenance 同步失败: "
            "%w；请重新执行 pivrawf edit %s",
            e, workflowID_);
      }
      return errorf("临时校验草稿已保存，但无法回读最新输出绑定来源；恢复标记已保留，下次运行将先尝试恢复原草稿: %w", e);
    }
    // A draft save stops here and leaves the list of unpublished outputs as it is. Only a publish
    // with such outputs pending has to prove that the published version contains them.
    if (!publish_ || state_.UnpublishedPythonOutputIDs.empty()) return {};
    auto published = release820::fetchRelease820PublishedSnapshotStrict(reads, workflowID_);
    if (!published) {
      return errorf("[save.publish_readback_failed] 发布请求已返回成功，但无法读取精确发布版本；本地 unpublished gate 已保留: %w",
                    published.error());
    }
    // The clearing is tried on a copy, and state_ takes the result only when no output is left.
    // With two pending outputs and one found in the published version, the copy still holds one,
    // the step fails and state_ keeps both.
    wfmodel::WorkflowState cleared = state_;
    if (Error e = bindings::clearPublishedOutputBindings(cleared, *published)) {
      return errorf("[save.publish_readback_failed] 发布版本输出结构不完整；本地 unpublished gate 已保留: %w", e);
    }
    if (!cleared.UnpublishedPythonOutputIDs.empty()) {
      return Error("[save.publish_readback_mismatch] 发布请求已返回成功，但发布版本未精确包含待发布 Python 输出绑定；本地 unpublished gate 已保留");
    }
    state_.UnpublishedPythonOutputIDs = std::move(cleared.UnpublishedPythonOutputIDs);
    state_.UnpublishedPythonOutputCreated = std::move(cleared.UnpublishedPythonOutputCreated);
    return {};
  }

  Error updateWorkspace() {
    // target_ is moved into the staging below, while finish() still has to print the name.
    targetName_ = target_.Name;
    if (!updateWorkspace_) return {};
    SaveStaging staging;
    SaveStaging* staged = nullptr;
    // The sources do not contain the preserved members. If the base moved on to include a node D
    // that another user added, the next export without D would read as a local deletion of D. So
    // snapshot and base stay as they are, and only the state is committed.
    if (!preservedParams_.empty() || !preservedTasks_.empty() || !preservedDataflows_.empty()) {
      cli::statusf("注意: 本次保留了服务端并发新增成员，未推进本地三方合并基线；请重新执行 pivrawf edit 后再继续编辑\n");
    } else {
      // A copy, because two records are staged: the definition as saved, and a base that may
      // differ from it where the sources lag. It has to be made before target_ is moved.
      wfmodel::ParentSnapshot mergeBase = target_;
      keepSourceValuesInBase(mergeBase);
      if (Error e = stageWorkflowSnapshotUpdate(dir_, std::move(target_), std::move(mergeBase), staging)) {
        return errorf("[save.snapshot_sync_failed] 远端保存与 fresh readback 已成功，但本地 snapshot 同步失败: %w；请重新执行 pivrawf edit %s",
                      e, workflowID_);
      }
      staged = &staging;
    }
    // Set before the commit so that the stored state carries it: from the next save on, a
    // definition missing on the server is an error and no longer falls back to the local snapshot.
    state_.IsNew = false;
    // staged is null when the base was not advanced; the state is committed in either case.
    if (Error e = commitSaveSnapshotUpdate(dir_, state_, staged)) return errorf("远端保存已成功，但更新本地 workspace 失败: %w", e);
    if (!summary_.keptNodes.empty() || !summary_.keptParams.empty()) {
      // The count covers dataflows as well, since keepSourceValuesInBase() puts their names into
      // the same list.
      std::string what = fmt::sprintf("%d 个节点", summary_.keptNodes.size());
      if (!summary_.keptParams.empty()) what += fmt::sprintf("、%d 个工作流参数", summary_.keptParams.size());
      cli::statusf("已合并服务端对 %s的修改；重新执行 pivrawf edit 可同步到本地源文件\n", what);
    }
    return {};
  }

  // The base of the next save. The saved definition holds the platform's
  // side wherever the merge took it, but the workspace's sources (query.sql,
  // script.py, etl.go, workflow.go) still hold the old value there: with the
  // saved definition as base, the next export would read as a local change
  // back to that old value, and the next save would silently undo the other
  // side's change. So the base keeps, for every item the sources describe,
  // the value the sources give (the export completed with the saved item,
  // as the merge completes it); the next merge then sees the platform's
  // value as a change on the server's side and keeps it, and a real local
  // change of such a field meets it as a conflict. The items whose sources
  // lag are named so the user can take them in with edit.
  void keepSourceValuesInBase(wfmodel::ParentSnapshot& base) {
    std::map<std::string, const json::Object*> localByID;
    for (const json::Value& t : localTasks()) {
      if (std::string id = t.getString("id"); !id.empty()) localByID[id] = &t.asObject();
    }
    for (json::Value& task : base.ProcessDefinitionJSON->find("tasks")->asArray()) {
      auto local = localByID.find(task.getString("id"));
      // A saved task without a counterpart in the export is not described by the sources, so its
      // saved value stays in the base.
      if (!task.isObject() || local == localByID.end()) continue;
      // Example: base and source hold 3 for a field, another user set 5, and the merge saved 5.
      // Kept in the base is 3, so the next merge sees base 3, local 3, server 5 and keeps 5. With
      // 5 in the base, the local 3 would look like an edit and overwrite it.
      json::Object kept = wfmodel::mergeTask(task.asObject(), *local->second);
      // Must precede the comparison, otherwise a node that differs only in a dataset id the
      // platform renewed would be reported as having outdated sources.
      keepServerManagedOutputs(kept, task);
      if (json::jsonEquivalent(kept, task.asObject())) continue;
      summary_.keptNodes.push_back(taskLabel(task));
      task = json::Value(std::move(kept));
    }

    if (const json::Value* local = exported_.find("globalParams"); local != nullptr && local->isArray()) {
      std::map<std::string, const json::Object*> localByName;
      for (const json::Value& p : local->asArray()) {
        if (std::string name = p.getString("name"); p.isObject() && !name.empty()) localByName[name] = &p.asObject();
      }
      json::Value* params = base.ProcessDefinitionJSON->find("globalParams");
      json::Array none;
      // The empty array gives the loop something to run over when the base has no parameter list;
      // it is declared outside because the loop works on a reference to it.
      for (json::Value& param : params != nullptr && params->isArray() ? params->asArray() : none) {
        auto it = localByName.find(param.getString("name"));
        if (!param.isObject() || it == localByName.end()) continue;
        json::Object kept = json::DeepMergeMap(param.asObject(), *it->second);
        if (json::jsonEquivalent(kept, param.asObject())) continue;
        summary_.keptParams.push_back(it->first);
        param = json::Value(std::move(kept));
      }
    }

    std::map<std::string, const json::Value*> exportsByID;
    for (const json::Value& d : arrayMember(&exported_, "dataflows")) {
      if (std::string id = d.getString("dataflowId"); d.isObject() && !id.empty()) exportsByID[id] = &d;
    }
    for (json::Value& record : *base.DataflowJSON) {
      // An export and its record are matched by the export's dataflowId against the record's
      // processDefinitionId. Records without an export, such as unreachable sidecars, keep their
      // saved value.
      auto it = exportsByID.find(record.getString("processDefinitionId"));
      if (!record.isObject() || it == exportsByID.end()) continue;
      const json::Value& d = *it->second;
      const json::Value* actions = d.get("actions");
      json::Object kept = wfmodel::materializeDataflowExport(
          &record.asObject(), it->first, d.getString("name"), d.getString("type"),
          actions != nullptr && actions->isArray() ? actions->asArray() : json::Array());
      if (json::jsonEquivalent(kept, record.asObject())) continue;
      summary_.keptNodes.push_back(d.getString("name"));
      record = json::Value(std::move(kept));
    }
  }

  // The dataset ids of the outputs the platform manages stay the saved ones
  // in the base: they are the platform's, whatever the sources say.
  void keepServerManagedOutputs(json::Object& kept, const json::Value& saved) {
    if (createNew_.empty() || !bindings::isPythonTask(saved)) return;
    std::string taskID = bindings::trimmedID(saved);
    std::map<std::string, const json::Value*> savedOutputs;
    for (const json::Value& o : bindings::pythonTaskOutputs(saved)) {
      savedOutputs[bindings::trimmedID(o)] = &o;
    }
    json::Value* params = kept.find("params");
    json::Value* outputs = params != nullptr ? params->get("outputDatasets") : nullptr;
    if (outputs == nullptr || !outputs->isArray()) return;
    for (json::Value& output : outputs->asArray()) {
      std::string slot = bindings::trimmedID(output);
      auto it = savedOutputs.find(slot);
      // Slots are looked up within this one task, but createNew_ spans the whole workflow, so its
      // key needs the task id as well.
      if (!output.isObject() || it == savedOutputs.end() ||
          !createNew_.contains(bindings::pythonOutputBindingKey(taskID, slot))) {
        continue;
      }
      for (const char* member : {"dsId", "dataSource"}) {
        if (const json::Value* v = it->second->get(member)) {
          output.asObject().set(member, *v);
        } else {
          // A member the saved output lacks is removed, so that the base agrees with the server
          // exactly and no stale id from the sources remains.
          output.asObject().erase(member);
        }
      }
    }
  }

  Error finish() {
    cli::statusf("工作流%s保存成功: %s (%s)\n", modeWord(publish_), targetName_, workflowID_);
    // Text output has said all it needs to in the status line, and a validation run prints no plan
    // of its own.
    if (!cli::jsonOutput() || options_.validationRun) return {};
    plan_.Submitted = true;
    // Rebuilt because the value made in buildPlan() predates the readback and the list of kept
    // nodes and parameters.
    plan_.Impact = summary_.toJSON();
    return cli::printPlan(plan_);
  }

  clifetch::apiDoer& client_;
  const bool publish_;
  const std::string dir_;
  // The caller's object. It is left alone until syncProvenance(); the checks before the write work
  // on stateCopy_.
  wfmodel::WorkflowState& state_;
  const json::Object& exported_;
  const bool updateWorkspace_;
  const SavePrecondition* precondition_;
  const SaveOptions& options_;
  const std::string workflowID_;
  save::PrefetchedReads preWriteReads_;   // the checks' reads before the plan
  save::PrefetchedReads postWriteReads_;  // the readback and the probes after the write

  const json::Array* localTasks_ = nullptr;  // the exported tasks (all objects)
  json::Array ownedLocalTasks_;              // their object elements, when some are not objects
  // Set when the first read found no definition for a new workflow; it decides what finalRead()
  // accepts.
  bool newOnServer_ = false;
  wfmodel::ParentSnapshot target_;  // the fresh snapshot (or the local one of a new workflow), made what is saved
  wfmodel::ParentSnapshot base_;    // the merge base, until the merge
  json::Object freshBody_;          // the fresh save parameter, until the compare-and-swap read
  // Server nodes the export does not know. They bring along their layout and edges in
  // shapeTarget(), and a single one is enough to keep the merge base from moving on.
  json::Array preservedTasks_;
  std::vector<std::string> preservedParams_;
  std::vector<std::string> preservedDataflows_;
  wfmodel::WorkflowState stateCopy_;
  // The placements of the definition about to be saved; readPlacements_ holds those of the
  // readback, and reportPlacements() gets both.
  std::vector<deps::OutputPlacement> placements_;
  std::vector<deps::OutputPlacement> readPlacements_;
  std::string encodedBody_;
  json::Value saveCompletion_;  // the completion projection of the save body
  // Keys of the outputs whose dataset ids belong to the platform. Fixed in detectChanges() and
  // used unchanged afterwards, so the comparisons before and after the write follow the same rule.
  bindings::BindingKeySet createNew_;
  changeSummary summary_;
  cli::MutationPlan plan_;
  std::string targetName_;
};

}  // namespace

// ---- The commands ----

Error saveWorkflowDefinitionWithClientPrecondition(clifetch::apiDoer& client, bool publish, const std::string& dir,
                                                   wfmodel::WorkflowState& state, const json::Object& exported,
                                                   bool updateWorkspace, const SavePrecondition* precondition,
                                                   const SaveOptions& options) {
  savePipeline pipeline(client, publish, dir, state, exported, updateWorkspace, precondition, options);
  return pipeline.run();
}

Error saveWorkflowDefinition(bool publish, const std::string& dir, wfmodel::WorkflowState& state,
                             const json::Object& exported, bool updateWorkspace, const SaveOptions& options) {
  auto client = getAPIClient();
  if (!client) return client.error();
  // The null pointer means that no extra condition is tested on the fresh record.
  return saveWorkflowDefinitionWithClientPrecondition(*client, publish, dir, state, exported, updateWorkspace, nullptr,
                                                      options);
}

Error runWorkflowSave(bool publish, const std::string& dir, wfmodel::WorkflowState& state,
                      const SaveOptions& options) {
  auto exported = loadExportedWorkflow(dir);
  if (!exported) return exported.error();
  return saveWorkflowDefinition(publish, dir, state, *exported, true, options);
}

Error runSaveWithOptions(bool publish, SaveOptions options) {
  auto state = wfmodel::loadCommandWorkspace(cli::settings().workspaceDir);
  if (!state) return state.error();
  // Verbosity is a global setting and not a flag of this command, so it is filled in here.
  options.verbose = cli::settings().verbose;
  return runWorkflowSave(publish, str::trimSpace(cli::settings().workspaceDir), *state, options);
}

namespace {

void installSaveCommand(cli::Command& cmd, cli::MutationOptions* mutation, bool publish) {
  // The flags write through raw pointers into this object after the function has returned. The run
  // callback holds a share of it, which keeps it alive as long as the callback exists.
  auto options = std::make_shared<SaveOptions>();
  cmd.flags().boolVar(&options->skipDirCheck, "skip-dir-check", "", false,
                      "跳过工作流 parentDirId 与输出数据集 parentDirId 的目录树校验");
  cmd.flags().boolVar(&options->requireChange, "require-change", "", false,
                      "目标定义无实际变化时返回非零，避免旧工作区静默 no-op");
  cmd.flags().stringVar(&options->expectedBaseVersion, "expected-base-version", "", "",
                        "仅当 fresh 服务端版本与该 token 一致时保存（乐观 CAS）");
  // mutation is captured as a plain pointer, so its owner must keep it alive until the command has
  // run.
  cmd.run = [options, mutation, publish](cli::Command&, const std::vector<std::string>&) -> Error {
    SaveOptions run = *options;
    // Copied inside the callback because these values are known only after the command line has
    // been parsed. Working on a copy leaves the registered flag values as they were.
    run.dryRun = mutation->dryRun;
    run.confirm = mutation->confirm;
    run.yes = mutation->yes;
    return runSaveWithOptions(publish, run);
  };
}

}  // namespace

void installSaveDraft(cli::Command& cmd, cli::MutationOptions* mutation) { installSaveCommand(cmd, mutation, false); }
void installSave(cli::Command& cmd, cli::MutationOptions* mutation) { installSaveCommand(cmd, mutation, true); }

// ---- Command table rows ----

namespace {

constexpr std::string_view kSaveDraftLong =
    "将本地导出的工作流定义保存为草稿（不发布）。\n"
    "\n"
    "保存流程：\n"
    "  1. 从服务端重新获取工作流最新版本作为基底\n"
    "  2. tasks / dataflow actions 按字段级合并（保留服务端管理的字段）\n"
    "  3. 调用 save-draft API 提交完整定义\n"
    "\n"
    "\t示例:\n"
    "\t  pivrawf save-draft --dir /tmp/my-workflow --dry-run\n"
    "\t  pivrawf save-draft --dir /tmp/my-workflow --confirm";

constexpr std::string_view kSaveLong =
    "将本地导出的工作流定义保存并发布。\n"
    "\n"
    "保存流程与 save-draft 相同，但使用 /process/save API（发布状态）。\n"
    "\n"
    "示例:\n"
    "  pivrawf save --dry-run\n"
    "  pivrawf save --dir /tmp/my-workflow --dry-run\n"
    "  pivrawf save --dir /tmp/my-workflow --confirm";

}  // namespace

CommandRows saveCommands() {
  // Static, so the rows outlive the call whether the returned value copies them or refers to them.
  static constexpr CommandRow rows[] = {
      {"save-draft", "save-draft", "保存工作流草稿", kSaveDraftLong, ArgRule::kNone, true, installSaveDraft},
      {"save", "save", "保存工作流并发布", kSaveLong, ArgRule::kNone, true, installSave},
  };
  return rows;
}

}  // namespace pivrawf::commands
