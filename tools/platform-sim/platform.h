// The simulated platform's data: one JSON document with a member per
// family of endpoints ("processes", ...), plus a logical clock and id
// counters so that every run of a scenario produces the same ids and
// times.
//
// Handlers read and change the document through a Platform and call
// changed() when they wrote; the request runner saves the document only
// then.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/json.h"

namespace pivrawf::sim {

class Platform {
 public:
  explicit Platform(json::Value state);

  // The object of one family, created on first use.
  json::Object& family(std::string_view name);
  // The next number of a kind (1, 2, ...), counted in the state.
  int64_t nextNumber(std::string_view kind);
  // The next id of a kind: prefix + nextNumber(kind).
  std::string nextId(std::string_view kind, std::string_view prefix);
  // Advances the logical clock by one second and returns the time as the
  // platform prints it ("2024-06-03 09:00:01").
  std::string tick();
  // The current logical time, unchanged.
  std::string now() const;

  void changed() { changed_ = true; }
  bool isChanged() const { return changed_; }
  const json::Value& state() const { return state_; }

 private:
  json::Value state_;
  bool changed_ = false;
};

}  // namespace pivrawf::sim
