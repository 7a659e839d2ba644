/*
 * Rolls a hazard along, fades it out and settles what its trigger touches. Update drives the
 * rolling until isFallDown is set by a bullet; from then on gravity and the fade started in the
 * trigger handler take over. Eggs skip the rolling but still react to triggers.
 */
#include "level/DestroyableObject.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/MapObjectActive.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void DestroyableObject::Start() {
  rig2D = GetComponent<Rigidbody2D>();
  if (!isEgg && rig2D) rig2D->SetGravityScale(0);
}

void DestroyableObject::Update() {
  if (isEgg || isFallDown) return;
  // A positive vDir rolls left. The vertical speed is kept, and since Start turned gravity off, it
  // does not build up by itself.
  if (rig2D) rig2D->SetVelocity({vDir > 0 ? -kRollSpeed : kRollSpeed, rig2D->velocity().y});
  SwingOpen();
  if (gameObject()->name.find("snowball") != std::string::npos) {
    auto gc = GameController::Instance.get();
    // A snowball keeps rolling unfaded until it is left of the game controller; other objects
    // start fading on their first update.
    if (gc && transform().position().x >= gc->transform().position().x) return;
  }
  if (auto* marker = GetComponent<MapObjectActive>()) marker->isActive = true;
  auto* sr = GetComponent<SpriteRenderer>();
  if (sr && sr->color.a < kGoneAlpha) {
    gameObject()->SetActive(false);
    return;
  }
  // One fade over its whole time: started again each frame it would never reach transparent.
  if (!fading_) {
    fading_ = true;
    GameData::FadeTo(0, kFadeSeconds, gameObject());
  }
}

void DestroyableObject::SwingOpen() {
  const float z = transform().eulerZ();
  // At 60 frames per second this is 4/60 of 90, or 6 degrees a frame; the clamp limits a long
  // frame to 90.
  const float t = Mathf::Clamp01(4 * Time::deltaTime);
  transform().SetEulerZ(z + 90.f * t);
}

void DestroyableObject::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  GameObject* g = other->gameObject();
  if (g->CompareTag("Bullet")) {
    isFallDown = true;
    // The hero's fireball falls with it.
    if (auto* body = other->attachedRigidbody()) {
      body->SetVelocity({0, 0});
      body->SetGravityScale(1.5f);
    }
    if (auto* shot = g->GetComponent<FireballHit>()) shot->SetFallDown();
    if (rig2D) {
      rig2D->SetVelocity({0, 0});
      rig2D->SetGravityScale(1.5f);
    }
    GameData::FadeTo(0, kKnockedFadeSeconds, gameObject());
    return;
  }
  if (g->CompareTag("TiledPhysic")) {
    GameData::FadeTo(0, 0, gameObject());
    return;
  }
  if (!objects::IsHero(g)) return;
  auto* hero = g->GetComponent<TavloPlayerController>();
  if (!hero || hero->immotal || GameData::playerHasSheild) return;
  if (hero->playerState == TavloPlayerController::PlayerState::DIE) return;
  objects::CountHazardHit(this);
  if (GameData::playerHasMush) {
    // This works on whole layers, so the hero passes through everything on the rolling layer, not
    // just this object. It comes before the shrinking.
    Physics2D::IgnoreLayerCollision(TavloPlayerController::kLayerHero, kRollingLayer, true);
    objects::ShrinkHero(hero);
  } else if (auto* die = g->GetComponent<PlayerDie>()) {
    die->Die();
  }
}

}  // namespace tavlo
