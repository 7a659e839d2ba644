/*
 * Turns game events into named parameters and sends them to two destinations. The Log functions
 * build one list of Param values, some read from GameData at the moment of the call, and Send
 * converts that list into the form each destination takes. They are static and need no component.
 * Awake is separate from them: it starts or activates the social SDK and keeps its object across
 * scene loads.
 */
#include "services/LogEventFireBase.h"

#include <memory>
#include <vector>

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "services/platform/Platform.h"

namespace tavlo {

namespace {

// One parameter as both destinations take it: the same name, and for true/false values the text
// form for the analytics service and a bool for app events (only "pass" of "level_end" differs).
struct Param {
  std::string name;
  // Decides which of number, text and flag Send reads; a Flag fills two of them, text for
  // analytics and flag for app events.
  enum class Kind { Int, Text, Flag } kind;
  int64_t number = 0;
  std::string text;
  bool flag = false;
  // When false, the parameter still goes to analytics but is left out of app events.
  bool inAppEvents = true;
};

// These helpers fill Param by position, so a change to the order of its fields has to be matched
// in all three.
Param IntParam(std::string name, int64_t v) { return {std::move(name), Param::Kind::Int, v, {}, false, true}; }
Param TextParam(std::string name, std::string v) {
  return {std::move(name), Param::Kind::Text, 0, std::move(v), false, true};
}
Param FlagParam(std::string name, bool v) {
  return {std::move(name), Param::Kind::Flag, 0, v ? "True" : "False", v, true};
}

// Walks the list once and fills both outputs in the order of the parameters.
void Send(const std::string& event, const std::vector<Param>& params) {
  std::vector<AnalyticsParameter> analytics;
  std::vector<AppEventParameter> appEvents;
  for (const auto& p : params) {
    switch (p.kind) {
      case Param::Kind::Int:
        analytics.emplace_back(p.name, p.number);
        break;
      // Analytics gets a flag as its text, so FlagParam("pass", true) arrives there as "True" and
      // in app events as the bool true.
      case Param::Kind::Text:
      case Param::Kind::Flag:
        analytics.emplace_back(p.name, p.text);
        break;
    }
    // Has to follow the first switch, which has already added the parameter for analytics.
    if (!p.inAppEvents) continue;
    switch (p.kind) {
      case Param::Kind::Int:
        appEvents.emplace_back(p.name, p.number);
        break;
      case Param::Kind::Text:
        appEvents.emplace_back(p.name, p.text);
        break;
      case Param::Kind::Flag:
        appEvents.emplace_back(p.name, p.flag);
        break;
    }
  }
  Platform::Analytics().LogEvent(event, analytics);
  // The second argument is empty for every event; amounts such as coins travel among the
  // parameters.
  Platform::AppEvents().LogAppEvent(event, std::nullopt, appEvents);
}

std::string TrueFalse(bool v) { return v ? "True" : "False"; }

}  // namespace

void LogEventFireBase::LogEarnVirtualCurrency(int value, const std::string& scenarios) {
  Send("earn_virtual_currency", {IntParam("value", value), TextParam("scenarios", scenarios)});
}

void LogEventFireBase::LogSpendVirtualCurrency(const std::string& itemGame, int coins) {
  Send("spend_virtual_currency", {TextParam("item_name", itemGame), IntParam("coins", coins)});
}

void LogEventFireBase::LogLevelEnd(bool pass, int duration_seconds, int stars, int position,
                                   const std::string& killed_by_boss) {
  std::vector<Param> params = {IntParam("level", GameData::level), FlagParam("pass", pass),
                               IntParam("duration_seconds", duration_seconds), IntParam("star", stars)};
  if (position != 0) {
    params.push_back(IntParam("position", position));
  } else {
    // Analytics gets six parameters either way, while app events get five when the position is 0.
    Param none = IntParam("no_position", 0);
    none.inAppEvents = false;
    params.push_back(none);
  }
  params.push_back(TextParam("killed_by_boss", killed_by_boss));
  Send("level_end", params);
}

void LogEventFireBase::LogBuyEvent(const std::string& itemType, float /*price*/) {
  // The level here comes from GetLevelUnlock, whereas the level and quest events read
  // GameData::level.
  Send("purchase_success", {TextParam("type", itemType), IntParam("level", GameData::GetLevelUnlock()),
                            IntParam("money", GameData::GetCoin()), IntParam("cout_time", GameData::GetTimeByDay())});
}

void LogEventFireBase::LogEventButton(const std::string& screenName, const std::string& buttonName) {
  Send("tab_button", {TextParam("screen", screenName), TextParam("name", buttonName)});
}

// The branches exclude one another, so using both boosters sends one combined event and no single
// ones: 2 bombs and 1 power give "use_item12" with counts 2 and 1. The counters are only read
// here, not reset.
void LogEventFireBase::EventUseItem(const std::string& game_status) {
  int bombs = GameData::itemBombUse;
  int powers = GameData::itemMushUse;
  if (bombs > 0 && powers == 0) {
    Send("use_item1", {TextParam("status", game_status), IntParam("count", bombs)});
  } else if (bombs == 0 && powers > 0) {
    Send("use_item2", {TextParam("status", game_status), IntParam("count", powers)});
  } else if (bombs > 0 && powers > 0) {
    Send("use_item12",
         {TextParam("status", game_status), IntParam("count_item1", bombs), IntParam("count_item2", powers)});
  }
}

void LogEventFireBase::LogEventRewardAds(bool hasVideo, const std::string& scenarios) {
  // "has_video" is text in both destinations.
  Send("watch_rewarded_ads", {TextParam("has_video", TrueFalse(hasVideo)), TextParam("scenarios", scenarios)});
}

void LogEventFireBase::LogEventLevelUp() { Send("level_up", {IntParam("level", GameData::level)}); }

void LogEventFireBase::LogEventLevelStart() { Send("level_start", {IntParam("level", GameData::level)}); }

void LogEventFireBase::LogEventLevelSkip(int duration_second) {
  Send("level_skip", {IntParam("level", GameData::level), IntParam("duration_second", duration_second)});
}

void LogEventFireBase::LogEventFinishQuest(const std::string& name) {
  Send("fnish_quest", {IntParam("level", GameData::level), TextParam("name", name)});
}

void LogEventFireBase::Awake() {
  FacebookSdk& sdk = Platform::Facebook();
  // An SDK that is already running is activated directly and not initialised a second time.
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
  } else {
    // While the SDK's screens cover the game it is frozen; when they go, the game gets back the
    // time scale it had (a game paused before stays paused).
    struct Cover {
      bool hidden = false;
      float timeScale = 1;
    };
    // Shared ownership keeps this state alive for the callback, which can run after Awake has
    // returned. Neither callback captures the component, so they do not depend on its lifetime.
    auto cover = std::make_shared<Cover>();
    sdk.Init(
        [] {
          // The callback carries no result, so the SDK is asked whether initialisation worked
          // before it is activated.
          FacebookSdk& s = Platform::Facebook();
          if (s.IsInitialized()) s.ActivateApp();
        },
        [cover](bool isGameShown) {
          if (!isGameShown) {
            // Only the first of several hide calls saves the scale. A second one would save the 0
            // set by the first, and the game would stay frozen: from scale 1, hide, hide, show has
            // to end at 1.
            if (!cover->hidden) cover->timeScale = Time::timeScale;
            cover->hidden = true;
            Time::timeScale = 0;
          } else if (cover->hidden) {
            cover->hidden = false;
            Time::timeScale = cover->timeScale;
          }
        });
  }
  DontDestroyOnLoad(gameObject());
}

}  // namespace tavlo
