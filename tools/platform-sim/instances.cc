// Endpoints of the engine family (see instances.h).
#include "instances.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "base/format.h"
#include "base/strings.h"
#include "routes.h"
#include "run_routes.h"

namespace pivrawf::sim {

namespace {

// Placed after each earlier attempt in a combined log.
constexpr std::string_view kHistoryMarker = "==================== running log <------ ====================";
// Also replaces a limit that is zero, negative or not a number.
constexpr int64_t kDefaultLogLimit = 1000;

// The stateType values the 8.2.0 engine filters on.
const std::set<std::string>& knownStateTypes() {
  // listPaging compares these exactly, so "correcting" a spelling such as RUNNING_EXEUTION would
  // make it refuse requests that use the present one.
  static const std::set<std::string> types = {
      "SUBMITTED_SUCCESS", "RUNNING_EXEUTION", "READY_PAUSE",    "PAUSE",          "READY_STOP",      "STOP",
      "FAILURE",           "SUCCESS",          "NEED_FAULT_TOLERANCE", "KILL",      "WAITTING_THREAD", "WAITTING_DEPEND",
      "DELAY_EXECUTION",   "FORCED_SUCCESS",   "SERIAL_WAIT",    "QUEUEING",       "STOP_BY_TIMEOUT"};
  return types;
}

// Gives string and number ids one text form, so 12 and "12" match. Null and other types become "",
// which callers treat as a missing id.
std::string idText(const json::Value* v) {
  if (v == nullptr) return "";
  if (v->isString()) return str::trimSpace(v->asString());
  if (v->isNumber()) return v->numberText();
  return "";
}

// Trims and upper-cases, so stored states may vary in case. A missing or non-string state becomes
// "".
std::string normState(const json::Value* v) {
  return v != nullptr && v->isString() ? str::toUpper(str::trimSpace(v->asString())) : "";
}

// Accepts three spellings, so that stored data using any of them is found by the running filter in
// listPaging.
bool isRunningState(const std::string& s) {
  return s == "RUNNING" || s == "RUNNING_EXEUTION" || s == "RUNNING_EXECUTION";
}

// Expects a state from normState. Unknown and empty states count as unfinished, so execute may
// still stop them.
bool isTerminalState(const std::string& s) {
  static const std::set<std::string> terminal = {"SUCCESS", "FAILURE", "KILL", "STOP", "PAUSE", "CANCEL",
                                                 "STOP_BY_TIMEOUT", "VALIDATE_FAILURE", "SUBMITTED_FAILURE",
                                                 "FORCED_SUCCESS"};
  return terminal.count(s) > 0;
}

// Does not report bad input: a missing, blank or malformed number gives the fallback. Ranges are
// left to the caller.
int64_t intParam(const ApiRequest& req, const std::string& key, int64_t fallback) {
  std::string v = str::trimSpace(req.queryValue(key));
  if (v.empty()) return fallback;
  str::ParseIntResult r = str::parseInt(v, 10, 64);
  return r.error.empty() ? r.value : fallback;
}

// Returns null both for an unknown id and for an entry that is not an object. The pointer leads
// into the platform's own store, so edits through it change the state.
json::Object* findInstance(Platform& p, const std::string& id) {
  json::Value* v = p.family("instances").find(id);
  return v != nullptr && v->isObject() ? &v->asObject() : nullptr;
}

// Puts an empty array in place when tasks is missing or of another type, so callers can loop
// without checking. This can modify the instance even in a read request.
json::Array& tasksOf(json::Object& instance) {
  json::Value& t = instance["tasks"];
  if (!t.isArray()) t = json::Value::array();
  return t.asArray();
}

// A failure when the request's domain id does not fit the instance.
std::optional<ApiResponse> domainMismatch(const json::Object& instance, const std::string& id,
                                          const std::string& domID) {
  const json::Value* want = instance.find("domId");
  std::string expected = want != nullptr && want->isString() ? want->asString() : "";
  // An instance stored without a domain accepts any domain id, or none.
  if (expected.empty()) return std::nullopt;
  if (str::trimSpace(domID).empty()) {
    return ApiResponse::fail(400, 1001, fmt::sprintf("domId is required for process instance %s", id));
  }
  // A wrong domain gets the same answer as an unknown instance, while a blank one is told that
  // domId is required.
  if (domID != expected) return notFound("process instance", id);
  return std::nullopt;
}

// An instance-level request's instance, checked against its domain id.
struct Lookup {
  // After a domain mismatch both members are set, so handlers must test failure first. Once
  // failure is empty, instance is not null.
  json::Object* instance = nullptr;
  std::optional<ApiResponse> failure;
};

Lookup lookupInstance(Platform& p, const std::string& id, const std::string& domID) {
  Lookup l;
  l.instance = findInstance(p, id);
  if (l.instance == nullptr) {
    l.failure = notFound("process instance", id);
    return l;
  }
  l.failure = domainMismatch(*l.instance, id, domID);
  return l;
}

// ---- Logs ----

// The lines of a log made of segments: texts and generated runs of lines.
class LogLines {
 public:
  // Takes a plain string, an object with "text", or an object with "line" and "count", and ignores
  // other types. "text" wins over "line". For example, {"line":"row {n}","count":3} stands for
  // "row 1", "row 2" and "row 3".
  void add(const json::Value& log) {
    if (log.isString()) {
      addText(log.asString());
    } else if (log.isObject()) {
      if (const json::Value* text = log.get("text"); text != nullptr && text->isString()) {
        addText(text->asString());
        return;
      }
      Segment s;
      s.line = log.getString("line");
      const json::Value* count = log.get("count");
      // Only the template and the count are kept. The lines are produced in window(), so a long
      // generated log takes little memory.
      s.count = count != nullptr && count->isNumber() ? static_cast<size_t>(count->toInt64().value_or(0)) : 0;
      total_ += s.count;
      segments_.push_back(std::move(s));
    }
  }
  void addText(std::string_view text) {
    // Empty text must not become a segment, because an empty text list is how window() recognises
    // a generated run.
    if (text.empty()) return;
    Segment s;
    s.text = str::split(text, "\n");
    // A final line feed ends the last line and does not start another: "a\nb\n" counts as 2 lines.
    if (!s.text.empty() && s.text.back().empty()) s.text.pop_back();
    s.count = s.text.size();
    total_ += s.count;
    segments_.push_back(std::move(s));
  }
  size_t total() const { return total_; }

