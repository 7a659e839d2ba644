/*
 * Follows a LoadingEnemy frame by frame and checks that it covers the whole range from 0 to posX
 * and flips its x scale at the two ends only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameTestUtil.h"
#include "core/LoadingEnemy.h"

namespace tavlo::test {
namespace {

class LoadingEnemyTest : public GameTest {};

TEST_F(LoadingEnemyTest, PacesToPosXAndBackTurningAtEachEnd) {
  GameObject* parent = GameObject::Create("parent");
  // Moved off the origin because the limits are local: in world space the walk would run from 100
  // to 140.
  parent->transform().SetPosition({100, 0, 0});
  GameObject* walker = GameObject::Create("walker", parent);
  walker->transform().SetLocalPosition({0, 1, 0});
  walker->AddComponent<LoadingEnemy>()->posX = 40;
  // Two and a half round trips at 80 units per second.
  float lastSign = 1, minX = 1e9f, maxX = -1e9f;
  int turnsAtFar = 0, turnsAtHome = 0;
  for (int f = 0; f < 150; ++f) {
    Frames(1);
    Vector3 p = walker->transform().localPosition();
    EXPECT_FLOAT_EQ(p.y, 1.f);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    float sign = walker->transform().localScale().x;
    if (sign != lastSign) {
      if (std::fabs(p.x - 40) < 1e-3f) ++turnsAtFar;
      else if (std::fabs(p.x) < 1e-3f) ++turnsAtHome;
      else ADD_FAILURE() << "turned in the middle, at " << p.x;
      lastSign = sign;
    }
  }
  EXPECT_FLOAT_EQ(minX, 0.f);
  EXPECT_FLOAT_EQ(maxX, 40.f);
  EXPECT_EQ(turnsAtHome, 3) << "set off, and came home twice";
  // The frames end as the third trip outward does, so that turn is not counted.
  EXPECT_EQ(turnsAtFar, 2);
}

}  // namespace
}  // namespace tavlo::test
