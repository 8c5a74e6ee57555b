// This file implements the export command and the exported artifact: the
// release check, the converter call, the artifact backups and their
// rollback, secret protection (including the question whether git tracks
// workflow.go), and loading the export with its secrets restored.
#include "commands/export.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "base/context.h"
#include "base/format.h"
#include "base/fsutil.h"
#include "base/random.h"
#include "base/signals.h"
#include "base/strings.h"
#include "cli/output.h"
#include "commands/command_table.h"
#include "redact/redact.h"
#include "cli/settings.h"
#include "clifetch/pivraetl.h"
#include "wfdsl/runner.h"
#include "securefile/write.h"
#include "wfdsl/validate.h"
#include "wfexport/node_files.h"
#include "wfexport/slot_stabilize.h"
#include "redact/definition.h"
#include "redact/restore.h"
#include "wfmodel/struct_decode.h"
#include "wfmodel/transaction.h"
#include "wfmodel/workspace.h"

namespace pivrawf::commands {

namespace {

constexpr std::string_view kRelease820TaskTypes[] = {"SUB_PROCESS", "SECURE_PYTHON", "DATASET",
                                                     "HTTP",        "SQL",           "PARAMETER_ASSIGNMENT",
                                                     "SWITCH"};

Result<json::Object> decodeObject(std::string_view data) {
  auto v = json::decodeJSONLossless(data);
  if (!v) return fail(v.error());
  if (!v->isObject()) return fail(json::notAnObjectError(*v));
  return std::move(v->asObject());
}

bool isHTTPTask(const json::Object& task) {
  const json::Value* type = task.find("type");
  return type != nullptr && type->isString() && type->asString() == "HTTP";
}

// A write of an export artifact. An export killed while it wrote this file
// left its temporary file beside it, and the export that writes it again
// removes that first: leftovers are found where they can be without a walk
// of every node directory, which would cost more than the export.
Error writeArtifact(const std::string& path, std::string_view data, mode_t mode) {
  securefile::removeDeadWriterTemporariesIn(fs::dirName(path));
  return securefile::WriteAtomic(path, data, mode);
}

// Writes atomically unless the file already holds exactly these bytes with
// this mode, so that an export without changes touches nothing it need not.
// `known`: the file as backed up moments ago, or null to look at it now.
Error writeIfChanged(const std::string& path, std::string_view data, mode_t mode,
                     const exportArtifactBackup* known = nullptr) {
  if (known != nullptr) {
    if (known->existed && known->mode == mode && known->data == data) return {};
    return writeArtifact(path, data, mode);
  }
  struct stat st{};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) == mode &&
      static_cast<size_t>(st.st_size) == data.size()) {
    auto current = fs::readRegularFileNoFollow(path, "%s", "%s");
    if (current && *current == data) return {};
  }
  return writeArtifact(path, data, mode);
}

// writeIfChanged of the text of `parts` one after the other, joined only
// when it differs from what the backup holds.
Error writeIfChanged(const std::string& path, const std::vector<std::string>& parts, mode_t mode,
                     const exportArtifactBackup* known) {
  if (known != nullptr && known->existed && known->mode == mode) {
    std::string_view rest = known->data;
    bool same = true;
    for (const std::string& part : parts) {
      if (!rest.starts_with(part)) {
        same = false;
        break;
      }
      rest.remove_prefix(part.size());
    }
    if (same && rest.empty()) return {};
  }
  std::string whole;
  size_t size = 0;
  for (const std::string& part : parts) size += part.size();
  whole.reserve(size);
  for (const std::string& part : parts) whole += part;
  // Against a backup the answer is known already: it differs.
  if (known != nullptr) return writeArtifact(path, whole, mode);
  return writeIfChanged(path, whole, mode);
}

// One record per Dataflow node.
json::Value dataflowsValue(const std::vector<wfexport::DataflowExport>& dataflows) {
  json::Array out;
  for (const wfexport::DataflowExport& d : dataflows) {
    json::Object df;
    df.set("nodeId", d.NodeID);
    df.set("dataflowId", d.DataflowID);
    df.set("name", d.Name);
    df.set("type", d.Type);
    df.set("actions", json::Value(d.Actions));
    out.push_back(json::Value(std::move(df)));
  }
  return json::Value(std::move(out));
}

}  // namespace

