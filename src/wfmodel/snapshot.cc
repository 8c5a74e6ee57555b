/*
 * Turns a server workflow record into a ParentSnapshot, stores it as JSON and rebuilds a save
 * request from it. ParseParentResponse splits the record into typed fields plus Extra, and
 * BuildSaveParam joins them again; toJSON and fromJSON are the file form behind the Save and Load
 * functions. The request is flat, while the file nests Extra under its own key, so unknown server
 * keys cannot clash with members such as schemaVersion. Redaction happens on the JSON built for
 * the parent snapshot file, so the snapshot in memory keeps its credentials.
 */
#include "wfmodel/snapshot.h"

#include <string_view>

#include "base/format.h"
#include "base/fsutil.h"
#include "securefile/write.h"
#include "wfmodel/json_file.h"
#include "redact/definition.h"
#include "redact/redact.h"
#include "wfmodel/state.h"
#include "wfmodel/struct_decode.h"

namespace pivrawf::wfmodel {

namespace {

// The members ParseParentResponse maps to fields; all others are Extra.
constexpr std::string_view kKnownMembers[] = {
    "processDefinitionId", "name",        "processType",  "description", "parentDirId",          "locations",
    "connects",            "annotation",  "releaseState", "processDefinitionJson", "dataflowJson",
};

// The table must match the fields ParseParentResponse fills. A key that has a field but is missing
// from the table would land in Extra as well, and BuildSaveParam, which writes Extra last, would
// let that copy override the field.
bool isKnownMember(std::string_view key) {
  for (std::string_view k : kKnownMembers) {
    if (k == key) return true;
  }
  return false;
}

// An absent member and one of the wrong type both read as "": an id of 7 becomes an empty id.
std::string stringOf(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isString() ? v->asString() : std::string();
}

// JSON null is treated as absent, so a server record with "connects": null leaves connects out of
// both the file and the save request.
std::optional<json::Value> presentValue(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  if (v == nullptr || v->isNull()) return std::nullopt;
  return *v;
}

Result<ParentSnapshot> loadSnapshot(const std::string& dir, std::string_view fileName) {
  const std::string path = fs::joinPath(dir, fileName);
  auto value = readJSON(path);
  // Read errors go up unchanged, which lets a caller recognise a missing file; decode errors get
  // the path in front.
  if (!value) return fail(value.error());
  auto snapshot = ParentSnapshot::fromJSON(*value);
  if (!snapshot) return fail(errorf("%s: %w", path, snapshot.error()));
  return snapshot;
}

// Runs after decoding, so a file that is both malformed and too new reports the decode error.
// Versions below 3 pass, zero included.
Error checkSnapshotVersion(std::string_view fileName, const ParentSnapshot& s) {
  if (s.SchemaVersion >= 3) {
    return errorf("%s schemaVersion=%d 不受支持（当前版本=%d）", fileName, s.SchemaVersion, kWorkflowStateSchemaVersion);
  }
  return {};
}

}  // namespace

json::Value ParentSnapshot::toJSON() const {
  json::Object o = json::Object::record();
  o.set("schemaVersion", json::Value::fromInt(SchemaVersion));
  o.set("processDefinitionId", ProcessDefinitionID);
  o.set("name", Name);
  if (!ProcessType.empty()) o.set("processType", ProcessType);
  // This member and the next are written as null when absent, so the file has both keys in any
  // case; the optional members below are left out instead.
  o.set("processDefinitionJson", ProcessDefinitionJSON ? json::Value(*ProcessDefinitionJSON) : json::Value());
  o.set("dataflowJson", DataflowJSON ? json::Value(*DataflowJSON) : json::Value());
  if (Locations) o.set("locations", *Locations);
  if (Connects) o.set("connects", *Connects);
  if (Annotation) o.set("annotation", *Annotation);
  if (!Description.empty()) o.set("description", Description);
  if (ReleaseState) o.set("releaseState", *ReleaseState);
  if (!ParentDirID.empty()) o.set("parentDirId", ParentDirID);
  if (!Extra.empty()) o.set("extra", json::Value(Extra));
  return json::Value(std::move(o));
}

Result<ParentSnapshot> ParentSnapshot::fromJSON(const json::Value& value) {
  ParentSnapshot s;
  StructDecoder d(value, "ParentSnapshot");
  d.intField("schemaVersion", s.SchemaVersion);
  d.stringField("processDefinitionId", s.ProcessDefinitionID);
  d.stringField("name", s.Name);
  d.stringField("processType", s.ProcessType);
  d.objectField("processDefinitionJson", s.ProcessDefinitionJSON);
  d.objectArrayField("dataflowJson", s.DataflowJSON);
  d.anyField("locations", s.Locations);
  d.anyField("connects", s.Connects);
  d.anyField("annotation", s.Annotation);
  d.stringField("description", s.Description);
  d.anyField("releaseState", s.ReleaseState);
  d.stringField("parentDirId", s.ParentDirID);
  std::optional<json::Object> extra;
  d.objectField("extra", extra);
  // Checked once for all the fields above; until then s may be only partly filled.
  if (d.error()) return fail(d.error());
  if (extra) s.Extra = std::move(*extra);
  return s;
}

// SchemaVersion belongs to the file form and is not sent. Id and name are sent even when empty,
// the other strings only when they hold text.
json::Object ParentSnapshot::BuildSaveParam() const& {
  json::Object p;
  p.set("processDefinitionId", ProcessDefinitionID);
  p.set("name", Name);
  p.set("processDefinitionJson", ProcessDefinitionJSON ? json::Value(*ProcessDefinitionJSON) : json::Value());
  p.set("dataflowJson", DataflowJSON ? json::Value(*DataflowJSON) : json::Value());
  if (Locations) p.set("locations", *Locations);
  if (Connects) p.set("connects", *Connects);
  if (Annotation) p.set("annotation", *Annotation);
  if (ReleaseState) p.set("releaseState", *ReleaseState);
  if (!Description.empty()) p.set("description", Description);
  if (!ParentDirID.empty()) p.set("parentDirId", ParentDirID);
  if (!ProcessType.empty()) p.set("processType", ProcessType);
  for (const json::Member& m : Extra) p.set(m.key, m.value);
  return p;
}

// The snapshot is spent afterwards: its definition and dataflow list are gone, while its other
// fields were copied and remain.
json::Object ParentSnapshot::BuildSaveParam() && {
  std::optional<json::Object> definition = std::move(ProcessDefinitionJSON);
  std::optional<json::Array> flows = std::move(DataflowJSON);
  // A moved-from optional still holds a value, so without the resets the copying form would add
  // the emptied contents. With them it writes nulls, which the two set calls below replace.
  ProcessDefinitionJSON.reset();
  DataflowJSON.reset();
  json::Object p = static_cast<const ParentSnapshot&>(*this).BuildSaveParam();
  p.set("processDefinitionJson", definition ? json::Value(std::move(*definition)) : json::Value());
  p.set("dataflowJson", flows ? json::Value(std::move(*flows)) : json::Value());
  return p;
}

ParentSnapshot ParseParentResponse(json::Object&& record) {
  std::optional<json::Value> definition, flows;
  for (const char* key : {"processDefinitionJson", "dataflowJson"}) {
    json::Value* v = record.find(key);
    if (v == nullptr) continue;
    (std::string_view(key) == "dataflowJson" ? flows : definition) = std::move(*v);
    // Erased so that the copying overload does not meet the moved-from value. The other members
    // stay in the record and are copied.
    record.erase(key);
  }
  ParentSnapshot s = ParseParentResponse(static_cast<const json::Object&>(record));
  // A value of the wrong type is dropped here, leaving the field unset, just as in the copying
  // overload.
  if (definition && definition->isObject()) s.ProcessDefinitionJSON = std::move(definition->asObject());
  if (flows && flows->isArray()) {
    json::Array& all = flows->asArray();
    std::erase_if(all, [](const json::Value& f) { return !f.isObject(); });
    s.DataflowJSON = std::move(all);
  }
  return s;
}

ParentSnapshot ParseParentResponse(const json::Object& record) {
  ParentSnapshot s;
  s.ProcessDefinitionID = stringOf(record, "processDefinitionId");
  s.Name = stringOf(record, "name");
  s.ProcessType = stringOf(record, "processType");
  s.Description = stringOf(record, "description");
  s.ParentDirID = stringOf(record, "parentDirId");
  s.Locations = presentValue(record, "locations");
  s.Connects = presentValue(record, "connects");
  s.Annotation = presentValue(record, "annotation");
  s.ReleaseState = presentValue(record, "releaseState");
  if (const json::Value* def = record.find("processDefinitionJson"); def != nullptr && def->isObject()) {
    s.ProcessDefinitionJSON = def->asObject();
  }
  if (const json::Value* flows = record.find("dataflowJson"); flows != nullptr && flows->isArray()) {
    // Entries that are not objects are left out, so [{...}, 5, "x"] becomes a list of one. An
    // empty array still sets the field and is later written as [] instead of null.
    json::Array objects;
    for (const json::Value& f : flows->asArray()) {
      if (f.isObject()) objects.push_back(f);
    }
    s.DataflowJSON = std::move(objects);
  }
  // Goes by key alone, so a known member of the wrong type ends up neither in its field nor in
  // Extra.
  for (const json::Member& m : record) {
    if (!isKnownMember(m.key)) s.Extra.set(m.key, m.value);
  }
  return s;
}

Result<ParentSnapshot> LoadParentSnapshot(const std::string& dir) {
  auto s = loadSnapshot(dir, kParentSnapshotFileName);
  if (!s) return fail(errorf("读取 parent snapshot 失败: %w", s.error()));
  // Outside the wrapping above, so a version error does not carry the read-failure prefix.
  if (Error e = checkSnapshotVersion(kParentSnapshotFileName, *s)) return fail(e);
  return s;
}

Result<ParentSnapshot> LoadMergeSnapshot(const std::string& dir) {
  auto s = loadSnapshot(dir, kMergeSnapshotFileName);
  if (!s) return s;
  if (Error e = checkSnapshotVersion(kMergeSnapshotFileName, *s)) return fail(e);
  return s;
}

Error SaveParentSnapshot(const std::string& dir, ParentSnapshot& snapshot) {
  snapshot.SchemaVersion = kWorkflowStateSchemaVersion;
  json::Value redacted = snapshot.toJSON();
  // Members are redacted one at a time, which leaves the outer record as toJSON built it, member
  // order included.
  for (json::Member& m : redacted.asObject()) {
    m.value = redact::RedactAuthentication(m.value);
    redact::maskURLPasswords(m.value);
  }
  return securefile::WriteAtomic(fs::joinPath(dir, kParentSnapshotFileName), json::encodeIndent(redacted), 0600);
}

Error SaveMergeSnapshot(const std::string& dir, ParentSnapshot& snapshot) {
  snapshot.SchemaVersion = kWorkflowStateSchemaVersion;
  // Comes before the write: if the ignore entry cannot be ensured, this call writes no unredacted
  // file. The leading slash ties the Git pattern to the directory that holds the ignore file.
  // SchemaVersion has already been changed by then, even on failure.
  if (Error e = securefile::EnsureWorkspaceIgnoreEntry(dir, "/" + std::string(kMergeSnapshotFileName))) {
    return errorf("保护 merge snapshot 的 Git 忽略规则失败: %w", e);
  }
  return securefile::WriteAtomic(fs::joinPath(dir, kMergeSnapshotFileName), json::encodeIndent(snapshot.toJSON()),
                                 0600);
}

}  // namespace pivrawf::wfmodel
