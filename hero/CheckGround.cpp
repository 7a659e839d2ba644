#include "hero/CheckGround.h"

#include "enemies/HeroHitTarget.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void CheckGround::Start() {
  if (Transform* parent = transform().parent()) tpc = parent->gameObject()->GetComponent<TavloPlayerController>();
}

// Landing on an enemy-layer object: a general enemy is stomped (unshelled: bounce, +100, its stomp death,
// or its knock-off death under the shield; a HAVE shell: bounce and withdraw), a boss that is not
// blinking is hurt. The kinds do this in OnFootStomp; the foot switches off after its first stomp.
void CheckGround::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject() || other->gameObject()->layer() != kLayerEnemy) return;
  // One stomp from the foot per play screen; the hero's probes take over.
  if (HeroHitTarget::FootStomp(*other->gameObject(), *this, tpc.get()) == HeroHitTarget::Foot::Stomped)
    gameObject()->SetActive(false);
}

// The shell stomp: the enemy's totalHit goes down; a live shell is withdrawn (+100, standing, "die"),
// and the last hit sends a withdrawn shell sliding away from the hero or stops a sliding one.
void CheckGround::JumpUpSnail(HeroHitTarget* en) {
  if (en) en->OnShellStomp(tpc.get());
}

}  // namespace tavlo
