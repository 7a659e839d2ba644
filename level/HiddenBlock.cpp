#include "level/HiddenBlock.h"

#include <cmath>

#include "core/GameController.h"
#include "core/GameData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/TavloPlayerController.h"
#include "level/BlockStats.h"
#include "level/BonusBlock.h"
#include "level/LevelObjects.h"

namespace tavlo {

void HiddenBlock::Start() {
  box = GetComponent<BoxCollider2D>();
  if (!sprite) sprite = GetComponent<SpriteRenderer>();
  if (!GameData::buyShowHidden && sprite) sprite->materialColor.a = 0;
}

void HiddenBlock::MakeSolid() {
  if (!box) return;
  box->SetEnabled(true);
  box->SetIsTrigger(false);
}

void HiddenBlock::CheckBuyShowHidden() {
  if (!GameData::buyShowHidden || isCheckedHidden) return;
  isCheckedHidden = true;
  if (sprite) {
    sprite->materialColor.a = 1;
    sprite->SetEnabled(true);
  }
  MakeSolid();
  // Solid from the start, the block keeps the hero's head below the probe, so it bumps as a bonus
  // block does: its bonus part turns back from the trigger the level set-up made of it into the
  // solid strip under the block, on the block's layer, and the head's contact bumps it.
  if (Transform* part = transform().GetChild(0)) {
    part->gameObject()->SetLayer(gameObject()->layer());
    if (auto* strip = part->gameObject()->GetComponent<BoxCollider2D>()) strip->SetIsTrigger(false);
  }
}

void HiddenBlock::FixedUpdate() {
  CheckBuyShowHidden();

  Transform* hero = objects::Hero();
  TavloPlayerController* controller = objects::HeroController();
  if (!hero) return;
  const Vector3 me = transform().position();
  if (std::fabs(hero->position().x - me.x) > kRange) return;
  if (TavloPlayerController::IsDead(controller)) return;

  RaycastHit2D hit = Physics2D::Linecast({me.x, me.y - kProbeTop}, {me.x, me.y - kProbeBottom}, lmPlayer);
  if (!hit || !hit.transform) return;
  Rigidbody2D* body = controller ? controller->rig2d.get() : nullptr;
  if (!body) body = hero->gameObject()->GetComponent<Rigidbody2D>();
  const float vy = body ? body->velocity().y : 0.f;
  if (hit.transform->position().y > me.y || vy <= 0) return;

  GameData::SetHiddenFound(1);
  ++BlockStats::hiddenFound;
  if (Transform* part = transform().GetChild(0))
    if (auto* bonus = part->gameObject()->GetComponent<BonusBlock>()) {
      bonus->isMoveBlock = true;
      ++BlockStats::bumped;
    }
  if (!sprite) return;
  if (sprite->materialColor.a == 0) {
    sprite->materialColor.a = 1;
    MakeSolid();
  } else if (sprite->color.a == 1) {
    MakeSolid();
  }
}

}  // namespace tavlo
