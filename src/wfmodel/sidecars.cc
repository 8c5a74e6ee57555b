/*
 * Splits the dataflow records of a workflow into referenced and orphaned ones, and carries orphans
 * over into a new list. Both jobs start from referencedDataflowIDs, so a change to what counts as
 * a reference alters classification and carry-over together. Inputs are only read; the results are
 * built from copies.
 */
#include "wfmodel/sidecars.h"

#include <algorithm>

#include "base/strings.h"

namespace pivrawf::wfmodel {

namespace {

// A missing member and one that is not a string both give "", so a numeric id counts as no id.
std::string trimmedString(const json::Value* v) {
  return v != nullptr && v->isString() ? str::trimSpace(v->asString()) : std::string();
}

// Stable, so records with the same id keep their order from dataflowJson.
void sortByID(std::vector<DataflowSidecarRef>& refs) {
  std::stable_sort(refs.begin(), refs.end(),
                   [](const DataflowSidecarRef& a, const DataflowSidecarRef& b) { return a.DataflowID < b.DataflowID; });
}

}  // namespace

json::Value DataflowSidecarRef::toJSON() const {
  json::Object o = json::Object::record();
  // Written even when empty, so a record without an id still shows up as one.
  o.set("dataflowId", DataflowID);
  if (!Name.empty()) o.set("name", Name);
  if (!Type.empty()) o.set("type", Type);
  return json::Value(std::move(o));
}

std::set<std::string> referencedDataflowIDs(const json::Array& tasks) {
  std::set<std::string> ids;
  for (const json::Value& t : tasks) {
    if (!t.isObject() || str::toUpper(trimmedString(t.get("type"))) != "SUB_PROCESS") continue;
    const json::Value* params = t.get("params");
    if (params == nullptr || !params->isObject()) continue;
    // Just an explicit PROCESS is ruled out; a missing or empty processType still counts as a
    // reference.
    if (str::toUpper(trimmedString(params->get("processType"))) == "PROCESS") continue;
    std::string id = trimmedString(params->get("processDefinitionId"));
    if (!id.empty()) ids.insert(std::move(id));
  }
  return ids;
}

DataflowSidecars ClassifyDataflowSidecars(const json::Object& record) {
  // Stays empty when there is no usable task list, and all records then end up as orphans.
  std::set<std::string> referenced;
  if (const json::Value* def = record.find("processDefinitionJson"); def != nullptr) {
    if (const json::Value* tasks = def->get("tasks"); tasks != nullptr && tasks->isArray()) {
      referenced = referencedDataflowIDs(tasks->asArray());
    }
  }
  DataflowSidecars out;
  const json::Value* sidecars = record.find("dataflowJson");
  if (sidecars == nullptr || !sidecars->isArray()) return out;
  for (const json::Value& s : sidecars->asArray()) {
    if (!s.isObject()) continue;
    DataflowSidecarRef ref{trimmedString(s.get("processDefinitionId")), trimmedString(s.get("name")),
                           trimmedString(s.get("processType"))};
    // Copied, because the same ref is moved into one of the other two lists below.
    out.all.push_back(ref);
    if (!ref.DataflowID.empty() && referenced.contains(ref.DataflowID)) {
      out.referenced.push_back(std::move(ref));
    } else {
      out.orphan.push_back(std::move(ref));
    }
  }
  sortByID(out.all);
  sortByID(out.referenced);
  sortByID(out.orphan);
  return out;
}

PreservedSidecars PreserveOrphanDataflowSidecars(const json::Array& tasks, const json::Array& source,
                                                 const json::Array& target) {
  std::set<std::string> referenced = referencedDataflowIDs(tasks);
  std::set<std::string> noted;
  // Ids in target are noted up front and each appended one joins them, so of several source
  // records with one id the first is kept. Sources zeta, alpha give records in that order, but
  // preserved as alpha, zeta.
  for (const json::Value& t : target) noted.insert(trimmedString(t.get("processDefinitionId")));
  PreservedSidecars out;
  out.records = target;
  for (const json::Value& s : source) {
    std::string id = trimmedString(s.get("processDefinitionId"));
    if (id.empty() || referenced.contains(id) || noted.contains(id)) continue;
    out.records.push_back(s);
    // Must come before the move below, which may leave id empty.
    noted.insert(id);
    out.preserved.push_back(std::move(id));
  }
  std::sort(out.preserved.begin(), out.preserved.end());
  return out;
}

}  // namespace pivrawf::wfmodel
