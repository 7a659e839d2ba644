// The hero's template, "Prefabs/TavloPlayer": the object the play screen copies into each level.
//
//   TavloPlayer (tag and name "TavloPlayer", layer 8): body, head box, body box, foot circle, the
//   controller and its companions
//     0 "Parts"      what the warps hide: the shield picture, the swim bubbles, the shoot point
//     1 "Body"       the body sprite, the animator "hero_body", PlayerAnim and the pickup trigger
//     2 "Foot"       the foot trigger with CheckGround
//     3 "ScoreBonus" the finish pole's "+ N" label (hidden)
#include "hero/TavloPlayerTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "hero/CheckGround.h"
#include "hero/CloundMap.h"
#include "hero/FunctionItem.h"
#include "hero/MapHidden.h"
#include "hero/PlayerAnim.h"
#include "hero/PlayerDie.h"
#include "hero/TavloAction.h"
#include "hero/TavloPlayerController.h"
#include "hero/TestControllEditor.h"
#include "level/BlockTemplates.h"

namespace tavlo {

namespace {

Ref<GameObject> TemplateIfAny(const char* path) {
  return Resources::HasTemplate(path) ? Resources::Load(path) : nullptr;
}

void BuildHero(GameObject* root) {
  using Hero = TavloPlayerController;
  root->name = "TavloPlayer";
  root->tag = "TavloPlayer";
  root->SetLayer(Hero::kLayerHero);
  root->transform().SetLocalScale({FunctionItem::kSmallScale, FunctionItem::kSmallScale, 0});

  // Tuning: with world gravity 9.81, a gravity scale of 3 turns the held jump (10 u/s for 0.35 s)
  // into a rise of about 5 tiles, enough to clear a 4-tile wall, and a tap into about 1.6 tiles; 3 is
  // also the value the lift columns give back to the hero. Mass 1; no friction, so the run speed the
  // controls set is the speed he moves at and he never sticks to a wall in the air.
  auto* body = root->AddComponent<Rigidbody2D>();
  body->SetGravityScale(3);
  body->SetMass(1);
  body->SetFreezeRotation(true);
  body->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
  auto slick = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{"TavloPlayer", 0.f, 0.f});
  auto grip = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{"TavloPlayerStayMotor", 1.f, 0.f});

