#pragma once
// The enemies' small world with a main camera, for the stand-alone kinds: objects from their templates,
// named as the level loader names them, and the counters a death reaches.
#include <string>

#include "../enemies/EnemyFixture.h"
#include "enemies/Bullet.h"
#include "enemies/BulletHitTarget.h"
#include "engine/render/Camera.h"
#include "hero/TavloPlayerTemplate.h"

namespace tavlo::test {

class KindWorld : public EnemyWorld {
 protected:
  Ref<GameObject> cam;

  void SetUp() override {
    EnemyWorld::SetUp();
    GameObject* c = GameObject::Create("Main Camera");
    c->tag = "MainCamera";
    c->AddComponent<Camera>()->orthographicSize = 5;
    cam = c;
    // Level 11 counts "mummies": a test names any kind so to see whether its death reaches the mission.
    Missions(11);
  }

  void CameraAt(float x, float y = 0) { cam->transform().SetPosition({x, y, -10}); }

  static GameObject* Make(const std::string& kind, Vector3 at, const std::string& name = "") {
    GameObject* t = Resources::Load("Prefabs/Enemies/" + kind);
    EXPECT_NE(t, nullptr) << kind;
    if (!t) return nullptr;
    ActivationBatch batch;
    GameObject* g = Instantiate(t, at);
    g->name = name.empty() ? kind : name;
    return g;
  }

  // A fireball from the hero's template, resting where it is put.
  static Bullet* Fireball(Vector3 at) {
    GameObject* t = Resources::Load(TavloPlayerTemplate::kBulletPath);
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    GameObject* g = Instantiate(t, at);
    g->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    return g->GetComponent<Bullet>();
  }
  static constexpr BulletContact kTrigger = BulletContact::Trigger;

  static int MissionLeft() { return GameData::totalM1; }

  // The hero big (with the mushroom) and/or under the shield.
  void PowerUp(bool big, bool shield) {
    if (big) {
      GameData::playerHasMush = true;
      hero->item->SetPlayerHasMush();
    }
    GameData::playerHasSheild = shield;
  }
};

}  // namespace tavlo::test
