// Level 2's secret area, played headless: the entrance pipe at x 77, the secret area beyond the
// level's right bound (landing at 206.5, camera centre 209, exit pipe at 213) and the spawn pipe at
// 117 that the hero comes back out of.
#include "SecretPlayFixture.h"
#include "core/SoundManager.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/MapBackGround.h"

namespace tavlo::test {
namespace {

constexpr float kEnterPipe = 77, kSpawnPipe = 117, kExitPipe = 213;
constexpr float kLanding = 206.5f, kAreaCentre = 209;
constexpr float kPipeTop = 4;
constexpr float kStand = kPipeTop + 0.5f;  // dropped just above a pipe's top

class PipeWarp : public SecretPlay {
 protected:
  void SetUp() override {
    SecretPlay::SetUp();
    OpenLevel(2);
  }
  // On the entrance pipe, inside its window (marker x - 0.1 .. marker x + 0.06).
  void OnEntrancePipe() {
    StandAt(kEnterPipe - 0.02f, kStand);
    ASSERT_TRUE(warp()->isMoveMap) << "at " << Pos().x << ", " << Pos().y;
  }
  // Into the secret area through the entrance pipe, then settled on its floor.
  void Enter() {
    OnEntrancePipe();
    KeysFromNow({{0, "key Down down"}, {5, "key Down up"}});
    Seconds(2);
    ASSERT_TRUE(GameData::inSecretMap);
  }
  SpriteRenderer* BodySprite() { return hero()->transform().GetChild(1)->gameObject()->GetComponent<SpriteRenderer>(); }
};

TEST_F(PipeWarp, CrouchingOnTheEntrancePipeDropsHimIntoTheSecretAreaWithItsCameraMusicAndBackdrop) {
  OnEntrancePipe();
  EXPECT_NEAR(warp()->posYtrunk, kPipeTop, 1e-4f) << "the pipe's top, from its sprite";
  EXPECT_EQ(SoundManager::Instance.get(), nullptr) << "no main menu in this run";
  ASSERT_TRUE(MusicIs(music->world1_music));
  const float y0 = Pos().y;
  const int timeBefore = gc()->realTime;

  KeysFromNow({{0, "key Down down"}});
  Frames(2);
  ASSERT_TRUE(warp()->checkSitSDowmTrunk) << "the warp started";
  // In the pipe: drawn behind it, kinematic, no HUD and the timer holds.
  EXPECT_EQ(BodySprite()->sortingLayerName, "Default");
  EXPECT_TRUE(body()->isKinematic());
  Seconds(0.3);
  EXPECT_FALSE(Shown(gc()->gGameGUI)) << "the HUD hides while the warp holds the hero";
  Seconds(0.65);  // 0.95 s after the crouch: the sink is over
  EXPECT_NEAR(Pos().y, y0 - 0.7f, 0.08f) << "a small hero sinks 0.7";
  EXPECT_NEAR(Pos().x, kEnterPipe - 0.02f, 1e-3f);
  EXPECT_FALSE(GameData::inSecretMap) << "not there before 1.1 s";
  EXPECT_EQ(gc()->realTime, timeBefore) << "the timer stood still";

  Seconds(0.2);  // 1.15 s after the crouch
  ASSERT_TRUE(GameData::inSecretMap);
  EXPECT_NEAR(Pos().x, kLanding, 1e-3f);
  EXPECT_FALSE(warp()->checkSitSDowmTrunk);
  EXPECT_FALSE(body()->isKinematic());
  EXPECT_EQ(BodySprite()->sortingLayerName, "TavloPlayer");
  EXPECT_NEAR(CamX(), kAreaCentre, 1e-3f) << "the camera centres on the secret area";
  EXPECT_TRUE(CameraFollow::Instance->stop);
  EXPECT_TRUE(MusicIs(music->underground_bonus)) << "the secret area's music, with no main menu";
  auto* backdrop = MapBackGround::Instance.get();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_TRUE(backdrop->img->enabled());
  EXPECT_EQ(backdrop->img->sprite, backdrop->sprHiddenMap);
  EXPECT_EQ(MapHidden::warpsEntered, 1);

  // He falls onto the floor; the HUD is back and the camera stays put while he walks.
  Seconds(1.5);
  EXPECT_TRUE(hero()->grounded);
  EXPECT_NEAR(Pos().y, 2.28f, 0.05f);
  EXPECT_TRUE(Shown(gc()->gGameGUI));
  EXPECT_LT(gc()->realTime, timeBefore);
  KeysFromNow({{0, "key Down up"}, {2, "key Right down"}, {62, "key Right up"}});
  Seconds(1.2);
  EXPECT_GT(Pos().x, kLanding + 2);
  EXPECT_NEAR(CamX(), kAreaCentre, 1e-3f);
  EXPECT_TRUE(MusicIs(music->underground_bonus)) << "the level music does not come back inside";
}

// The secret area's tune loops for as long as he stays: well past one play of it, it still plays.
TEST_F(PipeWarp, TheSecretAreasMusicLoopsWhileHeStaysInside) {
  Enter();
  const float tune = music->underground_bonus->length();
  ASSERT_GT(tune, 5.f);
  Seconds(tune * 2 + 3);
  ASSERT_TRUE(GameData::inSecretMap);
  EXPECT_TRUE(MusicIs(music->underground_bonus)) << "after " << tune * 2 + 3 << " s inside";
}

TEST_F(PipeWarp, CrouchingAgainDuringTheEntranceChangesNothing) {
  OnEntrancePipe();
  // The crouch button is pressed, released and pressed again within the 1.1 s; the desktop test
  // control asks for the warp on every frame its key is held, whether or not the HUD shows.
  KeysFromNow({{0, "key Down down"}, {10, "key Down up"}, {20, "key Down down"}});
  for (int i = 0; i < 72; ++i) {  // to just past the arrival
    Frames(1);
    if (i > 2) warp()->SitDown();
  }
  ASSERT_TRUE(GameData::inSecretMap);
  EXPECT_NEAR(Pos().x, kLanding, 1e-3f);
  Seconds(3);
  EXPECT_EQ(MapHidden::warpsEntered, 1) << "one arrival";
  EXPECT_NEAR(Pos().x, kLanding, 0.05f) << "not moved again by a second warp";
  EXPECT_TRUE(hero()->grounded);
  EXPECT_FALSE(warp()->checkSitSDowmTrunk);
  EXPECT_FALSE(body()->isKinematic());
}

TEST_F(PipeWarp, OnlyAStillHeroOnThePipeWindowWarps) {
  struct Case {
    const char* what;
    float dx;  // from the marker
    Vector2 velocity;
    bool warps;
  };
  const Case cases[] = {
      {"sliding across the pipe", -0.02f, {0.5f, 0}, false},
      {"falling onto it", -0.02f, {0, -2}, false},
      {"still, just outside the window's left edge", -0.105f, {0, 0}, false},
      {"still, just inside the left edge", -0.09f, {0, 0}, true},
      {"still, just inside the right edge", 0.05f, {0, 0}, true},
      {"still, just past the right edge", 0.065f, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandAt(kEnterPipe + c.dx, kStand);
    // Held exactly where the case puts him for the crouch.
    hero()->transform().SetPosition({kEnterPipe + c.dx, Pos().y, 0});
    Frames(1);
    body()->SetVelocity(c.velocity);
    warp()->SitDown();
    EXPECT_EQ(warp()->checkSitSDowmTrunk, c.warps);
    if (c.warps) {
      Seconds(3);
      EXPECT_TRUE(GameData::inSecretMap);
      // Back out for the next case.
      GameData::inSecretMap = false;
      CameraFollow::Instance->stop = false;
    }
    warp()->isMoveMap = false;
  }
}

TEST_F(PipeWarp, TheExitPipeBringsHimOutOfTheSpawnPipeAfterThreeSeconds) {
  Enter();
  StandAt(kExitPipe - 0.02f, kStand);
  ASSERT_TRUE(warp()->isExitMap);
  KeysFromNow({{0, "key Down down"}, {5, "key Down up"}});
  Frames(2);
  ASSERT_TRUE(warp()->check) << "the exit started";
  // Asked again during the sink, as the held desktop key does.
  Seconds(0.5);
  warp()->SitDown();
  EXPECT_TRUE(warp()->exitMapHidden);
  EXPECT_FALSE(CameraFollow::Instance->stop) << "the camera may follow again";
  EXPECT_TRUE(body()->isKinematic());

  Seconds(0.55);
  EXPECT_FALSE(GameData::inSecretMap);
  EXPECT_NEAR(CamX(), kSpawnPipe, 1e-3f);
  EXPECT_NEAR(Pos().x, kSpawnPipe, 1e-3f) << "inside the spawn pipe";
  EXPECT_NEAR(Pos().y, GameData::spawnPos.y - 1, 0.05f);
  EXPECT_FALSE(warp()->isExitMap);

  Seconds(1.5);  // 2.55 s: rising out of it
  EXPECT_GT(Pos().y, GameData::spawnPos.y - 1 + 0.2f);
  EXPECT_TRUE(warp()->checkSitSDowmTrunk) << "still in the pipe before 3 s";

  Seconds(0.5);  // 3.05 s
  EXPECT_FALSE(warp()->check);
  EXPECT_FALSE(warp()->checkSitSDowmTrunk);
  EXPECT_FALSE(body()->isKinematic());
  EXPECT_EQ(MapHidden::warpsLeft, 1) << "the second crouch on the way out did nothing";
  Seconds(1);
  EXPECT_TRUE(hero()->grounded) << "standing on the spawn pipe";
  EXPECT_NEAR(Pos().x, kSpawnPipe, 1e-3f);
  EXPECT_NEAR(Pos().y, kPipeTop + 0.28f, 0.05f);
  EXPECT_TRUE(MusicIs(music->world1_music)) << "the level music again";
  EXPECT_TRUE(Shown(gc()->gGameGUI));
  // The camera follows him on from the spawn pipe.
  KeysFromNow({{0, "key Right down"}, {90, "key Right up"}});
  Seconds(1.6);
  EXPECT_GT(CamX(), kSpawnPipe + 1);
}

TEST_F(PipeWarp, ABigHeroSinksAndRisesHigher) {
  GameData::playerHasMush = true;
  Frames(2);
  OnEntrancePipe();
  const float y0 = Pos().y;
  KeysFromNow({{0, "key Down down"}, {5, "key Down up"}});
  Seconds(0.95);
  EXPECT_NEAR(Pos().y, y0 - 1.f, 0.08f);
  Seconds(1);
  StandAt(kExitPipe - 0.02f, kStand + 0.2f);
  ASSERT_TRUE(warp()->isExitMap);
  KeysFromNow({{0, "key Down down"}, {5, "key Down up"}});
  Seconds(2.95);
  EXPECT_NEAR(Pos().y, GameData::spawnPos.y + 0.22f, 0.02f);
}

TEST_F(PipeWarp, ADeathInsideTheSecretAreaRevivesAtItsPoint) {
  PlayerPrefs::SetInt(GameData::KEY_COINS, 600);
  Enter();
  DieAt(209);
  Seconds(1.1);
  ASSERT_TRUE(Shown(ui()->panelRevive));
  const int loads = SceneManager::sceneLoadCount();
  Tap("RevivalBuyCoins");
  ASSERT_TRUE(WaitForLoad(loads));
  ASSERT_TRUE(hero());
  // The secret area's revive marker at 204.5: it counts as standing at the spawn pipe, and it is
  // the nearest point behind a hero who died inside.
  EXPECT_NEAR(Pos().x, 204.5f, 0.01f);
  EXPECT_TRUE(GameData::inSecretMap);
  EXPECT_TRUE(UIGameController::record.revivePoint->isHidden);
  Seconds(1);
  EXPECT_TRUE(hero()->grounded) << "on the secret area's floor";
  // He leaves through the exit pipe as before.
  StandAt(kExitPipe - 0.02f, kStand);
  ASSERT_TRUE(warp()->isExitMap);
  KeysFromNow({{0, "key Down down"}, {5, "key Down up"}});
  Seconds(4);
  EXPECT_FALSE(GameData::inSecretMap);
  EXPECT_NEAR(Pos().x, kSpawnPipe, 1e-3f);
}

}  // namespace
}  // namespace tavlo::test
