// The hero's size, shield, immortality, throw and death, played headless on a flat strip.
#include <cmath>

#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "core/GameDataController.h"
#include "core/ItemInfo.h"
#include "engine/core/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/FunctionItem.h"
#include "hero/HeroFixture.h"
#include "hero/MrJuxDebug.h"

namespace tavlo::test {
namespace {

constexpr int kHero = TavloPlayerController::kLayerHero;

bool Ignored(int layer) { return Physics2D::GetIgnoreLayerCollision(kHero, layer); }

class HeroPower : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    Ground(-20, 200);
  }
  Vector3 RootScale() const { return hero->transform().localScale(); }
  Vector3 BodyScale() const { return hero->transform().GetChild(1)->localScale(); }
  SpriteRenderer* BodySprite() const {
    return hero->transform().GetChild(1)->gameObject()->GetComponent<SpriteRenderer>();
  }
  // The world height of the hero's body box.
  float BodyBoxHeight() const {
    auto boxes = hero->gameObject()->GetComponents<BoxCollider2D>();
    return boxes.back()->size().y * std::abs(hero->transform().lossyScale().y);
  }
};

TEST_F(HeroPower, GrowAndShrinkTable) {
  struct Case {
    const char* what;
    bool mushBefore, shotBefore;
    bool grow;  // true: a pickup grows him; false: a hurt
    bool mushAfter, shotAfter;
    float scale;
    bool immortal, dead;
  };
  const Case cases[] = {
      {"small eats a mushroom", false, false, true, true, false, 0.92f, false, false},
      {"small takes fire", false, false, true, true, true, 0.92f, false, false},
      {"big is hurt", true, false, false, false, false, 0.6f, true, false},
      {"fire is hurt", true, true, false, false, false, 0.6f, true, false},
      {"small is hurt", false, false, false, false, false, 0.6f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    GameData::playerHasMush = c.mushBefore;
    GameData::playerCanShoot = c.shotBefore;
    Hero();
    Frames(FramesFor(2.5f));  // a powered start grows him first
    if (c.grow) {
      GameData::playerHasMush = true;
      GameData::playerCanShoot = c.shotAfter;
      hero->item->SetPlayerHasMush();
      Frames(FramesFor(2.1f));  // five 0.1 s flickers and the last 1.5 s
    } else {
      Hurt(hero.get());
      Frames(2);
    }
    EXPECT_EQ(GameData::playerHasMush, c.mushAfter);
    EXPECT_EQ(GameData::playerCanShoot, c.shotAfter);
    EXPECT_EQ(hero->immotal, c.immortal);
    EXPECT_EQ(hero->playerDie->die, c.dead);
    if (!c.dead) {
      EXPECT_FLOAT_EQ(RootScale().x, c.scale);
      EXPECT_FLOAT_EQ(RootScale().y, c.scale);
      EXPECT_FLOAT_EQ(RootScale().z, c.grow ? 1.f : 0.f);
      EXPECT_FLOAT_EQ(BodyScale().x, 0.92f);
      // The colliders grow and shrink with him.
      EXPECT_NEAR(BodyBoxHeight(), 0.61f * c.scale, 1e-4f);  // down to just above the foot circle's bottom
      EXPECT_FLOAT_EQ(hero->circle2D->offset().y, c.mushAfter ? -0.28f : -0.31f);
    }
    TearDown();
  }
}

TEST_F(HeroPower, GrowFlickersTheBodyThenSettles) {
  Hero();
  Frames(5);
  GameData::playerHasMush = true;
  hero->item->SetPlayerHasMush();
  // Root big at once, the body alternating between the two looks every 0.1 s, its x as its y: under
  // the big root, 0.6 draws the body at the small hero's size and 0.92 at the big one's.
  EXPECT_FLOAT_EQ(RootScale().x, 0.92f);
  EXPECT_NEAR(BodyScale().x, 0.6f, 1e-5f);
  EXPECT_NEAR(BodyScale().y, 0.6f, 1e-5f);
  Frames(7);
  EXPECT_NEAR(BodyScale().x, 0.92f, 1e-5f);
  EXPECT_NEAR(BodyScale().y, 0.92f, 1e-5f);
  Frames(6);
  EXPECT_NEAR(BodyScale().x, 0.6f, 1e-5f);
  Frames(FramesFor(2.f));
  EXPECT_FLOAT_EQ(BodyScale().x, 0.92f);
  EXPECT_FLOAT_EQ(BodyScale().z, 1.f);
}

// A hurt stops the grow wherever it is, and the body goes back to the rest look of the small hero
// at once, whichever flicker it had reached.
TEST_F(HeroPower, AHurtDuringTheGrowStopsItAndRestoresTheBody) {
  for (float at : {0.05f, 0.15f, 0.25f, 0.45f, 1.f}) {
    SCOPED_TRACE(at);
    SetUp();
    Hero();
    Frames(5);
    GameData::playerHasMush = true;
    hero->item->SetPlayerHasMush();
    Frames(FramesFor(at));
    Hurt(hero.get());
    EXPECT_FLOAT_EQ(RootScale().x, 0.6f);
    EXPECT_FLOAT_EQ(BodyScale().x, 0.92f);
    EXPECT_FLOAT_EQ(BodyScale().y, 0.92f);
    Frames(FramesFor(2.f));
    EXPECT_FLOAT_EQ(RootScale().x, 0.6f) << "no more grow writes";
    EXPECT_FLOAT_EQ(BodyScale().x, 0.92f);
    EXPECT_FLOAT_EQ(BodyScale().y, 0.92f);
    TearDown();
  }
}

// Turned left with the arrow key, he grows facing left: the root stays mirrored, the body is drawn
// looking left all through the grow, and the first fireball flies left.
TEST_F(HeroPower, GrowingWhileFacingLeftKeepsHimFacingLeft) {
  GameObject* bullet = Resources::CreateTemplateRoot("bullet");
  bullet->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  Hero();
  hero->gBullet = bullet;
  Frames(5);
  const int f = Time::frameCount + 1;
  Keys(std::to_string(f) + " key Left down\n" + std::to_string(f + 6) + " key Left up\n");
  Frames(10);
  ASSERT_LT(RootScale().x, 0) << "turned left";
  GameData::playerHasMush = GameData::playerCanShoot = true;
  hero->item->SetPlayerHasMush();
  for (int i = 0; i < FramesFor(2.1f); ++i) {
    Frames(1);
    ASSERT_LT(RootScale().x, 0) << "frame " << i;
    ASSERT_LT(hero->transform().GetChild(1)->lossyScale().x, 0) << "the body looks left, frame " << i;
  }
  EXPECT_FLOAT_EQ(RootScale().x, -0.92f);
  hero->Shoot();
  Frames(1);
  int thrown = 0;
  for (auto& o : Engine::Get().objects()) {
    if (o->name != "bullet(Clone)" || o->isDestroyed()) continue;
    ++thrown;
    EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->velocity().x, -7 * 0.92f, 1e-3f) << "to the left";
  }
  EXPECT_EQ(thrown, 1);
}