  // Lines [from, from + n) joined by line feeds.
  std::string window(size_t from, size_t n) const {
    // Walks the segments with one running index over the whole log. With 5 lines, window(3, 10)
    // returns the last two, and a start past the end returns "".
    std::string out;
    size_t index = 0;
    for (const Segment& s : segments_) {
      for (size_t i = 0; i < s.count; ++i, ++index) {
        if (index < from) continue;
        if (index >= from + n) return out;
        // The separator goes before every line but the first, so the result has no trailing line
        // feed.
        if (index > from) out += '\n';
        if (s.text.empty()) {
          // Numbering uses i, not index, so each generated run counts from 1 again.
          out += str::replaceAll(s.line, "{n}", std::to_string(i + 1));
        } else {
          out += s.text[i];
        }
      }
    }
    return out;
  }

 private:
  struct Segment {
    std::vector<std::string> text;  // empty for a generated run
    std::string line;
    size_t count = 0;
  };
  std::vector<Segment> segments_;
  size_t total_ = 0;
};

// The task of a task instance id, with its instance.
struct TaskHit {
  std::string instanceID;
  json::Object* instance = nullptr;
  json::Object* task = nullptr;
};

// Log requests name a task but no instance, so every instance is searched and the first match
// wins. Sub-process instances are stored in the same family and are covered too. A miss returns
// null pointers.
TaskHit findTask(Platform& p, const std::string& taskID) {
  for (json::Member& m : p.family("instances")) {
    if (!m.value.isObject()) continue;
    for (json::Value& t : tasksOf(m.value.asObject())) {
      if (t.isObject() && idText(t.get("wire") != nullptr ? t.get("wire")->get("id") : nullptr) == taskID) {
        return {m.key, &m.value.asObject(), &t.asObject()};
      }
    }
  }
  return {};
}

// ---- Handlers ----

ApiResponse listPaging(Platform& p, const ApiRequest& req, const RouteParams&) {
  std::string workflow = str::trimSpace(req.queryValue("processDefinitionId"));
  if (workflow.empty()) return badRequest("processDefinitionId is required");
  std::string stateType = str::trimSpace(req.queryValue("stateType"));
  if (!stateType.empty() && knownStateTypes().count(stateType) == 0) {
    return badRequest(fmt::sprintf("stateType %s is not a state of this engine", stateType));
  }
  std::string domID = req.queryValue("domId");
  // Out-of-range paging is corrected, not refused: page 0 becomes 1 and a page size of 5000
  // becomes 1000.
  int64_t pageNo = std::max<int64_t>(1, intParam(req, "pageNo", 1));
  int64_t pageSize = std::clamp<int64_t>(intParam(req, "pageSize", 10), 1, 1000);
  // Anything but "asc", including no value, sorts newest first.
  bool ascending = str::toLower(req.queryValue("orderType")) == "asc";

  struct Hit {
    std::string start;
    int64_t seq;
    // Points into the platform's store, so instances must not be added or replaced while the hits
    // are in use.
    const json::Value* detail;
  };
  std::vector<Hit> hits;
  for (const json::Member& m : p.family("instances")) {
    if (!m.value.isObject()) continue;
    const json::Value* detail = m.value.get("detail");
    if (detail == nullptr || !detail->isObject() || idText(detail->get("processDefinitionId")) != workflow) continue;
    // Without a domId, instances of all domains are listed, unlike the requests for a single
    // instance.
    if (!domID.empty() && m.value.getString("domId") != domID) continue;
    std::string state = normState(detail->get("state"));
    // The filter RUNNING_EXEUTION also finds instances stored as RUNNING or RUNNING_EXECUTION.
    // Other filters need an exact match.
    if (!stateType.empty() && state != stateType && !(stateType == "RUNNING_EXEUTION" && isRunningState(state))) {
      continue;
    }
    const json::Value* seq = m.value.get("seq");
    hits.push_back({detail->getString("startTime"), seq != nullptr ? seq->toInt64().value_or(0) : 0, detail});
  }
  // Start times are compared as text, so they need a format that sorts by time. Equal times fall
  // back to seq, the order in which instances were stored.
  std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
    if (a.start != b.start) return ascending ? a.start < b.start : a.start > b.start;
    return ascending ? a.seq < b.seq : a.seq > b.seq;
  });
  json::Array page;
  // Page 3 of size 10 starts at index 20 and ends before 30. A page past the end is empty, while
  // total still counts all matches.
  size_t first = static_cast<size_t>((pageNo - 1) * pageSize);
  for (size_t i = first; i < hits.size() && i < first + static_cast<size_t>(pageSize); ++i) page.push_back(*hits[i].detail);
  json::Object out;
  out.set("total", json::Value::fromInt(static_cast<int64_t>(hits.size())));
  out.set("currentPage", json::Value::fromInt(pageNo));
  out.set("pageSize", json::Value::fromInt(pageSize));
  out.set("totalList", json::Value(std::move(page)));
  return ApiResponse::envelope(json::Value(std::move(out)));
}

