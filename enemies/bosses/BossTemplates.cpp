// The bosses' templates, "Prefabs/Enemies/boss_<kind>". Each boss object is tagged "BOSS" on the live
// layer with its skeleton, its body, a trigger box (what the hero's probes, his body and his fireballs
// meet) and its component; a "warning" child holds the spark burst that is left in the arena when the
// fight starts.
#include <functional>
#include <string>

#include "enemies/bosses/BossBase.h"
#include "enemies/bosses/BossDeepFire.h"
#include "enemies/bosses/BossDracula.h"
#include "enemies/bosses/BossScropion.h"
#include "enemies/bosses/BossSpider.h"
#include "enemies/bosses/BossStone.h"
#include "enemies/bosses/BossStoneTrigger.h"
#include "enemies/bosses/MyLinerender.h"
#include "enemies/bosses/Spider.h"
#include "enemies/bosses/Stone.h"
#include "enemies/bosses/TrapBossStone.h"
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

constexpr int kLayerStoneParts = 20;  // the water hazards' layer: the hero's immortal spell passes it
constexpr int kLayerShots = 2;        // enemy shots: a layer no probe sees, like the other enemy shots

GameObject* Child(GameObject* root, const char* name, Vector3 local) {
  GameObject* c = GameObject::Create(name, root);
  c->transform().SetLocalPosition(local);
  return c;
}

// Red sparks that burst once where the boss stood when the hero meets it.
GameObject* Warning(GameObject* root) {
  GameObject* g = Child(root, "warning", {0, 0, 0});
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.6f;
  ps->burstCount = 30;
  ps->startLifetime = 0.9f;
  ps->startSpeedMin = 1.5f;
  ps->startSpeedMax = 4.f;
  ps->startSize = 0.16f;
  ps->startColor = Color{1.f, 0.35f, 0.2f, 1.f};
  ps->endColor = Color{1.f, 0.8f, 0.2f, 0.f};
  ps->sortingLayerName = "TavloPlayer";
  g->SetActive(false);
  return g;
}

// The common part: tag, layer, skeleton, body, trigger box (none for a zero size) and the boss component.
template <class B>
B* Boss(GameObject* root, const char* kind, const char* skeleton, Vector2 box, Vector2 boxOffset = {0, 0}) {
  root->tag = "BOSS";
  root->SetLayer(BossBase::kLayerLive);
  auto* skel = root->AddComponent<SkeletonAnimation>(skeleton);
  skel->sortingLayerName = "TavloPlayer";
  skel->sortingOrder = -1;
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  if (box.x > 0) root->AddComponent<BoxCollider2D>(box, boxOffset)->SetIsTrigger(true);
  B* b = root->AddComponent<B>();
  b->bossKind = kind;
  b->warning = Warning(root);
  return b;
}

void Scorpion(GameObject* root) {
  auto* b = Boss<BossScropion>(root, "boss_scorpion", "scorpion", {1.8f, 1.0f});
  b->totalHit = 3;
  b->moveSpeed = 2.5f;
  b->score = 5000;
  b->lmMap = Physics2D::GetMask({"Map"});
  auto* rb = root->GetComponent<Rigidbody2D>();
  rb->SetMass(40);  // the hero does not push it about
  // Its feet: the solid part it stands on, inside the trigger box's bottom.
  GameObject* feet = Child(root, "feet", {0, 0, 0});
  feet->SetLayer(BossBase::kLayerLive);
  feet->AddComponent<BoxCollider2D>(Vector2{1.4f, 0.3f}, Vector2{0, -0.47f});
}

