// This file implements the Python runtime report: the catalog, the
// normalisations, the selections and the report's two forms.
#include "instances/python_runtime.h"

#include <re2/re2.h>

#include <algorithm>

#include "base/format.h"
#include "base/fsutil.h"
#include "base/strings.h"
#include "clifetch/envelope.h"
#include "redact/definition.h"
#include "redact/redact.h"
#include "securefile/write.h"

namespace pivrawf::instances {

namespace {

constexpr std::string_view kNoDefaultWarning = "镜像目录未标记默认 Python Runtime";
constexpr std::string_view kUnavailableWarning =
    "无法获取 Python Runtime 上下文（镜像目录请求失败，已隐藏服务端错误详情）";
constexpr std::string_view kNoStructuredVersionWarning =
    "平台未返回结构化版本；按兼容契约保守使用 Python 3.8，禁止从镜像描述/名称/URL 推断版本";

// A missing member and one of another type both read as false, so the string "true" does not
// count.
bool boolMember(const json::Object& o, std::string_view key) {
  const json::Value* v = o.find(key);
  return v != nullptr && v->isBool() && v->asBool();
}

// Drops `prefix` (ASCII, any case) from the start of `s`.
bool dropPrefixFold(std::string& s, std::string_view prefix) {
  // Only `s` is lowered before the comparison, so `prefix` must be given in lower case.
  if (s.size() < prefix.size() || str::asciiLower(s.substr(0, prefix.size())) != prefix) return false;
  s.erase(0, prefix.size());
  return true;
}

// The characters accepted in an image reference without a scheme. White space, quotes, "%" and
// non-ASCII bytes are not among them.
bool urlCharAllowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == '/' || c == ':' || c == '@';
}

void addWarning(std::vector<std::string>& warnings, const std::string& w) {
  // Skips empty and repeated texts and keeps the order of first appearance.
  if (w.empty() || std::find(warnings.begin(), warnings.end(), w) != warnings.end()) return;
  warnings.push_back(w);
}

// Replaces version and source together, so that an assumed version is not reported as one the
// platform gave.
PythonRuntimeImage withFallbackVersion(PythonRuntimeImage image) {
  image.pythonVersion = std::string(kFallbackPythonVersion);
  image.pythonVersionSource = std::string(kSourceFallback);
  return image;
}

// The definition may arrive as an object or as a string holding encoded JSON. Anything else,
// including a string that does not decode to an object, gives nullopt.
std::optional<json::Object> definitionOf(const json::Object& record) {
  const json::Value* def = record.find("processDefinitionJson");
  if (def == nullptr) return std::nullopt;
  if (def->isObject()) return def->asObject();
  if (def->isString()) {
    auto decoded = json::decodeJSONLossless(def->asString());
    if (decoded && decoded->isObject()) return decoded->asObject();
  }
  return std::nullopt;
}

}  // namespace

// ---- Records ----

json::Value PythonRuntimeImage::toJSON() const {
  // Empty optional texts are left out, but the version, its source and both flags are written even
  // when empty or false.
  json::Object o = json::Object::record();
  o.set("imageId", imageId);
  if (!imageName.empty()) o.set("imageName", imageName);
  if (!imageUrl.empty()) o.set("imageUrl", imageUrl);
  o.set("pythonVersion", pythonVersion);
  o.set("pythonVersionSource", pythonVersionSource);
  if (!runtimeMode.empty()) o.set("runtimeMode", runtimeMode);
  o.set("isDefault", isDefault);
  o.set("isBuiltin", isBuiltin);
  return json::Value(std::move(o));
}

json::Value PythonRuntimeSelection::toJSON() const {
  json::Object o = json::Object::record();
  if (!nodeId.empty()) o.set("nodeId", nodeId);
  if (!nodeName.empty()) o.set("nodeName", nodeName);
  if (!configuredImageId.empty()) o.set("configuredImageId", configuredImageId);
  o.set("runtimeMode", runtimeMode);
  o.set("selection", selection);
  o.set("status", status);
  if (runtime) o.set("runtime", runtime->toJSON());
  if (!warning.empty()) o.set("warning", warning);
  return json::Value(std::move(o));
}