ApiResponse instanceDetail(Platform& p, const ApiRequest& req, const RouteParams& params) {
  const std::string& id = params.at("instanceId");
  Lookup l = lookupInstance(p, id, req.queryValue("domId"));
  if (l.failure) return *l.failure;
  // Runs before the detail is read, so the answer shows its effect, and after the lookup, so a
  // refused request does not advance anything.
  advanceStartedInstance(p, *l.instance);
  return ApiResponse::envelope((*l.instance)["detail"]);
}

ApiResponse taskList(Platform& p, const ApiRequest& req, const RouteParams& params) {
  const std::string& id = params.at("instanceId");
  Lookup l = lookupInstance(p, id, req.queryValue("domId"));
  if (l.failure) return *l.failure;
  json::Array list;
  for (const json::Value& t : tasksOf(*l.instance)) {
    // Only the wire part goes to the client. Logs, history and child links stay in the record.
    if (const json::Value* wire = t.get("wire")) list.push_back(*wire);
  }
  json::Object out;
  // Taken from the stored detail and not from the URL, so a numeric id stays a number in the
  // answer.
  out.set("processInstanceId", (*l.instance)["detail"].asObject()["id"]);
  out.set("taskList", json::Value(std::move(list)));
  return ApiResponse::envelope(json::Value(std::move(out)));
}

ApiResponse subProcess(Platform& p, const ApiRequest& req, const RouteParams& params) {
  const std::string& id = params.at("instanceId");
  const std::string& taskID = params.at("taskInstId");
  Lookup l = lookupInstance(p, id, req.queryValue("domId"));
  if (l.failure) return *l.failure;
  for (json::Value& t : tasksOf(*l.instance)) {
    if (idText(t.get("wire") != nullptr ? t.get("wire")->get("id") : nullptr) != taskID) continue;
    json::Object out;
    // An answer given explicitly in the stored task wins over the linked child instance. With
    // neither, the key is still present, holding a default JSON value.
    if (const json::Value* answer = t.get("subProcessAnswer")) {
      out.set("subProcessInstanceId", *answer);
    } else if (json::Object* child = findInstance(p, t.getString("child"))) {
      out.set("subProcessInstanceId", (*child)["detail"].asObject()["id"]);
    } else {
      out.set("subProcessInstanceId", json::Value());
    }
    return ApiResponse::envelope(json::Value(std::move(out)));
  }
  return notFound("task instance", taskID);
}

