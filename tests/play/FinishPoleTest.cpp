// The level finish: the pole's segment bonus, the slide down, the walk into the castle, the dialog
// once, the stars and the scores that are stored.
#include <any>
#include <cmath>

#include "core/EventDispatcher.h"
#include "core/GameUtils.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "hero/BackGroundManager.h"
#include "hero/LimitPosX.h"
#include "hero/TavloActionWorld.h"
#include "level/CheckPoint.h"
#include "level/Flag.h"
#include "services/RestClient.h"
#include "services/VuqLeaderboard.h"

namespace tavlo::test {
namespace {

constexpr float kPoleX = 30;
constexpr float kCastleX = 36;

class FinishWorld : public TavloActionWorld {
 protected:
  GameObject* pole = nullptr;
  GameObject* castle = nullptr;
  void SetUp() override {
    TavloActionWorld::SetUp();
    Ground(-20, 80);
    Place("LimitPosX", 0);
    Place("LimitPosXMax", kCastleX + 2);
    pole = Place("FinishPole", kPoleX);
    castle = Place("Castle", kCastleX);
    GameData::level = 1;
    GameData::typeMap = 6;
  }
  void Start(float x = 26, float y = 0.3f) {
    Hero(x, y);
    Camera(20);
    Frames(2);
  }
  // The hero flung at the pole's post at height `y` above the ground.
  void FlingAtPole(float y) {
    hero->transform().SetPosition({kPoleX - 0.5f, y, 0});
    hero->rig2d->SetVelocity({4, 0});
  }
  void RunUntil(const std::function<bool()>& done, int limit = 60 * 20) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
  }
  Transform* Segment(size_t i) const { return pole->transform().GetChild(static_cast<int>(i) + 2); }
};

TEST_F(FinishWorld, EachSegmentPaysThePointsItIsNamedWith) {
  // The pole's segments from the bottom up, each named with what it pays.
  const std::vector<int> points = {100, 200, 400, 800, 1000, 2000, 4000, 5000};
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(points[i]);
    SetUp();
    ASSERT_NE(Segment(i), nullptr);
    ASSERT_EQ(Segment(i)->gameObject()->name, std::to_string(points[i]));
    Start(20, 0.3f);
    FlingAtPole(static_cast<float>(i) + 0.5f);
    RunUntil([&] { return hero->isCanEarnBonus; }, 30);
    ASSERT_TRUE(hero->isCanEarnBonus);
    EXPECT_EQ(hero->scoreBonus, points[i]);
    EXPECT_FLOAT_EQ(GameData::scores, static_cast<float>(points[i]));
    EXPECT_EQ(hero->txtScoreBonus->text, "+ " + std::to_string(points[i]));
    EXPECT_TRUE(hero->txtScoreBonus->gameObject()->activeSelf());
    TearDown();
  }
}

TEST_F(FinishWorld, TheFinishRunsOnceFromThePoleToTheCastleDialog) {
  Start();
  Keys(std::to_string(Time::frameCount + 1) + " key Right down\n");
  RunUntil([&] { return hero->isCanEarnBonus; });
  ASSERT_TRUE(hero->isCanEarnBonus);
  EXPECT_EQ(hero->scoreBonus, 100);  // walked into the bottom segment
  EXPECT_TRUE(hero->isAutoMove);
  EXPECT_TRUE(hero->isMoveToCastle);
  EXPECT_TRUE(hero->isCanMove);
  EXPECT_TRUE(TavloAction::finishRecord.reached);
  // A second touch of the pole pays nothing more.
  const float score = GameData::scores;
  FlingAtPole(5.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(GameData::scores, score);
  EXPECT_EQ(hero->scoreBonus, 100);

  // The walk: past the pole and the castle wall, into "castle_finish"; the dialog opens once.
  RunUntil([&] { return TavloAction::finishRecord.dialogOpened; });
  EXPECT_FALSE(Action()->moveFinish) << "the walk ends in the castle";
  EXPECT_EQ(hero->playerState, TavloPlayerController::PlayerState::MOVE_RIGHT);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 17));
  EXPECT_TRUE(TavloAction::finishRecord.dialogOpened);
  EXPECT_EQ(TavloAction::finishRecord.dialogRequests, 1);
  EXPECT_GT(Pos().x, kCastleX - 1);
  // Walking back into the castle trigger does not open it again.
  Action()->moveFinish = false;
  hero->transform().SetPosition({kCastleX - 3, 0.3f, 0});
  Frames(5);
  hero->transform().SetPosition({kCastleX, 0.3f, 0});
  Frames(5);
  EXPECT_EQ(TavloAction::finishRecord.dialogRequests, 1);
}