// ---- Checks and the converter call ----

Error validateRelease820TaskTypes(const json::Array& tasks) {
  for (const json::Value& t : tasks) {
    if (!t.isObject()) continue;
    // Built tasks carry a known type as it is written in the list.
    const json::Value* typeValue = t.asObject().find("type");
    if (typeValue != nullptr && typeValue->isString() &&
        std::ranges::find(kRelease820TaskTypes, typeValue->asString()) != std::end(kRelease820TaskTypes)) {
      continue;
    }
    std::string type = str::toUpper(str::trimSpace(t.asObject().getString("type")));
    std::string name = t.asObject().getString("name");
    if (type == "LOOP") {
      return errorf("节点 %q 无法发布：8.2.0 后端发布校验器未注册 LOOP TaskNode；请用 SubWorkflowNode + DAG 依赖表达编排",
                    name);
    }
    if (type == "SHELL") {
      return errorf("节点 %q 无法发布：8.2.0 后端发布校验器未注册 SHELL TaskNode；请改用 Python 节点", name);
    }
    bool known = false;
    for (std::string_view k : kRelease820TaskTypes) known = known || type == k;
    if (!known) return errorf("节点 %q 的类型 %q 不属于 8.2.0 已知任务类型，已阻止提交以避免运行时失败", name, type);
  }
  return {};
}

Result<json::Array> exportNodeDataflowActions(const std::string& nodeDir) {
  std::string etl = fs::joinPath(nodeDir, "etl.go");
  if (struct stat st; ::stat(etl.c_str(), &st) != 0) {
    return fail(errorf("缺少 %s，请先在该目录编写 DefineETL()", etl));
  }
  auto out = clifetch::runPivraetlTool({"go2json", "--script-dir", nodeDir});
  if (!out) return fail(errorf("etl.go 解释失败: %s", out.error().message()));
  auto doc = decodeObject(*out);
  if (!doc) return fail(errorf("解析 go2json 输出失败: %w", doc.error()));
  json::Value* meta = doc->find("meta");
  if (meta == nullptr || !meta->isArray()) return json::Array{};
  return std::move(meta->asArray());
}

// ---- Workspace files ----

Result<std::string> readFileNoSymlink(const std::string& path) {
  return fs::readRegularFileNoFollow(path, "工作区文件不能使用符号链接: %s", "工作区文件必须是普通文件: %s",
                                     securefile::kWorkspaceFileLimit);
}

std::optional<wfexport::Layout> loadLayout(const std::string& dir) {
  auto data = readFileNoSymlink(fs::joinPath(dir, kLayoutFileName));
  if (!data) return std::nullopt;
  auto doc = json::decodeStrictJSON(*data);
  if (!doc || !doc->isObject()) return std::nullopt;
  wfexport::Layout layout;
  for (const json::Member& m : doc->asObject()) {
    if (m.value.isNull()) {
      layout[m.key] = {};
      continue;
    }
    wfexport::Position p;
    wfmodel::StructDecoder position(m.value, "Position");
    position.float64Field("x", p.X);
    position.float64Field("y", p.Y);
    if (position.error()) return std::nullopt;
    layout[m.key] = p;
  }
  return layout;
}

Error saveLayout(const std::string& dir, const wfexport::Layout& layout) {
  json::Object o;
  for (const auto& [id, p] : layout) {
    json::Object pos = json::Object::record();
    pos.set("x", json::Value::fromDouble(p.X));
    pos.set("y", json::Value::fromDouble(p.Y));
    o.set(id, json::Value(std::move(pos)));
  }
  return securefile::WriteAtomic(fs::joinPath(dir, kLayoutFileName), json::encodeIndent(json::Value(std::move(o))),
                                 0644);
}

// ---- Protecting workflow.go ----

