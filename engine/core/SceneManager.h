#pragma once
// Scenes are builder functions registered by name; a load swaps at the end of the frame.
#include <functional>
#include <memory>
#include <string>

namespace tavlo {

struct AsyncOperation {
  float progress = 0;              // stops at 0.9 while activation is held
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  // buildIndex 0 is the first scene.
  static void RegisterScene(const std::string& name, Builder builder, int buildIndex = -1);
  static void RegisterAlias(const std::string& alias, const std::string& name);
  static bool IsRegistered(const std::string& name);
  static std::string NameOfIndex(int buildIndex);

  // Swaps at the end of the frame. An unknown name logs an error and changes nothing.
  static bool LoadScene(const std::string& name);
  static bool LoadScene(int buildIndex);
  // Progress rises over a few frames to 0.9; the swap happens once activation is allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static const std::string& GetActiveSceneName();
  static int GetActiveSceneIndex();
  static int sceneLoadCount();

  // Engine side.
  static bool ProcessPending();  // true when a scene was swapped in
  static void ResetState();
};

}  // namespace tavlo
