/*
 * Checks what LogEventFireBase sends to its two destinations, the analytics sink and the
 * app-events sink, and how its component handles the social SDK. The sinks record events in
 * memory, in sending order, and also append them to a file in the fixture's directory; the tests
 * read both. Payloads depend on shared game state such as the current level, the coin balance and
 * the clock, so a test sets that state before it sends. The last three tests drive the SDK's
 * start, a failed start, and the time scale while the SDK covers the game.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ServicesTestUtil.h"
#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"
#include "services/LogEventFireBase.h"

namespace tavlo::test {
namespace {

// Both accessors return references to the sinks' live lists, so a call made after sending sees the
// new events. The sinks are process-wide singletons; the base fixture empties them before each
// test.
class AnalyticsTest : public ServicesTest {
 protected:
  static const std::vector<RecordedEvent>& analytics() { return LocalAnalyticsSink::Instance().events(); }
  static const std::vector<RecordedEvent>& appEvents() { return LocalAppEventsSink::Instance().events(); }
};

// Every event with its parameters, in the order and with the types each destination receives.
TEST_F(AnalyticsTest, EveryEventPayloadInBothDestinations) {
  struct Case {
    const char* name;
    // Kept as a function so that the event is built only when the loop calls it, after the game
    // state it reads has been set.
    std::function<void()> send;
    const char* event;
    Json analytics;  // parameter object, in order
    Json appEvents;
  };
  // The destinations differ on level_end alone: analytics gets pass as the text "True" or "False"
  // and app events a real boolean, and a position of 0 gives analytics a no_position key and app
  // events nothing. The rewarded-video events send has_video as text to both.
  const std::vector<Case> cases = {
      {"earned coins", [] { LogEventFireBase::LogEarnVirtualCurrency(150, "reward"); }, "earn_virtual_currency",
       Json{{"value", 150}, {"scenarios", "reward"}}, Json{{"value", 150}, {"scenarios", "reward"}}},
      {"spent coins", [] { LogEventFireBase::LogSpendVirtualCurrency("Bomb", 300); }, "spend_virtual_currency",
       Json{{"item_name", "Bomb"}, {"coins", 300}}, Json{{"item_name", "Bomb"}, {"coins", 300}}},
      {"level won, no position", [] { LogEventFireBase::LogLevelEnd(true, 42, 3, 0, ""); }, "level_end",
       Json{{"level", 7},
            {"pass", "True"},
            {"duration_seconds", 42},
            {"star", 3},
            {"no_position", 0},
            {"killed_by_boss", ""}},
       Json{{"level", 7}, {"pass", true}, {"duration_seconds", 42}, {"star", 3}, {"killed_by_boss", ""}}},
      {"death with a position", [] { LogEventFireBase::LogLevelEnd(false, 12, 0, 57, "true"); }, "level_end",
       Json{{"level", 7},
            {"pass", "False"},
            {"duration_seconds", 12},
            {"star", 0},
            {"position", 57},
            {"killed_by_boss", "true"}},
       Json{{"level", 7},
            {"pass", false},
            {"duration_seconds", 12},
            {"star", 0},
            {"position", 57},
            {"killed_by_boss", "true"}}},
      {"purchase: highest unlocked level, balance, days since the first run",
       [] { LogEventFireBase::LogBuyEvent("Buy 1000 gold", 0.99f); }, "purchase_success",
       Json{{"type", "Buy 1000 gold"}, {"level", 12}, {"money", 480}, {"cout_time", 3}},
       Json{{"type", "Buy 1000 gold"}, {"level", 12}, {"money", 480}, {"cout_time", 3}}},
      {"button", [] { LogEventFireBase::LogEventButton("mapMenu", "Button_ShowShop"); }, "tab_button",
       Json{{"screen", "mapMenu"}, {"name", "Button_ShowShop"}},
       Json{{"screen", "mapMenu"}, {"name", "Button_ShowShop"}}},
      {"video watched", [] { LogEventFireBase::LogEventRewardAds(true, "Revive"); }, "watch_rewarded_ads",
       Json{{"has_video", "True"}, {"scenarios", "Revive"}}, Json{{"has_video", "True"}, {"scenarios", "Revive"}}},
      {"no video", [] { LogEventFireBase::LogEventRewardAds(false, "Add Coins"); }, "watch_rewarded_ads",
       Json{{"has_video", "False"}, {"scenarios", "Add Coins"}},
       Json{{"has_video", "False"}, {"scenarios", "Add Coins"}}},
      {"level up", [] { LogEventFireBase::LogEventLevelUp(); }, "level_up", Json{{"level", 7}}, Json{{"level", 7}}},
      {"level start", [] { LogEventFireBase::LogEventLevelStart(); }, "level_start", Json{{"level", 7}},
       Json{{"level", 7}}},
      {"level skip", [] { LogEventFireBase::LogEventLevelSkip(95); }, "level_skip",
       Json{{"level", 7}, {"duration_second", 95}}, Json{{"level", 7}, {"duration_second", 95}}},
      {"quest", [] { LogEventFireBase::LogEventFinishQuest("turtle"); }, "fnish_quest",
       Json{{"level", 7}, {"name", "turtle"}}, Json{{"level", 7}, {"name", "turtle"}}},
  };
  // A fixed time makes the day count repeatable: from 17 December 9:00 to 20 December 10:00 is
  // three days and an hour, which counts as 3.
  Clock::SetOverride(DateTime{2026, 12, 20, 10, 0, 0});
  GameData::SetCoin(480);
  // The purchase event reports 12 for a stored 11, one more than the stored value.
  GameData::SetLevelUnlock(11);
  PlayerPrefs::SetString(GameData::KEY_FIRST_TIME, "2026@12@17@9@0@0");
  ASSERT_EQ(GameData::GetTimeByDay(), 3);
  // Read by the level events, and different from the 12 of the purchase event, so a mix-up of the
  // two levels would show.
  GameData::level = 7;
  // Sent in one go without clearing the sinks, so the event at index i belongs to case i.
  for (const Case& c : cases) c.send();
  // Dropped ahead of the checks below, since a fatal one returns from the test at once and would
  // leave the fixed time to later tests.
  Clock::SetOverride(std::nullopt);

  ASSERT_EQ(analytics().size(), cases.size());
  ASSERT_EQ(appEvents().size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(analytics()[i].name, cases[i].event);
    // Comparing the dumped text is stricter than comparing JSON values: it also catches a changed
    // key order, or 3 turning into 3.0.
    EXPECT_EQ(analytics()[i].params.dump(), cases[i].analytics.dump());
    EXPECT_EQ(appEvents()[i].name, cases[i].event);
    EXPECT_EQ(appEvents()[i].params.dump(), cases[i].appEvents.dump());
    // Holds for the purchase too: it is logged with a price of 0.99, yet the price appears neither
    // here nor in the parameters.
    EXPECT_FALSE(appEvents()[i].valueToSum.has_value());
  }
}

TEST_F(AnalyticsTest, LevelEndAtXPointSevenSendsNoPosition) {
  // The hero dies at x 0.7: his death reports the level's end with his position.
  GameObject* hero = GameObject::Create("TavloPlayer");
  hero->AddComponent<TavloPlayerController>();
  auto* die = hero->AddComponent<PlayerDie>();
  // The choice of 0.7 matters: dropping the fraction gives 0, which counts as no position, while
  // rounding would give 1 and a position key.
  hero->transform().SetPosition({0.7f, 1, 0});
  // The components get one frame in the engine's loop before the hero is killed.
  Frames(1);
  die->Die();
  ASSERT_EQ(analytics().size(), 1u);
  ASSERT_EQ(appEvents().size(), 1u);
  ASSERT_TRUE(analytics()[0].params.contains("no_position"));
  EXPECT_EQ(analytics()[0].params["no_position"], 0);
  EXPECT_FALSE(analytics()[0].params.contains("position"));
  EXPECT_FALSE(appEvents()[0].params.contains("position"));
  EXPECT_FALSE(appEvents()[0].params.contains("no_position"));
}

TEST_F(AnalyticsTest, UseItemPicksTheEventByTheBoostersUsed) {
  struct Case {
    int bombs, powers;
    const char* event;  // nullptr: nothing sent
    Json params;
  };
  // One kind of booster gives its own event with a plain count. Both kinds together give a third
  // event with a separate count for each, so 3 bombs and 1 power become count_item1 3 and
  // count_item2 1.
  const Case cases[] = {
      {1, 0, "use_item1", Json{{"status", "lose"}, {"count", 1}}},
      {0, 2, "use_item2", Json{{"status", "lose"}, {"count", 2}}},
      {3, 1, "use_item12", Json{{"status", "lose"}, {"count_item1", 3}, {"count_item2", 1}}},
      {0, 0, nullptr, Json()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bombs) + " bombs, " + std::to_string(c.powers) + " powers");
    // The checks below expect exactly one event per case, so events from the case before have to
    // go first.
    LocalAnalyticsSink::Instance().Clear();
    LocalAppEventsSink::Instance().Clear();
    GameData::itemBombUse = c.bombs;
    GameData::itemMushUse = c.powers;
    LogEventFireBase::EventUseItem("lose");
    if (!c.event) {
      EXPECT_TRUE(analytics().empty());
      EXPECT_TRUE(appEvents().empty());
      // With nothing sent, the lists are empty and the reads of element 0 below would be invalid.
      continue;
    }
    ASSERT_EQ(analytics().size(), 1u);
    ASSERT_EQ(appEvents().size(), 1u);
    EXPECT_EQ(analytics()[0].name, c.event);
    EXPECT_EQ(analytics()[0].params.dump(), c.params.dump());
    EXPECT_EQ(appEvents()[0].params.dump(), c.params.dump());
  }
}

TEST_F(AnalyticsTest, EachEventIsAppendedAsOneJsonLinePerDestination) {
  GameData::level = 4;
  // Two events to two destinations make four lines, grouped by event, with the analytics line
  // before the app-events line.
  LogEventFireBase::LogLevelEnd(true, 20, 2, 0, "false");
  LogEventFireBase::LogEventLevelStart();
  // Read while the sinks are still alive, so the test also relies on each line reaching the file
  // as the event is logged, not at shutdown.
  std::ifstream in(dir + "/analytics.jsonl");
  std::vector<Json> lines;
  // A line that isn't complete JSON makes the parser throw, which fails the test.
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), 4u);
  for (const Json& l : lines) {
    // What a line holds and nothing more: no device or player identifier travels with an event.
    std::vector<std::string> keys;
    // The keys are gathered in file order, so the comparison fixes their order as well as their
    // names.
    for (auto it = l.begin(); it != l.end(); ++it) keys.push_back(it.key());
    if (l["sink"] == "analytics")
      EXPECT_EQ(keys, (std::vector<std::string>{"sink", "event", "params"}));
    else
      EXPECT_EQ(keys, (std::vector<std::string>{"sink", "event", "valueToSum", "params"}));
  }
  EXPECT_EQ(lines[0]["sink"], "analytics");
  EXPECT_EQ(lines[0]["event"], "level_end");
  EXPECT_EQ(lines[0]["params"]["pass"], "True");
  EXPECT_EQ(lines[1]["sink"], "app_events");
  EXPECT_EQ(lines[1]["params"]["pass"], true);
  // The key is written even without a value, so a reader of the file finds the same fields on
  // every app-events line.
  EXPECT_TRUE(lines[1]["valueToSum"].is_null());
  EXPECT_EQ(lines[2]["params"].dump(), R"({"level":4})");
  EXPECT_EQ(lines[3]["sink"], "app_events");
}

TEST_F(AnalyticsTest, TheComponentStartsTheSocialSdkAndSurvivesScreenChanges) {
  LocalFacebookSdk& sdk = LocalFacebookSdk::Instance();
  auto* first = GameObject::Create("LogEventFireBase")->AddComponent<LogEventFireBase>();
  EXPECT_TRUE(first->gameObject()->dontDestroyOnLoadFlag());
  EXPECT_EQ(sdk.initCalls(), 1);
  // Adding the component requests the start, but the SDK reports back only during a frame; until
  // then there is nothing to activate.
  EXPECT_EQ(sdk.activations(), 0);
  Frames(1);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(sdk.activations(), 1) << "activated once the SDK reports itself ready";
  // No frame is run after this: with the SDK already up, activation happens while the component is
  // being added.
  GameObject::Create("again")->AddComponent<LogEventFireBase>();
  EXPECT_EQ(sdk.initCalls(), 1) << "an initialised SDK is only activated";
  EXPECT_EQ(sdk.activations(), 2);
}

TEST_F(AnalyticsTest, AFailedSdkStartIsNotActivated) {
  LocalFacebookSdk& sdk = LocalFacebookSdk::Instance();
  // Set before the component exists, because adding it already starts the SDK.
  sdk.initFails = true;
  GameObject::Create("LogEventFireBase")->AddComponent<LogEventFireBase>();
  Frames(1);
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(sdk.activations(), 0);
}

TEST_F(AnalyticsTest, TheSdkCoveringTheGameFreezesItAndGivesBackTheTimeScaleItHad) {
  LocalFacebookSdk& sdk = LocalFacebookSdk::Instance();
  GameObject::Create("LogEventFireBase")->AddComponent<LogEventFireBase>();
  // Lets the SDK's start finish before it covers the game.
  Frames(1);
  sdk.CoverGame();
  EXPECT_EQ(Time::timeScale, 0);
  sdk.UncoverGame();
  EXPECT_EQ(Time::timeScale, 1);
  // A paused game (the shop in play) stays paused after the SDK's screen goes.
  Time::timeScale = 0;
  sdk.CoverGame();
  sdk.UncoverGame();
  EXPECT_EQ(Time::timeScale, 0);
}

}  // namespace
}  // namespace tavlo::test