TEST_F(FinishWorld, TheSlideGoesDownAtThreeUnitsASecondToTheStandHeightOfTheHerosSize) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big" : "small");
    SetUp();
    Start(20);
    GameData::playerHasMush = big;
    FlingAtPole(6.5f);
    RunUntil([&] { return hero->isCanEarnBonus; }, 30);
    ASSERT_TRUE(hero->isCanEarnBonus);
    const float y0 = Pos().y;
    // Where his centre stands on the ground (at 0) for his size: the slide ends on his feet.
    const float target = big ? 0.41f : 0.287f;
    Frames(30);
    EXPECT_NEAR(y0 - Pos().y, 3.f * 30 / 60, 0.06f);  // half a second at 3 u/s
    EXPECT_FALSE(Action()->moveFinish);
    RunUntil([&] { return Action()->moveFinish; }, 200);
    EXPECT_TRUE(Action()->moveFinish);
    EXPECT_NEAR(Pos().y, target, 0.06f);
    TearDown();
  }
}

TEST_F(FinishWorld, ABadSegmentNameOrAMissingGroundMarkerNeverStopsTheFinish) {
  // A segment not named with a number counts 0, logged.
  Segment(0)->gameObject()->name = "bottom";
  Start();
  const int errors = Log::errorCount;
  Keys(std::to_string(Time::frameCount + 1) + " key Right down\n");
  RunUntil([&] { return TavloAction::finishRecord.dialogOpened; });
  EXPECT_TRUE(TavloAction::finishRecord.reached);
  EXPECT_EQ(hero->scoreBonus, 0);
  EXPECT_GT(Log::errorCount, errors);
  EXPECT_TRUE(TavloAction::finishRecord.dialogOpened);

  // Without the ground marker the hero slides to his own height and walks on.
  SetUp();
  for (auto* t : pole->transform().children())
    if (t->gameObject()->CompareTag("posGroundFinish")) t->gameObject()->SetActive(false);
  Start(20);
  FlingAtPole(4.5f);
  RunUntil([&] { return hero->isCanEarnBonus; }, 30);
  ASSERT_TRUE(hero->isCanEarnBonus);
  RunUntil([&] { return TavloAction::finishRecord.dialogOpened; });
  EXPECT_FALSE(Action()->moveFinish) << "the walk ran and ended in the castle";
  EXPECT_TRUE(TavloAction::finishRecord.dialogOpened);
}

TEST_F(FinishWorld, TheFlagRisesToTheTopOfThePoleWhenTheLevelIsWon) {
  Start();
  ASSERT_NE(pole->GetComponentInChildren<Flag>(), nullptr);
  Transform* flag = &pole->GetComponentInChildren<Flag>()->transform();
  EXPECT_FLOAT_EQ(flag->localPosition().y, Flag::kStartY);
  EventDispatcherExtension::PostEvent(Action(), EventID::WinPlayer);
  Frames(30);
  EXPECT_GT(flag->localPosition().y, Flag::kStartY);
  EXPECT_LT(flag->localPosition().y, Flag::kTopY);
  Frames(32);
  EXPECT_FLOAT_EQ(flag->localPosition().y, Flag::kTopY);
}