TEST_F(HeroPower, ImmortalPeriodBlinksForTwoSecondsWithTheLayerPairsOff) {
  GameData::playerHasMush = true;
  Hero();
  Frames(FramesFor(2.5f));
  Hurt(hero.get());
  int shown = 0, hidden = 0;
  int framesImmortal = 0;
  for (int i = 0; i < FramesFor(1.9f); ++i) {
    Frames(1);
    ASSERT_TRUE(hero->immotal);
    ++framesImmortal;
    (BodySprite()->enabled() ? shown : hidden) += 1;
    for (int layer : {11, 12, 18, 19, 20, 22, 25, 26}) ASSERT_TRUE(Ignored(layer)) << layer << " at frame " << i;
    if (i == FramesFor(0.4f)) {
      EXPECT_TRUE(hero->isHaveImmortal);
    }
    if (i == FramesFor(0.6f)) {
      EXPECT_FALSE(hero->isHaveImmortal);
    }
  }
  EXPECT_GT(shown, 20);
  EXPECT_GT(hidden, 20);
  // A second hit inside the two seconds does nothing.
  Hurt(hero.get());
  EXPECT_FALSE(hero->playerDie->die);
  Frames(FramesFor(0.5f));
  EXPECT_FALSE(hero->immotal);
  EXPECT_TRUE(BodySprite()->enabled());
  for (int layer : {11, 12, 18, 19, 20, 22, 25, 26}) EXPECT_FALSE(Ignored(layer)) << layer;
  // After the two seconds the now small hero dies of the next hit.
  Hurt(hero.get());
  EXPECT_TRUE(hero->playerDie->die);
}

TEST_F(HeroPower, ShieldLastsFifteenSecondsAndItsEndRestoresEnemyContacts) {
  Hero();
  Frames(5);
  // The star's contact switches the shield and the 8/26 pair.
  GameData::playerHasSheild = true;
  Physics2D::IgnoreLayerCollision(kHero, 26, true);
  Frames(FramesFor(14.9f));
  EXPECT_TRUE(GameData::playerHasSheild);
  EXPECT_TRUE(hero->ShieldImage->activeSelf());
  Frames(FramesFor(0.2f));
  EXPECT_FALSE(GameData::playerHasSheild);
  Frames(1);
  EXPECT_FALSE(hero->ShieldImage->activeSelf());
  EXPECT_FALSE(Ignored(26));
  EXPECT_FLOAT_EQ(hero->timeShieldCountDown, 0);
}

