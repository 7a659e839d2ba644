/*
 * Decides what a hit on a brick does, from the template's contents and the hero's size. The
 * collision handler releases items, throws debris and changes the look at once, but for the bump
 * it only raises isMoveBlock, which Update plays out on the parent brick. Contents with a single
 * item close the brick through isCollishAgain; coin bricks stay open and count down totalHit
 * instead. Start has to run first, as it records the rest position and finds the parent's
 * components.
 */
#include "level/DestroyableBlock.h"

#include "core/GameData.h"
#include "core/MapObjectActive.h"
#include "core/SoundBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/Balloon.h"
#include "hero/TavloAction.h"
#include "hero/TavloPlayerController.h"
#include "level/BlockStats.h"
#include "level/BrokenBlock.h"
#include "level/DestroyableBlockParent.h"
#include "level/InitObject.h"

namespace tavlo {

const char* DestroyableBlock::KindName(BonusType t) {
  switch (t) {
    case BonusType::none:
      return "";
    case BonusType::coin:
      return "coin";
    case BonusType::mush:
      return "mush";
    case BonusType::star:
      return "star";
    case BonusType::diamond:
      return "diamond";
    case BonusType::balloon:
      return "balloon";
  }
  return "";
}

// The brick that moves and changes its look is the parent; without a parent this object stands in
// for it.
Transform* DestroyableBlock::Brick() const {
  Transform* p = transform().parent();
  return p ? p : &transform();
}

void DestroyableBlock::Start() {
  curPos = Brick()->position();
  lstPos = {curPos + Vector3{0, kBumpHeight, 0}, curPos};
  GameObject* brick = Brick()->gameObject();
  sprite = brick->GetComponent<SpriteRenderer>();
  destroyable = brick->GetComponent<DestroyableBlockParent>();
  tpc = TavloPlayerController::Instance;
  // The behaviour follows the template; a level that names other contents gets what the template holds.
  if (!bonusType.empty() && bonusType != KindName(_bonusType))
    Log::Error(Log::Cat("brick '", brick->name, "': the level names contents '", bonusType,
                        "' but its template holds '", KindName(_bonusType), "'"));
}

void DestroyableBlock::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other || !other->CompareTag("TavloPlayer")) return;
  SoundBase::Play(&SoundBase::hit_block);
  auto* hero = other->GetComponent<TavloPlayerController>();
  // The single-item cases clear isCollishAgain and nothing here sets it again, so a used brick
  // stops here, though the hit sound has already played.
  if (!hero || TavloPlayerController::IsDead(hero) || !isCollishAgain) return;
  tpc = hero;
  if (hero) hero->isJump = false;  // the jump stops rising
  ++BlockStats::bumped;

  const bool big = GameData::playerHasMush;
  switch (_bonusType) {
    case BonusType::none:
      if (big) {
        Break();
        // A used brick marks its level marker, when it has one.
        if (auto* marker = Brick()->gameObject()->GetComponent<MapObjectActive>()) marker->isActive = true;
        // Break only throws the debris; the brick itself disappears here. The marker is set
        // beforehand, while the brick is still active.
        Brick()->gameObject()->SetActive(false);
      }
      break;
    case BonusType::coin:
      InitCoin(other);
      break;
    case BonusType::mush:
      isCollishAgain = false;
      Item(big);
      Break();
      UsedLook();
      // A negative totalHit skips the bump after the switch, so a small hero gets the item and
      // debris without the brick moving.
      if (!big) totalHit = -1;
      bonusType = kUsedText;
      break;
    case BonusType::star:
      isCollishAgain = false;
      InitObject::Get()->InitShield(transform().position());
      // That last bump leaves out a big hero, so the star case asks for his here.
      if (big) isMoveBlock = true;
      UsedLook();
      if (!big) totalHit = -1;
      bonusType = kUsedText;
      break;
    case BonusType::diamond:
      isCollishAgain = false;
      InitObject::Get()->InitDiamond(transform().position());
      Break();
      UsedLook();
      bonusType = kUsedText;
      break;
    case BonusType::balloon:
      isCollishAgain = false;
      // Without a launch the look and totalHit stay as they are, yet the brick still counts as
      // used.
      if (LaunchBalloon()) {
        Break();
        UsedLook();
        if (!big) totalHit = -1;
      }
      bonusType = kUsedText;
      break;
  }
  // The final bump, for a small hero only.
  if (!big && totalHit >= 0) isMoveBlock = true;
}

void DestroyableBlock::InitCoin(GameObject* hero) {
  // With totalHit at 3, three hits give coins and leave 2, 1 and 0. The fourth goes below zero, is
  // held at -1 and gives neither coin nor bump.
  totalHit -= 1;
  if (totalHit < 0) {
    totalHit = -1;
    return;
  }
  TavloAction::CoinFromBlock(hero ? hero->GetComponent<TavloPlayerController>() : nullptr, transform().position());
  ++BlockStats::spawned["coin"];
  isMoveBlock = true;
}

void DestroyableBlock::Item(bool big) {
  if (big)
    InitObject::Get()->InitBomb(transform().position());
  else
    InitObject::Get()->InitMush(transform().position());
}

void DestroyableBlock::Break() {
  // The pieces take the brick's look: written on the template before it is copied.
  const int look = destroyable ? destroyable->index : 0;
  TavloPlayerController* hero = tpc ? tpc.get() : TavloPlayerController::Instance.get();
  if (GameObject* t = (hero ? hero->brokenBlock.get() : nullptr))
    for (auto* piece : t->GetComponentsInChildren<BrokenBlock>(true)) piece->index = look;
  InitObject::Get()->InitBrokenBlock(transform().position());
}

void DestroyableBlock::UsedLook() {
  if (destroyable) destroyable->ShowUsedLook();
}

bool DestroyableBlock::LaunchBalloon() {
  bool rising = false;
  if (!Balloon::ReleaseFromBlock(transform().position(), rising)) return false;
  if (rising) return false;
  ++BlockStats::spawned["balloon"];
  return true;
}

void DestroyableBlock::Update() {
  // The look changes as soon as the last coin is out, without waiting for another hit. It is set
  // again each frame while the count stays at 0.
  if (_bonusType == BonusType::coin && totalHit == 0) UsedLook();
  if (!isMoveBlock || lstPos.empty()) return;
  indexPos = Mathf::Clamp(indexPos, 0, static_cast<int>(lstPos.size()) - 1);
  Transform* brick = Brick();
  const Vector3 target = lstPos[indexPos];
  const Vector3 p = Vector3::MoveTowards(brick->position(), target, kBumpSpeed * Time::deltaTime);
  brick->SetPosition(p);
  if (p == target) {
    if (indexPos == static_cast<int>(lstPos.size()) - 1) {
      // Back to the first point, so the next hit raises the brick again; a coin brick needs this
      // for its row of bumps. Each way is 0.3 at 2.5 units per second, about 0.12 s.
      indexPos = 0;
      isMoveBlock = false;
    } else {
      ++indexPos;
    }
  }
}

Coroutine DestroyableBlock::MoveBlock() {
  Transform* brick = Brick();
  brick->SetPosition(curPos + Vector3{0, kBumpHeight, 0});
  co_await WaitForSeconds(0.1f);
  brick->SetPosition(curPos);
}

}  // namespace tavlo
