/*
 * Shortens a platform error for one line of output: truncateError picks what the reader sees and
 * calls saveErrorDetail only when the text has to be cut.
 */
#include "commands/error_detail.h"

#include "base/format.h"
#include "base/fsutil.h"
#include "cli/output.h"
#include "redact/redact.h"
#include "securefile/write.h"

namespace pivrawf::commands {

namespace {
constexpr size_t kMaxErrorBytes = 500;
}

std::string saveErrorDetail(const std::string& workspaceDir, std::string_view text) {
  if (workspaceDir.empty() || text.size() <= kMaxErrorBytes) return "";
  // The ignore entry comes first, so when it cannot be added no detail file is written that git
  // could pick up.
  if (securefile::EnsureWorkspaceIgnoreEntry(workspaceDir, "/_error_detail.json")) return "";
  std::string path = fs::joinPath(workspaceDir, "_error_detail.json");
  if (securefile::WriteAtomic(path, redact::redactLogText(text), 0600)) return "";
  return path;
}

std::string truncateError(std::string_view text, const std::string& workspaceDir) {
  // An extracted message is returned whole, whatever its length, and nothing is saved.
  std::string message = cli::extractBIErrorMessage(text);
  if (!message.empty()) return message;
  if (text.size() <= kMaxErrorBytes) return std::string(text);
  std::string out = std::string(text.substr(0, kMaxErrorBytes)) + "...";
  std::string path = saveErrorDetail(workspaceDir, text);
  if (!path.empty()) out += fmt::sprintf(" (完整错误已保存到 %s)", path);
  return out;
}

}  // namespace pivrawf::commands
