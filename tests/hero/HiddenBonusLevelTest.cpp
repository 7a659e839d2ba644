// The secret-area markers: the positions they publish and the pipe window they arm the warp in.
#include "hero/TavloActionWorld.h"
#include "level/HiddenBonusLevel.h"

namespace tavlo::test {
namespace {

using T = HiddenBonusLevel::HIDDENTYPE;

class HiddenMarkers : public TavloActionWorld {};

TEST_F(HiddenMarkers, EachKindPublishesItsPlaceAndTheLastOfAKindWins) {
  Place("HiddenFall", 120, 3);
  Place("HiddenEnter", 40, 3);
  Place("HiddenSpawn", 60, 3);
  Place("HiddenExit", 140, 3);
  Place("HiddenSpawn", 65, 4);
  Frames(1);
  EXPECT_EQ(GameData::fallDownPos, (Vector3{120, 3, 0}));
  EXPECT_EQ(GameData::enterPos, (Vector3{40, 3, 0}));
  EXPECT_EQ(GameData::spawnPos, (Vector3{65, 4, 0}));
}

TEST(HiddenPipeWindow, TheHeroMustStandStrictlyWithinTheMarkersPipeWindow) {
  // |marker x - 0.02 - hero x| < 0.08: open from marker x - 0.1 to marker x + 0.06, both ends shut.
  struct Case {
    float heroOffset;
    bool onPipe;
  };
  for (float markerX : {0.f, 40.f, 123.5f}) {
    for (Case c : {Case{0, true}, Case{0.02f, true}, Case{-0.0999f, true}, Case{0.0599f, true}, Case{-0.1001f, false},
                   Case{0.0601f, false}, Case{-0.2f, false}, Case{0.3f, false}}) {
      EXPECT_EQ(HiddenBonusLevel::OnPipe(markerX, markerX + c.heroOffset), c.onPipe)
          << "marker " << markerX << ", hero at " << c.heroOffset;
    }
  }
  // Exactly 0.1 short of the marker is outside.
  EXPECT_FALSE(HiddenBonusLevel::OnPipe(0.f, -0.1f));
}

}  // namespace
}  // namespace tavlo::test
