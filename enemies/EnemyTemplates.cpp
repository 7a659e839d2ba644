// The general enemy's templates, "Prefabs/Enemies/<kind>", one per kind the levels and the missions
// name. Each is an object tagged "Enemy" on the live layer with, in this order: its picture, a body,
// a trigger box (what the hero's probes and the enemies' triggers meet), its animator, the Enemy and
// its companions. Children: 0 the solid body part it stands on, "groundCheck" (the turn probe's end,
// ahead at mid height), 2 the shell's shine on shelled kinds, "checkMoveBack" (the edge probe's end,
// ahead and below the feet) and a "Head" trigger on a layer the hero's probes do not see.
#include <functional>
#include <string>

#include "enemies/Bird.h"
#include "enemies/BirdEgg.h"
#include "enemies/CheckMoveBack.h"
#include "enemies/CheckMovement.h"
#include "enemies/Crab.h"
#include "enemies/Enemy.h"
#include "enemies/Head.h"
#include "enemies/Snail.h"
#include "enemies/VBird.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo {

namespace {
using E = Enemy;
constexpr int kIgnoreRaycast = 2;
constexpr float kFootGap = 0.15f;

struct Shape {
  std::string sprite, controller;
  bool flipArt = false;      // the picture looks right; enemies look left at scale +1
  Vector2 box{0.8f, 0.6f};   // the trigger box
  float footRadius = 0.28f;  // the solid body part, resting at the box's bottom
  bool kinematic = false;
  float gravity = 1;
};

GameObject* Child(GameObject* root, const char* name, Vector3 local) {
  GameObject* c = GameObject::Create(name, root);
  c->transform().SetLocalPosition(local);
  return c;
}

Enemy* Build(GameObject* root, const Shape& s, std::function<void(Enemy&)> setUp) {
  root->tag = "Enemy";
  root->SetLayer(E::kLayerLive);
  auto* art = root->AddComponent<SpriteRenderer>(s.sprite);
  art->flipX = s.flipArt;
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  rb->SetGravityScale(s.gravity);
  if (s.kinematic) rb->SetIsKinematic(true);
  // The box stops short of the feet, so the hero's foot trigger meets it from above only.
  root->AddComponent<BoxCollider2D>(Vector2{s.box.x, s.box.y - kFootGap}, Vector2{0, kFootGap / 2})->SetIsTrigger(true);
  root->AddComponent<Animator>(s.controller);
  auto* e = root->AddComponent<Enemy>();
  e->lmEnemy = 1 << E::kLayerLive;
  e->lmPlayer = 1 << E::kLayerHero;
  e->lmMap = Physics2D::GetMask({"Map", "Platform"});
  // The height check's reference: our maps are 15 rows high with the ground at y = 2, so an enemy
  // is knocked off only once it is above the top of the map.
  e->curPos = {0, E::kHeightLimit, 0};
  setUp(*e);

  const float bottom = -s.box.y / 2;
  GameObject* part = Child(root, "body", {0, 0, 0});
  part->SetLayer(E::kLayerLive);
  // The ground's friction slows a walker a little within each step and stops a withdrawn shell.
  if (s.footRadius > 0) part->AddComponent<CircleCollider2D>(s.footRadius, Vector2{0, bottom + s.footRadius});
  Child(root, "groundCheck", {-(s.box.x / 2 + 0.15f), 0, 0});
  if (e->haveBoots == E::HAVE_BOOTS::YES) {
    GameObject* shine = Child(root, "shell", {0.1f, 0.05f, 0});
    shine->AddComponent<SpriteRenderer>("shell_shine");
  }
  Child(root, "checkMoveBack", {-(s.box.x / 2 + 0.1f), bottom - 0.4f, 0});
  GameObject* head = Child(root, "Head", {0, 0, 0});
  head->SetLayer(kIgnoreRaycast);
  head->AddComponent<BoxCollider2D>(Vector2{s.box.x + 0.3f, s.box.y * 0.5f})->SetIsTrigger(true);
  head->AddComponent<Head>();
  if (e->enemyType == E::ENEMY_TYPE::JUMP) Child(root, "Foot", {0, bottom, 0});
  return e;
}

void Walker(GameObject* root) {
  Build(root, {"beetle_run1", "worm"}, [](Enemy& e) { e.enemyType = E::ENEMY_TYPE::WALK; });
}

void Shelled(GameObject* root, const char* sprite, const char* controller, E::ARMOR_TYPE armour) {
  Shape s{sprite, controller, true, {0.8f, 0.6f}, 0.28f};
  Enemy* e = Build(root, s, [armour](Enemy& en) {
    en.enemyType = E::ENEMY_TYPE::WALK;
    en.haveBoots = E::HAVE_BOOTS::YES;
    en.armorType = armour;
    en.isTurtle = true;
    en.totalHit = 2;
  });
  auto* snail = root->AddComponent<Snail>();
  snail->lmPlayer = e->lmPlayer;
}

void Crabs(GameObject* root) {
  Enemy* e = Build(root, {"crab_walk1", "crab"}, [](Enemy& en) {
    en.enemyType = E::ENEMY_TYPE::WALK;
    // The crab walks by itself: the enemy neither walks nor turns it.
    en.bossType = E::BOSS_TYPE::STAND;
    en.canMove = false;
  });
  auto* crab = root->AddComponent<Crab>();
  crab->lmPlayer = e->lmPlayer;
  crab->lmMap = e->lmMap;
}

void Flyer(GameObject* root, const char* sprite, const char* controller, Bird::MOVE_DIR dir, float posX, bool spider) {
  Shape s{sprite, controller, false, {0.8f, 0.6f}, 0.f, true, 0};
  Build(root, s, [](Enemy& en) { en.enemyType = E::ENEMY_TYPE::FLY; });
  auto* bird = root->AddComponent<Bird>();
  bird->moveDir = dir;
  bird->posX = posX;
  bird->isSpider = spider;
  if (!spider) bird->gEgg = Resources::Load("Prefabs/Enemies/egg");
  if (spider) root->transform().GetChild(0)->gameObject()->AddComponent<SpriteRenderer>("chain_link");
  // The flyer's head part, a solid block inside the top of its box: the hero who bumps into it
  // kills the flyer (the probes meet the box first).
  if (!spider) {
    GameObject* headFly = Child(root, "Head_Fly", {0, 0.15f, 0});
    headFly->SetLayer(E::kLayerLive);
    headFly->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.2f});
  } else {
    // A hurt spider drops from its thread: solid feet land it on the ground for the next stomp. They
    // are on the dead enemies' layer, which neither the hero nor his probes meet.
    GameObject* feet = Child(root, "feet", {0, -0.2f, 0});
    feet->SetLayer(E::kLayerDead);
    feet->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.2f});
  }
}

