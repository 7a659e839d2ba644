// The enemies' shots: their 6 s life, the hurt rule and its exemptions, the stone, the cannons and
// the turret's pool, and the bomb thrower with its shared latch.
#include <cmath>

#include "EnemyFixture.h"
#include "core/GameController.h"
#include "enemies/Canon.h"
#include "enemies/EBomb.h"
#include "enemies/EDestroy.h"
#include "enemies/EStoneFly.h"
#include "enemies/MovingCanon.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "hero/MapHidden.h"

namespace tavlo::test {
namespace {

using PS = TavloPlayerController::PlayerState;

class ShotWorld : public EnemyWorld {
 protected:
  static GameObject* Make(const std::string& path, Vector3 at) {
    GameObject* t = Resources::Load(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? Instantiate(t, at) : nullptr;
  }
  static GameObject* Placed(const std::string& kind, float x, float y) {
    GameObject* g = Make("Prefabs/Enemies/" + kind, {x, y, 0});
    if (g) g->name = kind;
    return g;
  }
  // Shots flying now.
  static int Flying() {
    int n = 0;
    for (auto& o : Engine::Get().objects())
      if (o->activeInHierarchy() && !o->isDestroyed() && o->GetComponent<EDestroy>()) ++n;
    return n;
  }
};

// A pooled shot is hidden after 6 s and back where it was activated; any other shot is destroyed.
TEST_F(ShotWorld, AShotLivesSixSecondsThenIsHiddenOrDestroyed) {
  for (bool pooled : {true, false}) {
    SCOPED_TRACE(pooled ? "pooled" : "thrown");
    TearDown();
    SetUp();
    Ground(-12, 12, kGround);
    HeroAt(-10);
    Ref<GameObject> shot = Make("Prefabs/Items/turret_shot", {0, 0, 0});
    shot->GetComponent<EDestroy>()->pooled = pooled;
    shot->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Run(FramesFor(5.8f));
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_GT(shot->transform().position().x, 5);
    Run(FramesFor(0.4f));
    if (pooled) {
      ASSERT_TRUE(shot);
      EXPECT_FALSE(shot->activeSelf());
      EXPECT_NEAR(shot->transform().position().x, 0, 1e-4) << "back at its start";
      EXPECT_EQ(EDestroy::InScene(), 1);
    } else {
      EXPECT_FALSE(shot) << "destroyed, not piled up";
      EXPECT_EQ(EDestroy::InScene(), 0);
    }
  }
}

// Who a shot or the duck's stone spares: the hero deep in a pipe, on his walk to the castle, dead,
// shielded or immortal. Otherwise a big hero shrinks and a small one dies; the shot flies on.
TEST_F(ShotWorld, TheShotsSpareTheHeroInAPipeOnTheCastleWalkDeadShieldedOrImmortal) {
  enum class Case { none, pipe, castleWalk, toCastle, dead, shield, immortal, big };
  for (const char* shotPath : {"Prefabs/Items/turret_shot", "Prefabs/Items/StoneFly"}) {
    for (Case c : {Case::none, Case::pipe, Case::castleWalk, Case::toCastle, Case::dead, Case::shield, Case::immortal,
                   Case::big}) {
      SCOPED_TRACE(std::string(shotPath) + " case " + std::to_string(static_cast<int>(c)));
      TearDown();
      SetUp();
      Ground(-12, 12, kGround);
      TavloPlayerController* h = HeroAt(0);
      Run(2);
      if (c == Case::pipe) h->hiddenMap->notDieSitDownTrunk = true;
      if (c == Case::castleWalk) h->isMoveToCastle = true;
      if (c == Case::toCastle) h->playerState = PS::MOVE_TO_CASTE;
      if (c == Case::dead) h->playerState = PS::DIE;
      if (c == Case::shield) GameData::playerHasSheild = true;
      if (c == Case::immortal) h->immotal = true;
      if (c == Case::big) GameData::playerHasMush = true;
      const Vector3 at = h->transform().position();
      Ref<GameObject> shot = Make(shotPath, {at.x - 1.5f, at.y, 0});
      if (auto* fly = shot->GetComponent<EStoneFly>())
        fly->vDir = {1, 0};
      else
        shot->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
      Run(40);
      const bool hurt = c == Case::none || c == Case::big;
      EXPECT_EQ(EnemyReport::heroHurt, hurt ? 1 : 0);
      EXPECT_EQ(h->playerDie->die, c == Case::none);
      if (c == Case::big) {
        EXPECT_FALSE(GameData::playerHasMush);
        EXPECT_TRUE(h->immotal);
      }
      EXPECT_TRUE(shot && shot->activeSelf()) << "it flies on";
    }
  }
}

TEST_F(ShotWorld, AStoneBreaksOnBlocksAndTheGround) {
  for (const char* tag : {"Block", "TiledPhysic"}) {
    SCOPED_TRACE(tag);
    TearDown();
    SetUp();
    HeroAt(-10, kGround + 20);
    GameObject* wall = Ground(2, 3, kGround + 1);
    wall->tag = tag;
    Ref<GameObject> stone = Make("Prefabs/Items/StoneFly", {0, kGround + 0.5f, 0});
    stone->GetComponent<EStoneFly>()->vDir = {1, 0};
    Run(40);
    EXPECT_FALSE(stone);
  }
}

// Within 8 the fixed cannon fires every 3 s, its ball leaving along its mouth; farther, never.
TEST_F(ShotWorld, TheFixedCannonFiresEveryThreeSecondsWithinEight) {
  Ground(-30, 30, kGround);
  HeroAt(-7.5f);
  GameData::playerHasSheild = true;  // the balls pass him, he stays where he is
  Placed("canon", 0, kGround + 0.5f);
  Run(FramesFor(3.3f));
  EXPECT_EQ(Flying(), 1);
  Run(FramesFor(3.f));
  EXPECT_EQ(Flying(), 2);
  hero->transform().SetPosition({-20, kGround + 0.3f, 0});
  screen.gc->gPlayer = &hero->transform();
  Run(FramesFor(7.f));
  EXPECT_EQ(Flying(), 0) << "no new ball; the old ones are gone";
}

// Within 7 the turret fires its five pooled shots in turn every 2 s, each hidden (6 s) before its
// slot comes round again (10 s); a reused shot starts from the muzzle and from rest: a 250 force
// gives it 250 x 0.02 / m.
TEST_F(ShotWorld, TheTurretsPoolOfFiveReusesEachShotFromRest) {
  Ground(-30, 30, kGround);
  HeroAt(-6);
  GameData::playerHasSheild = true;  // the shots pass him, he stays where he is
  GameObject* g = Placed("moving_canon", 0, kGround + 0.4f);
  auto* turret = g->GetComponent<MovingCanon>();
  Run(2);
  ASSERT_EQ(turret->allBullets.size(), 5u);
  EXPECT_EQ(Flying(), 0);
  GameObject* first = turret->allBullets[0].get();
  first->GetComponent<Rigidbody2D>()->SetMass(2);
  int maxFlying = 0;
  for (int i = 0; i < FramesFor(9.9f); ++i) {
    Run(1);
    maxFlying = std::max(maxFlying, Flying());
  }
  EXPECT_EQ(maxFlying, 3) << "a shot every 2 s, each for 6 s";
  EXPECT_EQ(turret->bulletIndex, 3);
  EXPECT_FALSE(first->activeSelf()) << "hidden before its slot comes round";
  // The first slot again: its stale velocity must not add to the new push.
  first->GetComponent<Rigidbody2D>()->SetVelocity({40, 40});
  Transform* muzzle = g->transform().GetChild(0)->GetChild(0);
  for (int i = 0; i < FramesFor(3.f) && !first->activeSelf(); ++i) Run(1);
  ASSERT_TRUE(first->activeSelf());
  const Vector3 from = first->transform().position();
  EXPECT_NEAR(from.x, muzzle->position().x, 0.2f);
  EXPECT_NEAR(from.y, muzzle->position().y, 0.2f);
  Run(2);
  const Vector2 v = first->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.magnitude(), 250 * 0.02f / 2, 0.05f);
  EXPECT_LT(v.x, 0) << "towards the hero";
  EXPECT_EQ(EDestroy::InScene(), 5) << "the pool, nothing more";
}

// Space is the desktop jump key: it fires the turrets only for a developer (the debug flag).
TEST_F(ShotWorld, SpaceFiresTheTurretOnlyWithTheDebugFlag) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "play");
    TearDown();
    SetUp();
    Ground(-30, 30, kGround);
    HeroAt(-20);  // out of its range: no timed shots
    Placed("moving_canon", 0, kGround + 0.4f);
    GameData::isDebugGame = debug;
    Run(2);
    Keys(std::to_string(Time::frameCount + 2) + " key Space down\n" + std::to_string(Time::frameCount + 4) +
         " key Space up\n");
    Run(10);
    EXPECT_EQ(Flying(), debug ? 1 : 0);
  }
}

