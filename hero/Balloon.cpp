#include "hero/Balloon.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void Balloon::Awake() {
  if (auto* gc = GameController::Instance.get())
    if (!gc->gBalloon) gc->gBalloon = gameObject();
  // Hidden in its block until a bump releases it.
  if (!isMoveStart) gameObject()->SetActive(false);
}

void Balloon::Start() { vCurPos = transform().position(); }

void Balloon::Update() {
  if (isMoveStart) {
    const Vector3 p = transform().position();
    transform().SetPosition(
        Vector3::MoveTowards(p, {p.x, GameData::balloonPos.y + kRise, p.z}, kRiseSpeed * Time::deltaTime));
  }
  if (isMoveUp) {
    if (auto* body = GetComponent<Rigidbody2D>()) body->SetVelocity({0, GameData::flySpeed});
    // Counted from where the lift began: counted from its start in the block, it would vanish the
    // moment it had risen out of it, before anyone could reach it.
    if (transform().position().y >= vCurPos.y + kRise) gameObject()->SetActive(false);
  }
}

void Balloon::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->CompareTag("TavloPlayer")) return;
  auto* hero = other->gameObject()->GetComponentInParent<TavloPlayerController>();
  if (!hero || hero->playerState == TavloPlayerController::PlayerState::DIE) return;
  // Every collider of the hero reports the touch; the first one takes the balloon.
  if (isMoveUp) return;
  if (auto* gc = GameController::Instance.get()) gc->gameState = GameController::GAME_STATE::MOVE;
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerLift, true);
  Transform* handle = transform().GetChild(0);
  hero->transform().SetPosition(handle ? handle->position() : transform().position());
  hero->isFly = true;
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetGravityScale(kLiftGravity);
  isMoveStart = false;
  isMoveUp = true;
  vCurPos = transform().position();
}

void Balloon::OnTriggerExit2D(Collider2D* other) {
  if (!other || !other->CompareTag("TavloPlayer")) return;
  if (auto* hero = other->gameObject()->GetComponentInParent<TavloPlayerController>())
    hero->transform().SetParent(nullptr);
}

namespace {
// The balloon of a sky level, "Prefabs/Level/Balloon": a trigger over its envelope and string, a body
// that floats until it lifts someone, and the handle (child 0) the hero holds, just above his head.
struct BalloonTemplate {
  BalloonTemplate() {
    Resources::RegisterTemplate(Balloon::kTemplate, [](GameObject* root) {
      auto* body = root->AddComponent<Rigidbody2D>();
      body->SetGravityScale(0);
      body->SetFreezeRotation(true);
      body->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
      root->AddComponent<BoxCollider2D>(Vector2{0.9f, 1.8f}, Vector2{0, 0.6f})->SetIsTrigger(true);
      auto* sr = root->AddComponent<SpriteRenderer>("item_balloon");
      sr->sortingLayerName = "Default";  // rises from behind its block
      sr->sortingOrder = 0;
      GameObject* handle = GameObject::Create("Handle", root);
      handle->transform().SetLocalPosition({0, -0.25f, 0});
      root->AddComponent<Balloon>();
    });
  }
} balloonTemplate;
}  // namespace

bool Balloon::ReleaseFromBlock(Vector3 blockPos, bool& rising) {
  rising = false;
  GameObject* go = nullptr;
  if (auto* gc = GameController::Instance.get()) go = gc->gBalloon.get();
  if (!go) {
    Log::Error("balloon block: this level has no balloon; nothing released");
    return false;
  }
  go->SetActive(true);
  Balloon* balloon = go->GetComponent<Balloon>();
  if (!balloon) return true;
  if (balloon->isMoveUp) {
    rising = true;
    return true;
  }
  GameData::balloonPos = blockPos;
  const Vector3 p = go->transform().position();
  go->transform().SetPosition({GameData::balloonPos.x, p.y, p.z});
  balloon->isMoveStart = true;
  return true;
}

}  // namespace tavlo