json::Value PythonRuntimeReport::toJSON() const {
  // `default` and `selected` are always written, while empty lists and an empty `catalogApi` are
  // left out. The report for an unreachable catalog therefore has neither `catalog` nor
  // `catalogApi`.
  json::Object o = json::Object::record();
  o.set("status", status);
  o.set("runtimeMode", runtimeMode);
  if (!catalogApi.empty()) o.set("catalogApi", catalogApi);
  if (!catalog.empty()) {
    json::Array images;
    for (const PythonRuntimeImage& i : catalog) images.push_back(i.toJSON());
    o.set("catalog", json::Value(std::move(images)));
  }
  o.set("default", defaultImage.toJSON());
  o.set("selected", selected.toJSON());
  if (!nodes.empty()) {
    json::Array list;
    for (const PythonRuntimeSelection& n : nodes) list.push_back(n.toJSON());
    o.set("nodes", json::Value(std::move(list)));
  }
  if (!warnings.empty()) {
    json::Array list;
    for (const std::string& w : warnings) list.emplace_back(w);
    o.set("warnings", json::Value(std::move(list)));
  }
  return json::Value(std::move(o));
}

// ---- Node specifications ----

std::vector<PythonRuntimeNodeSpec> pythonRuntimeSpecsFromProcess(const json::Object& record) {
  // An unreadable definition or a missing `tasks` array gives an empty list, not an error; the
  // report then simply has no nodes.
  std::vector<PythonRuntimeNodeSpec> specs;
  std::optional<json::Object> def = definitionOf(record);
  if (!def) return specs;
  const json::Value* tasks = def->find("tasks");
  if (tasks == nullptr || !tasks->isArray()) return specs;
  for (const json::Value& t : tasks->asArray()) {
    if (!t.isObject() || str::toUpper(str::trimSpace(t.getString("type"))) != "SECURE_PYTHON") continue;
    PythonRuntimeNodeSpec spec;
    spec.nodeId = t.getString("id");
    spec.nodeName = t.getString("name");
    if (const json::Value* params = t.get("params"); params != nullptr && params->isObject()) {
      // Trimmed because an empty image id later selects the default image: an id of only spaces
      // must count as not configured.
      spec.imageId = str::trimSpace(params->getString("imageId"));
    }
    specs.push_back(std::move(spec));
  }
  return specs;
}

// ---- Normalisations ----

std::string normalizePythonVersion(std::string_view version) {
  // Peels from the outside in, trimming between the steps: " Python v3.9 " becomes "Python v3.9",
  // then "v3.9", then "3.9". The result is not checked to be a version; "latest" passes through
  // unchanged.
  std::string v = str::trimSpace(version);
  if (dropPrefixFold(v, "python")) v = str::trimSpace(v);
  if (!v.empty() && v.front() == 'v') v.erase(0, 1);
  if (!v.empty() && v.front() == 'V') v.erase(0, 1);
  return str::trimSpace(v);
}

std::string pythonVersionFromRuntimeEnv(std::string_view env) {
  // Needs two or three numeric parts, with an optional suffix: "3.10.4" and "3.11-slim" match, "3"
  // does not. Being static, the pattern is compiled once.
  static const RE2 kVersion(R"(^\d+\.\d+(?:\.\d+)?(?:[-+._][0-9A-Za-z]+(?:[.-][0-9A-Za-z]+)*)?$)");
  // White space must follow the word, so "Python 3.9" gives "3.9" but "python3.9" gives "". The
  // length test comes first, which keeps a character available for decodeRune.
  if (env.size() <= 6 || str::asciiLower(env.substr(0, 6)) != "python") return "";
  str::Rune next = str::decodeRune(env.substr(6));
  if (!str::isSpaceRune(next.rune)) return "";
  std::string v = normalizePythonVersion(env);
  return RE2::FullMatch(v, kVersion) ? v : "";
}

std::string normalizePythonRuntimeMode(std::string_view mode) {
  std::string m = str::toUpper(str::trimSpace(mode));
  if (m == "FIXED" || m == "FIXED_RUNTIME") return std::string(kFixedRuntime);
  if (m == "IMAGE" || m == "DYNAMIC" || m == "DYNAMIC_POD") return std::string(kDynamicPod);
  // An unknown mode is returned as given, not trimmed or upper-cased. A blank one therefore stays
  // blank, and the caller has to trim before testing for it.
  return std::string(mode);
}

std::string sanitizePythonRuntimeImageURL(std::string_view raw) {
  std::string u = str::trimSpace(raw);
  // Text with a scheme is left to the URL redactor; the rules below are for bare references such
  // as "registry/py:3.8".
  if (u.find("://") != std::string::npos) return redact::RedactHTTPURL(u);
  // Cuts off a query or fragment. When neither occurs, find_first_of returns npos and substr keeps
  // the whole text.
  u = u.substr(0, u.find_first_of("?#"));
  if (u.empty() || u.starts_with("//")) return "";
  if (!std::all_of(u.begin(), u.end(), urlCharAllowed)) return "";
  size_t at = u.find('@');
  if (at == std::string::npos) return u;
  static const RE2 kDigest(R"((?i)sha256:[0-9a-f]{64})");
  // An "@" is accepted only before a sha256 digest of 64 hex digits, and only once.
  // "user:pw@host/img" therefore gives "" instead of carrying its credentials into the report.
  if (u.find('@', at + 1) != std::string::npos || !RE2::FullMatch(u.substr(at + 1), kDigest)) return "";
  return u;
}