std::optional<std::string> nearestGitMetadata(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path abs = std::filesystem::absolute(dir, ec);
  std::string current = fs::cleanPath(ec ? dir : abs.string());
  while (true) {
    std::string candidate = fs::joinPath(current, ".git");
    struct stat st;
    if (::lstat(candidate.c_str(), &st) == 0) return candidate;
    std::string parent = fs::dirName(current);
    if (parent == current) return std::nullopt;
    current = parent;
  }
}

namespace {

struct GitRun {
  std::string output;  // standard output and error together
  Error error;
  int exitCode = -1;
};

GitRun runGit(const GitProbe& probe, const std::string& git, std::vector<std::string> args) {
  process::Request req;
  req.argv = {git};
  req.argv.insert(req.argv.end(), args.begin(), args.end());
  process::ProcessRunner& runner = probe.runner != nullptr ? *probe.runner : process::defaultRunner();
  process::Outcome o = runner.run(Context::background(), req);
  return {o.out + o.err, o.error, o.exitCode};
}

Result<std::string> realPath(const std::string& path) {
  char buf[PATH_MAX];
  if (::realpath(path.c_str(), buf) == nullptr) return fail(fs::pathError("lstat", path, errno));
  return std::string(buf);
}

}  // namespace

Result<bool> gitTracksWorkspaceFile(const std::string& dir, const std::string& file, const GitProbe& probe) {
  std::optional<std::string> metadata = nearestGitMetadata(dir);
  // Without a .git entry above the workspace, git can only find a work
  // tree through GIT_DIR; otherwise its answer is known to be a failure,
  // which means "not tracked", and no process need be started for it.
  if (!metadata && ::getenv("GIT_DIR") == nullptr) return false;
  auto git = probe.pathList ? process::lookPath("git", *probe.pathList) : process::lookPath("git");
  if (!git) {
    if (!metadata) return false;
    return fail(errorf("检测到 Git 工作区 %s，但系统找不到 git 命令", *metadata));
  }
  GitRun top = runGit(probe, *git, {"-C", dir, "rev-parse", "--show-toplevel"});
  if (!top.error.ok()) {
    if (!metadata) return false;
    return fail(errorf("git rev-parse 失败: %s", str::trimSpace(top.output)));
  }
  auto topLevel = realPath(str::trimSpace(top.output));
  if (!topLevel) return fail(errorf("解析 Git 工作区真实路径失败: %w", topLevel.error()));
  auto real = realPath(file);
  if (!real) return fail(errorf("解析敏感源文件真实路径失败: %w", real.error()));
  std::string rel = std::filesystem::path(*real).lexically_relative(*topLevel).string();
  if (rel.empty() || rel == ".." || rel.starts_with("../")) {
    return fail(errorf("敏感源文件 %s 不在 Git 工作区 %s 内", file, *topLevel));
  }
  GitRun ls = runGit(probe, *git, {"-C", *topLevel, "ls-files", "--error-unmatch", "--", rel});
  if (ls.error.ok()) return true;
  if (ls.exitCode == 1) return false;
  return fail(errorf("git ls-files 失败: %s", str::trimSpace(ls.output)));
}

Error protectSensitiveWorkflowSource(const std::string& dir, const GitProbe& probe) {
  std::string path = fs::joinPath(dir, "workflow.go");
  // A regular file that is private already needs no rewrite.
  if (struct stat st{}; ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0777) != 0600) {
    auto data = readFileNoSymlink(path);
    if (!data) {
      if (fs::isNotExist(data.error())) return {};
      return data.error();
    }
    if (Error e = writeIfChanged(path, *data, 0600)) return e;
  }
  auto tracked = gitTracksWorkspaceFile(dir, path, probe);
  if (!tracked) return errorf("确认 workflow.go 的 Git 跟踪状态失败: %w", tracked.error());
  if (*tracked) {
    return errorf("workflow.go 已被 Git 跟踪，内联认证信息仍可能进入提交；请先将凭据移到未跟踪的安全配置，再重新 export");
  }
  return securefile::EnsureWorkspaceIgnoreEntry(dir, "/workflow.go");
}