TEST_F(FinishWorld, StarsKeepTheBestAndTheTotalGrowsByTheGainOnly) {
  struct Case {
    const char* what;
    int left1, left2, stored, typeMap;
    bool autoMove;
    int storedAfter, totalGain;
  };
  const Case cases[] = {
      {"both done, first time", 0, 0, 0, 6, true, 3, 3},      {"one done, had 3", 0, 3, 3, 6, true, 3, 0},
      {"none done, had 2", 2, 3, 2, 6, true, 2, 0},           {"first done only, had 0", 0, 3, 0, 6, true, 2, 2},
      {"second done only, had 1", 4, 0, 1, 6, true, 2, 1},    {"boss level, no walk", 0, 0, 0, 7, false, 3, 3},
      {"no walk, no boss: nothing", 0, 0, 0, 6, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Start();
    GameData::totalM1 = c.left1;
    GameData::totalM2 = c.left2;
    GameData::typeMap = c.typeMap;
    GameData::scores = 1234;
    if (c.stored) GameData::SetLevelStars(1, c.stored);
    PlayerPrefs::SetInt(GameData::KEY_STAR_TOTAL, 10);
    hero->isAutoMove = c.autoMove;
    Action()->SetStarFinish();
    EXPECT_EQ(GameData::LevelStars(1), c.storedAfter);
    EXPECT_EQ(GameDataController::GetStar(), 10 + c.totalGain);
    const bool awarded = c.autoMove || c.typeMap == 7;
    EXPECT_EQ(GameData::GetTotalScores(), awarded ? 1234 : 0);
    Reopen();  // the stored values are on disk
    EXPECT_EQ(GameData::LevelStars(1), c.storedAfter);
    EXPECT_EQ(GameDataController::GetStar(), 10 + c.totalGain);
    TearDown();
  }
}

TEST_F(FinishWorld, TheLeaderboardSendIsSkippedWithoutItsPanel) {
  Start();
  hero->isAutoMove = true;
  Action()->SetStarFinish();
  EXPECT_FALSE(TavloAction::finishRecord.leaderboardSent);
  auto* board = GameObject::Create("VuqLeaderboard")->AddComponent<VuqLeaderboard>();
  VuqLeaderboard::Instance = board;
  board->getSuccessLeaderboard = true;
  const int sentBefore = RestClient::sent;
  Action()->SetStarFinish();
  EXPECT_TRUE(TavloAction::finishRecord.leaderboardSent);
  EXPECT_EQ(RestClient::sent, sentBefore + 1) << "one score submit";
  EXPECT_FALSE(board->getSuccessLeaderboard) << "the panel fetches afresh when it next opens";
}

}  // namespace
}  // namespace tavlo::test

namespace tavlo::test {
namespace {

// Every shipped level ends the same way: two bounds, a checkpoint, the pole with its numbered
// segments and ground marker on the ground, and the castle with its trigger behind the pole.
class ShippedLevelEnd : public TavloActionWorld, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelEnd, HasItsBoundsCheckpointPoleAndCastle) {
  GameObject* level = Resources::Load("LevelObject/Level" + std::to_string(GetParam()));
  ASSERT_NE(level, nullptr);
  auto count = [&](auto pred) {
    int n = 0;
    for (Transform* t : level->transform().children()) n += pred(t->gameObject()) ? 1 : 0;
    return n;
  };
  int left = 0, right = 0;
  for (auto* b : level->GetComponentsInChildren<LimitPosX>(true)) (b->isMax ? right : left)++;
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(level->GetComponentsInChildren<CheckPoint>(true).size(), 1u);
  EXPECT_EQ(level->GetComponentsInChildren<Flag>(true).size(), 1u);

  GameObject* pole = nullptr;
  GameObject* castle = nullptr;
  for (Transform* t : level->transform().children()) {
    if (t->gameObject()->name == "FinishPole") pole = t->gameObject();
    if (t->gameObject()->name == "Castle") castle = t->gameObject();
  }
  ASSERT_NE(pole, nullptr);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(count([](GameObject* g) { return g->name == "FinishPole"; }), 1);
  int segments = 0;
  float groundY = 1e9f;
  for (Transform* t : pole->transform().children()) {
    GameObject* g = t->gameObject();
    if (g->CompareTag("posGroundFinish")) groundY = t->position().y;
    if (!g->CompareTag("Bonus")) continue;
    ++segments;
    EXPECT_EQ(g->layer(), Physics2D::NameToLayer("Bonus"));
    EXPECT_GT(TavloAction::SegmentPoints(g->name), 0) << g->name;
  }
  EXPECT_EQ(segments, 8);
  EXPECT_FLOAT_EQ(groundY, pole->transform().position().y);
  EXPECT_NE(castle->transform().Find("castle_finish"), nullptr);
  EXPECT_GT(castle->transform().position().x, pole->transform().position().x);
  // The pole and the castle stand on the ground: solid ground just below their feet.
  for (GameObject* g : {pole, castle}) {
    const Vector3 p = g->transform().position();
    auto* mapLayer = level->transform().Find("Map");
    ASSERT_NE(mapLayer, nullptr);
    bool onGround = false;
    for (auto* box : mapLayer->gameObject()->GetComponents<BoxCollider2D>()) {
      const Vector2 c = box->offset(), s = box->size();
      if (p.x >= c.x - s.x / 2 && p.x <= c.x + s.x / 2 && std::abs(p.y - (c.y + s.y / 2)) < 1e-3f) onGround = true;
    }
    EXPECT_TRUE(onGround) << g->name << " at " << p.x << ", " << p.y;
  }
  // Spring levels: the spring scenery.
  GameUtils::CheckMap(GetParam());
  EXPECT_EQ(BackGroundManager::SetIndexOf(GameData::typeMap), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelEnd, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace tavlo::test