  // Shapes in the root's local units (the sprite is 0.92 tall there): head, body, and the foot
  // circle he stands on; the body box comes last, as the controller's _boxCollision. The body box
  // reaches down to -0.40, well under the foot circle's centre (-0.31 small, -0.28 big) and just above
  // its bottom: a flat bottom higher than the centre can rest on a ledge's corner while the round
  // foot hangs below the ledge against its wall, wedging him there. This low, whenever the box rests
  // on a corner the corner is far enough under the circle's centre for the foot to roll up onto the
  // ledge, so a hero who reaches a wall either climbs onto the ledge or falls.
  auto* head = root->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.25f}, Vector2{0, 0.3f});
  auto* box = root->AddComponent<BoxCollider2D>(Vector2{0.56f, 0.61f}, Vector2{0, -0.095f});
  auto* foot = root->AddComponent<CircleCollider2D>(Hero::kFootRadius, Vector2{0, Hero::kFootOffsetSmall});
  for (Collider2D* c : {static_cast<Collider2D*>(head), static_cast<Collider2D*>(box), static_cast<Collider2D*>(foot)})
    c->SetSharedMaterial(slick);

  auto* hero = root->AddComponent<Hero>();
  root->AddComponent<TestControllEditor>();
  auto* item = root->AddComponent<FunctionItem>();
  auto* die = root->AddComponent<PlayerDie>();
  root->AddComponent<MapHidden>();
  root->AddComponent<CloundMap>();
  root->AddComponent<TavloAction>();
  hero->speed = 3;  // the run speed, units per second (the shoot button raises it to 4.5)
  hero->lmPlatform = Physics2D::GetMask({"Map", "Platform"});
  hero->lmEnemy = (1 << Hero::kLayerOldBoss) | (1 << Hero::kLayerEnemy) | (1 << Hero::kLayerAirborne);
  hero->pmCurmaterial = slick;
  hero->pmStayMotor = grip;
  item->tavloController = hero;
  die->tavloController = hero;
  die->boxHeadPlayer = head;
  die->boxBody = box;
  die->boxFoot = foot;

  // 0: the parts the warps hide.
  GameObject* parts = GameObject::Create("Parts", root);
  GameObject* shield = GameObject::Create("ShieldImage", parts);
  // A ring at the world's pixel size around the small hero; the big one's ring replaces it as he grows.
  auto* shieldArt = shield->AddComponent<SpriteRenderer>("hero_shield_small");
  shieldArt->color = Color{1, 1, 1, 0.85f};  // clear over the sky, the hero inside the ring
  shieldArt->sortingLayerName = "TavloPlayer";
  shieldArt->sortingOrder = 1;
  shield->SetActive(false);
  GameObject* bubbles = GameObject::Create("Bubbles", parts);
  bubbles->transform().SetLocalPosition({0.2f, 0.4f, 0});
  auto* ps = bubbles->AddComponent<ParticleSystem>();
  ps->loop = true;
  ps->burstCount = 1;
  ps->rateOverTime = 4;
  ps->startLifetime = 1.2f;
  ps->startSpeedMin = 0.4f;
  ps->startSpeedMax = 0.8f;
  ps->angleMin = 80;
  ps->angleMax = 100;
  ps->startSize = 0.08f;
  ps->endSize = 0.12f;
  ps->startColor = Color{0.8f, 0.95f, 1.f, 0.9f};
  ps->endColor = Color{0.8f, 0.95f, 1.f, 0.f};
  ps->sortingLayerName = "TavloPlayer";
  bubbles->SetActive(false);
  GameObject* shootPos = GameObject::Create("ShootPos", parts);
  shootPos->transform().SetLocalPosition({0.45f, 0.05f, 0});
  GameObject::Create("Spare", parts);  // keeps the four slots the warps show again
  hero->ShieldImage = shield;
  hero->ps_ = ps;
  hero->ShootPos = &shootPos->transform();

  // 1: the body.
  GameObject* bodyArt = GameObject::Create("Body", root);
  bodyArt->SetLayer(Hero::kLayerHero);
  bodyArt->transform().SetLocalScale({FunctionItem::kBigScale, FunctionItem::kBigScale, 1});
  auto* sprite = bodyArt->AddComponent<SpriteRenderer>("hero_small_idle");
  sprite->sortingLayerName = "TavloPlayer";
  sprite->sortingOrder = 0;
  bodyArt->AddComponent<Animator>("hero_body");
  bodyArt->AddComponent<PlayerAnim>();
  auto* pickup = bodyArt->AddComponent<BoxCollider2D>(Vector2{0.6f, 0.9f});
  pickup->SetIsTrigger(true);

  // 2: the foot trigger, just under the foot circle.
  GameObject* footTrigger = GameObject::Create("Foot", root);
  footTrigger->SetLayer(Hero::kLayerHero);
  footTrigger->transform().SetLocalPosition({0, -0.44f, 0});
  auto* sole = footTrigger->AddComponent<BoxCollider2D>(Vector2{0.4f, 0.12f});
  sole->SetIsTrigger(true);
  footTrigger->AddComponent<CheckGround>();

  // 3: the finish pole's label.
  GameObject* label = GameObject::Create("ScoreBonus", root);
  auto* text = label->AddComponent<TextMesh>();
  text->sortingLayerName = "TavloPlayer";
  text->sortingOrder = 2;
  label->SetActive(false);
  hero->txtScoreBonus = text;

  hero->brokenBlock = TemplateIfAny(BlockTemplates::kBrokenBlock);
  hero->gCoin = TemplateIfAny(BlockTemplates::kCoin);
  hero->gMush = TemplateIfAny(BlockTemplates::kMush);
  hero->gDiamond = TemplateIfAny(BlockTemplates::kDiamond);
  hero->gBomb = TemplateIfAny(BlockTemplates::kBomb);
  hero->gStar = TemplateIfAny(BlockTemplates::kStar);
  hero->gBullet = TemplateIfAny(TavloPlayerTemplate::kBulletPath);
}

struct Registrar {
  Registrar() { Resources::RegisterTemplate(TavloPlayerTemplate::kPath, BuildHero); }
} registrar;

}  // namespace

GameObject* TavloPlayerTemplate::Spawn(Vector3 position) {
  GameObject* original = Resources::Load(kPath);
  if (!original) return nullptr;
  GameObject* hero = Instantiate(original, position);
  if (hero) hero->name = "TavloPlayer";  // contact rules test the name, not the copy's
  return hero;
}

}  // namespace tavlo