// ---- The exported artifact ----

namespace {

// The entries of the workspace .gitignore, trimmed (none when it is missing
// or not a regular file; EnsureWorkspaceIgnoreEntry reports that case).
std::set<std::string, std::less<>> ignoreEntries(const std::string& dir) {
  auto file = securefile::ReadWorkspaceIgnoreFile(dir);
  if (!file) return {};
  std::vector<std::string> lines = securefile::ignoreFileLines(file->content);
  return std::set<std::string, std::less<>>(std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

// The exported file: the definition as generic JSON (members sorted by
// key at every level), redacted. It is written piece by piece straight
// from the build result; only a piece that redaction changes is copied.
struct RedactedExport {
  // The file's text in parts that follow each other, a few segments each,
  // so that no large buffer grows by copying: joined only when it has to
  // be written.
  std::vector<std::string> parts;
  bool sourceSensitive = false;    // the unredacted definition holds sensitive data
  bool redactionChanged = false;   // redaction removed something
  bool redactedSensitive = false;  // the redacted definition still holds sensitive data
  // The HTTP tasks in full for their private task files, in task order.
  std::vector<std::string> privateTaskFiles;

  // The part being written.
  std::string& text() {
    if (parts.empty()) parts.emplace_back();
    return parts.back();
  }

  void write(const json::Value& piece, int depth) {
    static const json::EncodeOptions kOptions = [] {
      json::EncodeOptions o;
      o.indent = "  ";
      o.sortRecords = true;
      return o;
    }();
    bool sensitive = redact::HoldsSecrets(piece);
    sourceSensitive = sourceSensitive || sensitive;
    if (!redact::AuthenticationRedactionChanges(piece)) {
      redactedSensitive = redactedSensitive || sensitive;
      json::encodeTo(text(), piece, kOptions, depth);
      return;
    }
    json::Value r = redact::RedactAuthentication(piece);
    redactionChanged = true;
    // Redaction only removes members and shortens URLs, so a piece without
    // sensitive data stays without it.
    redactedSensitive = redactedSensitive || (sensitive && redact::HoldsSecrets(r));
    json::encodeTo(text(), r, kOptions, depth);
  }
};

// The file as a sequence of fixed text and values, each value written on
// its own: the members in key order, as the generic object prints them,
// with the elements of the long lists one by one.
class ExportEncoding {
 public:
  explicit ExportEncoding(const wfexport::BuildResult& result) : dataflows_(dataflowsValue(result.Dataflows)) {
    segments_.reserve(2 * (result.Connects.size() + result.Tasks.size()) + 16);
    auto list = [&](const json::Array& elements, bool tasks = false) {
      if (elements.empty()) {
        segments_.push_back({"[]"});
        return;
      }
      for (size_t i = 0; i < elements.size(); ++i) {
        const json::Value& e = elements[i];
        bool http = tasks && e.isObject() && isHTTPTask(e.asObject());
        segments_.push_back({i == 0 ? "[\n    " : ",\n    ", &e, 2, http});
      }
      segments_.push_back({"\n  ]"});
    };
    segments_.push_back({"{\n  \"connects\": "});
    list(result.Connects);
    segments_.push_back({",\n  \"dataflows\": ", &dataflows_, 1});
    if (result.GlobalParams) {
      segments_.push_back({",\n  \"globalParams\": "});
      list(*result.GlobalParams);
    }
    segments_.push_back({",\n  \"locations\": ", &result.Locations, 1});
    segments_.push_back({",\n  \"tasks\": "});
    list(result.Tasks, true);
    tail_ = ",\n  \"workflowName\": ";
    json::appendQuoted(tail_, result.WorkflowName, true);
    tail_ += "\n}";
    segments_.push_back({tail_});
  }
  ExportEncoding(const ExportEncoding&) = delete;
  ExportEncoding& operator=(const ExportEncoding&) = delete;

  RedactedExport encode() const {
    RedactedExport out;
    for (size_t i = 0; i < segments_.size(); ++i) {
      if (i % kSegmentsPerPart == 0) {
        // Neighbouring parts are alike: each starts with the room the last took.
        size_t room = out.parts.empty() ? 0 : out.parts.back().size();
        out.parts.emplace_back().reserve(room);
      }
      const Segment& seg = segments_[i];
      out.text() += seg.text;
      if (seg.value != nullptr) out.write(*seg.value, seg.depth);
      if (seg.privateFile) out.privateTaskFiles.push_back(json::encodeIndent(*seg.value));
    }
    return out;
  }

 private:
  static constexpr size_t kSegmentsPerPart = 16;

  struct Segment {
    std::string_view text;
    const json::Value* value = nullptr;  // written at depth `depth` after the text
    int depth = 0;
    bool privateFile = false;  // an HTTP task, also written whole for its own file
  };
  const json::Value dataflows_;
  std::string tail_;
  std::vector<Segment> segments_;
};

RedactedExport redactExport(const wfexport::BuildResult& result) { return ExportEncoding(result).encode(); }

// The exported file and the private task files written from their
// encoding.
Error writeExportedWorkflow(const std::string& dir, const wfexport::BuildResult& result, RedactedExport redacted,
                            const std::vector<exportArtifactBackup>* current) {
  std::unordered_map<std::string_view, const exportArtifactBackup*> known;
  if (current != nullptr) {
    for (const exportArtifactBackup& b : *current) known.emplace(b.path, &b);
  }
  auto knownFile = [&](const std::string& path) -> const exportArtifactBackup* {
    auto it = known.find(path);
    return it == known.end() ? nullptr : it->second;
  };
  std::string exportedPath = fs::joinPath(dir, kExportedWorkflowFileName);
  if (redacted.sourceSensitive || redacted.redactionChanged) {
    if (Error e = protectSensitiveWorkflowSource(dir)) return errorf("保护含敏感字段的 workflow.go 失败: %w", e);
  }

  auto ignored = ignoreEntries(dir);
  auto ensureIgnored = [&](const std::string& entry) -> Error {
    if (ignored.contains(entry)) return {};
    if (Error e = securefile::EnsureWorkspaceIgnoreEntry(dir, entry)) return e;
    ignored.insert(entry);
    return {};
  };

  auto privateTaskFile = redacted.privateTaskFiles.begin();
  for (const json::Value& t : result.Tasks) {
    if (!t.isObject() || !isHTTPTask(t.asObject())) continue;
    const std::string& text = *privateTaskFile++;
    std::string id = t.asObject().getString("id");
    if (id.empty()) continue;
    // The id names a directory; a task that did not come from a valid node
    // never gets a file outside nodes/.
    if (Error e = wfdsl::ValidateNodeID(id)) return errorf("安全保存节点 %s 的认证配置失败: %w", id, e);
    if (Error e = ensureIgnored("/nodes/" + id + "/task.json")) return errorf("安全保存节点 %s 的认证配置失败: %w", id, e);
    std::string path = fs::joinPath(wfexport::nodeDir(dir, id), "task.json");
    if (Error e = writeIfChanged(path, text, 0600, knownFile(path))) {
      return errorf("安全保存节点 %s 的认证配置失败: %w", id, e);
    }
  }

  mode_t mode = 0644;
  if (redacted.redactedSensitive) {
    if (Error e = ensureIgnored("/" + std::string(kExportedWorkflowFileName))) {
      return errorf("保护含敏感参数的导出文件失败: %w", e);
    }
    mode = 0600;
  }
  return writeIfChanged(exportedPath, redacted.parts, mode, knownFile(exportedPath));
}

Result<exportArtifactBackup> backupArtifact(const std::string& path) {
  exportArtifactBackup b;
  b.path = path;
  constexpr const char* kRefused = "export artifact 必须是普通文件: %s";
  auto data = fs::readRegularFileNoFollow(path, kRefused, kRefused, securefile::kWorkspaceFileLimit);
  if (!data) {
    if (!fs::isNotExist(data.error())) return fail(data.error());
    return b;
  }
  auto st = fs::lstatPath(path);
  if (!st) return fail(st.error());
  b.data = std::move(*data);
  b.mode = st->st_mode & 0777;
  b.existed = true;
  return b;
}

}  // namespace

Error saveExportedWorkflow(const std::string& dir, const wfexport::BuildResult& result,
                           const std::vector<exportArtifactBackup>* current) {
  return writeExportedWorkflow(dir, result, redactExport(result), current);
}

std::vector<std::string> exportArtifactFiles(const wfexport::BuildResult& result) {
  std::vector<std::string> files = {"workflow.go", ".gitignore", std::string(kExportedWorkflowFileName)};
  for (const json::Value& t : result.Tasks) {
    if (!t.isObject() || !isHTTPTask(t.asObject())) continue;
    std::string id = str::trimSpace(t.asObject().getString("id"));
    // An id that names no node directory is refused when its file would be
    // written, before anything else is.
    if (id.empty() || wfdsl::ValidateNodeID(id)) continue;
    files.push_back("nodes/" + id + "/task.json");
  }
  std::set<std::string> seen;
  std::erase_if(files, [&](const std::string& p) { return !seen.insert(p).second; });
  return files;
}

Error prepareWorkflowExportArtifacts(const std::string& dir, const wfdsl::Workflow& wf,
                                     const wfexport::BuildResult& result) {
  std::vector<exportArtifactBackup> current;
  for (const std::string& rel : exportArtifactFiles(result)) {
    auto b = backupArtifact(fs::joinPath(dir, rel));
    if (!b) return b.error();
    current.push_back(std::move(*b));
  }
  if (Error e = wfexport::StabilizePythonOutputSlotIDs(dir, wf, result.Tasks)) return e;
  if (Error e = signals::checkInterrupt()) return e;
  return writeExportedWorkflow(dir, result, redactExport(result), &current);
}

// ---- Loading the export with its secrets ----

Result<json::Object> loadExportedWorkflow(const std::string& dir) {
  auto data = readFileNoSymlink(fs::joinPath(dir, kExportedWorkflowFileName));
  if (!data) return fail(errorf("尚未导出，请先执行 pivrawf export: %w", data.error()));
  auto exported = decodeObject(*data);
  if (!exported) return fail(errorf("解析 %s 失败: %w", kExportedWorkflowFileName, exported.error()));
  // The private copy of an HTTP task is its node's task.json.
  auto readPrivateTask = [&](const std::string& id) -> Result<std::optional<std::string>> {
    if (Error e = wfexport::ValidateNodePath(dir, id)) return fail(errorf("节点 %q 的安全凭据路径非法: %w", id, e));
    auto data = readFileNoSymlink(fs::joinPath(wfexport::nodeDir(dir, id), "task.json"));
    if (data) return std::optional<std::string>(std::move(*data));
    if (fs::isNotExist(data.error())) return std::optional<std::string>();
    return fail(errorf("读取节点 %s 的安全凭据失败: %w", id, data.error()));
  };
  if (Error e = redact::hydrateExportedAuthentication(*exported, readPrivateTask)) return fail(e);
  return exported;
}

// ---- The command ----

void printWorkflowExportSummary(const wfdsl::Workflow& wf, const wfexport::BuildResult& result,
                                const std::string& artifactPath) {
  std::ostream& out = cli::stdoutStream();
  out << fmt::sprintf("导出成功: %d 个节点", result.Tasks.size());
  if (!result.Dataflows.empty()) out << fmt::sprintf("（含 %d 个数据流）", result.Dataflows.size());
  out << "\n";
  out << "导出文件: " << artifactPath << "\n\n";
  out << "节点拓扑:\n";
  size_t position = 0;
  for (const auto& node : wf.Nodes) {
    ++position;
    if (node == nullptr) continue;
    std::string deps = "无依赖";
    if (!node->DepsList.empty()) {
      std::vector<std::string> upstream;
      for (const wfdsl::Dep& d : node->DepsList) {
        std::string name = d.Node != nullptr ? d.Node->NodeName : std::string();
        if (d.Condition == wfdsl::CondAll) {
          name += "(完成后)";
        } else if (d.Condition == wfdsl::CondFailure) {
          name += "(失败后)";
        }
        upstream.push_back(std::move(name));
      }
      deps = "依赖: " + str::join(upstream, ", ");
    }
    out << fmt::sprintf("  %d. [%s] %s (%s) - %s\n", position, node->NodeType, node->NodeName, node->NodeID, deps);
  }
  out << "\n下一步: 先用 pivrawf save-draft --dry-run 或 pivrawf save --dry-run 查看计划，确认后追加 --confirm\n";
}

Error runWorkflowExport(const std::string& dir, wfmodel::WorkflowState& state) {
  cli::statusln("检测到 workflow 模式，正在解释 workflow.go ...");
  Result<wfdsl::Workflow> wf = wfdsl::ExecuteWorkflow(dir);
  if (!wf) return wf.error();
  if (Error e = signals::checkInterrupt()) return e;
  wfexport::NodesListing listing = wfexport::listNodes(dir);
  if (wf->Name.empty()) wf->Name = state.WorkflowName;

  std::optional<wfexport::Layout> layout = loadLayout(dir);
  wfexport::BuildContext ctx;
  ctx.workspaceDir = dir;
  ctx.ownProcessID = state.ParentProcessID;
  ctx.nodeDataflows = &state.NodeDataflows;
  ctx.generateID = random::GenerateID;
  ctx.exportActions = exportNodeDataflowActions;
  ctx.savedLayout = layout ? &*layout : nullptr;
  ctx.nodesListing = &listing;
  auto built = wfexport::Build(&*wf, ctx);
  if (!built) return built.error();
  if (Error e = validateRelease820TaskTypes(built->Tasks)) return e;

  if (Error e = signals::checkInterrupt()) return e;

  const wfdsl::Workflow& workflow = *wf;
  const wfexport::BuildResult& result = *built;
  wfmodel::WorkspaceChange change;
  change.command = "export";
  change.refusedFormat = "export artifact 必须是普通文件: %s";
  change.files = [&]() -> Result<std::vector<std::string>> { return exportArtifactFiles(result); };
  change.apply = [&] { return prepareWorkflowExportArtifacts(dir, workflow, result); };
  Error saved = wfmodel::SaveWorkflowStateInTransaction(dir, state, change);
  if (!saved.ok()) return errorf("更新工作流状态失败: %w", saved);

  std::string artifact = fs::joinPath(dir, kExportedWorkflowFileName);
  json::Object report = json::Object::record();
  report.set("artifact", artifact);
  report.set("workflowName", result.WorkflowName);
  report.set("nodeCount", json::Value::fromUint(result.Tasks.size()));
  report.set("dataflowCount", json::Value::fromUint(result.Dataflows.size()));
  Error printed = cli::printMaybeJSON(json::Value(std::move(report)),
                                     [&]() { printWorkflowExportSummary(workflow, result, artifact); });
  return printed;
}

void installExport(cli::Command& cmd, cli::MutationOptions*) {
  cmd.run = [](cli::Command&, const std::vector<std::string>&) -> Error {
    auto state = wfmodel::loadCommandWorkspace(cli::settings().workspaceDir);
    if (!state) return state.error();
    return runWorkflowExport(str::trimSpace(cli::settings().workspaceDir), *state);
  };
}

// ---- Command table rows ----

namespace {

constexpr std::string_view kExportLong =
    "解释 workflow.go 并结合 nodes/ 下的节点源文件，\n"
    "导出完整的工作流定义到 _exported_workflow.json。\n"
    "\n"
    "数据流节点的 etl.go 通过 pivraetl go2json 转为 actions。\n"
    "\n"
    "示例:\n"
    "  pivrawf export\n"
    "  pivrawf export --dir /tmp/my-workflow";

}  // namespace

CommandRows exportCommands() {
  static constexpr CommandRow rows[] = {
      {"export", "export", "导出工作流定义", kExportLong, ArgRule::kNone, false, installExport},
  };
  return rows;
}

}  // namespace pivrawf::commands
