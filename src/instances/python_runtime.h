// The Python runtime report: which container image ("Python Runtime") the
// platform's Python nodes run in and which Python version that image has.
//
// The platform's image catalog is read from the Python image list, else
// from the system image list. Versions come only from structured catalog
// fields (`pythonVersion`, or a `runtimeEnv` that reads "python 3.9.18");
// when the catalog gives none, the report says so and declares Python 3.8
// as a compatibility fallback. A version is never guessed from names,
// descriptions or URLs. A catalog that cannot be read is not an error: the
// report degrades to the fallback and hides the platform's error text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "clifetch/types.h"

namespace pivrawf::instances {

inline constexpr std::string_view kPythonImagesPath = "/api/python-images/list?keyword=&limit=1000&offset=0";
inline constexpr std::string_view kSystemImagesPath =
    "/api/system-images/list?keyword=&limit=1000&offset=0&type=PYTHON";
inline constexpr std::string_view kPythonRuntimeContextFileName = "_python_runtime_context.json";
inline constexpr std::string_view kFallbackPythonVersion = "3.8";
inline constexpr std::string_view kSourceAPIField = "api_field";
inline constexpr std::string_view kSourceFallback = "compatibility_fallback";
inline constexpr std::string_view kFixedRuntime = "FIXED_RUNTIME";
inline constexpr std::string_view kDynamicPod = "DYNAMIC_POD";

struct PythonRuntimeImage {
  std::string imageId;
  std::string imageName;  // left out when empty
  std::string imageUrl;   // sanitised; left out when empty
  std::string pythonVersion;
  std::string pythonVersionSource;  // "api_field" or "compatibility_fallback"
  std::string runtimeMode;          // left out when empty
  bool isDefault = false;
  bool isBuiltin = false;

  json::Value toJSON() const;
};

struct PythonRuntimeSelection {
  std::string nodeId;             // left out when empty
  std::string nodeName;           // left out when empty
  std::string configuredImageId;  // left out when empty
  std::string runtimeMode;
  std::string selection;  // "configured" or "default"
  std::string status;     // "resolved" or "compatibility_fallback"
  std::optional<PythonRuntimeImage> runtime;
  std::string warning;  // left out when empty

  json::Value toJSON() const;
};

struct PythonRuntimeReport {
  std::string status;  // "resolved", "partial" or "compatibility_fallback"
  std::string runtimeMode;
  std::string catalogApi;  // left out when empty
  std::vector<PythonRuntimeImage> catalog;
  PythonRuntimeImage defaultImage;  // "default"
  PythonRuntimeSelection selected;
  std::vector<PythonRuntimeSelection> nodes;  // left out when empty
  std::vector<std::string> warnings;          // distinct, in the order first met

  json::Value toJSON() const;
};

// One Python node: its id, name and configured image id (trimmed).
struct PythonRuntimeNodeSpec {
  std::string nodeId;
  std::string nodeName;
  std::string imageId;
};

// The Python tasks (SECURE_PYTHON) of a platform definition record, in
// task order, with `params.imageId`.
std::vector<PythonRuntimeNodeSpec> pythonRuntimeSpecsFromProcess(const json::Object& record);

// The images of a catalog response and the path that answered; failures of
// both paths are listed in "无法获取 Python Runtime 镜像目录: %s".
struct PythonRuntimeCatalog {
  std::vector<PythonRuntimeImage> images;
  std::string path;
};
Result<PythonRuntimeCatalog> fetchPythonRuntimeImages(clifetch::apiDoer& client);
Result<std::vector<PythonRuntimeImage>> parsePythonRuntimeImages(const json::Object& response);

// The whole report; a catalog failure gives the fallback report.
PythonRuntimeReport resolvePythonRuntimeReport(clifetch::apiDoer& client,
                                               const std::vector<PythonRuntimeNodeSpec>& specs,
                                               std::string_view imageID);
PythonRuntimeReport buildPythonRuntimeReport(const PythonRuntimeCatalog& catalog,
                                             const std::vector<PythonRuntimeNodeSpec>& specs,
                                             std::string_view imageID);
PythonRuntimeReport unavailablePythonRuntimeReport(const std::vector<PythonRuntimeNodeSpec>& specs,
                                                   std::string_view imageID);
PythonRuntimeSelection resolvePythonRuntimeSelection(std::string_view nodeID, std::string_view nodeName,
                                                     std::string_view imageID, const PythonRuntimeImage* defaultImage,
                                                     const std::map<std::string, PythonRuntimeImage>& catalog);

// The image id "fixed-runtime-default", FIXED_RUNTIME, default, no version.
PythonRuntimeImage syntheticDefaultImage();

std::string sanitizePythonRuntimeImageURL(std::string_view url);
std::string normalizePythonVersion(std::string_view version);
std::string pythonVersionFromRuntimeEnv(std::string_view env);
std::string normalizePythonRuntimeMode(std::string_view mode);

// Writes {"pythonRuntime": report} to _python_runtime_context.json in `dir`
// (0600, git-ignored, atomically); returns the file's path.
Result<std::string> savePythonRuntimeReport(const std::string& dir, const json::Value& report);

// The text form: "Python Runtime Context:" and one line each for the
// default image, the selection, every node and every warning.
std::string formatPythonRuntimeReport(const PythonRuntimeReport& report);
std::string formatPythonRuntimeSelection(const PythonRuntimeSelection& selection);
std::string formatPythonRuntimeImage(const PythonRuntimeImage& image);

}  // namespace pivrawf::instances