// Stands in for a default image the catalog does not name. It sets no Python version; a caller
// that needs one wraps it in withFallbackVersion.
PythonRuntimeImage syntheticDefaultImage() {
  PythonRuntimeImage image;
  image.imageId = "fixed-runtime-default";
  image.runtimeMode = std::string(kFixedRuntime);
  image.isDefault = true;
  return image;
}

// ---- The catalog ----

Result<std::vector<PythonRuntimeImage>> parsePythonRuntimeImages(const json::Object& response) {
  const json::Value* data = response.find("data");
  if (data == nullptr || !data->isArray()) return fail(Error("响应缺少 data 数组"));
  std::vector<PythonRuntimeImage> images;
  for (const json::Value& item : data->asArray()) {
    if (!item.isObject()) continue;
    const json::Object& o = item.asObject();
    PythonRuntimeImage image;
    image.imageId = str::trimSpace(o.getString("imageId"));
    // Selections look images up by id, so an entry without one could not be found and is skipped,
    // like an item that is not an object.
    if (image.imageId.empty()) continue;
    image.imageName = o.getString("imageName");
    image.imageUrl = sanitizePythonRuntimeImageURL(o.getString("imageUrl"));
    image.isDefault = boolMember(o, "isDefault");
    image.isBuiltin = boolMember(o, "isBuiltin");
    image.runtimeMode = normalizePythonRuntimeMode(o.getString("runtimeMode"));
    // With no mode given, the flags decide: a default or built-in image counts as fixed runtime,
    // any other as dynamic pod.
    if (str::trimSpace(image.runtimeMode).empty()) {
      image.runtimeMode = std::string(image.isDefault || image.isBuiltin ? kFixedRuntime : kDynamicPod);
    }
    image.pythonVersion = normalizePythonVersion(o.getString("pythonVersion"));
    // The order matters: the structured field first, then the version read from `runtimeEnv`, then
    // the fallback. A version from either of the first two is marked kSourceAPIField.
    if (image.pythonVersion.empty()) image.pythonVersion = pythonVersionFromRuntimeEnv(o.getString("runtimeEnv"));
    if (image.pythonVersion.empty()) {
      image = withFallbackVersion(std::move(image));
    } else {
      image.pythonVersionSource = std::string(kSourceAPIField);
    }
    images.push_back(std::move(image));
  }
  // An empty result is an error, so fetchPythonRuntimeImages goes on to the next path instead of
  // accepting a catalog without usable images.
  if (images.empty()) return fail(Error("镜像目录中没有可用的 Python Runtime"));
  return images;
}

Result<PythonRuntimeCatalog> fetchPythonRuntimeImages(clifetch::apiDoer& client) {
  std::vector<std::string> failures;
  // The first path that yields at least one usable image wins and its catalog is returned alone;
  // the two are not merged. A failed request, a bad envelope and an unusable list all move on to
  // the next path.
  for (std::string_view path : {kPythonImagesPath, kSystemImagesPath}) {
    auto body = client.Do("GET", path, "");
    if (!body) {
      failures.push_back(fmt::sprintf("%s: %s", path, redact::redactLogText(body.error().message())));
      continue;
    }
    auto payload = clifetch::extractAPIResponse(*body);
    if (!payload) {
      failures.push_back(fmt::sprintf("%s: %s", path, payload.error().message()));
      continue;
    }
    auto images = parsePythonRuntimeImages(*payload);
    if (!images) {
      failures.push_back(fmt::sprintf("%s: %s", path, images.error().message()));
      continue;
    }
    return PythonRuntimeCatalog{std::move(*images), std::string(path)};
  }
  return fail(errorf("无法获取 Python Runtime 镜像目录: %s", str::join(failures, "; ")));
}

// ---- Selections and the report ----

