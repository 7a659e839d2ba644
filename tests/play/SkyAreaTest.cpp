// Level 6, the spring map's sky level, played headless: the balloon's block at x 84.5 (its bottom at
// y 5), the sky area beyond the level's right bound (landing at 209, its exit pipe at 213.5) and the
// spawn point at 104.5 that the hero drops back to.
#include "SecretPlayFixture.h"
#include "core/EnemyJSon.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/Balloon.h"
#include "hero/CloundMap.h"
#include "hero/MapBackGround.h"

namespace tavlo::test {
namespace {

constexpr float kBlockX = 84.5f, kBlockTop = 6;
constexpr float kLanding = 209, kSpawnX = 104.5f;

class SkyArea : public SecretPlay {
 protected:
  void SetUp() override {
    SecretPlay::SetUp();
    OpenLevel(6);
  }
  static Balloon* balloon() {
    GameObject* g = gc()->gBalloon.get();
    return g ? g->GetComponent<Balloon>() : nullptr;
  }
  // The hero jumps into the balloon's block from below, and the balloon comes out.
  void ReleaseBalloon() {
    StandAt(kBlockX, 2.5f);
    KeysFromNow({{0, "key Space down"}, {20, "key Space up"}});
    ASSERT_TRUE(RunUntil([] { return balloon() && balloon()->gameObject()->activeSelf(); }, 60));
    EXPECT_TRUE(balloon()->isMoveStart);
    Seconds(1.5);
  }
  // Up onto the block, and a hop into the balloon above it.
  void GrabBalloon() {
    StandAt(kBlockX, kBlockTop + 0.5f);
    ASSERT_TRUE(hero()->grounded);
    KeysFromNow({{0, "key Space down"}, {4, "key Space up"}});
    ASSERT_TRUE(RunUntil([] { return hero()->isFly; }, 60)) << "at " << Pos().x << ", " << Pos().y;
  }
};

TEST_F(SkyArea, LevelSixIsAWholeSpringLevelWithItsMissionsToBeHad) {
  EXPECT_EQ(GameData::typeMap, 6);
  EXPECT_NE(GameObject::FindWithTag("finish"), nullptr);
  EXPECT_NE(GameObject::FindWithTag("posGroundFinish"), nullptr);
  EXPECT_NE(GameObject::Find("castle_finish"), nullptr);
  ASSERT_TRUE(LoadRevivalPos::Instance);
  EXPECT_GE(LoadRevivalPos::Instance->transform().childCount(), 3);
  // Its missions: two turtles and fourteen coins.
  const EnemyJSon& m = GameData::dicEnemy[6];
  EXPECT_EQ(m.nameM1, "turtle");
  EXPECT_EQ(m.nameM2, "coin");
  int turtles = 0, coins = 0;
  for (auto& o : Engine::Get().objects()) {
    if (o->isDestroyed() || o->isTemplate()) continue;
    turtles += o->name == "turtle";
    coins += o->name == "coin" && o->activeInHierarchy();
  }
  EXPECT_GE(turtles, m.quantityM1);
  EXPECT_GE(coins, m.quantityM2);
  // The hero starts on the ground.
  Seconds(1);
  EXPECT_TRUE(hero()->grounded);
  EXPECT_NEAR(Pos().y, 2.28f, 0.05f);
}

TEST_F(SkyArea, TheBalloonRisesOutOfItsBlockAndWaitsThere) {
  ASSERT_EQ(GameData::typeUnderMap, 4);
  ASSERT_NE(balloon(), nullptr) << "the level's balloon is the play screen's";
  EXPECT_FALSE(balloon()->gameObject()->activeSelf()) << "hidden until its block is bumped";
  ReleaseBalloon();
  const Vector3 p = balloon()->transform().position();
  EXPECT_NEAR(p.x, kBlockX, 1e-3f);
  EXPECT_NEAR(p.y, GameData::balloonPos.y + 2, 1e-3f) << "two above its block";
  Seconds(3);
  EXPECT_TRUE(balloon()->gameObject()->activeSelf()) << "it waits for the hero";
  EXPECT_FALSE(balloon()->isMoveUp);
}

TEST_F(SkyArea, TheBalloonLiftsHimIntoTheSkyAreaAndItsPipeBringsHimBack) {
  ReleaseBalloon();
  GrabBalloon();
  EXPECT_EQ(gc()->gameState, GameController::GAME_STATE::MOVE);
  EXPECT_TRUE(balloon()->isMoveUp);
  EXPECT_NEAR(Pos().x, kBlockX, 1e-3f) << "at the balloon's handle";

  // The lift: straight up at the flight speed, the run buttons ignored.
  KeysFromNow({{0, "key Right down"}});
  float lastY = Pos().y;
  int frames = 0;
  while (!GameData::inSecretMap && frames++ < 300) {
    Frames(1);
    if (GameData::inSecretMap) break;
    ASSERT_NEAR(Pos().x, kBlockX, 1e-3f) << "frame " << frames;
    ASSERT_EQ(body()->velocity().x, 0);
    ASSERT_FLOAT_EQ(body()->velocity().y, GameData::flySpeed);
    ASSERT_GE(Pos().y, lastY);  // frames without a physics step leave him where he was
    lastY = Pos().y;
    ASSERT_TRUE(balloon()->gameObject()->activeSelf()) << "the balloon holds him up to the end";
  }
  KeysFromNow({{0, "key Right up"}});
  ASSERT_TRUE(GameData::inSecretMap);
  // The lift ends 0.7 above the camera's resting height, 7.5.
  EXPECT_NEAR(lastY, 7.5f + 0.7f, 0.1f);
  EXPECT_GT(frames, 30) << "a lift, not a jump";
  EXPECT_EQ(gc()->gameState, GameController::GAME_STATE::RUNNING);
  EXPECT_FALSE(hero()->isFly);
  EXPECT_NEAR(Pos().x, kLanding, 0.05f);
  EXPECT_EQ(CloundMap::balloonFlights, 1);
  Frames(2);
  EXPECT_NEAR(CamX(), kLanding, 0.05f) << "the camera comes along";
  EXPECT_TRUE(MusicIs(music->clouds_bonus));
  auto* backdrop = MapBackGround::Instance.get();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_TRUE(backdrop->img->enabled());
  EXPECT_EQ(backdrop->img->sprite, backdrop->sprSkyMap);
  Seconds(2);
  EXPECT_TRUE(hero()->grounded) << "on the clouds";
  EXPECT_FALSE(balloon()->gameObject()->activeSelf()) << "the balloon went on up and away";
  EXPECT_NEAR(CamX(), kLanding, 0.05f);

  // Right into the exit pipe.
  KeysFromNow({{0, "key Right down"}});
  ASSERT_TRUE(RunUntil([] { return !GameData::inSecretMap || warp()->check; }, 400));
  KeysFromNow({{0, "key Right up"}});
  ASSERT_TRUE(warp()->check) << "the camera holds still";
  EXPECT_NEAR(Pos().x, kSpawnX, 1e-3f);
  const float hangY = Pos().y;
  EXPECT_NEAR(hangY, 7.5f, 1e-3f) << "at height 0 above the camera's resting height";
  Seconds(0.85);
  EXPECT_NEAR(Pos().y, hangY, 0.01f) << "he hangs without gravity";
  EXPECT_NEAR(Pos().x, kSpawnX, 0.01f);
  EXPECT_TRUE(GameData::inSecretMap);
  Seconds(0.1);
  EXPECT_FALSE(GameData::inSecretMap);
  Seconds(0.1);
  EXPECT_NEAR(CamX(), kSpawnX, 1e-3f);
  EXPECT_FALSE(warp()->check);
  EXPECT_EQ(MapHidden::warpsLeft, 1);
  Seconds(1.5);
  EXPECT_TRUE(hero()->grounded) << "fallen back onto the level";
  EXPECT_NEAR(Pos().x, kSpawnX, 0.01f);
  EXPECT_NEAR(Pos().y, 2.28f, 0.05f);
  EXPECT_TRUE(MusicIs(music->world1_music));
}

// Like a pipe warp, the flight hides the HUD and holds the timer; both come back on arrival. Up
// there the sky area's tune loops for as long as he stays.
TEST_F(SkyArea, TheFlightHidesTheHudAndHoldsTheTimerAndTheSkyMusicLoops) {
  ReleaseBalloon();
  GrabBalloon();
  Frames(1);
  const int timeAtGrab = gc()->realTime;
  int frames = 0;
  while (frames++ < 300) {
    Frames(1);
    if (GameData::inSecretMap) break;
    ASSERT_FALSE(Shown(gc()->gGameGUI)) << "frame " << frames << " of the flight";
    ASSERT_EQ(gc()->realTime, timeAtGrab) << "frame " << frames << " of the flight";
  }
  ASSERT_TRUE(GameData::inSecretMap);
  EXPECT_GT(frames, 30) << "a lift, not a jump";
  Seconds(1.5);
  EXPECT_TRUE(Shown(gc()->gGameGUI)) << "back on the clouds";
  EXPECT_LT(gc()->realTime, timeAtGrab) << "the timer runs again";

  const float tune = music->clouds_bonus->length();
  ASSERT_GT(tune, 5.f);
  Seconds(tune * 2 + 3);
  ASSERT_TRUE(GameData::inSecretMap);
  EXPECT_TRUE(MusicIs(music->clouds_bonus)) << "after " << tune * 2 + 3 << " s in the sky area";
}

TEST_F(SkyArea, ADeadHeroDoesNotTakeTheBalloon) {
  ReleaseBalloon();
  hero()->playerState = TavloPlayerController::PlayerState::DIE;
  Transform& b = balloon()->transform();
  hero()->transform().SetPosition(b.position() + Vector3{0, 0.3f, 0});
  Frames(5);
  EXPECT_FALSE(hero()->isFly);
  EXPECT_FALSE(balloon()->isMoveUp);
  EXPECT_EQ(gc()->gameState, GameController::GAME_STATE::RUNNING);
}

}  // namespace
}  // namespace tavlo::test
