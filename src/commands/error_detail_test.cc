/*
 * Checks the 500-byte boundary, the saved detail file and the extraction of a JSON message,
 * working in a temporary directory named after the process id.
 */
#include "commands/error_detail.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "base/fsutil.h"

namespace pivrawf::commands {
namespace {

TEST(ErrorDetail, TruncationAndDetailFile) {
  std::string dir = (std::filesystem::temp_directory_path() / ("pivrawf-out-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  std::string exact(500, 'x');
  EXPECT_EQ(truncateError(exact, dir), exact);
  // The 17-byte prefix plus 484 makes 501, one byte past the limit, and gives redaction something
  // to replace.
  std::string longer = "password=hunter2 " + std::string(484, 'y');
  ASSERT_EQ(longer.size(), 501u);
  std::string path = dir + "/_error_detail.json";
  EXPECT_EQ(truncateError(longer, dir), longer.substr(0, 500) + "... (完整错误已保存到 " + path + ")");
  EXPECT_EQ(fs::readFile(path).value(), "password=*** " + std::string(484, 'y'));
  EXPECT_EQ(fs::statPath(path)->st_mode & 0777, 0600u);
  EXPECT_EQ(fs::readFile(dir + "/.gitignore").value(), "/_error_detail.json\n/**/.pivrawf-write-*\n");
  // Without a workspace nothing is saved, so the note is absent.
  EXPECT_EQ(truncateError(longer, ""), longer.substr(0, 500) + "...");
  std::filesystem::remove_all(dir);

  // The message is found despite the text around the JSON object.
  EXPECT_EQ(truncateError(R"(HTTP 500: {"error": {"message": "目录不存在"}} trailing)", ""), "目录不存在");
}

}  // namespace
}  // namespace pivrawf::commands