PythonRuntimeSelection resolvePythonRuntimeSelection(std::string_view nodeID, std::string_view nodeName,
                                                     std::string_view imageID, const PythonRuntimeImage* defaultImage,
                                                     const std::map<std::string, PythonRuntimeImage>& catalog) {
  // An empty node id means the report's own selection rather than a node, and the warnings name it
  // accordingly.
  std::string label = nodeID.empty() ? std::string("指定镜像") : "Python 节点 " + std::string(nodeID);
  PythonRuntimeSelection s;
  s.nodeId = std::string(nodeID);
  s.nodeName = std::string(nodeName);
  s.configuredImageId = std::string(imageID);
  s.status = "resolved";
  // Marks the result as assumed rather than resolved. `selection` stays as it is, so a reader can
  // still see whether an image was configured.
  auto fallBack = [&](std::string warning) {
    s.status = std::string(kSourceFallback);
    s.warning = std::move(warning);
  };
  // A configured image that is missing from the catalog does not fall through to the default
  // image; the selection keeps the id that was asked for and carries a warning.
  if (!imageID.empty()) {
    s.selection = "configured";
    s.runtimeMode = std::string(kDynamicPod);
    auto it = catalog.find(std::string(imageID));
    if (it == catalog.end()) {
      PythonRuntimeImage missing;
      missing.imageId = std::string(imageID);
      missing.runtimeMode = std::string(kDynamicPod);
      s.runtime = missing;
      fallBack(fmt::sprintf("%s 配置的 Python Runtime 镜像 %s 未在目录中找到；按兼容契约使用 Python 3.8", label, imageID));
    } else if (it->second.pythonVersion.empty()) {
      s.runtime = withFallbackVersion(it->second);
      fallBack(label + " 配置的 Runtime 未提供结构化版本；按兼容契约使用 Python 3.8");
    } else {
      s.runtime = it->second;
      // parsePythonRuntimeImages fills in a version for each image, so the source field is what
      // shows here that the version was assumed.
      if (it->second.pythonVersionSource == kSourceFallback) {
        fallBack(label + " 配置的 Runtime 版本来自兼容兜底，不是平台探测结果");
      }
    }
  } else {
    s.selection = "default";
    s.runtimeMode = std::string(kFixedRuntime);
    if (defaultImage == nullptr) {
      // The version the warning declares, so that a reader of the
      // selection alone knows what to assume.
      s.runtime = withFallbackVersion(syntheticDefaultImage());
      fallBack(label + " 未找到默认 Python Runtime；按兼容契约使用 Python 3.8");
    } else if (defaultImage->pythonVersion.empty()) {
      s.runtime = withFallbackVersion(*defaultImage);
      fallBack(label + " 的默认 Runtime 未提供结构化版本；按兼容契约使用 Python 3.8");
    } else {
      s.runtime = *defaultImage;
      if (defaultImage->pythonVersionSource == kSourceFallback) {
        fallBack(label + " 的默认 Runtime 版本来自兼容兜底，不是平台探测结果");
      }
    }
  }
  // The mode set above is provisional and the image's own mode replaces it: a configured image
  // that the catalog lists as fixed runtime is reported as such, not as dynamic pod.
  if (s.runtime && !s.runtime->runtimeMode.empty()) s.runtimeMode = s.runtime->runtimeMode;
  return s;
}

PythonRuntimeReport buildPythonRuntimeReport(const PythonRuntimeCatalog& catalog,
                                             const std::vector<PythonRuntimeNodeSpec>& specs,
                                             std::string_view imageID) {
  PythonRuntimeReport r;
  r.status = "resolved";
  r.catalog = catalog.images;
  std::map<std::string, PythonRuntimeImage> index;
  const PythonRuntimeImage* defaultImage = nullptr;
  // Walks the report's own copy, because `defaultImage` points into it: `r.catalog` must not
  // change until the last selection is resolved.
  for (const PythonRuntimeImage& image : r.catalog) {
    // emplace keeps the first image when an id occurs twice; the default is likewise the first one
    // flagged.
    index.emplace(image.imageId, image);
    if (defaultImage == nullptr && image.isDefault) defaultImage = &image;
  }
  if (defaultImage != nullptr) {
    r.defaultImage = *defaultImage;
  } else {
    r.status = "partial";
    addWarning(r.warnings, std::string(kNoDefaultWarning));
    r.defaultImage = syntheticDefaultImage();
  }
  // Each selection passes through here, so a single assumed version makes the whole report
  // "partial". Nothing sets the status back to "resolved".
  auto take = [&](PythonRuntimeSelection s) {
    if (s.status != "resolved") {
      r.status = "partial";
      addWarning(r.warnings, s.warning);
    }
    return s;
  };
  // The report's mode comes from this selection alone; the nodes may have other modes.
  r.selected = take(resolvePythonRuntimeSelection("", "", imageID, defaultImage, index));
  r.runtimeMode = r.selected.runtimeMode;
  for (const PythonRuntimeNodeSpec& spec : specs) {
    r.nodes.push_back(take(resolvePythonRuntimeSelection(spec.nodeId, spec.nodeName, spec.imageId, defaultImage, index)));
  }
  r.catalogApi = catalog.path;
  return r;
}

