// The fire boss's timeline: the first shot, the passes of 7.1 s, single, single, spread, the shots'
// names and the spread's aim.
#include <cmath>
#include <map>

#include "BossFixture.h"
#include "enemies/bosses/BossDeepFire.h"
#include "engine/core/Time.h"

namespace tavlo::test {
namespace {

class FireBoss : public BossWorld {};

TEST_F(FireBoss, ShootsSingleSingleSpreadInPassesOfSevenPointOneSeconds) {
  Ground(0, 60, kGround);
  HeroAt(22);
  GameObject* holder = FromTemplate("boss_fire", {30, kGround + 7, 0});
  ASSERT_NE(holder, nullptr);
  auto* b = holder->GetComponentInChildren<BossDeepFire>();
  ASSERT_NE(b, nullptr);
  Run(2);
  const float startY = b->transform().position().y;
  EnterArena();
  std::map<int, double> shotAt;  // shot number -> seconds since the fight began
  double firstDive = -1;
  for (int f = 0; f < 60 * 31 && shotAt.size() < 7; ++f) {
    Run(1);
    const double now = (f + 1) * Time::kFrameStep;
    for (int n = 1; n <= 7; ++n)
      if (!shotAt.count(n) && GameObject::Find(std::to_string(n))) shotAt[n] = now;
    if (firstDive < 0 && b->transform().position().y < startY - 1e-3f) firstDive = now;
  }
  ASSERT_EQ(shotAt.size(), 7u);
  const double tol = 10 * Time::kFrameStep;  // a frame at most per wait
  EXPECT_NEAR(shotAt[1], 0.5, 2 * Time::kFrameStep) << "0.5 s after the first move";
  EXPECT_NEAR(firstDive, 1.5, 2 * Time::kFrameStep);
  EXPECT_NEAR(shotAt[2], 7.1, tol);
  EXPECT_NEAR(shotAt[3], 14.2, 2 * tol);
  for (int n : {4, 5, 6}) EXPECT_EQ(shotAt[n], shotAt[4]) << "the spread's three in one frame";
  EXPECT_NEAR(shotAt[4], 21.3, 3 * tol);
  EXPECT_NEAR(shotAt[7] - shotAt[4], 2 + 7.1, tol) << "a spread pass takes 2 s more";
}

TEST_F(FireBoss, TheSpreadAimsLowOnBothSidesAndStraightUp) {
  Ground(0, 200, kGround);
  HeroAt(120);
  GameObject* holder = FromTemplate("boss_fire", {127.4f, 3, 0});
  auto* b = holder->GetComponentInChildren<BossDeepFire>();
  Run(2);
  b->ShootThree();
  const Vector3 m = b->posFire->position();
  const float k = std::trunc(m.x) / -25.330227f;  // the side targets' height, from the muzzle's whole x
  auto angle = [](float dx, float dy) { return std::atan2(dy, dx) * 57.29578f; };
  const float want[] = {angle(-10, k - m.y), angle(0, 10), angle(10, k - m.y)};
  for (int n = 1; n <= 3; ++n) {
    GameObject* shot = GameObject::Find(std::to_string(n));
    ASSERT_NE(shot, nullptr) << n;
    EXPECT_NEAR(shot->transform().eulerZ(), want[n - 1], 0.01f) << n;
  }
  EXPECT_NEAR(std::trunc(126.4f) / -25.330227f, -4.974, 0.001);
}

}  // namespace
}  // namespace tavlo::test
