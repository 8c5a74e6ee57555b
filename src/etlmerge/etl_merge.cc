/*
 * Merges exported action lists into server content. MergeETLActions copies the existing object,
 * indexes its actions by id, then walks the incoming list and hands matching pairs to
 * MergeNodeFields. Dataset ids that fail isPlatformDatasetID are replaced on the way by
 * GenerateDatasetID, which draws from a buffered random source. Both inputs stay unmodified.
 */
#include "etlmerge/etl_merge.h"

#include <string_view>
#include <unordered_map>

#include "base/random.h"

namespace pivrawf::etlmerge {

namespace {

constexpr std::string_view kIDAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";

// Characters drawn uniformly from an alphabet: random bytes that would bias
// the modulo are dropped. Bytes are fetched from the kernel in batches.
class CharSource {
 public:
  char next(std::string_view alphabet) {
    // Largest multiple of the alphabet size that fits in 256: 252 for 36 characters, 234 for 26.
    // Bytes at or above it would favour the first characters.
    const unsigned limit = 256 - 256 % alphabet.size();
    while (true) {
      if (pos_ == sizeof buf_) {
        random::fill(buf_, sizeof buf_);
        pos_ = 0;
      }
      unsigned char b = buf_[pos_++];
      if (b < limit) return alphabet[b % alphabet.size()];
    }
  }

 private:
  unsigned char buf_[64];
  // Starts at the end, so the first next() fills the buffer before reading it.
  size_t pos_ = sizeof buf_;
};

json::Object sortedCopy(const json::Object& o) {
  if (!o.isRecord()) return o;
  return json::Object::fromDecoded(std::vector<json::Member>(o.begin(), o.end()));
}

bool isString(const json::Value* v, std::string_view text) { return v != nullptr && v->isString() && v->asString() == text; }

}  // namespace

bool isPlatformDatasetID(std::string_view id) {
  if (id.size() != 24) return false;
  for (char c : id) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!ok) return false;
  }
  return true;
}

std::string GenerateDatasetID() {
  CharSource source;
  std::string id;
  id.reserve(24);
  for (int i = 0; i < 24; ++i) id.push_back(source.next(kIDAlphabet));
  // Only a digit is redrawn, which keeps letters uniform: 1/36 + 10/36 * 1/26 = 1/26 each.
  if (id[0] >= '0' && id[0] <= '9') id[0] = source.next(kIDAlphabet.substr(0, 26));
  return id;
}

json::Object MergeNodeFields(const json::Object& existing, const json::Object& incoming) {
  json::Object out = sortedCopy(existing);
  // Decided by the existing action's type; the incoming type plays no part.
  bool keepCascade = isString(existing.find("type"), "INPUT_DATASET") && existing.contains("cascadeUpdateEnabled");
  for (const json::Member& m : incoming) {
    if (keepCascade && m.key == "cascadeUpdateEnabled") continue;
    if (m.value.isNull() && out.contains(m.key)) continue;
    out.set(m.key, m.value);
  }
  return out;
}

json::Object MergeETLActions(const json::Object& existing, const json::Object& incoming) {
  json::Object out = sortedCopy(existing);
  if (const json::Value* d = incoming.find("description"); d != nullptr && d->isString() && !d->asString().empty()) {
    out.set("description", *d);
  }
  const json::Value* meta = incoming.find("meta");
  // A new description has already been applied to the result here.
  if (meta == nullptr || !meta->isArray() || meta->asArray().empty()) return out;

  // The pointers refer into `existing`, not into the copy `out`. With duplicate ids the last
  // action wins.
  std::unordered_map<std::string, const json::Object*> existingByID;
  if (const json::Value* actions = existing.find("actions"); actions != nullptr && actions->isArray()) {
    for (const json::Value& a : actions->asArray()) {
      std::string id = a.getString("id");
      if (!id.empty()) existingByID[id] = &a.asObject();
    }
  }
  json::Array merged;
  merged.reserve(meta->asArray().size());
  for (const json::Value& a : meta->asArray()) {
    if (!a.isObject()) {
      merged.push_back(a);
      continue;
    }
    json::Object action = a.asObject();
    if (isString(action.find("type"), "INPUT_DATASET")) {
      const json::Value* ds = action.find("inputDsId");
      // A missing or empty inputDsId is left as it is; only a non-empty malformed one is replaced.
      if (ds != nullptr && ds->isString() && !ds->asString().empty() && !isPlatformDatasetID(ds->asString())) {
        action.set("inputDsId", GenerateDatasetID());
      }
    }
    std::string id = a.getString("id");
    auto it = id.empty() ? existingByID.end() : existingByID.find(id);
    // The merge sees the action after its id was replaced, so a fresh inputDsId overrides the
    // existing one.
    merged.push_back(it == existingByID.end() ? json::Value(std::move(action))
                                              : json::Value(MergeNodeFields(*it->second, action)));
  }
  out.set("actions", json::Value(std::move(merged)));
  return out;
}

}  // namespace pivrawf::etlmerge