ApiResponse logDetail(Platform& p, const ApiRequest& req, const RouteParams&) {
  std::string taskID = str::trimSpace(req.queryValue("taskInstId"));
  if (taskID.empty()) return badRequest("taskInstId is required");
  TaskHit hit = findTask(p, taskID);
  if (hit.task == nullptr) return notFound("task instance", taskID);
  // The domain belongs to the instance, so it can be checked only after the task has led there.
  if (auto failure = domainMismatch(*hit.instance, hit.instanceID, req.queryValue("domId"))) return *failure;
  std::string type = str::toUpper(str::trimSpace(req.queryValue("logType")));
  if (type.empty()) type = "UI";
  if (type != "UI" && type != "DETAIL") return badRequest(fmt::sprintf("logType %s is not supported", type));
  int64_t limit = intParam(req, "limit", kDefaultLogLimit);
  if (limit <= 0) limit = kDefaultLogLimit;
  int64_t skip = std::max<int64_t>(0, intParam(req, "skipLineNum", 0));
  bool combine = str::toLower(req.queryValue("combine")) == "true";

  LogLines lines;
  // With two earlier attempts the order is first, marker, second, marker, current log. Skip and
  // limit then count over this joined log, markers included.
  if (combine) {
    if (const json::Value* history = hit.task->find("history"); history != nullptr) {
      if (const json::Value* earlier = history->get(type); earlier != nullptr && earlier->isArray()) {
        for (const json::Value& attempt : earlier->asArray()) {
          lines.add(attempt);
          lines.addText(kHistoryMarker);
        }
      }
    }
  }
  if (const json::Value* logs = hit.task->find("logs"); logs != nullptr) {
    if (const json::Value* current = logs->get(type)) lines.add(*current);
  }
  size_t from = static_cast<size_t>(skip), n = static_cast<size_t>(limit);
  json::Object out;
  out.set("lines", lines.window(from, n));
  // With 2500 lines, a skip of 2000 and a limit of 1000 reach 3000, so the log is finished. A skip
  // of 0 reaches 1000, and more remains.
  out.set("finished", from + n >= lines.total());
  out.set("skipLineNum", json::Value::fromInt(skip));
  return ApiResponse::envelope(json::Value(std::move(out)));
}

// Every check comes before the first change, so a refused request leaves the instance as it was.
ApiResponse execute(Platform& p, const ApiRequest& req, const RouteParams& params) {
  const std::string& processID = params.at("processId");
  const std::string& id = params.at("instanceId");
  // A blank body is read as an empty object, so the caller hears about the missing domId or
  // executeType and not about broken JSON.
  auto body = json::decodeJSONLossless(str::trimSpace(req.body).empty() ? "{}" : req.body);
  if (!body || !body->isObject()) return badRequest("request body must be a JSON object");
  Lookup l = lookupInstance(p, id, body->getString("domId"));
  if (l.failure) return *l.failure;
  json::Object& detail = (*l.instance)["detail"].asObject();
  if (idText(detail.find("processDefinitionId")) != processID) {
    return badRequest(fmt::sprintf("process instance %s does not belong to process definition %s", id, processID));
  }
  std::string type = str::trimSpace(body->getString("executeType"));
  if (type != "STOP") {
    return badRequest(fmt::sprintf("executeType %s is not supported by the simulated engine", type));
  }
  std::string state = normState(detail.find("state"));
  // An instance that has already ended keeps its state and end time.
  if (isTerminalState(state)) {
    return ApiResponse::fail(400, 50006, fmt::sprintf("process instance %s is %s and cannot be stopped", id, state));
  }
  // One tick serves the instance and its tasks, so all of them end at the same time.
  std::string when = p.tick();
  detail.set("state", "STOP");
  detail.set("endTime", when);
  for (json::Value& t : tasksOf(*l.instance)) {
    json::Value* wire = t.get("wire");
    // Tasks that had finished keep their result, and the others become KILL. Instances linked as
    // sub-processes are not touched here.
    if (wire == nullptr || !wire->isObject() || isTerminalState(normState(wire->get("state")))) continue;
    wire->asObject().set("state", "KILL");
    wire->asObject().set("endTime", when);
  }
  // Session::flush writes the state only when it is marked as changed, so the stop must be
  // announced here.
  p.changed();
  return ApiResponse::envelope(json::Value());
}

