// The templates of the stand-alone enemy kinds, "Prefabs/Enemies/<kind>", named as the levels'
// placeholders and the mission table name them:
//   "mummies" (NMummies), "mummy_box" (BoxEnemySpawn, releases "mummies"), "bat" (NBat), "ghost",
//   "flower_fly" (EFlower), "cactus" (tag "cactus"), "walking_cactus" (ECactus), "octopus", "fish",
//   "flying_fish", "boxer" (EBoxer with its two Boxer_Hand fists), "fly_turtle" (FlyTurtle, drops "worm"
//   copies; its level needs an object tagged "finish"), "duck" (EDuck, throws "Prefabs/Items/StoneFly").
// Walkers have their origin just above their feet; every kind is tagged "Enemy" unless said. The hero's
// probes see the live layer 12 only: the kinds that only hurt by touch sit elsewhere (the flower on 0,
// the cacti on 18, the water kinds on 20).
#include <string>

#include "enemies/BoxEnemySpawn.h"
#include "enemies/Boxer_Hand.h"
#include "enemies/Cactus.h"
#include "enemies/EBoxer.h"
#include "enemies/ECactus.h"
#include "enemies/EDuck.h"
#include "enemies/EFlower.h"
#include "enemies/Enemy.h"
#include "enemies/Fish.h"
#include "enemies/FlyTurtle.h"
#include "enemies/FlyingFish.h"
#include "enemies/Ghost.h"
#include "enemies/NBat.h"
#include "enemies/NMummies.h"
#include "enemies/Octopus.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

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

void Trigger(GameObject* root, Vector2 size, Vector2 offset = {0, 0}) {
  root->AddComponent<BoxCollider2D>(size, offset)->SetIsTrigger(true);
}

void Sprite(GameObject* root, const char* sprite, const char* controller) {
  root->AddComponent<SpriteRenderer>(sprite);
  if (controller) root->AddComponent<Animator>(controller);
}

void GhostKind(GameObject* root) {
  Live(root);
  Sprite(root, "ghost_1", "ghost");
  Body(root, 0, false);
  Trigger(root, {0.8f, 0.75f});
  root->AddComponent<Ghost>();
}

// The flower's home is its spot below the surface: it is drawn behind the map, and its stops are 1.5
// and 3.5 above home.
void Flower(GameObject* root) {
  root->tag = "Enemy";
  root->AddComponent<SkeletonAnimation>("flower");
  Body(root, 0, true);
  Trigger(root, {0.7f, 0.9f});
  auto* f = root->AddComponent<EFlower>();
  f->lmPlayer = 1 << Enemy::kLayerHero;
  f->speed = 2;
}

void CactusKind(GameObject* root) {
  root->tag = "cactus";
  root->SetLayer(Cactus::kLayer);
  root->AddComponent<SpriteRenderer>("cactus");
  Body(root, 0, true);
  Trigger(root, {0.6f, 0.9f});
  root->AddComponent<Cactus>()->lmPlayer = 1 << Enemy::kLayerHero;
}

void WalkingCactus(GameObject* root) {
  root->tag = "Enemy";
  root->SetLayer(Cactus::kLayer);
  root->AddComponent<SkeletonAnimation>("ecactus");
  Body(root, 1, false);
  Trigger(root, {0.6f, 0.8f}, {0, 0.32f});
  GameObject* part = GameObject::Create("body", root);
  part->SetLayer(Enemy::kLayerDead);
  part->AddComponent<BoxCollider2D>(Vector2{0.4f, 0.2f}, Vector2{0, 0});
  auto* c = root->AddComponent<ECactus>();
  c->speed = 1;
  c->lmMap = MapMask();
}

void Water(GameObject* root, const char* sprite, const char* controller, bool kinematic) {
  root->tag = "Enemy";
  root->SetLayer(Octopus::kLayer);
  Sprite(root, sprite, controller);
  Body(root, 0, kinematic);
  Trigger(root, {0.8f, 0.6f});
}

