/*
 * These tests run the directory check and the prefetching reader against a scripted platform that
 * records its requests. Cases compare whole messages, because the text tells the user which tree
 * an id was found in and which command lists the right one. The recorded requests and batch sizes
 * then prove how many reads were made and which of them were answered from kept results.
 */
#include "save/directory_check.h"

#include <gtest/gtest.h>

#include "base/test_support.h"
#include "bindings/output_binding_test_support.h"
#include "clifetch/test_support.h"
#include "save/prefetched_reads.h"

namespace pivrawf::save {
namespace {

using clifetch::testing::FakePlatform;

// The platform stand-in with batches: a batch is recorded as one entry.
class BatchPlatform : public FakePlatform, public clifetch::batchAPIClient {
 public:
  std::vector<size_t> batches;  // the size of each batch
  Result<std::vector<clifetch::BatchResult>> DoBatch(const std::vector<clifetch::BatchRequest>& requests,
                                                     bool) override {
    // The size is noted before the requests run, and each one is answered by the scripted
    // single-request path, so a failing path becomes the error of its own entry and does not fail
    // the batch.
    batches.push_back(requests.size());
    std::vector<clifetch::BatchResult> out;
    for (const clifetch::BatchRequest& r : requests) {
      auto body = FakePlatform::Do(r.Method, r.Path, r.Body);
      out.push_back(body ? clifetch::BatchResult{*body, false, {}} : clifetch::BatchResult{"", false, body.error()});
    }
    // Answering through Do leaves a trace per request; clearing it means seen afterwards holds
    // only requests made outside a batch. Entries from before the batch are lost too.
    seen.clear();
    return out;
  }
};

void trees(FakePlatform& p, bool etl = true) {
  p.ok(directoryTreePath(kMasterFlowTree),
       R"({"id":"mf-root","contents":[{"id":"dir-sales","contents":[{"dirId":"dir-sales-daily"}]}]})");
  // The bare 7 among the children checks that the search steps over entries that are not objects.
  p.ok(directoryTreePath(kDataSetTree), R"({"id":"ds-root","contents":[{"id":"dir-ds-sales"}, 7]})");
  if (etl) {
    p.ok(directoryTreePath(kETLTree), R"({"id":"etl-root","contents":[{"id":"dir-etl"}]})");
  } else {
    p.failAPI(directoryTreePath(kETLTree), 403, 0, "forbidden");
  }
}

TEST(SaveDirectoryCheck, EachReferenceInItsTree) {
  struct Case {
    const char* name;
    std::vector<DirectoryReference> refs;
    std::string want;
  } cases[] = {
      {"nested folder", {{"工作流 parentDirId", "dir-sales-daily", "MASTER_FLOW"}, {"o", "dir-ds-sales", "DATA_SET"}}, ""},
      {"empty ids are skipped", {{"工作流 parentDirId", "", "MASTER_FLOW"}}, ""},
      {"dataset folder for the workflow", {{"工作流 parentDirId", "dir-ds-sales", "MASTER_FLOW"}},
       "工作流 parentDirId=dir-ds-sales 属于 DATA_SET 目录树，不属于 MASTER_FLOW 目录树；工作流所在目录 使用 pivracli workflow tree"},
      {"ETL folder for an output", {{"输出 'a'（任务 t）parentDirId", "dir-etl", "DATA_SET"}},
       "输出 'a'（任务 t）parentDirId=dir-etl 属于 ETL 目录树，不属于 DATA_SET 目录树；输出数据集目录 使用 pivracli ds tree"},
      {"nowhere", {{"输出 'a'（任务 t）parentDirId", "dir-gone", "DATA_SET"}},
       "输出 'a'（任务 t）parentDirId=dir-gone 未在 DATA_SET 目录树中找到；请用 pivracli ds tree 获取正确目录 id，确认无误后也可加 "
       "--skip-dir-check 跳过校验"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh platform, so no recorded state carries over.
    FakePlatform p;
    trees(p);
    EXPECT_EQ(checkDirectoryReferences(p, c.refs).message(), c.want) << c.name;
  }
  // Nothing to check reads nothing.
  FakePlatform idle;
  EXPECT_FALSE(checkDirectoryReferences(idle, {{"工作流 parentDirId", "", "MASTER_FLOW"}}));
  EXPECT_TRUE(idle.seen.empty());
}

TEST(SaveDirectoryCheck, TreesComeInOneBatchAndETLIsOptional) {
  BatchPlatform p;
  trees(p, false);
  // The ETL read fails with 403, so dir-etl can no longer be placed and is reported as not found,
  // not as belonging to ETL.
  EXPECT_EQ(checkDirectoryReferences(p, {{"w", "dir-etl", "MASTER_FLOW"}}).message(),
            "w=dir-etl 未在 MASTER_FLOW 目录树中找到；请用 pivracli workflow tree 获取正确目录 id，确认无误后也可加 "
            "--skip-dir-check 跳过校验");
  // One batch of three: the workflow, dataset and ETL trees.
  EXPECT_EQ(p.batches, std::vector<size_t>{3});
  EXPECT_TRUE(p.seen.empty());  // every read was answered from the batch

  // This platform lacks the DoBatch added above, so the trees are read singly and the first
  // failure stops the check before any reference is examined.
  FakePlatform broken;
  broken.failAPI(directoryTreePath(kMasterFlowTree), 500, 0, "down");
  Error e = checkDirectoryReferences(broken, {{"w", "x", "MASTER_FLOW"}});
  EXPECT_TRUE(e.message().starts_with("目录校验失败: 无法获取 MASTER_FLOW 目录树: CLI fetch 失败")) << e.message();
  EXPECT_TRUE(e.message().ends_with("。确认目录 id 正确后可加 --skip-dir-check 跳过校验")) << e.message();
}

TEST(SavePrefetchedReads, AnswersPrefetchedGetsAndPassesTheRest) {
  BatchPlatform p;
  p.ok("/a", R"({"n":1})").ok("/b", R"({"n":2})").failAPI("/c", 404, 1002, "c does not exist").ok("/d", "{}").ok("/e", "{}");
  PrefetchedReads reads(p);
  // Four paths with /a twice make three requests.
  reads.prefetch({"/a", "/b", "/a", "/c"});
  EXPECT_EQ(p.batches, std::vector<size_t>{3});
  EXPECT_EQ(reads.Do("GET", "/a", "").value(), R"({"error":null,"response":{"n":1}})");
  EXPECT_EQ(reads.Do("GET", "/a", "").value(), R"({"error":null,"response":{"n":1}})");
  // A failed answer is kept like a good one: the error comes back without a second request, as the
  // empty seen below confirms.
  EXPECT_FALSE(reads.Do("GET", "/c", "").has_value());
  EXPECT_TRUE(p.seen.empty());
  ASSERT_TRUE(reads.Do("GET", "/d", "").has_value());
  EXPECT_EQ(p.seen, std::vector<std::string>{"GET /d"});
  // A single new path is one plain request, answered from then on.
  p.seen.clear();
  // /a is already answered, which leaves /e alone; it goes out as a plain request, so the batch
  // count stays at 1.
  reads.prefetch({"/a", "/e"});
  EXPECT_EQ(p.batches.size(), 1u);
  EXPECT_EQ(p.seen, std::vector<std::string>{"GET /e"});
  reads.Do("GET", "/e", "");
  EXPECT_EQ(p.seen.size(), 1u);
}

}  // namespace
}  // namespace pivrawf::save
