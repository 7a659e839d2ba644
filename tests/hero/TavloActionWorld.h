#pragma once
// The hero's flat test world with what his contacts and the level finish need: touchable things,
// the play screen's camera, the finish pole, the castle and a checkpoint from their level templates.
#include <string>

#include "core/GameData.h"
#include "core/GameDataController.h"
#include "core/ItemInfo.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "hero/CameraFollow.h"
#include "hero/HeroFixture.h"
#include "hero/TavloAction.h"

namespace tavlo::test {

class TavloActionWorld : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    TavloAction::finishRecord = LevelFinishRecord{};
  }

  // A thing the hero can touch: a box named and tagged as given, a trigger unless `solid`.
  static GameObject* Thing(const std::string& name, const std::string& tag, Vector3 at, Vector2 size = {0.6f, 0.6f},
                           bool solid = false, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->tag = tag;
    g->SetLayer(layer);
    g->transform().SetPosition(at);
    auto* box = g->AddComponent<BoxCollider2D>(size);
    box->SetIsTrigger(!solid);
    return g;
  }

  // The item table with its scores by position: a coin (0), unused (1), diamond and fire item (2).
  static void ItemTable(int coin, int fire) {
    GameObject* g = GameObject::Create("GameDataController");
    auto* items = g->AddComponent<ItemInfo>();
    items->lstItem = {Item{0, "coin", coin, 0}, Item{1, "mush", 0, 0}, Item{2, "diamond", fire, 0}};
    auto* holder = g->AddComponent<GameDataController>();
    holder->item = items;
  }

  // The play screen's camera as the level starts: centred at x, with the follow component.
  static CameraFollow* Camera(float x, float y = 7.5f) {
    GameObject* g = GameObject::Create("Main Camera");
    g->tag = "MainCamera";
    g->AddComponent<tavlo::Camera>()->orthographicSize = 7.5f;
    g->transform().SetPosition({x, y, -10});
    return g->AddComponent<CameraFollow>();
  }

  // A level template placed at (x, y), as the level maps place them.
  static GameObject* Place(const std::string& kind, float x, float y = 0, const std::string& name = "") {
    GameObject* t = Resources::Load("Prefabs/Level/" + kind);
    EXPECT_NE(t, nullptr) << kind;
    if (!t) return nullptr;
    GameObject* g = Instantiate(t, Vector3{x, y, 0});
    g->name = name.empty() ? kind : name;
    return g;
  }

  // The preferences store closed and opened again from disk.
  void Reopen() {
    PlayerPrefs::Close();
    PlayerPrefs::SetDirectory(dir);
  }

  TavloAction* Action() const { return hero ? hero->GetComponent<TavloAction>() : nullptr; }
  bool Dead() const { return hero->playerDie->die; }
};

}  // namespace tavlo::test
