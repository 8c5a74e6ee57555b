// DoBatch: many requests through one `pivracli fetch --batch` child, with a
// fallback to one child per request for executables that predate --batch.
#include <atomic>
#include <memory>
#include <set>

#include "base/format.h"
#include "base/strings.h"
#include "clifetch/batch_wire.h"
#include "clifetch/clifetch.h"

namespace pivrawf::clifetch {

namespace {

// Executables known to lack --batch, shared by every client of the
// process. Readers load the current set; writers publish a new copy, so a
// reader never sees a half-made update.
using PathSet = std::set<std::string>;
std::atomic<std::shared_ptr<const PathSet>>& noBatchExecutables() {
  // Starts with an empty set rather than a null pointer, so readers can use what load() returns
  // without a check.
  static std::atomic<std::shared_ptr<const PathSet>> set{std::make_shared<const PathSet>()};
  return set;
}

void rememberLacksBatchSupport(const std::string& binPath) {
  auto& slot = noBatchExecutables();
  std::shared_ptr<const PathSet> current = slot.load();
  while (true) {
    if (current->count(binPath) != 0) return;
    auto next = std::make_shared<PathSet>(*current);
    next->insert(binPath);
    // If another thread published a set in the meantime, the exchange fails and loads that set
    // into `current`; the loop then checks and copies again, so neither thread's path is lost. The
    // weak form may also fail for no reason, which costs one more copy.
    if (slot.compare_exchange_weak(current, std::shared_ptr<const PathSet>(std::move(next)))) return;
  }
}

// An empty view counts as space, so true means that no further answer has begun.
bool onlyJSONSpace(std::string_view s) {
  for (char c : s) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

bool reportsNoBatchSupport(const std::string& cleaned) {
  // The phrases below must stay in lower case to match. A match makes DoBatch send the requests
  // again one by one, so a phrase that can appear after requests have gone out would send them
  // twice.
  std::string lower = str::toLower(cleaned);
  return str::contains(lower, "unknown flag: --batch") || str::contains(lower, "unknown shorthand flag") ||
         str::contains(lower, "accepts between 2 and 3 arg");
}

Error batchItemError(const BatchRequest& r, std::string_view reason) {
  return Error(fmt::sprintf("CLI fetch 失败 (%s %s): %s", str::toUpper(r.Method), r.Path, reason));
}

}  // namespace

bool lacksBatchSupport(const std::string& binPath) { return noBatchExecutables().load()->count(binPath) != 0; }

// `result` has a meaning only while `unsupported` is false; otherwise DoBatch drops it and falls
// back.
struct Client::BatchAttempt {
  bool unsupported = false;
  Result<std::vector<BatchResult>> result;
};

Result<std::vector<BatchResult>> Client::DoBatch(const std::vector<BatchRequest>& requests, bool stopOnError) {
  if (requests.empty()) return std::vector<BatchResult>{};
  for (const BatchRequest& r : requests) {
    // All paths are checked before the first request leaves, so a bad path in the last one stops
    // the whole batch with nothing sent.
    if (Error e = checkRequestPath(r.Path)) return fail(e);
  }
  if (!lacksBatchSupport(binPath_)) {
    BatchAttempt attempt = runBatchChild(requests, stopOnError);
    if (!attempt.unsupported) return std::move(attempt.result);
    rememberLacksBatchSupport(binPath_);
  }
  return runSequentially(requests, stopOnError);
}

Client::BatchAttempt Client::runBatchChild(const std::vector<BatchRequest>& requests, bool stopOnError) {
  // Encoding cannot fail here: every member is text, and text that is not
  // valid UTF-8 is written with replacement characters, as Go's encoder does.
  std::string input;
  for (size_t i = 0; i < requests.size(); ++i) {
    // Ids count from 1, and the check of the answers below relies on the same numbering.
    input += encodeBatchRequest(i + 1, requests[i], headers_);
    input += '\n';
  }
  std::vector<std::string> args = {"fetch", "--batch"};
  if (stopOnError) args.push_back("--stop-on-error");
  // The request waited for is the first whose answer has not come yet.
  auto awaited = [&requests](std::string_view outSoFar) {
    size_t answered = 0;
    // Stopping one short of the end keeps the index valid even when all answers are in. A
    // half-written value fails to decode and counts as not answered: with five requests, one whole
    // answer and half of another give "2/5".
    while (answered + 1 < requests.size() && !onlyJSONSpace(outSoFar)) {
      size_t used = 0;
      if (!json::decodeFirst(outSoFar, &used)) break;
      outSoFar.remove_prefix(used);
      ++answered;
    }
    const BatchRequest& r = requests[answered];
    return Awaiting{str::toUpper(r.Method) + " " + r.Path,
                    std::to_string(answered + 1) + "/" + std::to_string(requests.size())};
  };
  process::Outcome o = runChild(Context(), std::move(args), std::move(input), true, awaited);

  BatchAttempt attempt;
  // A failed child fails the batch as a whole; answers it printed before that are not read.
  if (!o.ok()) {
    std::string cleaned = parseChildStderr(o.err).cleaned;
    if (reportsNoBatchSupport(cleaned)) {
      attempt.unsupported = true;
    } else if (!cleaned.empty()) {
      attempt.result = fail(errorf("CLI fetch --batch 失败: %s", cleaned));
    } else {
      // With nothing on standard error the process error is wrapped, so its cause stays available
      // to callers.
      attempt.result = fail(errorf("CLI fetch --batch 失败: %w", o.error));
    }
    return attempt;
  }

  std::vector<BatchResult> results;
  results.reserve(requests.size());
  std::string_view rest = o.out;
  for (size_t i = 0; i < requests.size(); ++i) {
    if (onlyJSONSpace(rest)) {
      attempt.result = fail(errorf("CLI fetch --batch 协议错误: 期望 %d 个响应，只收到 %d 个", requests.size(), i));
      return attempt;
    }
    size_t used = 0;
    auto value = json::decodeFirst(rest, &used);
    // A placeholder that both branches below replace.
    Result<BatchWireResponse> wire = fail(Error());
    if (value) {
      wire = decodeBatchResponse(*value);
    } else {
      wire = fail(value.error());
    }
    if (!wire) {
      attempt.result = fail(errorf("CLI fetch --batch 协议错误: 解析第 %d 个响应失败: %w", i + 1, wire.error()));
      return attempt;
    }
    rest.remove_prefix(used);
    std::string want = std::to_string(i + 1);
    // Ids are compared as text: the second answer must carry "2". This ties results[i] to
    // requests[i], which callers need since a result does not name its request.
    if (wire->id != want) {
      attempt.result = fail(errorf("CLI fetch --batch 协议错误: 第 %d 个响应 id=%q，期望 %q", i + 1, wire->id, want));
      return attempt;
    }
    BatchResult r;
    r.Skipped = wire->skipped;
    if (wire->ok) {
      r.Body = std::move(wire->body);
    } else {
      Error plain = batchItemError(requests[i], wire->error.empty() ? "unknown batch error" : wire->error);
      if (wire->apiError) {
        // The structured error gets the same wording as the plain one, so the message reads alike
        // whether or not details came with it.
        wire->apiError->text = plain.message();
        r.Err = makeAPIError(std::move(*wire->apiError));
      } else {
        r.Err = std::move(plain);
      }
    }
    results.push_back(std::move(r));
  }
  attempt.result = std::move(results);
  return attempt;
}

std::vector<BatchResult> Client::runSequentially(const std::vector<BatchRequest>& requests, bool stopOnError) {
  std::vector<BatchResult> results;
  results.reserve(requests.size());
  size_t failedAt = 0;  // 1-based number of the first failed request
  for (size_t i = 0; i < requests.size(); ++i) {
    const BatchRequest& req = requests[i];
    BatchResult r;
    // If request 2 of 4 fails, requests 3 and 4 start no child; they are marked skipped and their
    // errors name request 2. There is still one result per request.
    if (stopOnError && failedAt != 0) {
      r.Skipped = true;
      r.Err = batchItemError(
          req, fmt::sprintf("skipped: aborted after request %s failed (--stop-on-error)", std::to_string(failedAt)));
      results.push_back(std::move(r));
      continue;
    }
    // A download leaves Body empty, because the answer goes to the file.
    if (!req.OutputPath.empty()) {
      r.Err = DoDownloadWithHeaders(req.Method, req.Path, req.Body, req.OutputPath, req.Headers);
    } else if (auto body = DoWithHeadersContext(Context(), req.Method, req.Path, req.Body, req.Headers)) {
      r.Body = std::move(*body);
    } else {
      r.Err = body.error();
    }
    // Keeps the first failure only; without stopOnError the number is never used.
    if (r.Err && failedAt == 0) failedAt = i + 1;
    results.push_back(std::move(r));
  }
  return results;
}

}  // namespace pivrawf::clifetch
