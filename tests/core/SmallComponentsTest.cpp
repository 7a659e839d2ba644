// The small screen components that hide their own object.
#include "core/PyxelEdit.h"
#include "screens/FadeImage.h"
#include "screens/TextEff.h"
#include "tests/core/GameTestUtil.h"

namespace tavlo::test {
namespace {

class SmallComponents : public GameTest {};

// The two checks bracket the hide time: still shown after 100 frames, hidden by 110.
TEST_F(SmallComponents, FadeImageHidesAfterItsGameTimeAndStopsWithTimeScaleZero) {
  auto* shown = GameObject::Create("splash");
  shown->AddComponent<FadeImage>();
  auto* frozen = GameObject::Create("notice");
  frozen->AddComponent<FadeImage>();
  Frames(100);  // 1.67 s
  EXPECT_TRUE(shown->activeSelf());
  Frames(10);  // 1.83 s
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(frozen->activeSelf());

  auto* paused = GameObject::Create("paused");
  paused->AddComponent<FadeImage>();
  Time::timeScale = 0;
  // 300 frames are well past the 110 that were enough above, so only the stopped game time can
  // keep it visible.
  Frames(300);
  EXPECT_TRUE(paused->activeSelf());
  Time::timeScale = 1;
  // With the scale back at 1 the wait goes on, and 110 more frames are enough to end it.
  Frames(110);
  EXPECT_FALSE(paused->activeSelf());
  // It ran once per start: switched on again, it stays.
  paused->SetActive(true);
  // Again longer than the full wait, so a timer restarted by SetActive would have hidden it by
  // now.
  Frames(200);
  EXPECT_TRUE(paused->activeSelf());
}

// The message goes by method name, as an animation event does, so renaming HideText breaks the
// call without a compile error.
TEST_F(SmallComponents, TextEffHidesWhenItsAnimationCallsIt) {
  auto* text = GameObject::Create("TextEff");
  text->AddComponent<TextEff>();
  Frames(1);
  EXPECT_TRUE(text->SendMessage("HideText"));
  EXPECT_FALSE(text->activeSelf());
}

// Gaps are filled with defaults and not dropped: the tile with the bad x still counts as the
// second of two, and the layer without a name or tiles stays in the list.
TEST(TilemapRecords, ReadAnExportAndToleratesGaps) {
  auto map = Velkora::PyxelEditTilemap::Parse(R"({"tileswide": 4, "tileshigh": 2, "tilewidth": 16, "tileheight": 16,
    "layers": [{"name": "ground", "number": 0, "tiles": [{"x": 1, "y": 0, "tile": 7, "rot": 2, "flipX": true,
    "index": 1}, {"x": "bad"}]}, {"number": 1}]})");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->tileswide, 4);
  EXPECT_EQ(map->tileheight, 16);
  ASSERT_EQ(map->layers.size(), 2u);
  EXPECT_EQ(map->layers[0].name, "ground");
  ASSERT_EQ(map->layers[0].tiles.size(), 2u);
  const auto& t = map->layers[0].tiles[0];
  EXPECT_EQ(t.tile, 7);
  EXPECT_EQ(t.rot, 2);
  EXPECT_TRUE(t.flipX);
  EXPECT_EQ(t.index, 1);
  EXPECT_EQ(map->layers[0].tiles[1].x, 0);  // a bad value keeps the default
  EXPECT_EQ(map->layers[1].name, "");
  // Valid JSON is not enough: an array at the top level gives no map, just like text that does not
  // parse.
  EXPECT_FALSE(Velkora::PyxelEditTilemap::Parse("[1, 2]"));
  EXPECT_FALSE(Velkora::PyxelEditTilemap::Parse("{broken"));
}

}  // namespace
}  // namespace tavlo::test
