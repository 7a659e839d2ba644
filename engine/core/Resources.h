#pragma once
// Templates and data by resource path. Templates are C++ builders registered under a path, or made
// by a loader from a data file under assets/ (levels); both come back as a template root to copy.
#include <functional>
#include <optional>
#include <string>

namespace tavlo {

class GameObject;

class Resources {
 public:
  using Builder = std::function<void(GameObject* root)>;
  using Loader = std::function<GameObject*(const std::string& path)>;

  // The builder fills a template root named after the last part of the path.
  static void RegisterTemplate(const std::string& path, Builder builder);
  // Paths starting with prefix are made by the loader (which creates its root with CreateTemplateRoot).
  static void RegisterLoader(const std::string& prefix, Loader loader);
  static bool HasTemplate(const std::string& path);

  // The template root, or nullptr (logged) when there is none. The same root on every call until
  // UnloadUnusedAssets, so in-memory changes to a template stick, as designers expect.
  static GameObject* Load(const std::string& path);
  static GameObject* CreateTemplateRoot(const std::string& name);
  static void UnloadUnusedAssets();

  // Text of assets/<path> (tries the path as given, then .json, .txt, .tmj). nullopt when missing.
  static std::optional<std::string> LoadText(const std::string& path);
  // The same with a size limit: a file larger than maxBytes is not read, and `error` says why
  // nothing came back ("missing", "larger than N bytes", "cannot be read").
  static std::optional<std::string> LoadText(const std::string& path, size_t maxBytes, std::string& error);
  // One file on disk by its own path (not a resource path), with the same limit and errors.
  static std::optional<std::string> ReadFile(const std::string& file, size_t maxBytes, std::string& error);
  // Full path of a file under the asset root, or empty when the path is not a safe resource path.
  static std::string AssetPath(const std::string& relative);
  static void SetAssetRoot(const std::string& dir);
  static const std::string& AssetRoot();

  // Resource paths are names of [A-Za-z0-9_ .-] separated by '/', never ".." nor absolute.
  static bool IsSafePath(const std::string& path);

  static void ResetState();  // drops the cache (Engine::Reset drops the template objects)
};

}  // namespace tavlo
