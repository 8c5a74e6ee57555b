// This file implements the small task-object helpers the builders share.
#include "wfexport/node_files.h"

#include <algorithm>

#include "base/format.h"
#include "base/fsutil.h"

namespace pivrawf::wfexport {

Result<json::Object> decodeTaskObject(std::string_view data) {
  auto v = json::decodeStrictJSON(data);
  if (!v) return fail(v.error());
  // A Go map target accepts null as an empty map; a task file holding
  // null is as useless as one holding a list, so both are refused.
  if (!v->isObject()) return fail(json::notAnObjectError(*v));
  return std::move(v->asObject());
}

Result<json::Object> loadTaskBase(const std::string& workspaceDir, std::string_view nodeID, int nodesDirFD) {
  fs::NoFollowRead r = readNodeEntry(workspaceDir, nodesDirFD, nodeID, "task.json");
  if (r.status == fs::NoFollowStatus::kMissing) return json::Object();
  auto path = [&] { return fs::joinPath(nodeDir(workspaceDir, nodeID), "task.json"); };
  if (r.status != fs::NoFollowStatus::kRead) {
    const std::string p = path();
    return fail(errorf("读取 %s 失败: %w", p, nodeFileError(p, r)));
  }
  auto base = json::decodeStrictJSON(r.data);
  if (!base) return fail(errorf("解析 %s 失败: %w", path(), base.error()));
  if (base->isNull()) return json::Object();
  if (!base->isObject()) return fail(errorf("解析 %s 失败: %w", path(), json::notAnObjectError(*base)));
  return std::move(base->asObject());
}

namespace {

json::Object timeoutEnabled(int64_t minutes) {
  json::Object t;
  t.set("enable", true);
  t.set("strategy", "FAILED");
  t.set("duration", json::Value::fromInt(minutes));
  t.set("timeUnit", "MINUTES");
  return t;
}

}  // namespace

json::Object ObjectBuilder::build() {
  bool sorted = true;
  for (size_t i = 1; i < members_.size() && sorted; ++i) sorted = members_[i - 1].key < members_[i].key;
  if (sorted) return json::Object::fromSortedUnique(std::move(members_));
  // Small objects are sorted in place by fromDecoded, which costs fewer
  // moves than the allocations below.
  if (members_.size() > 16) {
    // Order pointers, then move each member once (sorting the members
    // themselves would move them many times over).
    auto byKey = [](const json::Member* a, const json::Member* b) { return a->key < b->key; };
    std::vector<const json::Member*> order;
    order.reserve(members_.size());
    for (const json::Member& m : members_) order.push_back(&m);
    std::stable_sort(order.begin(), order.end(), byKey);
    std::vector<json::Member> out;
    out.reserve(members_.size());
    for (const json::Member* m : order) out.push_back(std::move(*const_cast<json::Member*>(m)));
    members_ = std::move(out);
  }
  return json::Object::fromDecoded(std::move(members_));
}

json::Object ObjectBuilder::buildOver(json::Object base) {
  if (base.isRecord()) {
    for (json::Member& m : members_) base.set(std::move(m.key), std::move(m.value));
    members_.clear();
    return base;
  }
  if (base.empty()) return build();
  json::Object added = build();
  std::vector<json::Member> merged;
  merged.reserve(base.size() + added.size());
  auto b = base.begin();
  auto a = added.begin();
  while (b != base.end() || a != added.end()) {
    if (a == added.end() || (b != base.end() && b->key < a->key)) {
      merged.push_back(std::move(*b++));
    } else {
      if (b != base.end() && b->key == a->key) ++b;
      merged.push_back(std::move(*a++));
    }
  }
  return json::Object::fromSortedUnique(std::move(merged));
}

void applyRetryRule(json::Object& task, const wfdsl::RetryConfig& retry) {
  task.set("retryEnabled", true);
  task.set("maxRetryTimes", json::Value::fromInt(retry.Max));
  task.set("retryInterval", json::Value::fromInt(retry.IntervalMinutes > 0 ? retry.IntervalMinutes : 5));
}

void applyTimeoutRule(json::Object& task, int64_t timeoutMinutes) {
  task.set("taskTimeoutParameter", timeoutEnabled(timeoutMinutes));
}

void applyStructuredControls(json::Object& task, const json::Object& base, const wfdsl::RetryConfig& retry,
                             int64_t timeoutMinutes) {
  if (retry.Max >= 1) {
    applyRetryRule(task, retry);
  } else if (const json::Value* enabled = base.find("retryEnabled"); enabled && enabled->isBool() && enabled->asBool()) {
    task.set("retryEnabled", false);
  }
  if (timeoutMinutes >= 1) {
    applyTimeoutRule(task, timeoutMinutes);
  } else if (const json::Value* t = base.find("taskTimeoutParameter"); t && t->isObject()) {
    const json::Value* enable = t->get("enable");
    if (enable && enable->isBool() && enable->asBool()) {
      json::Object off;
      off.set("enable", false);
      task.set("taskTimeoutParameter", std::move(off));
    }
  }
}

}  // namespace pivrawf::wfexport
