#pragma once
// Analytics: one static operation per event kind, each sending the same event to the analytics
// service and to the social network's app events with the same parameter names. The component of
// the same name, kept across screens, starts the social SDK when it wakes.
#include <string>

#include "engine/core/Component.h"

namespace tavlo {

class LogEventFireBase : public ComponentOf<LogEventFireBase> {
 public:
  static void LogEarnVirtualCurrency(int value, const std::string& scenarios);
  static void LogSpendVirtualCurrency(const std::string& itemGame, int coins);
  // A position of 0 is sent as "no_position" (and left out of the app-events map).
  static void LogLevelEnd(bool pass, int duration_seconds, int stars, int position, const std::string& killed_by_boss);
  // The price is not sent.
  static void LogBuyEvent(const std::string& itemType, float price);
  static void LogEventButton(const std::string& screenName, const std::string& buttonName);
  // "use_item1", "use_item2", "use_item12" or nothing, by the boosters used in the level.
  static void EventUseItem(const std::string& game_status);
  static void LogEventRewardAds(bool hasVideo, const std::string& scenarios);
  static void LogEventLevelUp();
  static void LogEventLevelStart();
  static void LogEventLevelSkip(int duration_second);
  static void LogEventFinishQuest(const std::string& name);

  void Awake() override;
};

// Empty by design: kept so scenes and code can name them.
class Appsflyer_Analytic : public ComponentOf<Appsflyer_Analytic> {};
class StringFireBase {};

}  // namespace tavlo