PythonRuntimeReport unavailablePythonRuntimeReport(const std::vector<PythonRuntimeNodeSpec>& specs,
                                                   std::string_view imageID) {
  PythonRuntimeReport r;
  r.status = std::string(kSourceFallback);
  r.defaultImage = syntheticDefaultImage();
  r.warnings = {std::string(kUnavailableWarning), std::string(kNoStructuredVersionWarning)};
  // No index and a null default send each selection to its fallback branch, so none of them can
  // come out as "resolved".
  const std::map<std::string, PythonRuntimeImage> empty;
  r.selected = resolvePythonRuntimeSelection("", "", imageID, nullptr, empty);
  r.runtimeMode = r.selected.runtimeMode;
  for (const PythonRuntimeNodeSpec& spec : specs) {
    PythonRuntimeSelection s = resolvePythonRuntimeSelection(spec.nodeId, spec.nodeName, spec.imageId, nullptr, empty);
    // Each node repeats the reason, so it can be read without the report's `warnings`. The
    // report's own selection keeps only its specific warning.
    s.warning = s.warning.empty() ? std::string(kUnavailableWarning) : std::string(kUnavailableWarning) + "；" + s.warning;
    r.nodes.push_back(std::move(s));
  }
  return r;
}

PythonRuntimeReport resolvePythonRuntimeReport(clifetch::apiDoer& client,
                                               const std::vector<PythonRuntimeNodeSpec>& specs,
                                               std::string_view imageID) {
  auto catalog = fetchPythonRuntimeImages(client);
  // A catalog failure is not passed on as an error: the caller gets a usable report with a general
  // warning, and the collected details are dropped.
  if (!catalog) return unavailablePythonRuntimeReport(specs, imageID);
  return buildPythonRuntimeReport(*catalog, specs, imageID);
}

// ---- The workspace file ----

Result<std::string> savePythonRuntimeReport(const std::string& dir, const json::Value& report) {
  std::string path = fs::joinPath(dir, kPythonRuntimeContextFileName);
  json::Object context;
  context.set("pythonRuntime", report);
  std::string entry = "/" + std::string(kPythonRuntimeContextFileName);
  // The ignore entry comes before the file: if it cannot be made, nothing is written, so the
  // report never lies in the workspace without its entry.
  if (Error e = securefile::EnsureWorkspaceIgnoreEntry(dir, entry)) return fail(errorf("保护 %s 失败: %w", path, e));
  // Mode 0600 lets only the owner read and write the file.
  if (Error e = securefile::WriteAtomic(path, json::encodeIndent(json::Value(std::move(context))), 0600)) {
    return fail(errorf("写入 %s 失败: %w", path, e));
  }
  return path;
}

// ---- Text ----

std::string formatPythonRuntimeImage(const PythonRuntimeImage& image) {
  std::string version = image.pythonVersion.empty() ? "未知版本" : "Python " + image.pythonVersion;
  return fmt::sprintf("%s (%s) | %s", version, image.pythonVersionSource, image.imageId);
}

std::string formatPythonRuntimeSelection(const PythonRuntimeSelection& s) {
  // Without a runtime there is no image to describe, so the bare status stands in its place.
  if (!s.runtime) return s.status;
  return fmt::sprintf("%s [%s, %s]", formatPythonRuntimeImage(*s.runtime), s.selection, s.runtimeMode);
}

std::string formatPythonRuntimeReport(const PythonRuntimeReport& r) {
  std::string out = "Python Runtime Context:\n";
  // An empty image id marks a default that was never filled in. The synthetic default has an id,
  // so it takes the other branch and shows as an unknown version.
  if (r.defaultImage.imageId.empty()) {
    out += "  默认: 未解析\n";
  } else {
    out += fmt::sprintf("  默认: %s\n", formatPythonRuntimeImage(r.defaultImage));
  }
  out += fmt::sprintf("  指定: %s\n", formatPythonRuntimeSelection(r.selected));
  for (const PythonRuntimeSelection& n : r.nodes) {
    out += fmt::sprintf("  节点 %s: %s\n", n.nodeId, formatPythonRuntimeSelection(n));
  }
  for (const std::string& w : r.warnings) out += fmt::sprintf("  警告: %s\n", w);
  return out;
}

}  // namespace pivrawf::instances