TEST_F(HeroPower, AnImmortalPeriodEndingUnderTheShieldDoesNotLeaveEnemiesPassable) {
  GameData::playerHasMush = true;
  Hero();
  Frames(FramesFor(2.5f));
  Hurt(hero.get());  // 8/12 off while he blinks
  Frames(FramesFor(0.5f));
  GameData::playerHasSheild = true;  // a star inside the two seconds
  Physics2D::IgnoreLayerCollision(kHero, 26, true);
  Frames(FramesFor(3.f));
  EXPECT_FALSE(hero->immotal);
  EXPECT_TRUE(Ignored(12));  // the blink's end leaves the shield's passes alone
  Frames(FramesFor(12.5f));
  EXPECT_FALSE(GameData::playerHasSheild);
  EXPECT_FALSE(Ignored(12));
  EXPECT_FALSE(Ignored(26));
}

TEST_F(HeroPower, AStarDuringTheShieldDoesNotExtendIt) {
  Hero();
  Frames(5);
  // A star the hero touches, taken through his own contact handler.
  auto star = [this] {
    GameObject* g = GameObject::Create("star");
    g->tag = "star";
    g->transform().SetPosition(Pos());
    g->AddComponent<BoxCollider2D>(Vector2{0.6f, 0.6f})->SetIsTrigger(true);
    return g;
  };
  Ref<GameObject> first = star();
  Frames(2);
  ASSERT_FALSE(first->activeSelf()) << "the first star was taken";
  ASSERT_TRUE(GameData::playerHasSheild);
  Frames(FramesFor(10.f) - 2);
  Ref<GameObject> second = star();
  Frames(2);
  ASSERT_FALSE(second->activeSelf()) << "the second star was taken";
  EXPECT_TRUE(GameData::playerHasSheild);
  Frames(FramesFor(5.1f) - 2);
  EXPECT_FALSE(GameData::playerHasSheild);
}

TEST_F(HeroPower, ThrowCadenceWithFireAndNoneWithout) {
  for (bool fire : {true, false}) {
    SCOPED_TRACE(fire ? "fire" : "no fire");
    SetUp();
    // A stand-in fireball: a body to set the velocity on.
    GameObject* bullet = Resources::CreateTemplateRoot("bullet");
    bullet->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    GameData::playerHasMush = fire;
    GameData::playerCanShoot = fire;
    Hero();
    hero->gBullet = bullet;
    Frames(FramesFor(2.5f));
    // The shoot key tapped every other frame for two seconds.
    std::string script;
    const int f = Time::frameCount + 1;
    for (int i = 0; i < 120; i += 2)
      script += std::to_string(f + i) + " key X down\n" + std::to_string(f + i + 1) + " key X up\n";
    Keys(script);
    std::vector<int> throwFrames;
    size_t copies = 0;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      size_t n = 0;
      for (auto& o : Engine::Get().objects()) {
        if (o->name != "bullet(Clone)" || o->isDestroyed()) continue;
        if (++n > copies) {
          EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->velocity().x, 7 * 0.92f, 1e-3f);
          EXPECT_NEAR(o->GetComponent<Rigidbody2D>()->velocity().y, -2, 1e-3f);
        }
      }
      if (n > copies) throwFrames.push_back(Time::frameCount);
      copies = n;
    }
    if (!fire) {
      EXPECT_TRUE(throwFrames.empty());
    } else {
      // 0.1 s of throw pose and 0.25 s of re-arm: one throw every 0.35 s at most.
      ASSERT_GE(throwFrames.size(), 5u);
      for (size_t i = 1; i < throwFrames.size(); ++i) {
        EXPECT_GE(throwFrames[i] - throwFrames[i - 1], 21);
        EXPECT_LE(throwFrames[i] - throwFrames[i - 1], 23);
      }
    }
    TearDown();
  }
}

