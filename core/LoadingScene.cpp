/*
 * Builds the first scene and runs scene loads behind a full-screen canvas. The registrar announces
 * the canvas template and the scene during static initialisation; BuildFirstScene then creates the
 * item data, the sounds, the added parts and the LoadingScene object, whose Start asks for the
 * main menu. LoadSene starts a load with activation held back and puts up a copy of the canvas,
 * and the LoadProgress coroutine feeds the slider until the scene may be let in. isLoading keeps a
 * second request out while one runs.
 */
#include "core/LoadingScene.h"

#include <utility>
#include <vector>

#include "core/BGSounds.h"
#include "core/GameData.h"
#include "core/GameDataController.h"
#include "core/ItemInfo.h"
#include "core/SoundBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Colors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tavlo {

namespace {
// The list lives inside the function because static initialisers elsewhere may add to it before
// the globals here are built.
std::vector<std::pair<std::string, std::function<void()>>>& FirstSceneContent() {
  static std::vector<std::pair<std::string, std::function<void()>>> parts;
  return parts;
}

// A full-screen cover over the scene being left: it also swallows taps while the load runs.
void BuildCanvas(GameObject* root) {
  root->AddComponent<Canvas>()->sortingOrder = 100;
  root->AddComponent<RectTransform>()->Stretch();

  // The game's title art over the menu's landscape.
  GameObject* bg = GameObject::Create("Background", root);
  bg->AddComponent<RectTransform>()->Stretch();
  bg->AddComponent<Image>("menu_background");

  // Child 1: the progress slider, shown only, never dragged.
  GameObject* bar = GameObject::Create("Slider", root);
  // ShowProgress finds the slider by its child position, so creating another object under the root
  // before this one would leave the bar without updates.
  bar->AddComponent<RectTransform>(Vector2{800, 28}, Vector2{0.5f, 0.2f});
  bar->AddComponent<Image>()->color = ColorFromHex(0x0d151d);
  GameObject* fill = GameObject::Create("Fill", bar);
  fill->AddComponent<RectTransform>()->Stretch();
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->color = ColorFromHex(0xf2b632);
  fillImage->type = Image::Type::Filled;
  fillImage->raycastTarget = false;
  auto* slider = bar->AddComponent<Slider>();
  slider->interactable = false;
  slider->fill = fill;

  GameObject* title = GameObject::Create("Title", root);
  title->AddComponent<RectTransform>(Vector2{720, 240}, Vector2{0.5f, 0.62f});
  auto* art = title->AddComponent<Image>("menu_title");
  art->preserveAspect = true;
  art->raycastTarget = false;
  GameObject* caption = GameObject::Create("txtLoading", root);
  caption->AddComponent<RectTransform>(Vector2{500, 50}, Vector2{0.5f, 0.27f});
  auto* text = caption->AddComponent<Text>("LOADING...", 30);
  text->SetOutline({0.08f, 0.08f, 0.12f, 1}, 2);
}

// The item table of the first scene: pickup scores by position (0 coin, 2 diamond and fire pickup)
// and the shop prices.
void FillItems(ItemInfo& info) {
  info.lstItem = {
      {0, "coin", 50, 1},
      {1, "mush", 100, 0},
      {2, "diamond", 350, 0},
      {3, "star", 250, 0},
  };
  info.itemFlower = {0, 150};
  info.itemMush = {1, 100};
  info.itemShowHidden = {2, 200};
}

struct Registrar {
  Registrar() {
    Resources::RegisterTemplate(LoadingScene::kCanvasPath, BuildCanvas);
    // Registered unconditionally: this builder replaces the empty shell whatever the order of
    // static initialisation.
    SceneManager::RegisterScene(LoadingScene::kSceneName, LoadingScene::BuildFirstScene, 0);
  }
} registrar;
}  // namespace

// A repeated name swaps the builder in its old place, so the build order stays; a new name goes
// last.
void LoadingScene::AddFirstSceneContent(const std::string& name, std::function<void()> build) {
  for (auto& p : FirstSceneContent())
    if (p.first == name) {
      p.second = std::move(build);
      return;
    }
  FirstSceneContent().emplace_back(name, std::move(build));
}

void LoadingScene::BuildFirstScene() {
  GameObject* items = GameObject::Create("GameDataController");
  auto* info = items->AddComponent<ItemInfo>();
  FillItems(*info);
  items->AddComponent<GameDataController>()->item = info;

  GameObject* effects = GameObject::Create("SoundBase");
  auto* sb = effects->AddComponent<SoundBase>();
  sb->audioSource = effects->AddComponent<AudioSource>();
  sb->LoadClips();

  GameObject* music = GameObject::Create("BGSounds");
  auto* bgm = music->AddComponent<BGSounds>();
  bgm->audioSource = music->AddComponent<AudioSource>();  // no clip, no loop: the players choose
  bgm->LoadClips();

  for (auto& [name, build] : FirstSceneContent()) build();

  // Created last, so the item data, the sounds and the added parts exist before the component
  // whose Start asks for the main menu.
  GameObject* go = GameObject::Create("LoadingScene");
  auto* loading = go->AddComponent<LoadingScene>();
  loading->gCanvasLoading = Resources::Load(kCanvasPath);
}

void LoadingScene::Awake() { KeepFirstInstance(THIS, this); }

void LoadingScene::Start() {
  if (THIS.get() != this) return;  // a later copy, going away
  GameData::isDebugGame = false;
  GameData::CheckFirstTime();
  LoadSene("mainMenu");
}

bool LoadingScene::isLoading() const {
  // A changed load count means another load has come since, so an operation that never reports
  // isDone cannot block later requests.
  return asyncOperation && !asyncOperation->isDone && SceneManager::sceneLoadCount() == loadCountAtStart_;
}

void LoadingScene::LoadSene(const std::string& sceneName) {
  if (isLoading()) {
    Log::Info(Log::Cat("LoadingScene: '", sceneName, "' asked for while a load is running; ignored"));
    return;
  }
  auto op = SceneManager::LoadSceneAsync(sceneName);
  if (!op) return;  // unknown scene, logged by the scene manager
  asyncOperation = op;
  asyncOperation->allowSceneActivation = false;
  // The count is read after the load was requested, so that request itself cannot make isLoading
  // return false.
  loadCountAtStart_ = SceneManager::sceneLoadCount();
  // The template goes when the level map releases unused resources; load it again then.
  if (!gCanvasLoading) gCanvasLoading = Resources::Load(kCanvasPath);
  // Without a template the load still runs; ShowProgress then only stores the value.
  gLoadingPre = gCanvasLoading ? Instantiate(gCanvasLoading.get()) : nullptr;
  StartCoroutine(LoadProgress());
}

void LoadingScene::ShowProgress(float value) {
  sliderValue_ = value;
  if (!gLoadingPre) return;
  if (Transform* bar = gLoadingPre->transform().GetChild(1))
    if (auto* slider = bar->gameObject()->GetComponent<Slider>()) slider->SetValue(value, false);
}

Coroutine LoadingScene::LoadProgress() {
  // The local copy keeps this routine on its own load even if asyncOperation is replaced
  // meanwhile.
  std::shared_ptr<AsyncOperation> op = asyncOperation;
  while (op && !op->isDone) {
    // A progress of 0.45 is shown and checked again next frame; at 0.9 the held scene is let in
    // and the routine ends, so the slider is not given 0.9 itself.
    if (op->progress < 0.9f) {
      ShowProgress(op->progress);
      co_await NextFrame{};
    } else {
      op->allowSceneActivation = true;
      co_return;
    }
  }
}

}  // namespace tavlo
