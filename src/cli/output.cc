#include "cli/output.h"

#include <cstdlib>
#include <ostream>

#include "base/fsutil.h"
#include "base/strings.h"
#include "cli/mutation.h"
#include "cli/settings.h"
#include "securefile/write.h"

namespace pivrawf::cli {

// ---- Plans ----

json::Value RequestPlan::toJSON() const {
  json::Value v = json::Value::record();
  json::Object& o = v.asObject();
  o.set("method", Method);
  o.set("path", Path);
  if (Body) o.set("body", *Body);
  return v;
}

json::Value MutationPlan::toJSON() const {
  json::Value v = json::Value::record();
  json::Object& o = v.asObject();
  auto requests = [](const std::vector<RequestPlan>& list) {
    json::Array a;
    for (const RequestPlan& r : list) a.push_back(r.toJSON());
    return json::Value(std::move(a));
  };
  o.set("action", Action);
  o.set("risk", Risk);
  if (Target) o.set("target", *Target);
  if (Environment) o.set("environment", *Environment);
  if (Before) o.set("before", *Before);
  if (After) o.set("after", *After);
  if (Impact) o.set("impact", *Impact);
  if (!Reads.empty()) o.set("reads", requests(Reads));
  if (!Writes.empty()) o.set("writes", requests(Writes));
  o.set("submitted", Submitted);
  if (!Notes.empty()) {
    json::Array notes;
    for (const std::string& n : Notes) notes.emplace_back(n);
    o.set("notes", json::Value(std::move(notes)));
  }
  return v;
}

json::Value commandEnvironment() {
  json::Value env = json::Value::object();
  const char* profile = std::getenv("PIVRACLI_PROFILE");
  std::string p = str::trimSpace(profile ? profile : "");
  env.asObject().set("profile", p.empty() ? "<active>" : p);
  env.asObject().set("command", settings().commandPath);
  const char* cliPath = std::getenv("PIVRACLI_PATH");
  std::string path = str::trimSpace(cliPath ? cliPath : "");
  if (!path.empty()) env.asObject().set("pivracliPath", path);
  return env;
}

Error requireConfirm(bool dryRun, bool confirm, bool yes, const MutationPlan& plan) {
  if (dryRun || confirm || yes) return {};
  return errorf("%s 会修改线上状态，请先执行 --dry-run 查看计划，确认后追加 --confirm（兼容 --yes）", plan.Action);
}

void addMutationFlags(Command& cmd, MutationOptions* options) {
  cmd.flags().boolVar(&options->dryRun, "dry-run", "", false, "只读取线上状态并输出变更计划，不提交写请求");
  cmd.flags().boolVar(&options->confirm, "confirm", "", false, "确认执行会修改线上状态的操作");
  cmd.flags().boolVar(&options->yes, "yes", "", false, "兼容别名，等价于 --confirm");
}

// ---- Printing ----

Error printJSONValue(const json::Value& v) {
  std::ostream& out = stdoutStream();
  out << json::encodeIndent(redact::redactSensitive(v)) << "\n";
  out.flush();
  return {};
}

Error printMaybeJSON(const json::Value& v, const std::function<void()>& textPrinter) {
  if (jsonOutput()) return printJSONValue(v);
  textPrinter();
  return {};
}

Error printIndentedJSON(const json::Value& v) {
  json::EncodeOptions o;
  o.prefix.assign(4, ' ');
  o.indent.assign(2, ' ');
  stdoutStream() << json::encode(redact::redactSensitive(v), o) << "\n";
  return {};
}

Error printPlan(const MutationPlan& plan) {
  if (jsonOutput()) return printJSONValue(plan.toJSON());
  std::ostream& out = stdoutStream();
  out << "操作: " << plan.Action << "\n";
  out << "风险: " << plan.Risk << "\n";
  out << "提交写请求: " << (plan.Submitted ? "true" : "false") << "\n";
  const std::pair<const char*, const std::optional<json::Value>*> sections[] = {
      {"目标:", &plan.Target},       {"执行环境:", &plan.Environment}, {"变更前:", &plan.Before},
      {"预期变更后:", &plan.After}, {"影响检查:", &plan.Impact},
  };
  for (const auto& [title, value] : sections) {
    if (!value->has_value()) continue;
    out << title << "\n";
    if (Error e = printIndentedJSON(**value)) return e;
  }
  if (!plan.Reads.empty()) {
    out << "读取:\n";
    for (const RequestPlan& r : plan.Reads) out << "  - " << r.Method << " " << r.Path << "\n";
  }
  if (!plan.Writes.empty()) {
    out << "计划写入:\n";
    for (const RequestPlan& r : plan.Writes) {
      out << "  - " << r.Method << " " << r.Path << "\n";
      if (r.Body) {
        if (Error e = printIndentedJSON(*r.Body)) return e;
      }
    }
  }
  for (const std::string& note : plan.Notes) out << "说明: " << note << "\n";
  out.flush();
  return {};
}

void writeStatus(std::string_view text) {
  std::ostream& out = jsonOutput() ? stderrStream() : stdoutStream();
  out << redact::redactLogText(text);
  out.flush();
}

void writeNotice(std::string_view text) {
  std::ostream& err = stderrStream();
  err << redact::redactLogText(text);
  err.flush();
}

// ---- Files given by the user ----

Result<json::Object> readJSONFile(const std::string& path) {
  std::string trimmed = str::trimSpace(path);
  if (trimmed.empty()) return fail(Error("--file 必填"));
  auto data = fs::readFile(trimmed);
  if (!data) return fail(data.error());
  auto v = json::decodeJSONLossless(*data);
  if (!v) return fail(v.error());
  if (v->isNull()) return json::Object();
  if (!v->isObject()) {
    return fail(errorf("json: cannot unmarshal %s into Go value of type map[string]interface {}", json::kindName(v->kind())));
  }
  return std::move(v->asObject());
}

// ---- Long platform error texts ----

std::string extractBIErrorMessage(std::string_view text) {
  for (size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
    size_t used = 0;
    auto v = json::decodeFirst(text.substr(i), &used);
    if (!v || !v->isObject()) continue;
    const json::Value* err = v->get("error");
    if (err != nullptr && err->isObject()) {
      const json::Value* msg = err->get("message");
      if (msg != nullptr && msg->isString()) return msg->asString();
    }
    return "";
  }
  return "";
}

namespace {
constexpr size_t kMaxErrorBytes = 500;
}

std::string saveErrorDetail(const std::string& workspaceDir, std::string_view text) {
  if (workspaceDir.empty() || text.size() <= kMaxErrorBytes) return "";
  if (securefile::EnsureWorkspaceIgnoreEntry(workspaceDir, "/_error_detail.json")) return "";
  std::string path = fs::joinPath(workspaceDir, "_error_detail.json");
  if (securefile::WriteAtomic(path, redact::redactLogText(text), 0600)) return "";
  return path;
}

std::string truncateError(std::string_view text, const std::string& workspaceDir) {
  std::string message = extractBIErrorMessage(text);
  if (!message.empty()) return message;
  if (text.size() <= kMaxErrorBytes) return std::string(text);
  std::string out = std::string(text.substr(0, kMaxErrorBytes)) + "...";
  std::string path = saveErrorDetail(workspaceDir, text);
  if (!path.empty()) out += fmt::sprintf(" (完整错误已保存到 %s)", path);
  return out;
}

std::string redactedResponseSummary(std::string_view text) {
  std::string s = str::trimSpace(redact::redactLogText(text));
  if (s.size() > 240) return s.substr(0, 240) + "...";
  return s;
}

}  // namespace pivrawf::cli
