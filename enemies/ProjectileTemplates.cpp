// The shots and what fires them: the hero's fireball ("Prefabs/Bullet"), the enemies' shots
// ("Prefabs/Items/canon_shot", "turret_shot", "bomb_shot", and the duck's "StoneFly"), the fixed
// cannon ("Prefabs/Enemies/canon"), the turret ("moving_canon") and the bomb thrower ("shoot_fire").
#include <memory>
#include <string>

#include "enemies/Bullet.h"
#include "enemies/Canon.h"
#include "enemies/EBomb.h"
#include "enemies/EDestroy.h"
#include "enemies/EStoneFly.h"
#include "enemies/MovingCanon.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/TavloPlayerTemplate.h"

namespace tavlo {

namespace {
constexpr int kIgnoreRaycast = 2;
constexpr int kLayerLive = 12;

// The fireball: a small solid ball that meets floors and enemies' bodies, and a flat trigger box,
// wider than the ball and lower than it, that meets walls and enemies' boxes but never the floor
// the ball rolls on. The bounce probe (0.12 down from the centre) reaches just below the ball.
void Fireball(GameObject* root) {
  root->tag = "Bullet";
  root->SetLayer(Bullet::kLayer);
  auto* art = root->AddComponent<SpriteRenderer>("fireball1");
  art->sortingLayerName = "TavloPlayer";
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  rb->SetGravityScale(1);
  rb->SetMass(Bullet::kMass);
  auto* ball = root->AddComponent<CircleCollider2D>(0.1f);
  auto slick = std::make_shared<PhysicsMaterial2D>();
  slick->name = "fireball";
  slick->friction = 0;
  ball->SetSharedMaterial(slick);
  root->AddComponent<BoxCollider2D>(Vector2{0.34f, 0.08f})->SetIsTrigger(true);
  root->AddComponent<Animator>("fireball");
  auto* b = root->AddComponent<Bullet>();
  b->lmMap = Physics2D::GetMask({"Map", "Platform", "Bonus"});
}

// Enemy shots: on a layer the probes of the hero and of the enemies do not see, a trigger that
// meets the hero, and a body the shooter pushes (no gravity).
GameObject* Shot(GameObject* root, const char* sprite, float radius) {
  root->SetLayer(kIgnoreRaycast);
  root->AddComponent<SpriteRenderer>(sprite)->sortingLayerName = "TavloPlayer";
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(1);
  rb->SetFreezeRotation(true);
  root->AddComponent<CircleCollider2D>(radius)->SetIsTrigger(true);
  return root;
}

// The fixed cannon's ball flies by itself along the cannon's mouth and breaks on walls.
void CanonShot(GameObject* root) {
  Shot(root, "canon_shot", 0.15f);
  root->AddComponent<EStoneFly>()->speed = 4;
  root->AddComponent<EDestroy>();
}

void TurretShot(GameObject* root) {
  Shot(root, "canon_shot", 0.15f);
  root->AddComponent<EDestroy>();
}

void BombShot(GameObject* root) { Shot(root, "bomb_shot", 0.2f); }

void StoneFlyShot(GameObject* root) {
  Shot(root, "stone_fly", 0.2f);
  root->AddComponent<EStoneFly>()->speed = 3;
}

// The cannons stand on the level as solid blocks of the map layer.
void Solid(GameObject* root, Vector2 size, Vector2 offset) {
  root->SetLayer(Physics2D::NameToLayer("Map"));
  root->AddComponent<BoxCollider2D>(size, offset);
}

GameObject* Child(GameObject* parent, const char* name, Vector3 local) {
  GameObject* c = GameObject::Create(name, parent);
  c->transform().SetLocalPosition(local);
  return c;
}

void FixedCanon(GameObject* root) {
  root->AddComponent<SpriteRenderer>("canon")->sortingLayerName = "Map";
  Solid(root, {0.8f, 0.75f}, {0.1f, -0.1f});
  root->AddComponent<Animator>("canon");
  auto* canon = root->AddComponent<Canon>();
  canon->gBullet = Child(root, "muzzle", {-0.65f, 0.05f, 0});
  canon->gBulletPre = Resources::Load("Prefabs/Items/canon_shot");
}

void Turret(GameObject* root) {
  root->AddComponent<SpriteRenderer>("turret_base")->sortingLayerName = "Map";
  Solid(root, {0.8f, 0.6f}, {0, -0.2f});
  GameObject* barrel = Child(root, "barrel", {0, 0.05f, 0});
  auto* art = barrel->AddComponent<SpriteRenderer>("turret_barrel");
  art->sortingLayerName = "Map";
  art->sortingOrder = 1;
  Child(barrel, "muzzle", {-0.65f, 0, 0});
  auto* turret = root->AddComponent<MovingCanon>();
  turret->gGunBarrel = &barrel->transform();
  turret->gBullet_ = Resources::Load("Prefabs/Items/turret_shot");
}

// The thrower hovers (no gravity, moved by its speed) and is touched as a trigger.
void BombThrower(GameObject* root) {
  root->tag = "Enemy";
  root->SetLayer(kLayerLive);
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetFreezeRotation(true);
  root->AddComponent<BoxCollider2D>(Vector2{0.7f, 0.8f})->SetIsTrigger(true);
  root->AddComponent<SkeletonAnimation>("bomb_thrower");
  Child(root, "muzzle", {0, -0.3f, 0});
  auto* thrower = root->AddComponent<EBomb>();
  thrower->bullet = Resources::Load("Prefabs/Items/bomb_shot");
}

struct Templates {
  Templates() {
    Resources::RegisterTemplate(TavloPlayerTemplate::kBulletPath, Fireball);
    Resources::RegisterTemplate("Prefabs/Items/canon_shot", CanonShot);
    Resources::RegisterTemplate("Prefabs/Items/turret_shot", TurretShot);
    Resources::RegisterTemplate("Prefabs/Items/bomb_shot", BombShot);
    Resources::RegisterTemplate("Prefabs/Items/StoneFly", StoneFlyShot);
    Resources::RegisterTemplate("Prefabs/Enemies/canon", FixedCanon);
    Resources::RegisterTemplate("Prefabs/Enemies/moving_canon", Turret);
    Resources::RegisterTemplate("Prefabs/Enemies/shoot_fire", BombThrower);
  }
} templates;

}  // namespace

}  // namespace tavlo
