#pragma once
// The holiday gift window of the main menu: once a day between 15 and 30 December its claim
// button gives 500 coins, 2 bomb boosters and 3 power boosters.
#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace tavlo {

class NoelEvent : public ComponentOf<NoelEvent> {
 public:
  // Set by the menu each time it is enabled: refreshes its coin text after a claim.
  static inline std::function<void()> acClaimCoin;

  static constexpr int kGiftCoins = 500;
  static constexpr int kGiftBombs = 2;
  static constexpr int kGiftPowers = 3;

  // Whether the window is due now: today lies in the holiday window and either no gift was ever
  // claimed (a stored claim that cannot be read counts as none) or a whole day has passed since.
  static bool GiftDue();

  void Start() override;
  void ClaimButton();
};

}  // namespace tavlo
