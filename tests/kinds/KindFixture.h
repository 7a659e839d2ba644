#pragma once
// The enemies' small world with a main camera, for the stand-alone kinds: objects from their templates,
// named as the level loader names them, and the counters a death reaches.
#include <string>

#include "../enemies/EnemyFixture.h"
#include "engine/render/Camera.h"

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

  // A stand-in fireball: tagged "Bullet", with a trigger, a body and the fireball's animator.
  static GameObject* Fireball(Vector3 at) {
    GameObject* b = GameObject::Create("fireball");
    b->tag = "Bullet";
    b->transform().SetPosition(at);
    auto* rb = b->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    b->AddComponent<BoxCollider2D>(Vector2{0.3f, 0.3f})->SetIsTrigger(true);
    b->AddComponent<Animator>("fireball");
    return b;
  }

  static int MissionLeft() { return GameData::totalM1; }
};

}  // namespace tavlo::test
