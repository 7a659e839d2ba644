// The Dracula boss's pass: out of reach from 2 s to 8.2 s, two bats at 9.2 s, 11.7 s a pass, the
// way back along the reversed curve; a flat path flown in no time; a death that stops the flight;
// used bats gone.
#include <cmath>
#include <vector>

#include "BossFixture.h"
#include "enemies/NBat.h"
#include "enemies/bosses/BossDracula.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"

namespace tavlo::test {
namespace {

class Dracula : public BossWorld {
 protected:
  GameObject* holder = nullptr;
  BossDracula* boss = nullptr;

  // The arena's floor, the hero at `heroX` and the boss's holder at (60, 1 above the floor).
  void Fight(float heroX = 52) {
    Ground(30, 80, kGround);
    HeroAt(heroX);
    holder = FromTemplate("boss_dracula", {60, kGround + 1.1f, 0});
    ASSERT_NE(holder, nullptr);
    boss = holder->GetComponentInChildren<BossDracula>();
    ASSERT_NE(boss, nullptr);
  }
  // The bats in the scene (copies, not the template), and how many of them fly.
  static std::vector<GameObject*> AllBats() {
    std::vector<GameObject*> out;
    for (auto& o : Engine::Get().objects())
      if (!o->isDestroyed() && !o->isTemplate() && o->GetComponent<NBat>()) out.push_back(o.get());
    return out;
  }
  static int Bats() {
    int n = 0;
    for (GameObject* g : AllBats()) n += g->activeInHierarchy() ? 1 : 0;
    return n;
  }
  Vector3 At() const { return boss->transform().position(); }
};

TEST_F(Dracula, APassHidesItFromTwoToEightPointTwoSecondsAndLetsTwoBatsLooseAtNinePointTwo) {
  Fight();
  Run(2);
  const Vector3 start = At();
  const std::vector<Vector3> path = boss->vtPos;
  ASSERT_EQ(path.size(), 3u);
  EXPECT_NEAR(path.front().x, start.x, 1e-4f) << "it starts on its path's first point";
  EnterArena();
  Run(1);  // the fight starts and, the hero being near, the first move with it
  ASSERT_TRUE(boss->moveBoss);
  const int kPass = FramesFor(11.7);
  // Two passes, sampled each frame: when the box is on, when bats appear, where the flights end.
  std::vector<double> boxOff, boxOn, batsAt;
  bool on = true;
  int bats = 0;
  for (int f = 1; f <= 2 * kPass + 30; ++f) {
    Run(1);
    const double t = f * Time::kFrameStep;
    const bool nowOn = boss->box->enabled();
    if (nowOn != on) (nowOn ? boxOn : boxOff).push_back(t);
    on = nowOn;
    const int n = Bats();
    if (n > bats) batsAt.push_back(t);
    bats = n;
    if (f == kPass - 5) {
      EXPECT_NEAR(At().x, path.back().x, 1e-3f) << "the first flight ends at the path's last point";
      EXPECT_NEAR(At().y, path.back().y, 1e-3f);
      EXPECT_NEAR(boss->vtPos.front().x, path.front().x, 1e-4f);
    }
    if (f == kPass + 5) {
      EXPECT_NEAR(boss->vtPos.front().x, path.back().x, 1e-4f) << "the next one goes back";
    }
  }
  const double tol = 6 * Time::kFrameStep;  // a frame or so per wait
  ASSERT_EQ(boxOff.size(), 2u);
  ASSERT_EQ(boxOn.size(), 2u);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_NEAR(boxOff[pass], 11.7 * pass + 2, tol);
    EXPECT_NEAR(boxOn[pass], 11.7 * pass + 8.2, tol);
  }
  ASSERT_EQ(batsAt.size(), 2u) << "two bats in one frame, once a pass";
  EXPECT_NEAR(batsAt[0], 9.2, tol);
  EXPECT_NEAR(batsAt[1], 11.7 + 9.2, 2 * tol);
  EXPECT_NEAR(At().x, start.x, 1e-3f) << "the second flight brings it back";
  EXPECT_NEAR(At().y, start.y, 1e-3f);
}

// Out of sight its box is off: the hero's fireball flies through it and the hero walks through it.
TEST_F(Dracula, WhileItIsInvisibleNeitherAFireballNorATouchReachesIt) {
  Fight(56);
  EnterArena();
  Run(FramesFor(3));  // invisible since 2 s, still at its start
  ASSERT_FALSE(boss->box->enabled());
  const auto fireballOn = [this] {
    ActivationBatch batch;
    GameObject* ball = Instantiate(Resources::Load("Prefabs/Bullet"), At());
    return ball != nullptr;
  };
  ASSERT_TRUE(fireballOn());
  hero->transform().SetPosition(At());
  Run(3);
  EXPECT_EQ(boss->totalHit, 3);
  EXPECT_TRUE(boss->hurtable);
  EXPECT_FALSE(hero->playerDie->die);

  Run(FramesFor(6));  // visible again at its path's other end
  ASSERT_TRUE(boss->box->enabled());
  hero->transform().SetPosition({At().x + 4, kGround + 0.3f, 0});
  Run(2);
  ASSERT_TRUE(fireballOn());
  Run(3);
  EXPECT_EQ(boss->totalHit, 2) << "a fireball on it, seen, takes one hit";
}

TEST_F(Dracula, APathWithEqualEndHeightsIsFlownInNoTimeAndTheWaitStaysFourPointTwo) {
  Fight();
  Run(1);
  boss->vtPos.back().y = boss->vtPos.front().y;
  EXPECT_EQ(boss->FlightTime(), 0.f);
  EnterArena();
  Run(1);
  const Vector3 end = boss->vtPos.back();
  Run(FramesFor(4) + 2);
  EXPECT_NEAR(At().x, end.x, 1e-3f) << "at the end at once";
  EXPECT_NEAR(At().y, end.y, 1e-3f);
  EXPECT_FALSE(boss->box->enabled());
  Run(FramesFor(4.1) - 4);
  EXPECT_FALSE(boss->box->enabled()) << "still out of sight until 8.2 s";
  Run(12);
  EXPECT_TRUE(boss->box->enabled());
}

// A flight longer than its 4.2 s wait still runs when it shows again; its death there stops it.
TEST_F(Dracula, ItsDeathStopsItsFlight) {
  Fight();
  boss->moveSpeed = 0.1f;  // 1 unit of rise at 0.1 a second: a 10 s flight
  Run(1);
  boss->totalHit = 1;
  EnterArena();
  Run(FramesFor(8.5));
  ASSERT_TRUE(boss->box->enabled());
  ASSERT_TRUE(Tween::IsTweening(boss->gameObject()));
  boss->Hurt();
  EXPECT_TRUE(boss->died());
  const Vector3 at = At();
  EXPECT_FALSE(Tween::IsTweening(boss->gameObject()));
  Run(30);
  EXPECT_NEAR(At().x, at.x, 1e-4f);
  EXPECT_NEAR(At().y, at.y, 1e-4f);
}

// A bat's swoop ends with it hidden, and a killed bat falls out of the level: both are then gone.
TEST_F(Dracula, UsedBatsAreDestroyed) {
  Fight();
  Run(2);
  boss->SpawnBat({56, kGround + 8});
  boss->SpawnBat({58, kGround + 8});
  Run(2);
  std::vector<Ref<GameObject>> made;
  for (GameObject* g : AllBats()) made.emplace_back(g);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(made[0]->name, "bat") << "a copy's name never matches a mission";
  made[1]->GetComponent<NBat>()->Hurt();
  Run(FramesFor(12));
  for (const auto& b : made) EXPECT_FALSE(b) << "destroyed";
}

}  // namespace
}  // namespace tavlo::test
