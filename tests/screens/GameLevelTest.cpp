// The level buttons of the map: the unlocked look by the button's level, the stars by its levelIndex.
#include <ostream>

#include "core/GameData.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "screens/ButtonMenuFixture.h"
#include "screens/GameLevel.h"

namespace tavlo::test {
namespace {

struct ButtonCase {
  // Also becomes the test's name through the generator below, so it must be unique in the table
  // and made of letters, digits or underscores.
  const char* name;
  // Used as the object's name, as the key of the stored stars and for working out the page. The
  // test stores 5 as the highest level, so 5 is the last unlocked button and 6 the first locked
  // one.
  int button;
  int storedStars;  // under the button's own level
  bool unlocked;
  int earnedStars;  // stars drawn earned; -1: all three hidden
};
// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the struct's raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class LevelButton : public MenuTest, public ::testing::WithParamInterface<ButtonCase> {};

// Gives an empty string when the object, its Image or its sprite is missing, so a broken button
// fails the comparison with a readable message instead of crashing the test.
std::string SpriteOf(GameObject* g) {
  auto* img = g ? g->GetComponent<Image>() : nullptr;
  return img && img->sprite ? img->sprite->Name() : "";
}

TEST_P(LevelButton, LookAndStars) {
  const ButtonCase& c = GetParam();
  PlayerPrefs::SetInt(GameData::KEY_GAME_LEVEL, 5);
  PlayerPrefs::SetInt(std::to_string(c.button), c.storedStars);
  OpenWithKept("mapMenu");
  GameObject* b = Find(std::to_string(c.button));
  ASSERT_NE(b, nullptr);
  // Buttons of other pages wake when their page shows.
  GameData::mapScrollIndex = (c.button - 1) / 14;
  // A page holds 14 buttons and the division drops the remainder: 14 gives 13 / 14 = 0, 20 gives 1
  // and 40 gives 39 / 14 = 2. The button's parent is its page, and the index is set first so that
  // it already matches when the page's buttons wake.
  b->transform().parent()->gameObject()->SetActive(true);
  EXPECT_EQ(SpriteOf(b), c.unlocked ? "map_level_open" : "map_level_locked");
  // The stars are children 1 to 3; child 0 is not one of them, so the loop must not start at zero.
  for (int s = 1; s <= 3; ++s) {
    GameObject* star = b->transform().GetChild(s)->gameObject();
    if (c.earnedStars < 0) {
      EXPECT_FALSE(star->activeSelf()) << "star " << s;
    } else {
      EXPECT_TRUE(star->activeSelf()) << "star " << s;
      // Stars fill from the first one up: with two earned, stars 1 and 2 are on and star 3 is
      // visible but off.
      EXPECT_EQ(SpriteOf(star), s <= c.earnedStars ? "map_star_on" : "map_star_off") << "star " << s;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LevelButton,
                         ::testing::Values(ButtonCase{"UnlockedNoStars", 1, 0, true, -1},
                                           ButtonCase{"OneStar", 2, 1, true, 1}, ButtonCase{"TwoStars", 3, 2, true, 2},
                                           ButtonCase{"ThreeStars", 4, 3, true, 3},
                                           ButtonCase{"HighestUnlocked", 5, 0, true, -1},
                                           // A stored count above three is out of range: it reads as three.
                                           ButtonCase{"FourStarsReadAsThree", 5, 4, true, 3},
                                           ButtonCase{"LockedNextLevel", 6, 0, false, -1},
                                           ButtonCase{"LockedOnALaterPage", 40, 0, false, -1},
                                           // Stars of a locked level still show (the store is read by levelIndex).
                                           ButtonCase{"LockedWithStars", 20, 2, false, 2}),
                         [](const ::testing::TestParamInfo<ButtonCase>& i) { return std::string(i.param.name); });

// No highest level is stored, so 14 would normally be locked. It is also the last button of the
// first page, which is awake without turning pages.
TEST_F(MenuTest, InDebugEveryButtonLooksUnlocked) {
  GameData::isDebugGame = true;
  OpenWithKept("mapMenu");
  EXPECT_EQ(SpriteOf(Find("14")), "map_level_open");
}

// Button "2" has levelIndex 9. With 3 as the highest level, its name unlocks it, while its stars
// are read from key "9"; nothing is stored under "2".
TEST_F(MenuTest, TheUnlockComesFromTheNameAndTheStarsFromTheLevelIndex) {
  PlayerPrefs::SetInt(GameData::KEY_GAME_LEVEL, 3);
  PlayerPrefs::SetInt("9", 3);
  GameObject* canvas = GameObject::Create("Canvas");
  // The button is switched off before GameLevel is added and on again after its fields are filled,
  // so the component wakes with its sprites and levelIndex in place.
  auto make = [&](const std::string& name, int levelIndex) {
    GameObject* b = GameObject::Create(name, canvas);
    b->AddComponent<Image>("map_level_locked");
    // Four children, because the stars are looked up at positions 1 to 3.
    for (int i = 0; i < 4; ++i)
      GameObject::Create(name + "-" + std::to_string(i), b)->AddComponent<Image>("map_star_off");
    b->SetActive(false);
    auto* gl = b->AddComponent<GameLevel>();
    gl->sprUnlock = Sprites::Get("map_level_open");
    gl->sprStarUnlock = Sprites::Get("map_star_on");
    gl->levelIndex = levelIndex;
    b->SetActive(true);
    return b;
  };
  GameObject* two = make("2", 9);
  EXPECT_EQ(SpriteOf(two), "map_level_open");
  EXPECT_EQ(SpriteOf(two->transform().GetChild(3)->gameObject()), "map_star_on") << "level 9's three stars";
  // Its levelIndex of 1 is within the unlocked range, so this also shows that the index alone does
  // not unlock a button.
  GameObject* odd = make("Level4", 1);
  EXPECT_EQ(SpriteOf(odd), "map_level_locked") << "a name that is no level number unlocks nothing";
}

}  // namespace
}  // namespace tavlo::test
