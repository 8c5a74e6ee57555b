// Platform error texts too long for one line: the first 500 bytes are
// shown and the whole redacted text is kept in the workspace as
// _error_detail.json (mode 0600, git-ignored), where an agent can read it.
#pragma once

#include <string>
#include <string_view>

namespace pivrawf::commands {

// Writes the redacted `text` to <workspaceDir>/_error_detail.json when the
// text is longer than 500 bytes and a workspace is given; returns the
// file's path, or "" when nothing was written (any failure included).
std::string saveErrorDetail(const std::string& workspaceDir, std::string_view text);

// The platform's own message when `text` carries one ("error"."message");
// else the text itself when it is at most 500 bytes; else its first 500
// bytes, "..." and, when saveErrorDetail kept the whole text, the note
// " (完整错误已保存到 <path>)".
std::string truncateError(std::string_view text, const std::string& workspaceDir);

}  // namespace pivrawf::commands
