// Endpoints of the process-definition family:
//   GET  /api/offline-dev/process/{id}/select-by-id
//   POST /api/offline-dev/process/save-draft
//   POST /api/offline-dev/process/save
//   POST /api/offline-dev/process/list-paging
//   GET  /api/offline-dev/process/{id}/versions
//   GET  /api/offline-dev/process/{id}/versions/{versionId}
#include "process_definitions.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "routes.h"
#include "run_routes.h"
#include "save_effects.h"

namespace pivrawf::sim {

namespace {

// Both strings are stored as versionType and currentVersionType and shown to clients. Which
// version is current is decided by draftVersionId and publishedVersionId, not by these labels.
constexpr const char* kDraft = "DRAFT";
constexpr const char* kPublished = "PUBLISH";

// Members of a record that the platform sets itself; values sent in a save
// body are dropped.
constexpr const char* kServerManaged[] = {
    "domId",     "versionId",  "currentVersionId", "currentVersionType", "versionType",
    "version",   "currentVersion", "createTime",   "updateTime",         "currentVersionPublishTime",
};

// Returns null both for an unknown id and for an entry that is not an object, so callers need one
// check. The result points into the platform's state, so writes through it change the stored
// workflow.
json::Object* findProcess(Platform& p, const std::string& id) {
  json::Value* v = p.family("processes").find(id);
  return v != nullptr && v->isObject() ? &v->asObject() : nullptr;
}

// Replaces a missing or malformed "versions" with an empty array, so callers can iterate or append
// without checking. It does not mark the platform changed, so a read that gets here causes no save
// by itself.
json::Array& versionsOf(json::Object& proc) {
  json::Value& v = proc["versions"];
  if (!v.isArray()) v = json::Value::array();
  return v.asArray();
}

json::Object* findVersion(json::Object& proc, const std::string& versionID) {
  for (json::Value& v : versionsOf(proc)) {
    if (v.getString("versionId") == versionID) return &v.asObject();
  }
  return nullptr;
}

// Picks the draft if there is one, else the published version. Publishing 100001 and then drafting
// 100002 makes 100002 current; publishing 100003 erases the draft id, so 100003 takes over. Null
// if neither id is set, the id names no stored version, or its record is not an object.
json::Object* currentRecordOf(json::Object& proc) {
  std::string vid = proc.getString("draftVersionId");
  if (vid.empty()) vid = proc.getString("publishedVersionId");
  if (vid.empty()) return nullptr;
  json::Object* version = findVersion(proc, vid);
  if (version == nullptr) return nullptr;
  json::Value* record = version->find("record");
  return record != nullptr && record->isObject() ? &record->asObject() : nullptr;
}

// A dataflow of some workflow, addressed by its own id: the platform
// answers with the dataflow record and its process type.
std::optional<json::Value> findDataflow(Platform& p, const std::string& id) {
  // Scans the workflows in turn and looks only at current records, so a dataflow that survives
  // only in an older version is not found. The first match wins.
  for (json::Member& m : p.family("processes")) {
    if (!m.value.isObject()) continue;
    const json::Object* record = currentRecordOf(m.value.asObject());
    if (record == nullptr) continue;
    const json::Value* flows = record->find("dataflowJson");
    if (flows == nullptr || !flows->isArray()) continue;
    for (const json::Value& f : flows->asArray()) {
      if (f.getString("processDefinitionId") != id) continue;
      json::Value out = f;
      if (out.getString("processType").empty()) out.asObject().set("processType", "DATAFLOW");
      // The owning workflow's domain id replaces whatever the dataflow entry carries, because
      // domId is assigned per workflow.
      if (const json::Value* dom = record->find("domId")) out.asObject().set("domId", *dom);
      return out;
    }
  }
  return std::nullopt;
}

// Accepts a JSON number or a string holding one, so 20 and " 20 " both give 20. Other types, and
// text that does not parse as a 64-bit decimal integer, give the fallback instead of an error.
int64_t numberMember(const json::Object& o, std::string_view key, int64_t fallback) {
  const json::Value* v = o.find(key);
  if (v == nullptr) return fallback;
  std::string text = v->isNumber() ? v->numberText() : v->isString() ? str::trimSpace(v->asString()) : "";
  str::ParseIntResult r = str::parseInt(text, 10, 64);
  return r.error.empty() ? r.value : fallback;
}

Result<json::Object> objectBody(const ApiRequest& req) {
  // A blank body counts as an empty object: list-paging then runs on its defaults, while a save
  // still fails for lack of a processDefinitionId.
  if (str::trimSpace(req.body).empty()) return json::Object();
  auto v = json::decodeJSONLossless(req.body);
  if (!v) return fail(Error("request body is not valid JSON: " + v.error().message()));
  if (!v->isObject()) return fail(Error("request body must be a JSON object"));
  return std::move(v->asObject());
}

// ---- Handlers ----

ApiResponse selectByID(Platform& p, const ApiRequest&, const RouteParams& params) {
  const std::string& id = params.at("id");
  // Due writebacks have to be applied before the record is looked up, so that this answer is read
  // after them. Workflow ids are tried first; a dataflow is searched for only when no workflow
  // record exists under the id.
  applyDueOutputWritebacks(p, id);
  if (const json::Object* record = currentProcessRecord(p, id)) return ApiResponse::envelope(json::Value(*record));
  if (auto flow = findDataflow(p, id)) return ApiResponse::envelope(*flow);
  return notFound("process definition", id);
}

ApiResponse save(Platform& p, const ApiRequest& req, bool publish) {
  auto body = objectBody(req);
  if (!body) return badRequest(body.error().message());
  // Taken before the body is moved into storeProcessDefinition. It is trimmed the same way as
  // there, so the answer names the key the workflow is stored under.
  std::string id = str::trimSpace(body->getString("processDefinitionId"));
  applySaveEffects(p, *body);
  auto vid = storeProcessDefinition(p, std::move(*body), publish);
  if (!vid) return badRequest(vid.error().message());
  json::Object out;
  out.set("processDefinitionId", id);
  out.set("versionId", *vid);
  return ApiResponse::envelope(json::Value(std::move(out)));
}

ApiResponse saveDraft(Platform& p, const ApiRequest& req, const RouteParams&) { return save(p, req, false); }
ApiResponse savePublish(Platform& p, const ApiRequest& req, const RouteParams&) { return save(p, req, true); }

ApiResponse listPaging(Platform& p, const ApiRequest& req, const RouteParams&) {
  auto body = objectBody(req);
  if (!body) return badRequest(body.error().message());
  int64_t pageNo = std::max<int64_t>(1, numberMember(*body, "pageNo", 1));
  // The page size is forced into 1 to 1000: 0 becomes 1 and 5000 becomes 1000. A missing or
  // unreadable value gives 10.
  int64_t pageSize = std::clamp<int64_t>(numberMember(*body, "pageSize", 10), 1, 1000);
  std::string type = body->getString("processType");
  std::string dir = body->getString("parentDirId");
  std::string search = str::toLower(str::trimSpace(body->getString("searchVal")));

  std::vector<json::Value> hits;
  for (json::Member& m : p.family("processes")) {
    if (!m.value.isObject()) continue;
    const json::Object* record = currentRecordOf(m.value.asObject());
    if (record == nullptr) continue;
    json::Value r(*record);
    // An empty filter matches everything. Type and directory must be equal, while the search text
    // may appear anywhere in the name, ignoring case.
    if (!type.empty() && r.getString("processType") != type) continue;
    if (!dir.empty() && r.getString("parentDirId") != dir) continue;
    if (!search.empty() && !str::contains(str::toLower(r.getString("name")), search)) continue;
    json::Object row;
    // A row holds only these summary members, and one absent from the record is left out rather
    // than sent as null.
    for (const char* key : {"processDefinitionId", "name", "processType", "parentDirId", "description", "domId",
                            "currentVersionType", "updateTime", "createTime"}) {
      if (const json::Value* v = record->find(key)) row.set(key, *v);
    }
    hits.emplace_back(std::move(row));
  }
  // Newest first. The times are printed with fixed width, as in "2024-06-03 09:00:01", so
  // comparing them as text orders them by time. Equal times fall back to the id, also compared as
  // text, which puts "10" before "9".
  std::stable_sort(hits.begin(), hits.end(), [](const json::Value& a, const json::Value& b) {
    std::string ta = a.getString("updateTime"), tb = b.getString("updateTime");
    if (ta != tb) return ta > tb;
    return a.getString("processDefinitionId") < b.getString("processDefinitionId");
  });

  json::Array page;
  // Page 3 of size 10 starts at index 20; with 25 hits it holds the last five. The total below
  // still counts all 25.
  size_t first = static_cast<size_t>((pageNo - 1) * pageSize);
  for (size_t i = first; i < hits.size() && i < first + static_cast<size_t>(pageSize); ++i) page.push_back(hits[i]);
  json::Object out;
  out.set("total", json::Value::fromInt(static_cast<int64_t>(hits.size())));
  out.set("pageNo", json::Value::fromInt(pageNo));
  out.set("pageSize", json::Value::fromInt(pageSize));
  out.set("totalList", json::Value(std::move(page)));
  return ApiResponse::envelope(json::Value(std::move(out)));
}

ApiResponse listVersions(Platform& p, const ApiRequest&, const RouteParams& params) {
  const std::string& id = params.at("id");
  json::Object* proc = findProcess(p, id);
  if (proc == nullptr) return notFound("process definition", id);
  json::Array list;
  const json::Array& versions = versionsOf(*proc);
  // Versions are stored oldest first, so walking backwards lists the newest first.
  for (auto it = versions.rbegin(); it != versions.rend(); ++it) {
    json::Object row;
    row.set("processDefinitionId", id);
    for (const char* key : {"versionId", "versionType", "updateTime"}) {
      if (const json::Value* v = it->get(key)) row.set(key, *v);
    }
    // The name comes from that version's own record, so older rows keep the name they were saved
    // with.
    if (const json::Value* record = it->get("record")) row.set("name", record->getString("name"));
    list.emplace_back(std::move(row));
  }
  return ApiResponse::envelope(json::Value(std::move(list)));
}

ApiResponse versionDetail(Platform& p, const ApiRequest&, const RouteParams& params) {
  const std::string& id = params.at("id");
  const std::string& vid = params.at("versionId");
  json::Object* proc = findProcess(p, id);
  if (proc == nullptr) return notFound("process definition", id);
  json::Object* version = findVersion(*proc, vid);
  if (version == nullptr || version->find("record") == nullptr) {
    return ApiResponse::fail(404, 1012, fmt::sprintf("version %s of process definition %s does not exist", vid, id));
  }
  json::Value record = (*version)["record"];
  // The stored record has no versionType, since storeProcessDefinition strips it from the body and
  // keeps it beside the record. It is added here for the answer.
  record.asObject().set("versionType", (*version)["versionType"]);
  return ApiResponse::envelope(record);
}

}  // namespace

// The pointer leads into the stored versions. Do not hold it across a storeProcessDefinition call
// for the same workflow, which appends to the array containing the record.
const json::Object* currentProcessRecord(Platform& platform, const std::string& id) {
  json::Object* proc = findProcess(platform, id);
  return proc == nullptr ? nullptr : currentRecordOf(*proc);
}

// Edits land in the existing current version: no new version is made, and updateTime stays as it
// was unless the caller sets it.
json::Object* mutableCurrentProcessRecord(Platform& platform, const std::string& id) {
  json::Object* proc = findProcess(platform, id);
  return proc == nullptr ? nullptr : currentRecordOf(*proc);
}

// Only a save-draft sets draftVersionId and a publish erases it, so its presence is the whole
// test. An unknown workflow gives false.
bool currentVersionIsDraft(Platform& platform, const std::string& id) {
  json::Object* proc = findProcess(platform, id);
  return proc != nullptr && !proc->getString("draftVersionId").empty();
}

// Checks id and name before touching the state, so a rejected body creates no workflow and uses up
// no version number. A processDefinitionId that is not a string counts as missing.
Result<std::string> storeProcessDefinition(Platform& p, json::Object body, bool publish) {
  const json::Value* idValue = body.find("processDefinitionId");
  std::string id = idValue != nullptr && idValue->isString() ? str::trimSpace(idValue->asString()) : "";
  if (id.empty()) return fail(Error("processDefinitionId is required"));
  const json::Value* name = body.find("name");
  if (name == nullptr || !name->isString() || str::trimSpace(name->asString()).empty()) {
    return fail(Error(fmt::sprintf("process definition %s: name is required", id)));
  }
  for (const char* key : kServerManaged) body.erase(key);

  json::Object& processes = p.family("processes");
  json::Value& slot = processes[id];
  // Only the first save of an id gets here. The domain id and creation time are fixed now, and
  // later saves copy them into each new record.
  if (!slot.isObject()) {
    json::Object fresh;
    fresh.set("domId", p.nextId("domain", "dom-"));
    fresh.set("createTime", p.tick());
    fresh.set("versions", json::Value::array());
    slot = json::Value(std::move(fresh));
  }
  json::Object& proc = slot.asObject();

  // On a first save this is the second tick, so updateTime is one second later than createTime.
  std::string when = p.tick();
  // One counter serves all workflows, so version ids are not reused between them. The first
  // number, 1, gives "100001".
  std::string vid = std::to_string(100000 + p.nextNumber("version"));
  const char* type = publish ? kPublished : kDraft;
  body.set("processDefinitionId", id);
  // The default applies only when the member is absent; an empty processType is kept as sent.
  if (body.find("processType") == nullptr) body.set("processType", "PROCESS");
  body.set("domId", proc["domId"]);
  body.set("createTime", proc["createTime"]);
  body.set("updateTime", when);
  body.set("versionId", vid);
  body.set("currentVersionId", vid);
  body.set("currentVersionType", type);

  json::Object version;
  version.set("versionId", vid);
  version.set("versionType", type);
  version.set("updateTime", when);
  version.set("record", json::Value(std::move(body)));
  // Appending keeps the array oldest first, which listVersions relies on.
  versionsOf(proc).emplace_back(std::move(version));
  // The draft id must go on publishing, because currentRecordOf prefers it and would otherwise
  // keep answering with the old draft. A draft save leaves publishedVersionId alone.
  if (publish) {
    proc.set("publishedVersionId", vid);
    proc.erase("draftVersionId");
  } else {
    proc.set("draftVersionId", vid);
  }
  p.changed();
  return vid;
}

void registerProcessDefinitionRoutes(RouteTable& t) {
  // The names in braces must match the keys the handlers read with params.at, which throws when a
  // key is absent.
  t.add({
      {"GET", "/api/offline-dev/process/{id}/select-by-id", selectByID},
      {"POST", "/api/offline-dev/process/save-draft", saveDraft},
      {"POST", "/api/offline-dev/process/save", savePublish},
      {"POST", "/api/offline-dev/process/list-paging", listPaging},
      {"GET", "/api/offline-dev/process/{id}/versions", listVersions},
      {"GET", "/api/offline-dev/process/{id}/versions/{versionId}", versionDetail},
  });
}

}  // namespace pivrawf::sim
