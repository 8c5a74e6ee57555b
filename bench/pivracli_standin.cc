// A pivracli for benchmarks: answers the requests of a save from files in
// $PIVRACLI_STANDIN_DIR as fast as a process can, keeping no history.
//
//   record.json        the workflow's current record (select-by-id); a save
//                      replaces it with the body, its versionId moved on
//   datasets/<id>.json a dataset's detail; any other id is an extract
//                      dataset
//   directories        every tree holds every directory id the record
//                      names (the workflow's folder, the outputs' folders)
//   children.log       one line per process started
//
//   pivracli fetch METHOD PATH [--stdin]
//   pivracli fetch --batch
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/strings.h"
#include "deps/placement.h"

namespace pivrawf {
namespace {

std::string dir() {
  const char* d = std::getenv("PIVRACLI_STANDIN_DIR");
  return d != nullptr ? d : ".";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string envelope(const json::Value& payload) {
  json::Object o;
  o.set("error", json::Value());
  o.set("response", payload);
  return json::encode(json::Value(std::move(o)));
}

struct Answer {
  bool ok = true;
  std::string body;
};

Answer tree(const std::string& recordText) {
  auto record = json::decodeJSONLossless(recordText);
  std::set<std::string> ids;
  if (record && record->isObject()) {
    ids.insert(record->getString("parentDirId"));
    for (const deps::OutputPlacement& p : deps::CollectOutputPlacements(&record->asObject())) ids.insert(p.ParentDirID);
  }
  json::Array children;
  for (const std::string& id : ids) {
    json::Object node;
    node.set("id", id);
    children.emplace_back(std::move(node));
  }
  json::Object root;
  root.set("id", "root");
  root.set("contents", json::Value(std::move(children)));
  return {true, envelope(json::Value(std::move(root)))};
}

Answer serve(const std::string& method, const std::string& path, const std::string& body) {
  const std::string recordPath = dir() + "/record.json";
  if (method == "POST") {
    auto v = json::decodeJSONLossless(body);
    if (!v || !v->isObject()) return {false, "bad body"};
    std::string version = v->getString("versionId");
    v->asObject().set("versionId", std::to_string(std::atoll(version.c_str()) + 1));
    std::ofstream(recordPath, std::ios::binary) << json::encode(*v);
    return {true, envelope(json::Value::object())};
  }
  if (path.ends_with("/select-by-id")) return {true, "{\"error\":null,\"response\":" + readFile(recordPath) + "}"};
  if (path.starts_with("/api/directory/")) return tree(readFile(recordPath));
  std::string id = path.substr(path.rfind('/') + 1);
  std::string detail = readFile(dir() + "/datasets/" + id + ".json");
  if (detail.empty()) detail = R"({"uniformResourceType":"DATA_SET_DB_EXTRACT"})";
  return {true, "{\"error\":null,\"response\":" + detail + "}"};
}

int run(const std::vector<std::string>& args) {
  std::ofstream(dir() + "/children.log", std::ios::app) << str::join(args, " ") << "\n";
  if (args.size() >= 2 && args[0] == "fetch" && args[1] == "--batch") {
    std::string line;
    while (std::getline(std::cin, line)) {
      auto req = json::decodeJSONLossless(line);
      if (!req || !req->isObject()) continue;
      Answer a = serve(req->getString("method"), req->getString("path"), req->getString("body"));
      json::Object out = json::Object::record();
      out.set("id", req->getString("id"));
      out.set("ok", a.ok);
      out.set(a.ok ? "body" : "error", a.body);
      std::cout << json::encode(json::Value(std::move(out))) << "\n";
    }
    return 0;
  }
  if (args.size() < 3 || args[0] != "fetch") {
    std::cerr << "Error: unsupported arguments\n";
    return 1;
  }
  std::string body;
  if (args.size() > 3 && args[3] == "--stdin") {
    std::stringstream ss;
    ss << std::cin.rdbuf();
    body = ss.str();
  }
  Answer a = serve(args[1], args[2], body);
  if (!a.ok) {
    std::cerr << "Error: " << a.body << "\n";
    return 1;
  }
  std::cout << a.body << "\n";
  return 0;
}

}  // namespace
}  // namespace pivrawf

int main(int argc, char** argv) { return pivrawf::run(std::vector<std::string>(argv + 1, argv + argc)); }