TEST_F(HeroPower, TheThrowReArmsAfterAPauseAndWhenTheControlsAreHidden) {
  GameObject* bullet = Resources::CreateTemplateRoot("bullet");
  bullet->AddComponent<Rigidbody2D>();
  GameData::playerHasMush = GameData::playerCanShoot = true;
  Hero();
  hero->gBullet = bullet;
  Frames(FramesFor(2.5f));
  HoldButton("shoot", Time::frameCount + 1, Time::frameCount + 2);
  Frames(3);
  EXPECT_FALSE(hero->isShootAgain);
  // The HUD goes (pause, shop, a warp): the button is switched off in the middle of the re-arm.
  buttons["shoot"]->SetActive(false);
  Time::timeScale = 0;
  Frames(60);
  EXPECT_FALSE(hero->isShootAgain);
  Time::timeScale = 1;
  Frames(FramesFor(0.4f));
  EXPECT_TRUE(hero->isShootAgain);
}

TEST_F(HeroPower, DeathSetsGameOverDropsTheTagHopsLeftAndFallsThrough) {
  GameObject* control = GameObject::Create("GameController");
  auto* gc = control->AddComponent<GameController>();
  GameData::playerHasMush = GameData::playerCanShoot = GameData::playerHasSheild = true;
  GameData::curHaveMush = GameData::curHaveShots = true;
  Hero(5, 0.3f);
  Frames(2);
  Time::timeScale = 1;
  gc->gameState = GameController::GAME_STATE::RUNNING;
  gc->totalTime = 300;
  int diePosts = 0;
  EventDispatcher::Instance()->RegisterListener(EventID::DiePlayer, [&](const std::any&) { ++diePosts; });
  Frames(30);
  const Vector3 at = Pos();
  hero->playerDie->Die();
  hero->playerDie->Die();  // a second call changes nothing
  EXPECT_EQ(diePosts, 1);
  EXPECT_EQ(hero->playerState, TavloPlayerController::PlayerState::DIE);
  EXPECT_EQ(gc->gameState, GameController::GAME_STATE::GAMEOVER);
  EXPECT_EQ(hero->gameObject()->tag, "Untagged");
  EXPECT_FALSE(GameData::playerHasMush || GameData::playerCanShoot || GameData::playerHasSheild);
  EXPECT_FALSE(GameData::curHaveMush || GameData::curHaveShots);
  EXPECT_FLOAT_EQ(GameData::timeCurrentAfterRevive, 300);
  Frames(FramesFor(0.45f));
  EXPECT_TRUE(hero->playerDie->boxBody->enabled());
  Frames(FramesFor(0.1f));
  EXPECT_FALSE(hero->playerDie->boxBody->enabled());
  EXPECT_FALSE(hero->playerDie->boxHeadPlayer->enabled());
  EXPECT_FALSE(hero->playerDie->boxFoot->enabled());
  // The hop: kinematic and still while it places him, 2.2 to the left and 1.5 up at the middle.
  Frames(3);
  ASSERT_TRUE(hero->playerDie->isDieJumping);
  EXPECT_TRUE(hero->rig2d->isKinematic());
  float top = Pos().y;
  while (hero->playerDie->isDieJumping && Time::frameCount < 400) {
    Frames(1);
    top = std::max(top, Pos().y);
  }
  EXPECT_NEAR(top - at.y, 1.5f, 0.1f);
  EXPECT_NEAR(Pos().x - at.x, -2.2f, 0.1f);
  EXPECT_FALSE(hero->rig2d->isKinematic());
  const float y = Pos().y;
  Frames(30);
  EXPECT_LT(Pos().y, y - 0.5f);  // falls through the ground
}

TEST_F(HeroPower, TheDeathHopWaitsWhileTheGameIsPaused) {
  Hero();
  Frames(30);
  hero->playerDie->Die();
  Frames(FramesFor(0.5f) + 5);
  ASSERT_TRUE(hero->playerDie->isDieJumping);
  Time::timeScale = 0;
  Frames(1);  // the step already taken before the pause
  const Vector3 at = Pos();
  Frames(60);
  EXPECT_FLOAT_EQ(Pos().x, at.x);
  EXPECT_FLOAT_EQ(Pos().y, at.y);
  Time::timeScale = 1;
  Frames(5);
  EXPECT_LT(Pos().x, at.x);
}

TEST_F(HeroPower, NoDeathDuringTheWalkIntoTheCastle) {
  Hero();
  Frames(5);
  hero->isMoveToCastle = true;
  hero->playerDie->Die();
  EXPECT_FALSE(hero->playerDie->die);
  EXPECT_EQ(hero->gameObject()->tag, "TavloPlayer");
}

