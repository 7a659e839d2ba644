/*
 * Turns the hero's contact with a bonus block into one release and one bump. The collision handler
 * just raises isMoveBlock; Update then moves the parent block along lstPos and calls InitItem on
 * each moving frame. The first such call releases the item and sets type to none, so later calls
 * merely repeat the used state. Start has to run first, because it builds the path from the
 * block's rest position.
 */
#include "level/BonusBlock.h"

#include "core/GameData.h"
#include "core/SoundBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "hero/Balloon.h"
#include "hero/TavloAction.h"
#include "hero/TavloPlayerController.h"
#include "level/BlockStats.h"
#include "level/InitObject.h"

namespace tavlo {

Transform* BonusBlock::Block() const {
  Transform* p = transform().parent();
  return p ? p : &transform();
}

void BonusBlock::Start() {
  GameObject* block = Block()->gameObject();
  anim = block->GetComponent<Animator>();
  box = block->GetComponent<BoxCollider2D>();
  curPos = Block()->position();
  // The path is the raised point, then the rest: 0.3 up and 0.3 down at 2.5 units per second take
  // about 0.12 s each way.
  lstPos = {curPos + Vector3{0, kBumpHeight, 0}, curPos};
  if (auto* hero = TavloPlayerController::Instance.get()) tavlo = &hero->transform();
}

void BonusBlock::OnCollisionEnter2D(const Collision2D& c) {
  if (!c.gameObject || c.gameObject->name != "TavloPlayer") return;
  auto* hero = c.gameObject->GetComponent<TavloPlayerController>();
  if (!hero) hero = TavloPlayerController::Instance.get();
  if (TavloPlayerController::IsDead(hero)) return;
  isMoveBlock = true;
  ++BlockStats::bumped;
  SoundBase::Play(&SoundBase::hit_block);
  if (hero) hero->isJump = false;  // the jump stops rising
}

void BonusBlock::Update() {
  if (!isMoveBlock || lstPos.empty()) return;
  indexPos = Mathf::Clamp(indexPos, 0, static_cast<int>(lstPos.size()) - 1);
  Transform* block = Block();
  const Vector3 target = lstPos[indexPos];
  // Compared with the value written, not read back: a parent's matrix may round the read.
  const Vector3 p = Vector3::MoveTowards(block->position(), target, kBumpSpeed * Time::deltaTime);
  block->SetPosition(p);
  InitItem();
  // MoveTowards stops on the target instead of passing it, so this equality is reached. On a later
  // bump indexPos is still 1 and the block already rests there, so the move ends in its first
  // frame.
  if (p == target) {
    if (indexPos < static_cast<int>(lstPos.size()) - 1)
      ++indexPos;
    else
      isMoveBlock = false;
  }
}

void BonusBlock::InitItem() {
  const Vector3 at = transform().position();
  switch (type) {
    case bonusType::mush:
      if (GameData::playerHasMush)
        InitObject::Get()->InitBomb(at);
      else
        InitObject::Get()->InitMush(at);
      break;
    case bonusType::coin:
      TavloAction::CoinFromBlock(TavloPlayerController::Instance.get(), at);
      ++BlockStats::spawned["coin"];
      break;
    case bonusType::star:
      InitObject::Get()->InitShield(at);
      break;
    case bonusType::diamond:
      InitObject::Get()->InitDiamond(at);
      break;
    case bonusType::baloon: {
      bool rising = false;
      // A balloon that was already rising is not counted a second time.
      if (Balloon::ReleaseFromBlock(at, rising) && !rising) ++BlockStats::spawned["balloon"];
      break;
    }
    case bonusType::none:
      break;
  }
  if (anim) anim->Play(kUsedState);
  type = bonusType::none;
  // From the release on the block's own collider is enabled, whatever its state was before.
  if (box) box->SetEnabled(true);
}

Coroutine BonusBlock::MoveBlock() {
  Transform* block = Block();
  block->SetPosition(curPos + Vector3{0, kBumpHeight, 0});
  co_await WaitForSeconds(0.01f);
  block->SetPosition(curPos);
}

}  // namespace tavlo
