// Builders of the level-object templates. Carriers (every platform that takes the hero as its child)
// keep unit scale and no rotation of their own, so the hero's scale stays his world scale.
#include "level/ObjectTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "level/Ball.h"
#include "level/Box.h"
#include "level/Chain.h"
#include "level/Collapsed.h"
#include "level/DestroyableObject.h"
#include "level/FBlock.h"
#include "level/FireBall.h"
#include "level/Gun.h"
#include "level/LevelObjectKind.h"
#include "level/MotorNormal.h"
#include "level/MovingPlatform.h"
#include "level/MyController.h"
#include "level/PlatformMotor.h"
#include "level/PlatformMutil.h"
#include "level/RotateMotor.h"
#include "level/SeaBoom.h"
#include "level/StandDestroyBlock.h"
#include "level/Trampoline.h"
#include "level/Trap.h"
#include "level/Zigzag.h"
#include "level/ZigzagUtils.h"
#include "level/pHorizontal.h"

namespace tavlo {

namespace {

namespace T = ObjectTemplates;

constexpr int kHeroMask = 1 << 8;

std::string ShortName(const char* path) {
  std::string p = path;
  return p.substr(p.rfind('/') + 1);
}

void Kind(GameObject* root, const char* path, bool mover) {
  root->AddComponent<LevelObjectKind>(ShortName(path), mover);
}

SpriteRenderer* Art(GameObject* g, const char* sprite, int order = 0) {
  auto* sr = g->AddComponent<SpriteRenderer>(sprite);
  sr->sortingLayerName = "Map";
  sr->sortingOrder = order;
  return sr;
}

Rigidbody2D* Body(GameObject* g, RigidbodyType2D type) {
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetBodyType(type);
  rb->SetFreezeRotation(type == RigidbodyType2D::Dynamic);
  return rb;
}

// A solid platform slab on the "Platform" layer, so the hero's ground test stands on it.
void Slab(GameObject* g, const char* sprite = "platform") {
  g->tag = "Platform";
  g->SetLayer(Physics2D::NameToLayer("Platform"));
  Art(g, sprite);
  g->AddComponent<BoxCollider2D>(Vector2{T::kPlatformWidth, T::kPlatformHeight});
}

// ---- Platforms and movers ----

void BuildMovingPlatform(GameObject* root, MovingPlatform::TypePlaform type, const char* path) {
  Slab(root);
  Body(root, RigidbodyType2D::Kinematic);
  root->AddComponent<MovingPlatform>()->typePlaform = type;
  Kind(root, path, true);
}

void BuildShuttle(GameObject* root) {
  Slab(root);
  Body(root, RigidbodyType2D::Kinematic);
  root->AddComponent<pHorizontal>();
  Kind(root, T::kShuttle, true);
}

void BuildZigzag(GameObject* root) {
  Slab(root);
  Body(root, RigidbodyType2D::Kinematic);
  root->AddComponent<Zigzag>();
  root->AddComponent<ZigzagUtils>();
  Kind(root, T::kZigzag, true);
}

// The column's holder stays put; its child "column" moves with the platforms, and the wrap trigger
// "mutil" stays where the platforms reach it. The first platform is the top one, at the origin.
void BuildColumn(GameObject* root, PlatformMutil::TypeMove type, const char* path) {
  GameObject* column = GameObject::Create("column", root);
  auto* mutil = column->AddComponent<PlatformMutil>();
  mutil->type = type;
  for (int i = 0; i < T::kColumnPlatforms; ++i) {
    GameObject* p = GameObject::Create("platform" + std::to_string(i), column);
    p->transform().SetLocalPosition({0, -T::kColumnSpacing * static_cast<float>(i), 0});
    Slab(p);
    Body(p, RigidbodyType2D::Kinematic);
    auto* m = p->AddComponent<PlatformMultiple>();
    m->direct =
        type == PlatformMutil::TypeMove::up ? PlatformMultiple::DirectVector::up : PlatformMultiple::DirectVector::down;
    mutil->posPlatform.emplace_back(&p->transform());
  }
  GameObject* wrap = GameObject::Create("wrap", root);
  wrap->tag = "mutil";
  // Up: just above the top platform once it has risen one unit; down: moved under the last at start.
  const float top = 1 + T::kPlatformHeight * 0.5f + 0.1f;
  wrap->transform().SetLocalPosition({0, type == PlatformMutil::TypeMove::up ? top : -T::kColumnSpacing * 4, 0});
  // A down column's wrap box is put 1 under its last platform; its collider hangs below that point,
  // so a platform meets it after one unit, as the wrap's spacing assumes.
  const float drop = type == PlatformMutil::TypeMove::up ? 0.f : -(T::kPlatformHeight * 0.5f + 0.1f);
  auto* box = wrap->AddComponent<BoxCollider2D>(Vector2{T::kPlatformWidth, 0.2f}, Vector2{0, drop});
  box->SetIsTrigger(true);
  mutil->box = box;
  Kind(root, path, true);
}

void BuildWheel(GameObject* root) {
  auto* wheel = root->AddComponent<RotateMotor>();
  Art(root, "chain_ball", -1);
  const Vector3 at[4] = {
      {0, T::kWheelRadius, 0}, {T::kWheelRadius, 0, 0}, {0, -T::kWheelRadius, 0}, {-T::kWheelRadius, 0, 0}};
  Ref<Transform>* slots[4] = {&wheel->motor1, &wheel->motor2, &wheel->motor3, &wheel->motor4};
  for (int i = 0; i < 4; ++i) {
    GameObject* p = GameObject::Create("motor" + std::to_string(i + 1), root);
    p->transform().SetLocalPosition(at[i]);
    Slab(p);
    Body(p, RigidbodyType2D::Kinematic);
    p->AddComponent<PlatformMotor>()->dot = wheel;
    *slots[i] = &p->transform();
  }
  Kind(root, T::kWheel, true);
}

void BuildSeeSaw(GameObject* root) {
  Slab(root);
  Body(root, RigidbodyType2D::Kinematic);
  // The hero's stand on it: a trigger over the plank.
  auto* over = root->AddComponent<BoxCollider2D>(Vector2{T::kPlatformWidth, 0.6f}, Vector2{0, 0.45f});
  over->SetIsTrigger(true);
  root->AddComponent<MotorNormal>();
  Kind(root, T::kSeeSaw, true);
}

void BuildRotatingBar(GameObject* root) {
  Slab(root);
  Body(root, RigidbodyType2D::Kinematic);
  root->AddComponent<MyController>();
  Kind(root, T::kRotatingBar, true);
}

// Hinged at its left end to the world; the hinge is switched on when the hero lands on it.
void BuildBridge(GameObject* root) {
  Slab(root, "bridge_plank");
  auto* rb = Body(root, RigidbodyType2D::Kinematic);
  rb->SetFreezeRotation(false);
  auto* hinge = root->AddComponent<HingeJoint2D>();
  hinge->anchor = {-T::kPlatformWidth * 0.5f, 0};
  hinge->SetEnabled(false);
  root->AddComponent<Collapsed>();
  Kind(root, T::kBridge, true);
}

// Half a tile high, so the stand probes (0.35 up from its middle) reach above its top.
void BuildCrumbling(GameObject* root) {
  root->tag = "Platform";
  root->SetLayer(Physics2D::NameToLayer("Platform"));
  Art(root, "crumble_block");
  root->AddComponent<BoxCollider2D>(Vector2{1, 0.5f});
  auto* block = root->AddComponent<StandDestroyBlock>();
  block->sprs = {Sprites::Get("crumble_block2"), Sprites::Get("crumble_block3")};
  block->lmPlayer = kHeroMask;
  Kind(root, T::kCrumbling, false);
}

void BuildBox(GameObject* root, Box::Direction dir, const char* path) {
  root->tag = "Platform";
  root->SetLayer(Physics2D::NameToLayer("Platform"));
  Art(root, "shuttle_box");
  root->AddComponent<BoxCollider2D>(Vector2{1, 1});
  Body(root, RigidbodyType2D::Kinematic);
  root->AddComponent<Box>()->dir = dir;
  Kind(root, path, true);
}

// ---- Trampoline ----

// Its solid top sits 0.15 under the probes' reach, so a hero standing on it crosses them.
void BuildTrampoline(GameObject* root) {
  root->SetLayer(Physics2D::NameToLayer("Platform"));
  root->tag = "Platform";
  Art(root, "trampoline1");
  root->AddComponent<BoxCollider2D>(Vector2{1, 0.7f}, Vector2{0, -0.15f});
  root->AddComponent<Animator>("trampoline");
  root->AddComponent<Trampoline>()->lmPlayer = kHeroMask;
  Kind(root, T::kTrampoline, false);
}

// ---- Hazards ----

void Harmful(GameObject* part, float radius) {
  part->AddComponent<CircleCollider2D>(radius)->SetIsTrigger(true);
  part->AddComponent<Trap>();
}

void BuildTrap(GameObject* root) {
  Art(root, "spikes");
  root->AddComponent<BoxCollider2D>(Vector2{0.9f, 0.35f}, Vector2{0, -0.05f})->SetIsTrigger(true);
  root->AddComponent<Trap>();
  Kind(root, T::kTrap, false);
}

// A row of fire balls along the arm from the pivot.
void Arm(GameObject* parent, const std::string& name, float angle, int balls, bool harmBySelf) {
  GameObject* arm = GameObject::Create(name, parent);
  arm->transform().SetLocalEulerZ(angle);
  for (int i = 0; i < balls; ++i) {
    GameObject* b = GameObject::Create("ball" + std::to_string(i), arm);
    b->transform().SetLocalPosition({0.8f * static_cast<float>(i + 1), 0, 0});
    b->transform().SetLocalScale({0.6f, 0.6f, 1});
    Art(b, "lava_fire", 1);
    if (harmBySelf)
      Harmful(b, 0.35f);
    else
      b->AddComponent<CircleCollider2D>(0.35f)->SetIsTrigger(true);
  }
}

void BuildChain(GameObject* root) {
  Body(root, RigidbodyType2D::Kinematic);
  Art(root, "block_stone", -1);
  root->AddComponent<Chain>();
  Arm(root, "arm", 0, 4, false);  // the Chain on the pivot judges its balls' contacts
  Kind(root, T::kChain, false);
}

// The level loader gives a placed copy its ThreeChain (turning the other way for a placeholder with a
// health value), so the template has none of its own.
void BuildThreeChain(GameObject* root) {
  Body(root, RigidbodyType2D::Kinematic);
  Art(root, "block_stone", -1);
  for (int i = 0; i < 3; ++i) Arm(root, "arm" + std::to_string(i), 120.f * static_cast<float>(i), 3, true);
  Kind(root, T::kThreeChain, false);
}

void BuildLavaFireBall(GameObject* root) {
  Body(root, RigidbodyType2D::Kinematic);
  Art(root, "lava_fire", 1);
  root->AddComponent<CircleCollider2D>(0.3f)->SetIsTrigger(true);
  root->AddComponent<FireBall>();
  Kind(root, T::kLavaFireBall, false);
}

// The nozzle keeps its look whichever way the jet is turned; the flame (child 0) reaches 2 units
// out along the jet, where the -90 / 90 degree turn points it.
void BuildGun(GameObject* root, Gun::Direction dir, const char* path) {
  root->AddComponent<Gun>()->dir = dir;
  GameObject* flame = GameObject::Create("flame", root);
  flame->transform().SetLocalPosition({-1.25f, 0, 0});
  flame->AddComponent<BoxCollider2D>(Vector2{1.5f, 0.5f})->SetIsTrigger(true);
  flame->AddComponent<Trap>();
  auto* ps = flame->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = true;
  ps->burstCount = 0;
  ps->rateOverTime = 60;
  ps->startLifetime = 0.35f;
  ps->startSpeedMin = 3;
  ps->startSpeedMax = 5;
  const float up = dir == Gun::Direction::UP ? 90.f : 270.f;
  ps->angleMin = up - 12;
  ps->angleMax = up + 12;
  ps->startSize = 0.3f;
  ps->endSize = 0.1f;
  ps->startColor = Color{1, 0.75f, 0.2f, 1};
  ps->endColor = Color{0.85f, 0.2f, 0.1f, 0};
  ps->sortingLayerName = "Foreground";
  GameObject* base = GameObject::Create("nozzle", root);
  base->transform().SetLocalEulerZ(90);
  base->transform().SetLocalPosition({0.25f, 0, 0});
  Art(base, "gun_base");
  Kind(root, path, false);
}

void BuildBall(GameObject* root) {
  Body(root, RigidbodyType2D::Kinematic);
  Art(root, "block_stone", -1);
  root->AddComponent<Ball>();
  for (int i = 1; i <= 3; ++i) {
    GameObject* link = GameObject::Create("link" + std::to_string(i), root);
    link->transform().SetLocalPosition({0, -0.7f * static_cast<float>(i), 0});
    Art(link, "chain_link");
  }
  GameObject* ball = GameObject::Create("ball", root);
  ball->transform().SetLocalPosition({0, -3, 0});
  ball->transform().SetLocalScale({1.2f, 1.2f, 1});
  Art(ball, "chain_ball", 1);
  Harmful(ball, 0.45f);
  Kind(root, T::kBall, false);
}

void BuildRolling(GameObject* root, const char* sprite, bool egg, const char* path) {
  root->SetLayer(DestroyableObject::kRollingLayer);
  Art(root, sprite, 1);
  auto* rb = Body(root, RigidbodyType2D::Dynamic);
  rb->SetFreezeRotation(false);
  root->AddComponent<CircleCollider2D>(0.45f)->SetIsTrigger(true);
  root->AddComponent<DestroyableObject>()->isEgg = egg;
  Kind(root, path, false);
}

void BuildSeaMine(GameObject* root) {
  root->tag = "sea_bomb";
  Art(root, "sea_bomb", 1);
  root->AddComponent<Animator>("sea_bomb");
  root->AddComponent<CircleCollider2D>(0.45f)->SetIsTrigger(true);
  root->AddComponent<SeaBoom>();
  Kind(root, T::kSeaMine, false);
}

// ---- Falling block ----

void BuildFallingBlock(GameObject* root) {
  root->tag = "fblock";
  root->SetLayer(FBlock::kLayer);
  Art(root, "fblock");
  root->AddComponent<BoxCollider2D>(Vector2{1, 1});
  Body(root, RigidbodyType2D::Kinematic);
  auto* b = root->AddComponent<FBlock>();
  b->lmPlayer = kHeroMask;
  b->lmGround = Physics2D::GetMask({"Map", "Platform"});
  Kind(root, T::kFallingBlock, false);
}

struct Registrar {
  Registrar() {
    using P = MovingPlatform::TypePlaform;
    Resources::RegisterTemplate(T::kPlatformVertical, [](GameObject* r) {
      BuildMovingPlatform(r, P::platform_vertical, T::kPlatformVertical);
    });
    Resources::RegisterTemplate(T::kPlatformHorizontal, [](GameObject* r) {
      BuildMovingPlatform(r, P::platform_horizontal, T::kPlatformHorizontal);
    });
    Resources::RegisterTemplate(
        T::kPlatformGravity, [](GameObject* r) { BuildMovingPlatform(r, P::platform_gravity, T::kPlatformGravity); });
    Resources::RegisterTemplate(T::kShuttle, BuildShuttle);
    Resources::RegisterTemplate(T::kZigzag, BuildZigzag);
    Resources::RegisterTemplate(T::kColumnUp,
                                [](GameObject* r) { BuildColumn(r, PlatformMutil::TypeMove::up, T::kColumnUp); });
    Resources::RegisterTemplate(T::kColumnDown,
                                [](GameObject* r) { BuildColumn(r, PlatformMutil::TypeMove::down, T::kColumnDown); });
    Resources::RegisterTemplate(T::kWheel, BuildWheel);
    Resources::RegisterTemplate(T::kSeeSaw, BuildSeeSaw);
    Resources::RegisterTemplate(T::kRotatingBar, BuildRotatingBar);
    Resources::RegisterTemplate(T::kBridge, BuildBridge);
    Resources::RegisterTemplate(T::kCrumbling, BuildCrumbling);
    Resources::RegisterTemplate(T::kBoxUp, [](GameObject* r) { BuildBox(r, Box::Direction::UP, T::kBoxUp); });
    Resources::RegisterTemplate(T::kBoxDown, [](GameObject* r) { BuildBox(r, Box::Direction::DOWN, T::kBoxDown); });
    Resources::RegisterTemplate(T::kTrampoline, BuildTrampoline);
    Resources::RegisterTemplate(T::kTrap, BuildTrap);
    Resources::RegisterTemplate(T::kChain, BuildChain);
    Resources::RegisterTemplate(T::kThreeChain, BuildThreeChain);
    Resources::RegisterTemplate(T::kLavaFireBall, BuildLavaFireBall);
    Resources::RegisterTemplate(T::kGunUp, [](GameObject* r) { BuildGun(r, Gun::Direction::UP, T::kGunUp); });
    Resources::RegisterTemplate(T::kGunDown, [](GameObject* r) { BuildGun(r, Gun::Direction::DOWN, T::kGunDown); });
    Resources::RegisterTemplate(T::kBall, BuildBall);
    Resources::RegisterTemplate(T::kRollingLog,
                                [](GameObject* r) { BuildRolling(r, "log_roll", false, T::kRollingLog); });
    Resources::RegisterTemplate(T::kSnowball, [](GameObject* r) { BuildRolling(r, "snowball", false, T::kSnowball); });
    Resources::RegisterTemplate(T::kEgg, [](GameObject* r) { BuildRolling(r, "egg", true, T::kEgg); });
    Resources::RegisterTemplate(T::kSeaMine, BuildSeaMine);
    Resources::RegisterTemplate(T::kFallingBlock, BuildFallingBlock);
  }
} registrar;

}  // namespace
}  // namespace tavlo