// Stores an instance. Its domain: its own "domId", else (a child) its
// parent's, else its workflow's.
Result<std::string> storeInstanceWithin(Platform& p, const json::Value& spec, const std::string& parentDomain) {
  if (!spec.isObject()) return fail(Error("an instance must be a JSON object"));
  std::string id = idText(spec.get("id"));
  if (id.empty()) return fail(Error("instance id is required (a string or a number)"));
  std::string workflow = idText(spec.get("processDefinitionId"));
  if (workflow.empty()) return fail(errorf("instance %s: processDefinitionId is required", id));

  // The detail is what the endpoints return. Tasks and domain are removed from this copy because
  // the record keeps them beside it.
  json::Object detail = spec.asObject();
  for (const char* key : {"tasks", "domId"}) detail.erase(key);
  // An instance given without a start time or state counts as started now and already successful.
  if (!detail.contains("startTime")) detail.set("startTime", p.tick());
  if (!detail.contains("state")) detail.set("state", "SUCCESS");

  std::string domain = parentDomain;
  // An explicit domId wins even when it is empty, which leaves the instance open to any domain.
  // The workflow is consulted only if the parent gave no domain.
  if (const json::Value* d = spec.get("domId"); d != nullptr && d->isString()) {
    domain = d->asString();
  } else if (const json::Value* proc = p.family("processes").find(workflow);
             domain.empty() && proc != nullptr && proc->isObject()) {
    domain = proc->getString("domId");
  }

  json::Array tasks;
  if (const json::Value* list = spec.get("tasks"); list != nullptr && list->isArray()) {
    for (const json::Value& t : list->asArray()) {
      if (!t.isObject()) return fail(errorf("instance %s: a task must be a JSON object", id));
      if (idText(t.get("id")).empty()) return fail(errorf("instance %s: task id is required", id));
      json::Object wire = t.asObject();
      // These keys are not shown to clients as part of the task. They are stored next to wire, or
      // turned into a link to the child.
      for (const char* key : {"logs", "history", "subProcess", "subProcessInstanceId"}) wire.erase(key);
      json::Object entry;
      entry.set("wire", json::Value(std::move(wire)));
      for (const char* key : {"logs", "history"}) {
        if (const json::Value* v = t.get(key)) entry.set(key, *v);
      }
      if (const json::Value* child = t.get("subProcess")) {
        // Passes on the domain resolved for this instance, so a nested child without its own domId
        // inherits it at any depth.
        auto childID = storeInstanceWithin(p, *child, domain);
        if (!childID) return fail(childID.error());
        entry.set("child", *childID);
      }
      if (const json::Value* answer = t.get("subProcessInstanceId")) entry.set("subProcessAnswer", *answer);
      tasks.emplace_back(std::move(entry));
    }
  }

  json::Object record;
  record.set("detail", json::Value(std::move(detail)));
  record.set("domId", domain);
  // Taken after the tasks are processed, so a child's number is lower than its parent's.
  record.set("seq", json::Value::fromInt(p.nextNumber("instance")));
  record.set("tasks", json::Value(std::move(tasks)));
  // Stored under the text form of the id, so 12 and "12" name the same instance and the later one
  // takes the place of the earlier.
  p.family("instances").set(id, json::Value(std::move(record)));
  p.changed();
  return id;
}

}  // namespace

// A top-level instance has no parent, and the empty domain lets its workflow's domain apply.
Result<std::string> storeInstance(Platform& p, const json::Value& spec) { return storeInstanceWithin(p, spec, ""); }

void registerInstanceRoutes(RouteTable& t) {
  // The names in braces are the keys that the handlers read with params.at, so the two must be
  // renamed together.
  t.add({
      {"GET", "/api/offline-dev/instance/list-paging", listPaging},
      {"GET", "/api/offline-dev/process/instance/{instanceId}/select-by-id", instanceDetail},
      {"GET", "/api/offline-dev/process/instance/{instanceId}/task-list-by-process-id", taskList},
      {"GET", "/api/offline-dev/process/instance/{instanceId}/task/{taskInstId}/select-sub-process", subProcess},
      {"GET", "/api/offline-dev/log/detail", logDetail},
      {"POST", "/api/offline-dev/process/{processId}/instance/{instanceId}/execute", execute},
  });
}

}  // namespace pivrawf::sim
