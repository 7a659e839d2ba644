// Analytics sent by the real game code: the hero's death.
#include <gtest/gtest.h>

#include "ServicesTestUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"

namespace tavlo::test {
namespace {

class AnalyticsFromPlayTest : public ServicesTest {};

TEST_F(AnalyticsFromPlayTest, TheHerosDeathSendsLevelEndWithItsPositionOrNone) {
  struct Case {
    // The position is cut to a whole number towards zero: 57.9 is sent as 57 and -3.5 as -3, not
    // -4. From 0.7 only 0 is left, which goes out as no_position to analytics and is left out for
    // the app events.
    float x;
    // Map type 6 leaves killed_by_boss empty, while 7 fills in "false".
    int typeMap;
    const char* analytics;  // the parameters as sent to the analytics service
    const char* appEvents;
  };
  const Case cases[] = {
      {0.7f, 6, R"({"level":5,"pass":"False","duration_seconds":0,"star":0,"no_position":0,"killed_by_boss":""})",
       R"({"level":5,"pass":false,"duration_seconds":0,"star":0,"killed_by_boss":""})"},
      {57.9f, 6, R"({"level":5,"pass":"False","duration_seconds":0,"star":0,"position":57,"killed_by_boss":""})",
       R"({"level":5,"pass":false,"duration_seconds":0,"star":0,"position":57,"killed_by_boss":""})"},
      {-3.5f, 7, R"({"level":5,"pass":"False","duration_seconds":0,"star":0,"position":-3,"killed_by_boss":"false"})",
       R"({"level":5,"pass":false,"duration_seconds":0,"star":0,"position":-3,"killed_by_boss":"false"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Engine::Get().Reset();
    // The sinks are single instances outside the engine, so both are emptied for each case.
    // Otherwise the count of one event below would fail from the second case on.
    LocalAnalyticsSink::Instance().Clear();
    LocalAppEventsSink::Instance().Clear();
    GameData::level = 5;
    GameData::typeMap = c.typeMap;
    GameObject* hero = GameObject::Create("TavloPlayer");
    hero->AddComponent<TavloPlayerController>();
    auto* die = hero->AddComponent<PlayerDie>();
    hero->transform().SetPosition({c.x, 1, 0});
    Frames(1);
    die->Die();
    const auto& sent = LocalAnalyticsSink::Instance().events();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "level_end");
    // Comparing the dumped text also checks the order of the members and their types: pass is the
    // string "False" for analytics but a plain false for the app events.
    EXPECT_EQ(sent[0].params.dump(), c.analytics);
    ASSERT_EQ(LocalAppEventsSink::Instance().events().size(), 1u);
    EXPECT_EQ(LocalAppEventsSink::Instance().events()[0].params.dump(), c.appEvents);
  }
}

}  // namespace
}  // namespace tavlo::test
