/*
 * Drops a hanging block near the hero and decides when it hurts him. Update releases the kinematic
 * body, while FixedUpdate probes below the block for hero and ground and stores the results. Both
 * the probes and the collision callback lead to CheckdiePlayer, which picks between shield,
 * shrinking and death.
 */
#include "level/FBlock.h"

#include "core/GameData.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/MrJuxDebug.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void FBlock::Start() {
  rig = GetComponent<Rigidbody2D>();
  tpc = TavloPlayerController::Instance.get();
  // The ignore setting belongs to the layer pair, not to this block, and CheckdiePlayer may have
  // left it on, so each start makes the pair collide again.
  Physics2D::IgnoreLayerCollision(kHeroLayer, kLayer, false);
  if (auto* sr = GetComponent<SpriteRenderer>()) heigh = sr->size().y;
}

void FBlock::Update() {
  Transform* hero = objects::Hero();
  // A body that is no longer kinematic has already been released, so the rest runs only while the
  // block hangs.
  if (!hero || !rig || !rig->isKinematic()) return;
  if (Mathf::Abs(transform().position().x - hero->position().x) <= kDropRange) {
    rig->SetIsKinematic(false);
    // Counts the block once, even if its body is made kinematic again and dropped a second time.
    if (!fallen_) {
      fallen_ = true;
      ++objects::Stats::fallingBlocks;
    }
  }
}

void FBlock::FixedUpdate() {
  Transform* hero = objects::Hero();
  if (!hero) return;
  if (!tpc) tpc = TavloPlayerController::Instance.get();
  const Vector3 p = transform().position();
  const Vector3 h = hero->position();
  if (Mathf::Abs(p.x - h.x) <= kDropRange) {
    // Tests a vertical line from the block's centre height down 0.7, shifted sideways by d.
    auto cast = [&](float d, int mask) {
      Vector2 from{p.x + d, p.y}, to{p.x + d, p.y - kProbe};
      MrJuxDebug::Draw({from.x, from.y, 0}, {to.x, to.y, 0});
      return static_cast<bool>(Physics2D::Linecast(from, to, mask));
    };
    isMid = cast(0, lmPlayer);
    isMidR = cast(0.3f, lmPlayer);
    isR = cast(0.5f, lmPlayer);
    isMidL = cast(-0.3f, lmPlayer);
    isL = cast(-0.5f, lmPlayer);
    check1 = cast(0, lmGround);
    check2 = cast(-0.5f, lmGround);
    check3 = cast(0.5f, lmGround);
    const bool heroHit = isMid || isMidR || isR || isMidL || isL;
    const bool grounded = check1 || check2 || check3;
    // With the block at y 4 and a height of 1, this holds for a hero strictly between 3.5 and 4.5.
    // He is then hit even if the block is on the ground.
    const bool beside = h.y > p.y - heigh * 0.5f && h.y < p.y + heigh * 0.5f;
    const bool dead = tpc && tpc->playerState == TavloPlayerController::PlayerState::DIE;
    if (heroHit && !dead && (!grounded || beside)) CheckdiePlayer();
  }
  if (h.x - p.x > 8 && (!GameData::inSecretMap || GameData::typeUnderMap == 3)) gameObject()->SetActive(false);
}

void FBlock::OnCollisionEnter2D(const Collision2D& c) {
  // Uses the ground flags from the latest FixedUpdate: a grounded block does no harm by contact.
  if (!objects::IsHero(c.gameObject) || check1 || check2 || check3) return;
  // Box2D leaves a resting body a little residue: "still" is within the engine's resting tolerance.
  if (c.rigidbody && Physics2D::IsResting(c.rigidbody->velocity().y)) CheckdiePlayer();
}

void FBlock::CheckdiePlayer() {
  // The shield returns before the hit is counted, and ignoring the layer pair lets block and hero
  // pass through each other.
  if (GameData::playerHasSheild) {
    Physics2D::IgnoreLayerCollision(kHeroLayer, kLayer, true);
    return;
  }
  if (!tpc) tpc = TavloPlayerController::Instance.get();
  if (!tpc || tpc->immotal) return;
  objects::CountHazardHit(this);
  if (GameData::playerCanShoot || GameData::playerHasMush) {
    Physics2D::IgnoreLayerCollision(kHeroLayer, kLayer, true);
    objects::ShrinkHero(tpc.get());
    tpc->JumpEnemy();
  } else {
    Physics2D::IgnoreLayerCollision(kHeroLayer, kLayer, false);
    objects::KillHero(tpc.get());
  }
}

}  // namespace tavlo