// The stone boss stands 2 high on the ground. Its lower body (tag "elementBossStone", layer 20) hurts
// the hero who walks into it and sends a fireball's hit to the boss; its head is the solid hit zone he
// stomps. The stone starts at its feet; the six traps hang 10 above the ground over the arena, their
// row starting at "posMin" 11 units to its left and ending short of the boss.
void StoneBoss(GameObject* root) {
  auto* b = Boss<BossStone>(root, "boss_stone", "stoneboss", {0, 0});
  b->totalHit = 3;
  b->score = 5000;
  root->GetComponent<Rigidbody2D>()->SetIsKinematic(true);

  GameObject* body = Child(root, "body", {0, 0, 0});
  body->tag = "elementBossStone";
  body->SetLayer(kLayerStoneParts);
  body->AddComponent<BoxCollider2D>(Vector2{1.5f, 1.3f}, Vector2{0, -0.35f})->SetIsTrigger(true);

  GameObject* head = Child(root, "head", {0, 0.62f, 0});
  head->SetLayer(BossBase::kLayerLive);
  head->AddComponent<BoxCollider2D>(Vector2{1.3f, 0.5f});
  head->AddComponent<BossStoneTrigger>()->boss = b;

  GameObject* ball = Child(root, "stone", {-1.6f, -0.5f, 0});
  ball->SetLayer(kLayerStoneParts);
  ball->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
  auto* circle = ball->AddComponent<CircleCollider2D>(0.45f);
  circle->SetIsTrigger(true);
  circle->SetEnabled(false);
  auto* sr = ball->AddComponent<SpriteRenderer>("boss_stone_ball");
  sr->sortingLayerName = "TavloPlayer";
  sr->SetEnabled(false);
  ball->AddComponent<Stone>()->boss = b;
  b->stone = ball->GetComponent<Stone>();

  b->maxDis = 0.5f;
  b->posMin = &Child(root, "posMin", {-11, 0, 0})->transform();
  for (int i = 0; i < 6; ++i) {
    GameObject* trap = Child(root, "trap", {-10.f + i, 9, 0});
    trap->tag = "elementBossStone";
    trap->SetLayer(kLayerStoneParts);
    auto* rb = trap->AddComponent<Rigidbody2D>();
    rb->SetIsKinematic(true);
    trap->AddComponent<BoxCollider2D>(Vector2{0.8f, 0.7f})->SetIsTrigger(true);
    trap->AddComponent<SpriteRenderer>("boss_stone_trap")->sortingLayerName = "TavloPlayer";
    trap->AddComponent<TrapBossStone>();
    b->traps.push_back(rb);
  }
}

// A thread from 18 above down to the object it is made on.
GameObject* Thread(GameObject* root, Vector3 local) {
  GameObject* g = Child(root, "thread", local);
  auto* line = g->AddComponent<LineRenderer>();
  line->sortingLayerName = "Map";
  auto* t = g->AddComponent<MyLinerender>();
  t->c1 = Color{0.9f, 0.9f, 0.95f, 0.9f};
  t->c2 = Color{0.7f, 0.7f, 0.8f, 0.9f};
  return g;
}

// The spider boss hangs on its thread; its climbing heights are marked 4, 6 and 3 above where it
// starts (the first climb goes to the second of them).
void SpiderBoss(GameObject* root) {
  auto* b = Boss<BossSpider>(root, "boss_spider", "spiderboss", {1.6f, 1.2f});
  b->totalHit = 3;
  b->moveSpeed = 2;
  b->score = 5000;
  root->GetComponent<Rigidbody2D>()->SetIsKinematic(true);
  Thread(root, {0, 0.6f, 0});
  for (float up : {4.f, 6.f, 3.f}) b->posRound.push_back(&Child(root, "posRound", {0, up, 0})->transform());
}

// A minion spider: it bobs 3.5 below where it is placed while the boss fights.
void SpiderMinion(GameObject* root) {
  root->SetLayer(BossBase::kLayerLive);
  auto* sr = root->AddComponent<SpriteRenderer>("spider_1");
  sr->sortingOrder = 4;
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetIsKinematic(true);
  rb->SetGravityScale(0);
  rb->SetFreezeRotation(true);
  root->AddComponent<BoxCollider2D>(Vector2{0.7f, 0.6f})->SetIsTrigger(true);
  root->AddComponent<Animator>("spider");
  root->AddComponent<Spider>()->speedMove = 1.5f;
  Thread(root, {0, 0.3f, 0});
}

