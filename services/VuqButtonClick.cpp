/*
 * Builds a small test scene whose button tells its listeners about a click and then leaves for
 * scene index 0. A static object registers the scene under kScene, and BuildScene binds the button
 * to MyClick by name, which relies on the TAVLO_OPERATION entry.
 */
#include "services/VuqButtonClick.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Colors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/MyText.h"
#include "services/platform/OverlayWidgets.h"

namespace tavlo {

// Listeners run before the load is requested; the signals are raised only when someone subscribes,
// and an empty acHandler is skipped because calling it would throw.
void VuqButtonClick::MyClick() {
  if (OnMrJuxClick.HasSubscribers()) OnMrJuxClick.Raise();
  if (OnMrJuxHandler.HasSubscribers()) OnMrJuxHandler.Raise(this, "test Event");
  if (acHandler) acHandler();
  SceneManager::LoadSceneAsync(SceneManager::NameOfIndex(0));
}

TAVLO_OPERATION(VuqButtonClick, MyClick);

void VuqButtonClick::BuildScene() {
  using overlay::Box;
  using overlay::Label;
  GameObject* canvas = overlay::ScreenCanvas("ButtonTestCanvas");
  GameObject* b = Box("MyClick", canvas, {0, 0}, {300, 90}, ColorFromHex(0x3f9b45));
  b->AddComponent<VuqButtonClick>();
  b->AddComponent<Button>()->onClick.AddOperation(b, "MyClick");
  Label("MyClickText", b, {0, 0}, {290, 80}, "Click", 32);
  GameObject* holder = GameObject::Create("MyText");
  auto* t = holder->AddComponent<MyText>();
  for (int i = 0; i < 3; ++i) {
    GameObject* e = GameObject::Create("Enemy" + std::to_string(i));
    // Places the three at x = 6, 4 and 2.
    e->transform().SetPosition({static_cast<float>(3 - i) * 2.f, 0, 0});
    t->gEnemy.push_back(&e->transform());
  }
}

namespace {
struct Scene {
  Scene() { SceneManager::RegisterScene(VuqButtonClick::kScene, VuqButtonClick::BuildScene); }
} scene;
}  // namespace

}  // namespace tavlo
