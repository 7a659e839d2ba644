// The far edge of a pit on the shipped levels: a hero who reaches its wall with his feet a little
// under the grass either climbs onto the ledge or falls; he never hangs on the corner.
#include "LevelEndFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/FunctionItem.h"

namespace tavlo::test {
namespace {

class PitEdge : public LevelEndPlay {};

struct Pit {
  int level;
  float wallX;  // the far edge: the ledge's wall faces left at this x, its grass at y 2
};

TEST_F(PitEdge, AHeroReachingTheWallClimbsOrFallsAndNeverHangs) {
  constexpr float kGrass = 2;
  for (const Pit pit : {Pit{1, 81}, Pit{1, 123}, Pit{6, 119}}) {
    SetUp();
    Open(pit.level);
    Input::SetScript({ScriptEvent{Time::frameCount + 1, ScriptEvent::Kind::Key, KeyCode::RightArrow, true, "", {}, 1}});
    Frames(2);
    for (bool big : {false, true}) {
      GameData::playerHasMush = big;
      if (big)
        hero()->item->SetPlayerHasMush();
      else
        hero()->item->SetPlayerNormal();
      Frames(3);
      // Arrivals from a hair under the grass to well above it, falling or level, Right held.
      for (float feet = kGrass - 0.2f; feet < kGrass + 0.3f; feet += 0.01f)
        for (float vy : {0.f, -3.f}) {
          SCOPED_TRACE(testing::Message() << "level " << pit.level << " wall " << pit.wallX << (big ? " big" : " small")
                                          << " feet " << feet << " vy " << vy);
          const float stand = big ? 0.41f : 0.29f;  // his centre above his feet
          hero()->transform().SetPosition({pit.wallX - 0.6f, feet + stand, 0});
          hero()->rig2d->SetVelocity({3, vy});
          // Caught before the pit's trap, so one screen serves every arrival.
          bool fell = false;
          for (int i = 0; i < 40 && !fell; ++i) {
            Frames(1);
            fell = hero()->transform().position().y < kGrass - 0.8f;
          }
          const Vector3 p = hero()->transform().position();
          const bool onLedge = p.x > pit.wallX && p.y > kGrass;
          EXPECT_TRUE(onLedge || fell) << "stuck at " << p.x << ", " << p.y << (hero()->grounded ? " grounded" : "");
          if (!onLedge && !fell) return;  // one stuck case tells it; the rest would repeat it
          if (hero()->playerDie->die) {
            // Should he reach the pit's trap after all, the next arrival starts on a fresh screen.
            SetUp();
            Open(pit.level);
            Input::SetScript(
                {ScriptEvent{Time::frameCount + 1, ScriptEvent::Kind::Key, KeyCode::RightArrow, true, "", {}, 1}});
            GameData::playerHasMush = big;
            if (big) hero()->item->SetPlayerHasMush();
            Frames(3);
          }
        }
    }
  }
}

}  // namespace
}  // namespace tavlo::test