// The fire boss's shot: a ball flying straight, no gravity, hurting as every enemy shot does.
void BossFireShot(GameObject* root) {
  root->SetLayer(kLayerShots);
  auto* sr = root->AddComponent<SpriteRenderer>("boss_fireball");
  sr->sortingLayerName = "TavloPlayer";
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetFreezeRotation(true);
  root->AddComponent<CircleCollider2D>(0.2f)->SetIsTrigger(true);
}

// The fire boss comes in a holder with the markers it flies between, which stay where they are while
// it moves: "boss" (the fire boss itself, starting at the holder's point), "posDown" (the height of its
// dives, 5 below), "posMin" and "posMax" (its glides' ends, 6 to either side), "posShootThree" (the
// height before a spread shot, 1.5 above) and "shadow" on the ground under it (7 below).
void FireBoss(GameObject* root) {
  GameObject* body = Child(root, "boss", {0, 0, 0});
  auto* b = Boss<BossDeepFire>(body, "boss_fire", "fireboss", {1.8f, 1.2f});
  b->totalHit = 4;
  b->moveSpeed = 4;
  b->score = 5000;
  body->GetComponent<Rigidbody2D>()->SetIsKinematic(true);
  b->fire = Resources::Load("Prefabs/Items/boss_fire");
  GameObject* head = Child(body, "head", {-0.7f, 0.35f, 0});
  head->AddComponent<SpriteRenderer>("fireboss_head")->sortingLayerName = "TavloPlayer";
  b->posHead = head;
  b->posFire = &Child(body, "posFire", {-1.0f, -0.1f, 0})->transform();
  b->posDown = &Child(root, "posDown", {0, -5.f, 0})->transform();
  b->posMin = &Child(root, "posMin", {-6, 0, 0})->transform();
  b->posMax = &Child(root, "posMax", {6, 0, 0})->transform();
  b->posShootThree = &Child(root, "posShootThree", {0, 1.5f, 0})->transform();
  GameObject* shadow = Child(root, "shadow", {0, -6.85f, 0});
  shadow->AddComponent<SpriteRenderer>("boss_shadow")->sortingLayerName = "Map";
  shadow->SetActive(false);
  b->spriteShadow = shadow;
}

// The Dracula boss comes in a holder with the points it flies through and where its bats appear,
// which stay where they are while it flies: "boss" (the Dracula itself, at the holder's point and the
// path's first point), the path "path" 4.5 left and 4.5 up, then 9 left and 1 up (its flight takes
// 1 / 0.5 = 2 s), and "posLeft" / "posRight" high over the arena's ends, 11 left and 2 right of it.
void DraculaBoss(GameObject* root) {
  GameObject* body = Child(root, "boss", {0, 0, 0});
  auto* b = Boss<BossDracula>(body, "boss_dracula", "dracula", {1.2f, 1.8f});
  b->totalHit = 3;
  b->moveSpeed = 0.5f;
  b->score = 5000;
  body->GetComponent<Rigidbody2D>()->SetIsKinematic(true);
  b->bat = Resources::Load("Prefabs/Enemies/bat");
  for (Vector3 at : {Vector3{0, 0, 0}, Vector3{-4.5f, 4.5f, 0}, Vector3{-9, 1, 0}})
    b->lstPos.push_back(&Child(root, "path", at)->transform());
  b->posLeft = &Child(root, "posLeft", {-11, 7, 0})->transform();
  b->posRight = &Child(root, "posRight", {2, 7, 0})->transform();
}

struct Templates {
  Templates() {
    Resources::RegisterTemplate("Prefabs/Enemies/boss_scorpion", Scorpion);
    Resources::RegisterTemplate("Prefabs/Enemies/boss_stone", StoneBoss);
    Resources::RegisterTemplate("Prefabs/Enemies/boss_spider", SpiderBoss);
    Resources::RegisterTemplate("Prefabs/Items/boss_fire", BossFireShot);
    Resources::RegisterTemplate("Prefabs/Enemies/boss_fire", FireBoss);
    Resources::RegisterTemplate("Prefabs/Enemies/boss_dracula", DraculaBoss);
    Resources::RegisterTemplate("Prefabs/Enemies/spider_minion", SpiderMinion);
  }
} templates;

}  // namespace

}  // namespace tavlo
