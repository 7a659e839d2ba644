/*
 * Decides whether the holiday gift is due and pays it out when claimed, recording the claim before
 * the window hides itself.
 */
#include "screens/NoelEvent.h"

#include "core/GameData.h"
#include "core/TimeUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tavlo {

bool NoelEvent::GiftDue() {
  if (!TimeUtils::isNoelEvent()) return false;
  if (!GameData::HasKeyNoelEvent()) return true;
  // The cast drops part of a day: 0.9 gives 0, not due yet, while 1.2 gives 1.
  return static_cast<int>(GameData::GetTimeByDay_EventNoel()) > 0;
}

void NoelEvent::Start() { Log::Error(std::string("Noel Event: ") + (TimeUtils::isNoelEvent() ? "True" : "False")); }

void NoelEvent::ClaimButton() {
  GameData::SetCoin(kGiftCoins);
  GameData::SetPowerItem(kGiftBombs, true);
  GameData::SetPowerItem(kGiftPowers, false);
  GameData::SetClaim();
  if (acClaimCoin) acClaimCoin();
  gameObject()->SetActive(false);
}

TAVLO_OPERATION(NoelEvent, ClaimButton);

}  // namespace tavlo