TEST_F(HeroPower, FallingIntoAGapKillsTheHero) {
  HeroWorld::SetUp();  // a level with a gap and a deadly trigger below it
  Ground(-20, 6);
  Ground(9, 60);
  GameObject* pit = GameObject::Create("pit");
  pit->tag = "Trap";
  pit->transform().SetPosition({7.5f, -4, 0});
  pit->AddComponent<BoxCollider2D>(Vector2{3, 1})->SetIsTrigger(true);
  // The trap rule of the hero's contacts (Die is idempotent, so it may run twice).
  struct Pit : ComponentOf<Pit> {
    void OnTriggerEnter2D(Collider2D* other) override {
      if (auto* die = other->gameObject()->GetComponentInParent<PlayerDie>()) die->Die();
    }
  };
  pit->AddComponent<Pit>();
  GameObject* control = GameObject::Create("GameController");
  auto* gc = control->AddComponent<GameController>();
  Hero(0, 0.3f);
  Frames(2);
  Time::timeScale = 1;
  gc->gameState = GameController::GAME_STATE::RUNNING;
  const int f = Time::frameCount + 1;
  Keys(std::to_string(f) + " key Right down\n");
  // The death comes in a contact; the controller turns GAMEOVER into NORMAL in its next update as
  // it raises the failure dialog, so the state is watched right after the physics step.
  bool sawGameOver = false;
  Engine::Get().AddSystem(FramePhase::FixedStep, "test-watch", [&] {
    sawGameOver = sawGameOver || gc->gameState == GameController::GAME_STATE::GAMEOVER;
  });
  int frame = 0;
  while (!hero->playerDie->die && frame++ < FramesFor(4.f)) Frames(1);
  Engine::Get().AddSystem(FramePhase::FixedStep, "test-watch", [] {});
  ASSERT_TRUE(hero->playerDie->die);
  EXPECT_EQ(hero->playerState, TavloPlayerController::PlayerState::DIE);
  EXPECT_TRUE(sawGameOver);
  EXPECT_GT(Pos().x, 6);
  EXPECT_LT(Pos().y, -2);
}

// The body's trigger takes coins and diamonds: the coin pays at once, both vanish a little later.
TEST_F(HeroPower, TheBodyPicksUpCoinsAndDiamonds) {
  GameObject* holder = GameObject::Create("GameDataController");
  auto* items = holder->AddComponent<ItemInfo>();
  items->lstItem = {{0, "coin", 10, 0}, {1, "mush", 500, 0}, {2, "diamond", 200, 0}};
  holder->AddComponent<GameDataController>()->item = items;
  Hero(0, 0.3f);
  Frames(5);
  auto pickup = [](const char* tag, float x, GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(tag, parent);
    g->tag = tag;
    g->transform().SetPosition({x, 0.3f, 0});
    g->AddComponent<SpriteRenderer>("coin_1");
    g->AddComponent<BoxCollider2D>(Vector2{0.4f, 0.4f})->SetIsTrigger(true);
    return g;
  };
  GameObject* coin = pickup("Coin", 1.5f);
  GameObject* box = GameObject::Create("diamondBox");
  GameObject* diamond = pickup("diamond", 3.f, box);
  const int coins = GameData::GetCoin();
  Keys(std::to_string(Time::frameCount + 1) + " key Right down\n");
  int frames = 0;
  while (GameData::totalCoinx2 == 0 && frames++ < 60) Frames(1);
  EXPECT_EQ(GameData::totalCoinx2, 1);
  EXPECT_EQ(GameData::GetCoin(), coins + 1);
  EXPECT_FLOAT_EQ(GameData::scores, 10);
  EXPECT_FALSE(coin->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(coin->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(coin->activeSelf());
  Frames(FramesFor(0.55f));
  EXPECT_FALSE(coin->activeSelf());
  // The diamond further on: its score at once, its holder 0.4 s later.
  frames = 0;
  while (GameData::scores < 200 && frames++ < 60) Frames(1);
  EXPECT_FLOAT_EQ(GameData::scores, 10 + 200);
  EXPECT_EQ(GameData::totalCoinx2, 1);
  EXPECT_FALSE(diamond->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(box->activeSelf());
  Frames(FramesFor(0.45f));
  EXPECT_FALSE(box->activeSelf());
}

TEST(HeroDebug, TheDebugComponentSilencesTheLog) {
  Engine::Get().Reset();
  Log::enabled = true;
  GameObject::Create("debug")->AddComponent<MrJuxDebug>();
  Engine::Get().RunFrame();
  EXPECT_FALSE(Log::enabled);
  const int errors = Log::errorCount;
  Log::Error("counted, not printed");
  EXPECT_EQ(Log::errorCount, errors + 1);
  MrJuxDebug::Draw({0, 0, 0}, {1, 1, 0});  // does nothing
  Log::enabled = true;
  Engine::Get().Reset();
}

}  // namespace
}  // namespace tavlo::test
