#include "enemies/bosses/BossScropion.h"

#include "core/Helper.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace tavlo {

void BossScropion::Start() {
  // No animation is set here: the skeleton's own first one shows until the first move.
  moveSpeedAttack = moveSpeed * 1.5f;
  currentSpeed = moveSpeed;
}

void BossScropion::Move() {
  const Vector3 p = transform().position();
  const float scaleX = transform().localScale().x;
  // The probe starts 1 unit left of the centre whichever way the scorpion faces.
  hitWall = Physics2D::Linecast({p.x - 1, p.y - 0.5f}, {p.x - 1.2f * scaleX, p.y - 0.5f}, lmMap);
  if (hitWall && state != StateBoss::die && hitWall.gameObject()->tag.find("Block") == std::string::npos) {
    FlipRHINO();
    ++countFlipBoss;
    if (countFlipBoss == 3) {
      countFlipBoss = 0;
      Attack();
      StartCoroutine(Helper::StartAction(
          [self = Ref<BossScropion>(this)] {
            // A scorpion that died during its charge stays dead.
            if (!self || self->state == StateBoss::die) return;
            self->moveSpeed = self->currentSpeed;
            self->state = StateBoss::move;
          },
          kChargeSeconds));
    }
  }
  BossBase::Move();
}

void BossScropion::Attack() {
  if (state == StateBoss::die) return;
  state = StateBoss::attack;
  if (sAnim) sAnim->SetAnimation(0, attack, true);
  moveSpeed = moveSpeedAttack;
  Move();
}

}  // namespace tavlo
