// Decoding of a generic JSON object into a record the way Go's
// encoding/json fills a struct: members are matched by name (exactly, or
// else ignoring ASCII case), unknown members are ignored, null leaves a
// field at its zero value, and a value of the wrong type fails with Go's
// message ("json: cannot unmarshal string into Go struct field
// WorkflowState.schemaVersion of type int"). The first such error is kept;
// decoding goes on so every other field is still filled.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/json.h"

namespace pivrawf::wfmodel {

class StructDecoder {
 public:
  StructDecoder(const json::Value& value, std::string structName);

  void intField(std::string_view key, int64_t& out);
  void uint64Field(std::string_view key, uint64_t& out);
  void float64Field(std::string_view key, double& out);
  void stringField(std::string_view key, std::string& out);
  void boolField(std::string_view key, bool& out);
  void stringMapField(std::string_view key, std::map<std::string, std::string>& out);
  void boolMapField(std::string_view key, std::map<std::string, bool>& out);
  // map[string]any: an object, or nothing for null.
  void objectField(std::string_view key, std::optional<json::Object>& out);
  // []map[string]any: an array of objects, or nothing for null.
  void objectArrayField(std::string_view key, std::optional<json::Array>& out);
  // any: the value, or nothing for null.
  void anyField(std::string_view key, std::optional<json::Value>& out);

  // The members no field claimed (for catch-all maps).
  const json::Object* object() const { return object_; }

  // The first type error; also the error for a top-level value that is no
  // object ("json: cannot unmarshal array into Go value of type X").
  const Error& error() const { return err_; }

 private:
  const json::Value* member(std::string_view key) const;
  void typeError(std::string_view value, std::string_view key, std::string_view type);

  const json::Object* object_ = nullptr;
  std::string struct_;
  Error err_;
};

}  // namespace pivrawf::wfmodel