// A thrower that has seen the hero makes every thrower of the level pursue him; it throws only
// within 4, every 4 s, at him; a shielded touch harms neither.
TEST_F(ShotWorld, TheBombThrowersShareTheirLatchAndThrowWithinFour) {
  Ground(-40, 40, kGround);
  HeroAt(0);
  GameData::playerHasSheild = true;
  GameObject* near = Placed("shoot_fire", 3, kGround + 1.2f);
  GameObject* far = Placed("shoot_fire", 25, kGround + 1.2f);
  Run(5);
  EXPECT_TRUE(GameData::hasDetectDragon);
  Run(10);
  EXPECT_LT(far->GetComponent<Rigidbody2D>()->velocity().x, 0) << "the far one comes too";
  Run(FramesFor(4.f));
  ASSERT_EQ(Flying(), 1);
  for (auto& o : Engine::Get().objects()) {
    if (!o->activeInHierarchy() || !o->GetComponent<EDestroy>()) continue;
    const Vector2 v = o->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_LT(v.x, 0);
    EXPECT_NEAR(v.magnitude(), 250 * 0.02f, 0.1f);
    const Vector3 p = o->transform().position(), hp = hero->transform().position();
    const float aim = std::atan2(hp.y - p.y, hp.x - p.x) * 57.29578f + 90;
    EXPECT_NEAR(std::remainder(o->transform().eulerZ() - aim, 360.f), 0, 15);
  }
  Run(FramesFor(8.f));
  EXPECT_FALSE(hero->playerDie->die);
  EXPECT_EQ(EnemyReport::heroHurt, 0);
  EXPECT_TRUE(near->activeSelf());
  // He walks off: the bombs stop once he is 4 away, and the thrown ones are destroyed.
  GameData::playerHasSheild = false;
  hero->transform().SetPosition({-30, kGround + 0.3f, 0});
  Run(FramesFor(6.5f));
  EXPECT_EQ(EDestroy::InScene(), 0);
}

// The pursuit latches end with the play of the level: any new start clears them, a revive keeps them.
TEST_F(ShotWorld, ALevelStartClearsThePursuitLatchesButARevivesKeepsThem) {
  for (bool revive : {false, true}) {
    SCOPED_TRACE(revive ? "revive" : "new start");
    TearDown();
    GameData::ResetStatics();
    Engine::Get().Reset();
    GameData::hasDetectDragon = GameData::hasDetectDropMush = true;
    GameData::hasUseRevival = revive;
    screen = MakePlayScreen();
    Run(2);
    EXPECT_EQ(GameData::hasDetectDragon, revive);
    EXPECT_EQ(GameData::hasDetectDropMush, revive);
  }
}

}  // namespace
}  // namespace tavlo::test
