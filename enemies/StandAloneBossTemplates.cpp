// The templates of the bosses that stand alone (not of the boss framework), "Prefabs/Enemies/<kind>":
// the older boss's four kinds "boss0".."boss3" (the names the level loader gives "skeleton"
// placeholders with a health value), the snowman's bone, the rhino "rhino" and the giant snail
// "giant_snail" with its shot and its laser beam.
//
// Older boss: a solid box on layer 11 (the hero's contact rule and his probes meet it), a body that
// walks, stands or (the bee) is carried by its swoop, its animator and the Boss. Children: "feet", a
// small circle on layer 23 that keeps a dying boss on the ground once its box is off, and last the
// bone's throw point.
#include <string>

#include "enemies/Boss.h"
#include "enemies/BossGiantSnail.h"
#include "enemies/BossHand.h"
#include "enemies/BossHead.h"
#include "enemies/BossRHINO.h"
#include "enemies/EDestroy.h"
#include "enemies/LaserBeam.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo {

namespace {

GameObject* Child(GameObject* root, const char* name, Vector3 local, int layer) {
  GameObject* c = GameObject::Create(name, root);
  c->transform().SetLocalPosition(local);
  c->SetLayer(layer);
  return c;
}

struct OlderKind {
  Boss::BOSS_TYPE type;
  const char* sprite;
  const char* controller;
  int hits;
  bool flying;
};

void OlderBoss(GameObject* root, const OlderKind& k) {
  root->SetLayer(Boss::kLayerBoss);
  root->AddComponent<SpriteRenderer>(k.sprite);
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  if (k.flying) rb->SetIsKinematic(true);
  // The feet circle carries the body a little above the box's bottom edge, so the box never rubs the ground.
  root->AddComponent<BoxCollider2D>(Vector2{1.5f, 1.5f}, Vector2{0, 0.05f});
  root->AddComponent<Animator>(k.controller);
  auto* boss = root->AddComponent<Boss>();
  boss->bossType = k.type;
  boss->totalHit = k.hits;
  boss->lmTurnBack = Physics2D::GetMask({"Map"});
  if (!k.flying)
    Child(root, "feet", {0, 0, 0}, Boss::kLayerDead)->AddComponent<CircleCollider2D>(0.3f, Vector2{0, -0.7f});
  Child(root, "bonePoint", {-0.6f, 0.5f, 0}, Boss::kLayerDead);
}

// The snowman's bone: a shot of its own, thrown up and ahead, that falls through everything; it hurts
// the hero it touches and is gone 6 s after the throw.
void Bone(GameObject* root) {
  root->SetLayer(2);
  root->AddComponent<SpriteRenderer>("bone");
  root->AddComponent<Rigidbody2D>()->SetGravityScale(1);
  root->AddComponent<CircleCollider2D>(0.2f)->SetIsTrigger(true);
  root->AddComponent<EDestroy>();
}

// The rhino: the skeleton and the body on the root, which has no shape of its own. Children: 0 the head
// (a trigger over its back), 1 the hand (a trigger round its sides, below the back), 2 the solid body it
// stands on, 3 the warning burst shown when the fight starts. The parts live on layer 25.
void Rhino(GameObject* root) {
  root->SetLayer(BossRHINO::kLayerEnemy);
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  root->AddComponent<SkeletonAnimation>("rhino");
  auto* rhino = root->AddComponent<BossRHINO>();
  rhino->kind = "rhino";
  rhino->bossType = BossRHINO::BOSS_TYPE::RHINO;
  rhino->totalHit = 5;
  rhino->moveSpeed = 2.5f;
  rhino->dis4Attack = 5;
  rhino->lmMap = Physics2D::GetMask({"Map"});
  constexpr int parts = BossRHINO::kLayerParts;
  GameObject* head = Child(root, "BossHead", {0, 0, 0}, parts);
  head->AddComponent<BoxCollider2D>(Vector2{1.4f, 0.35f}, Vector2{0, 0.5f})->SetIsTrigger(true);
  head->AddComponent<BossHead>();
  GameObject* hand = Child(root, "BossHand", {0, 0, 0}, parts);
  hand->AddComponent<BoxCollider2D>(Vector2{1.9f, 0.7f}, Vector2{0, -0.15f})->SetIsTrigger(true);
  hand->AddComponent<BossHand>();
  Child(root, "body", {0, 0, 0}, parts)->AddComponent<BoxCollider2D>(Vector2{1.7f, 0.95f}, Vector2{0, -0.1f});
  GameObject* warning = Child(root, "warning", {0, 1.2f, 0}, 0);
  auto* burst = warning->AddComponent<ParticleSystem>();
  burst->playOnAwake = false;
  burst->burstCount = 16;
  rhino->warning = burst;
}

// The giant snail's shot: a ball on a body without gravity, pushed towards the hero.
void SnailShot(GameObject* root) {
  root->SetLayer(2);
  root->AddComponent<SpriteRenderer>("snail_shot");
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  root->AddComponent<CircleCollider2D>(0.25f)->SetIsTrigger(true);
}

// The laser beam: a line from the object to its first child, the end point, with the glow of its end.
void Laser(GameObject* root) {
  auto* line = root->AddComponent<LineRenderer>();
  line->startColor = Color{1, 0.45f, 0.95f, 1};
  line->endColor = Color{1, 0.9f, 1, 1};
  auto* beam = root->AddComponent<LaserBeam>();
  beam->lmMap = Physics2D::GetMask({"Map"});
  beam->lmPlayer = 1 << BossRHINO::kLayerHero;
  Child(root, "endPoint", {-2.5f, -3.5f, 0}, 0);
  GameObject* glow = GameObject::Create("glow");
  glow->AddComponent<SpriteRenderer>("laser_glow");
  glow->transform().SetParent(&root->transform(), false);
  beam->trVFXEnd = &glow->transform();
}

// The giant snail, three tiles long, facing left: its trigger, the skeleton, the boss. Children: 0 the
// beam's origin (its mouth), 1 the muzzle, then the three effects of the laser, switched off.
void GiantSnail(GameObject* root) {
  root->SetLayer(BossRHINO::kLayerEnemy);
  root->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
  root->AddComponent<BoxCollider2D>(Vector2{2.4f, 1.8f}, Vector2{0.1f, -0.05f})->SetIsTrigger(true);
  root->AddComponent<SkeletonAnimation>("giant_snail");
  auto* snail = root->AddComponent<BossGiantSnail>();
  snail->kind = "giant_snail";
  snail->gBullet_ = Resources::Load("Prefabs/Enemies/snail_shot");
  snail->gLaserBeam = Resources::Load("Prefabs/Enemies/laser_beam");
  Child(root, "laserPoint", {-0.9f, -0.1f, 0}, 0);
  Child(root, "muzzle", {-1.3f, -0.2f, 0}, 0);
  GameObject* effects[3];
  const char* names[3] = {"vfxBegining", "voOc", "vfxStart"};
  for (int i = 0; i < 3; ++i) {
    effects[i] = Child(root, names[i], {-0.9f, -0.1f, 0}, 0);
    auto* glow = effects[i]->AddComponent<SpriteRenderer>("laser_glow");
    glow->color.a = i == 1 ? 0.4f : 0.9f;
    effects[i]->SetActive(false);
  }
  snail->gVFXBegining = effects[0];
  snail->gVoOc = effects[1];
  snail->gVFXStart = effects[2];
}

struct Templates {
  Templates() {
    const OlderKind kinds[] = {
        {Boss::BOSS_TYPE::BOSS0, "snowman_1", "boss_snowman", 3, false},
        {Boss::BOSS_TYPE::BOSS1, "bigspider_1", "boss_spider", 3, false},
        {Boss::BOSS_TYPE::BOSS2, "stoneguard_1", "boss_plain", 3, false},
        {Boss::BOSS_TYPE::BOSS3, "bee_1", "boss_bee", 3, true},
    };
    for (int i = 0; i < 4; ++i) {
      const OlderKind k = kinds[i];
      const std::string name = "boss" + std::to_string(i);
      Resources::RegisterTemplate("Prefabs/Enemies/" + name, [k, name](GameObject* r) {
        OlderBoss(r, k);
        r->GetComponent<Boss>()->kind = name;
      });
    }
    Resources::RegisterTemplate("Prefabs/Enemies/bone", Bone);
    Resources::RegisterTemplate("Prefabs/Enemies/rhino", Rhino);
    Resources::RegisterTemplate("Prefabs/Enemies/snail_shot", SnailShot);
    Resources::RegisterTemplate("Prefabs/Enemies/laser_beam", Laser);
    Resources::RegisterTemplate("Prefabs/Enemies/giant_snail", GiantSnail);
  }
} templates;

}  // namespace

}  // namespace tavlo
