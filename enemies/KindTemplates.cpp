// The templates of the stand-alone enemy kinds, "Prefabs/Enemies/<kind>", named as the levels'
// placeholders and the mission table name them:
//   "mummies" (NMummies), "mummy_box" (BoxEnemySpawn, releases "mummies"), "bat" (NBat).
// Walkers have their origin just above their feet; every kind is tagged "Enemy" unless said.
#include <string>

#include "enemies/BoxEnemySpawn.h"
#include "enemies/Enemy.h"
#include "enemies/NBat.h"
#include "enemies/NMummies.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

namespace {

int MapMask() { return Physics2D::GetMask({"Map", "Platform"}); }

Rigidbody2D* Body(GameObject* root, float gravity, bool kinematic) {
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  rb->SetGravityScale(gravity);
  if (kinematic) rb->SetIsKinematic(true);
  return rb;
}

void Live(GameObject* root) {
  root->tag = "Enemy";
  root->SetLayer(Enemy::kLayerLive);
}

// What a walker stands on: a small circle at its feet on the dead enemies' layer, which meets the map
// but never the hero, so the hero walks into the walker's trigger box and his probes find it.
void Feet(GameObject* root, float radius) {
  GameObject* feet = GameObject::Create("feet", root);
  feet->SetLayer(Enemy::kLayerDead);
  feet->AddComponent<CircleCollider2D>(radius, Vector2{0, radius - 0.1f});
}

// The mummy's box is narrow: its own turn probe starts 0.1 ahead of its centre, outside it, and so
// meets the next mummy rather than itself.
void Mummy(GameObject* root) {
  Live(root);
  root->AddComponent<SkeletonAnimation>("mummy");
  Body(root, 1, false);
  auto* box = root->AddComponent<BoxCollider2D>(Vector2{0.18f, 0.85f}, Vector2{0, 0.33f});
  box->SetIsTrigger(true);
  Feet(root, 0.12f);
  auto* m = root->AddComponent<NMummies>();
  m->box = box;
  m->lmEnemy = 1 << Enemy::kLayerLive;
  m->lmMap = MapMask();
  m->total = 1;
}

void MummyBox(GameObject* root) {
  root->AddComponent<SkeletonAnimation>("mummy_box")->sortingOrder = -1;
  auto* spawner = root->AddComponent<BoxEnemySpawn>();
  spawner->myPrfabs = Resources::Load("Prefabs/Enemies/mummies");
  spawner->maxEnemy = 3;
}

void Bat(GameObject* root) {
  Live(root);
  root->AddComponent<SkeletonAnimation>("bat");
  Body(root, 0, true);
  root->AddComponent<BoxCollider2D>(Vector2{0.7f, 0.45f})->SetIsTrigger(true);
  root->AddComponent<NBat>()->total = 1;
}

struct Templates {
  Templates() {
    Resources::RegisterTemplate("Prefabs/Enemies/mummies", Mummy);
    Resources::RegisterTemplate("Prefabs/Enemies/mummy_box", MummyBox);
    Resources::RegisterTemplate("Prefabs/Enemies/bat", Bat);
  }
} templates;

}  // namespace
}  // namespace tavlo