void Frog(GameObject* root) {
  Shape s{"frog_sit", "frog", false, {0.5f, 0.5f}, 0.12f};
  Build(root, s, [](Enemy& en) { en.enemyType = E::ENEMY_TYPE::FROG; });
}

void Swimmer(GameObject* root) {
  Shape s{"swimmer_1", "swimmer", false, {0.8f, 0.6f}, 0.25f, false, 0};
  Build(root, s, [](Enemy& en) {
    en.enemyType = E::ENEMY_TYPE::SWIM;
    en.isCheckDistance = false;
  });
  root->transform().GetChild(0)->gameObject()->AddComponent<CheckMovement>();
}

void Jumper(GameObject* root) {
  Build(root, {"jumper_1", "jumper"}, [](Enemy& en) { en.enemyType = E::ENEMY_TYPE::JUMP; });
  root->AddComponent<CheckMoveBack>();
}

void Egg(GameObject* root) {
  root->SetLayer(kIgnoreRaycast);
  root->AddComponent<SpriteRenderer>("bird_egg");
  root->AddComponent<Rigidbody2D>()->SetGravityScale(0.6f);
  root->AddComponent<CircleCollider2D>(0.15f)->SetIsTrigger(true);
  root->AddComponent<BirdEgg>();
}

struct Templates {
  Templates() {
    Resources::RegisterTemplate("Prefabs/Enemies/egg", Egg);
    Resources::RegisterTemplate("Prefabs/Enemies/worm", Walker);
    Resources::RegisterTemplate("Prefabs/Enemies/turtle",
                                [](GameObject* r) { Shelled(r, "turtle_walk1", "turtle", E::ARMOR_TYPE::HAVE); });
    Resources::RegisterTemplate("Prefabs/Enemies/spiny",
                                [](GameObject* r) { Shelled(r, "spiny_walk1", "spiny", E::ARMOR_TYPE::DANGER); });
    Resources::RegisterTemplate("Prefabs/Enemies/crab", Crabs);
    Resources::RegisterTemplate("Prefabs/Enemies/bird", [](GameObject* r) {
      Flyer(r, "bird_fly1", "bird", Bird::MOVE_DIR::LEFT_RIGHT, 4, false);
    });
    Resources::RegisterTemplate("Prefabs/Enemies/vbird", [](GameObject* r) {
      Flyer(r, "vbird_fly1", "vbird", Bird::MOVE_DIR::UP_DOWN, 0, false);
      r->AddComponent<VBird>();
    });
    Resources::RegisterTemplate("Prefabs/Enemies/spider", [](GameObject* r) {
      Flyer(r, "spider_1", "spider", Bird::MOVE_DIR::UP_DOWN, 0, true);
      r->GetComponent<Enemy>()->totalHit = 2;
    });
    Resources::RegisterTemplate("Prefabs/Enemies/frog", Frog);
    Resources::RegisterTemplate("Prefabs/Enemies/swimmer", Swimmer);
    Resources::RegisterTemplate("Prefabs/Enemies/jumper", Jumper);
  }
} templates;
}  // namespace

}  // namespace tavlo
