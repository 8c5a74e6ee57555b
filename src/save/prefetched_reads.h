// Independent reads of one step through one child process.
//
// Every platform request is one pivracli child. When a step needs several
// reads that do not depend on each other (the directory trees, the details
// of every dataset a definition references), PrefetchedReads sends them as
// one batch (`pivracli fetch --batch`) and then answers the step's GET
// requests for those paths from the results, so the checks that follow
// keep calling Do one path at a time, and a path two checks read costs one
// child. A client without batches, and a batch that fails as a whole,
// leave every request to the client itself; an
// executable that does not know --batch is served one child per request by
// the client's own fallback.
//
// Answers are kept for the life of the object: make one per step, so that a
// later step reads the platform afresh.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "clifetch/types.h"

namespace pivrawf::save {

class PrefetchedReads final : public clifetch::apiDoer {
 public:
  explicit PrefetchedReads(clifetch::apiDoer& client) : client_(client) {}

  // Reads the GET `paths` not fetched yet (each once): one path with a plain
  // request, more in one batch.
  void prefetch(const std::vector<std::string>& paths);

  // Answers GET `path` with `body` from now on (a read this step already
  // made).
  void remember(const std::string& path, std::string body);

  // Drops every answer kept (a large workflow's record is megabytes).
  void forget() { answers_.clear(); }

  // A GET of a prefetched path answers with its result; any other request
  // goes to the client.
  Result<std::string> Do(std::string_view method, std::string_view path, std::string_view body) override;

 private:
  clifetch::apiDoer& client_;
  std::map<std::string, Result<std::string>, std::less<>> answers_;
};

}  // namespace pivrawf::save
