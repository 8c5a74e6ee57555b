// EnvironmentIdentity: which platform environment pivracli will talk to,
// worked out the way pivracli itself chooses it.
#include "base/fsutil.h"
#include "base/json.h"
#include "base/strings.h"
#include "clifetch/clifetch.h"

namespace pivrawf::clifetch {

namespace {

// Strips every trailing slash, so "host/a//" becomes "host/a" and a lone "/" becomes empty; base
// URLs then compare equal however they were typed.
std::string withoutTrailingSlashes(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

// os.UserConfigDir: $XDG_CONFIG_HOME when absolute, else $HOME/.config.
std::string userConfigDir(const std::vector<std::string>& env) {
  std::string xdg = process::lookupEnv(env, "XDG_CONFIG_HOME").value_or("");
  // A relative value is ignored and the HOME rule applies instead.
  if (!xdg.empty() && xdg[0] == '/') return xdg;
  std::string home = process::lookupEnv(env, "HOME").value_or("");
  return home.empty() ? "" : fs::joinPath(home, ".config");
}

// The profile chosen from config.json, or nothing.
std::optional<EnvIdentity> configProfile(const std::string& dir, const std::string& wanted) {
  if (dir.empty()) return std::nullopt;
  static constexpr fs::SizeLimit kLimit{int64_t{16} << 20};
  auto data = fs::readFile(fs::joinPath(dir, "config.json"), kLimit);
  if (!data) return std::nullopt;
  auto doc = json::decodeJSONLossless(*data);
  if (!doc) return std::nullopt;
  const json::Value* profiles = doc->get("profiles");
  // Refusing an empty object here is what makes all.begin() valid further down.
  if (profiles == nullptr || !profiles->isObject() || profiles->asObject().empty()) return std::nullopt;
  const json::Object& all = profiles->asObject();  // sorted by name

  std::string name = wanted;
  if (name.empty()) {
    // With several profiles flagged as default, the first by name wins.
    for (const json::Member& m : all) {
      const json::Value* d = m.value.get("is_default");
      if (d != nullptr && d->isBool() && d->asBool()) {
        name = m.key;
        break;
      }
    }
  }
  // With no name asked for and none flagged, profiles "a" and "default" give "default", while "b"
  // and "c" give "b".
  if (name.empty()) name = all.contains("default") ? "default" : all.begin()->key;
  const json::Value* chosen = all.find(name);
  // A requested profile that the file lacks gives nothing; no other profile is put in its place.
  if (chosen == nullptr) return std::nullopt;
  EnvIdentity id;
  id.Profile = name;
  id.BaseURL = withoutTrailingSlashes(str::trimSpace(chosen->getString("base_url")));
  id.Domain = str::trimSpace(chosen->getString("domain"));
  return id;
}

}  // namespace

// Sources are tried in a fixed order and the first match returns: external login variables, then a
// base URL variable, then config.json. The lite kind takes part only in the middle step.
EnvIdentity Client::EnvironmentIdentity() const {
  const std::vector<std::string> program = programEnvironment();
  auto get = [&](std::string_view name) {
    // An entry in extraEnv_ wins as soon as it is present, even when empty, so it can hide the
    // program's own value.
    if (auto v = process::lookupEnv(extraEnv_, name)) return *v;
    return process::lookupEnv(program, name).value_or("");
  };
  auto blank = [&](std::string_view name) { return str::trimSpace(get(name)).empty(); };
  const bool lite = Kind() == "pivracli-lite";

  EnvIdentity id;
  id.Profile = str::trimSpace(get("PIVRACLI_PROFILE"));
  if (!lite) {
    bool oauth2 = !blank("PIVRACLI_OAUTH2_BASE_URL") || !blank("PIVRACLI_OAUTH2_ACCESS_TOKEN") ||
                  !blank("PIVRACLI_OAUTH2_UID") || !blank("PIVRACLI_OAUTH2_LOGIN_ID");
    bool oidc = !blank("PIVRACLI_OIDC_BASE_URL") || !blank("PIVRACLI_OIDC_ACCESS_TOKEN");
    // With both login families set there is no single answer, so every field stays empty, the
    // profile included.
    if (oauth2 && oidc) return EnvIdentity{};
    // One non-blank variable of the family is enough, so BaseURL can be empty here, for instance
    // when only the token is set.
    if (oauth2) return {"external-oauth2", withoutTrailingSlashes(str::trimSpace(get("PIVRACLI_OAUTH2_BASE_URL"))), ""};
    if (oidc) return {"external-oidc", withoutTrailingSlashes(str::trimSpace(get("PIVRACLI_OIDC_BASE_URL"))), ""};
  }
  std::string base = str::trimSpace(get("PIVRACLI_BASE_URL"));
  if (base.empty()) base = str::trimSpace(get("CLIFETCH_BASE_URL"));
  // An explicit base URL keeps the requested profile name but skips config.json, which leaves
  // Domain empty.
  if (!base.empty()) {
    id.BaseURL = withoutTrailingSlashes(base);
    return id;
  }
  if (!lite) {
    std::string dir = get("PIVRACLI_CONFIG_DIR");
    if (dir.empty()) {
      std::string config = userConfigDir(program);
      if (!config.empty()) dir = fs::joinPath(config, "pivracli");
    }
    if (auto fromConfig = configProfile(dir, id.Profile)) return *fromConfig;
  }
  // Without a usable config entry the result carries at most the requested profile name.
  return id;
}

}  // namespace pivrawf::clifetch