// The boxer stands on its body part (child 0), a solid box the hero can land on; its own probes, not
// the hero's, decide its stomps, so it sits on its own layer. The fists are out only while it is crazy.
void Boxer(GameObject* root) {
  root->tag = "Enemy";
  root->SetLayer(EBoxer::kLayer);
  root->AddComponent<SkeletonAnimation>("boxer");
  Body(root, 1, false);
  Trigger(root, {0.6f, 0.9f}, {0, 0.4f});
  GameObject* part = GameObject::Create("body", root);
  part->SetLayer(EBoxer::kLayer);
  part->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.8f}, Vector2{0, 0.3f});
  auto* b = root->AddComponent<EBoxer>();
  for (float side : {-1.f, 1.f}) {
    GameObject* fist = GameObject::Create(side < 0 ? "LHand" : "RHand", root);
    fist->SetLayer(EBoxer::kLayer);
    fist->transform().SetLocalPosition({0.5f * side, 0.4f, 0});
    fist->AddComponent<SpriteRenderer>("boxer_fist");
    fist->AddComponent<BoxCollider2D>(Vector2{0.3f, 0.3f})->SetIsTrigger(true);
    fist->AddComponent<Boxer_Hand>();
    fist->SetActive(false);
    (side < 0 ? b->gLHand : b->gRHand) = fist;
  }
  b->distanceWPlayer = 6;
  b->lmMap = MapMask();
  b->lmPlayer = 1 << Enemy::kLayerHero;
}

// The flying turtle flies on a body without gravity on the default layer (the hero's probes leave it to
// its own); child 0 is where its drop starts.
void FlyingTurtle(GameObject* root) {
  root->tag = "Enemy";
  root->AddComponent<SkeletonAnimation>("fly_turtle");
  Body(root, 0, false);
  Trigger(root, {0.8f, 0.6f});
  GameObject* drop = GameObject::Create("dropPoint", root);
  drop->transform().SetLocalPosition({0, -0.8f, 0});
  auto* t = root->AddComponent<FlyTurtle>();
  t->gEMush = Resources::Load("Prefabs/Enemies/worm");
  t->speed = 1;
  t->lmPlayer = 1 << Enemy::kLayerHero;
}

// The duck stands on its body part (child 1) on the dead enemies' layer and throws from child 0, ahead
// of its beak; its own probes find the hero, so it sits on the default layer.
void Duck(GameObject* root) {
  root->tag = "Enemy";
  root->AddComponent<SkeletonAnimation>("duck");
  Body(root, 1, false);
  Trigger(root, {0.6f, 0.8f}, {0, 0.35f});
  GameObject* point = GameObject::Create("throwPoint", root);
  point->transform().SetLocalPosition({-0.45f, 0.55f, 0});
  GameObject* part = GameObject::Create("body", root);
  part->SetLayer(Enemy::kLayerDead);
  part->AddComponent<BoxCollider2D>(Vector2{0.4f, 0.2f});
  auto* d = root->AddComponent<EDuck>();
  d->gStone = Resources::Load("Prefabs/Items/StoneFly");
  d->lmMap = MapMask();
  d->lmPlayer = 1 << Enemy::kLayerHero;
  d->distanceWPlayer = 4;
  d->speed = 1;
}

struct Templates {
  Templates() {
    Resources::RegisterTemplate("Prefabs/Enemies/mummies", Mummy);
    Resources::RegisterTemplate("Prefabs/Enemies/mummy_box", MummyBox);
    Resources::RegisterTemplate("Prefabs/Enemies/bat", Bat);
    Resources::RegisterTemplate("Prefabs/Enemies/ghost", GhostKind);
    Resources::RegisterTemplate("Prefabs/Enemies/boxer", Boxer);
    Resources::RegisterTemplate("Prefabs/Enemies/fly_turtle", FlyingTurtle);
    Resources::RegisterTemplate("Prefabs/Enemies/duck", Duck);
    Resources::RegisterTemplate("Prefabs/Enemies/flower_fly", Flower);
    Resources::RegisterTemplate("Prefabs/Enemies/cactus", CactusKind);
    Resources::RegisterTemplate("Prefabs/Enemies/walking_cactus", WalkingCactus);
    Resources::RegisterTemplate("Prefabs/Enemies/octopus", [](GameObject* r) {
      Water(r, "octopus_1", "octopus", true);
      r->AddComponent<Octopus>();
    });
    Resources::RegisterTemplate("Prefabs/Enemies/fish", [](GameObject* r) {
      Water(r, "fish_1", "fish", false);
      r->AddComponent<Fish>();
    });
    Resources::RegisterTemplate("Prefabs/Enemies/flying_fish", [](GameObject* r) {
      Water(r, "flying_fish", nullptr, false);
      r->AddComponent<FlyingFish>()->posY_ = 2.5f;
    });
  }
} templates;

}  // namespace
}  // namespace tavlo
