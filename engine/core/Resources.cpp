/*
 * Makes templates on request and keeps them by path, and reads text files under one asset root.
 * Load checks the path, then the cache, then an exact builder, then the loader with the longest
 * matching prefix, and stores what it made. Text requests by resource path pass the same check
 * before the root is put in front, then go through ReadFile. Builders, loaders, cache and root
 * share one state, so registration must come before the Load that needs it.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#ifndef TAVLO_SOURCE_ASSETS
#define TAVLO_SOURCE_ASSETS "assets"
#endif

namespace tavlo {

namespace {
constexpr size_t kMaxTextBytes = 64u * 1024 * 1024;  // no asset comes near this
struct State {
  std::map<std::string, Resources::Builder> builders;
  std::map<std::string, Resources::Loader> loaders;
  std::map<std::string, Ref<GameObject>> cache;
  std::set<std::string> loading;  // paths being made right now
  std::string root;
};
// Built on the first call, so registration from static initialisers in other files finds it ready.
State& S() {
  static State s;
  return s;
}
std::string DefaultRoot() {
  if (const char* env = std::getenv("TAVLO_ASSETS")) return env;
  // Next to the executable first (installed), else the source tree.
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto p = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(p, ec)) return p.string();
  }
  return TAVLO_SOURCE_ASSETS;
}
}  // namespace

void Resources::RegisterTemplate(const std::string& path, Builder builder) { S().builders[path] = std::move(builder); }
void Resources::RegisterLoader(const std::string& prefix, Loader loader) { S().loaders[prefix] = std::move(loader); }

bool Resources::HasTemplate(const std::string& path) {
  if (S().builders.count(path)) return true;
  // A prefix match is enough here, so true does not promise that the loader can make this path.
  for (auto& [prefix, l] : S().loaders)
    if (path.rfind(prefix, 0) == 0) return true;
  return false;
}

bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.size() > 256 || path.front() == '/') return false;
  std::string part;
  std::istringstream in(path);
  while (std::getline(in, part, '/')) {
    if (part.empty() || part == "." || part == "..") return false;
    for (char ch : part) {
      bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                ch == ' ' || ch == '-' || ch == '.';
      if (!ok) return false;
    }
  }
  // getline yields no empty part after a trailing slash, so 'levels/' passes the loop and is
  // refused here.
  return path.back() != '/';
}

GameObject* Resources::CreateTemplateRoot(const std::string& name) { return Engine::Get().NewObject(name, true); }

GameObject* Resources::Load(const std::string& path) {
  if (!IsSafePath(path)) {
    Log::Error(Log::Cat("Resources.Load: refused resource path '", path, "'"));
    return nullptr;
  }
  auto c = S().cache.find(path);
  if (c != S().cache.end() && c->second) return c->second.get();
  // A template whose making asks for itself (a level naming itself as a template) would never end.
  if (!S().loading.insert(path).second) {
    Log::Error(Log::Cat("Resources.Load: '", path, "' is used inside itself; refused"));
    return nullptr;
  }
  struct Done {
    std::string p;
    // Runs on every way out, so a failed or throwing build does not leave the path marked and
    // refused from then on.
    ~Done() { S().loading.erase(p); }
  } done{path};
  GameObject* root = nullptr;
  if (auto b = S().builders.find(path); b != S().builders.end()) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    root = CreateTemplateRoot(name);
    b->second(root);
  } else {
    // The longest matching prefix wins.
    const Loader* best = nullptr;
    size_t bestLen = 0;
    for (auto& [prefix, l] : S().loaders) {
      // The >= lets an empty prefix match while bestLen is still 0. For 'levels/boss/1',
      // 'levels/boss/' (12) beats 'levels/' (7).
      if (path.rfind(prefix, 0) == 0 && prefix.size() >= bestLen) {
        best = &l;
        bestLen = prefix.size();
      }
    }
    if (best) root = (*best)(path);
  }
  // A failure is not cached, so the next Load tries again.
  if (!root) return nullptr;
  S().cache[path] = root;
  return root;
}

void Resources::UnloadUnusedAssets() {
  for (auto& [p, r] : S().cache)
    if (r) Engine::Get().DropTemplates(r.get());
  S().cache.clear();
}

void Resources::SetAssetRoot(const std::string& dir) { S().root = dir; }
const std::string& Resources::AssetRoot() {
  if (S().root.empty()) S().root = DefaultRoot();
  return S().root;
}

std::string Resources::AssetPath(const std::string& relative) {
  if (!IsSafePath(relative)) return {};
  return AssetRoot() + "/" + relative;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  std::string error;
  auto text = LoadText(path, kMaxTextBytes, error);
  if (!text && error != "missing") Log::Error(Log::Cat("Resources.LoadText: '", path, "' ", error));
  return text;
}

std::optional<std::string> Resources::LoadText(const std::string& path, size_t maxBytes, std::string& error) {
  std::string base = AssetPath(path);
  if (base.empty()) {
    error = "is not a resource path";
    Log::Error(Log::Cat("Resources.LoadText: refused resource path '", path, "'"));
    return std::nullopt;
  }
  // Only a missing file moves on to the next ending; one that is too large or unreadable ends the
  // search, so its error is not overwritten.
  for (const char* ext : {"", ".json", ".txt", ".tmj"}) {
    auto text = ReadFile(base + ext, maxBytes, error);
    if (text || error != "missing") return text;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::string& file, size_t maxBytes, std::string& error) {
  std::error_code ec;
  error = "missing";
  // A directory counts as missing, so a folder 'levels' does not hide 'levels.json'.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot be read";
    return std::nullopt;
  }
  if (size > maxBytes) {
    error = Log::Cat("is larger than ", maxBytes, " bytes");
    return std::nullopt;
  }
  std::ifstream f(file, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  // Asking for exactly the measured size makes a file that shrank meanwhile fail, while an empty
  // file gives an empty string, not nullopt.
  if (!f || !f.read(text.data(), static_cast<std::streamsize>(size))) {
    error = "cannot be read";
    return std::nullopt;
  }
  return text;
}

// Builders, loaders and the asset root stay, so templates can be loaded again without registering
// them.
void Resources::ResetState() { S().cache.clear(); }

}  // namespace tavlo
