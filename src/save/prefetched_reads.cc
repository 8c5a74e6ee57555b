/*
 * Fetches several GET paths ahead and later answers requests for them from a map keyed by path.
 * Failures are stored as well as bodies, so a failed read is not repeated. Whatever gets no entry
 * simply goes to the wrapped client.
 */
#include "save/prefetched_reads.h"

#include <set>

namespace pivrawf::save {

void PrefetchedReads::prefetch(const std::vector<std::string>& paths) {
  std::vector<clifetch::BatchRequest> requests;
  std::set<std::string> seen;
  for (const std::string& p : paths) {
    if (answers_.contains(p) || !seen.insert(p).second) continue;
    requests.push_back({"GET", p, "", {}, ""});
  }
  if (requests.size() == 1) {
    answers_.emplace(requests[0].Path, client_.Do("GET", requests[0].Path, ""));
    return;
  }
  auto* batch = dynamic_cast<clifetch::batchAPIClient*>(&client_);
  if (batch == nullptr || requests.empty()) return;
  auto results = batch->DoBatch(requests, false);
  // Results are matched to requests by position, so a differing count makes the whole batch
  // unusable.
  if (!results || results->size() != requests.size()) return;
  for (size_t i = 0; i < requests.size(); ++i) {
    clifetch::BatchResult& r = (*results)[i];
    // A skipped request stays without an entry, so a later Do sends it.
    if (r.Skipped) continue;
    if (r.Err) {
      answers_.emplace(requests[i].Path, fail(std::move(r.Err)));
    } else {
      answers_.emplace(requests[i].Path, std::move(r.Body));
    }
  }
}

void PrefetchedReads::remember(const std::string& path, std::string body) {
  answers_.insert_or_assign(path, std::move(body));
}

Result<std::string> PrefetchedReads::Do(std::string_view method, std::string_view path, std::string_view body) {
  // A GET with a body is not the prefetched request and bypasses the map.
  if (method == "GET" && body.empty()) {
    if (auto it = answers_.find(path); it != answers_.end()) return it->second;
  }
  return client_.Do(method, path, body);
}

}  // namespace pivrawf::save
