#pragma once
// The first scene's component, kept for the whole run: the one place that loads a scene in the
// background behind the loading canvas and its progress slider. Reach it through LoadingScene::THIS.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace tavlo {

class GameObject;

class LoadingScene : public ComponentOf<LoadingScene> {
 public:
  static inline Ref<LoadingScene> THIS;
  // The first scene's name (build index 0) and the resource path of the loading canvas.
  static constexpr const char* kSceneName = "Loading";
  static constexpr const char* kCanvasPath = "UI/CanvasLoading";

  Ref<GameObject> gCanvasLoading;  // template; its child 1 carries the slider
  std::shared_ptr<AsyncOperation> asyncOperation;
  Ref<GameObject> gLoadingPre;  // this load's copy of the canvas, in the scene being left

  // Loads the scene in the background with the canvas showing. A call while a load is still in
  // flight is ignored (a double tap must not start two loads).
  void LoadSene(const std::string& sceneName);
  bool isLoading() const;

  // The last value the slider was given (always below 0.9).
  float sliderValue() const { return sliderValue_; }

  void Awake() override;
  void Start() override;

  // Other kept objects of the first scene (services) add themselves to its builder here.
  static void AddFirstSceneContent(const std::string& name, std::function<void()> build);
  static void BuildFirstScene();

 private:
  Coroutine LoadProgress();
  void ShowProgress(float value);
  float sliderValue_ = 0;
  int loadCountAtStart_ = -1;
};

}  // namespace tavlo
