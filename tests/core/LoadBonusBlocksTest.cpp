/*
 * Checks how a LoadBonusBlocks group prepares the blocks below it according to its objType. The
 * tests fill a group while it is inactive, then activate it and run one frame, after which the
 * blocks have their final state. Bonus and hidden groups set the hidden flag and the trigger,
 * while destroyable groups read look and bonus from each brick's MapObject and add to the totals
 * in GameData.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameTestUtil.h"
#include "core/GameData.h"
#include "core/LoadBonusBlocks.h"
#include "core/MapObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "level/BonusBlock.h"
#include "level/DestroyableBlock.h"
#include "level/DestroyableBlockParent.h"

namespace tavlo::test {
namespace {

class LoadBonusBlocksTest : public GameTest {
 protected:
  GameObject* Group(LoadBonusBlocks::OBJECT_TYPE kind) {
    GameObject* g = GameObject::Create("group");
    g->SetActive(false);  // wakes once filled
    g->AddComponent<LoadBonusBlocks>()->objType = kind;
    return g;
  }
  // Returns the component on the part, not on the block. The part is child 0 of the block and has
  // the collider that the group switches.
  BonusBlock* Bonus(GameObject* group) {
    GameObject* block = GameObject::Create("block", group);
    GameObject* part = GameObject::Create("bonus", block);
    part->AddComponent<BoxCollider2D>();
    return part->AddComponent<BonusBlock>();
  }
  // Look index and bonus are strings, as in a map, and travel in mapObjType and mapObjHealth. With
  // two sprites in mySpr only "0" (brick) and "1" (block_stone) are valid.
  DestroyableBlock* Brick(GameObject* group, const std::string& index, const std::string& bonus) {
    GameObject* block = GameObject::Create("brick", group);
    auto* parent = block->AddComponent<DestroyableBlockParent>();
    parent->mySpr = {Sprites::Get("brick"), Sprites::Get("block_stone")};
    block->AddComponent<SpriteRenderer>();
    auto* mo = block->AddComponent<MapObject>();
    mo->mapObjType = index;
    mo->mapObjHealth = bonus;
    return GameObject::Create("part", block)->AddComponent<DestroyableBlock>();
  }
};

TEST_F(LoadBonusBlocksTest, HiddenGroupTurnsBonusPartsIntoTriggersBonusGroupDoesNot) {
  GameObject* hidden = Group(LoadBonusBlocks::OBJECT_TYPE::HIDDEN);
  BonusBlock* h1 = Bonus(hidden);
  BonusBlock* h2 = Bonus(hidden);
  GameObject* bonus = Group(LoadBonusBlocks::OBJECT_TYPE::BONUS);
  BonusBlock* b1 = Bonus(bonus);
  // Starts as true, so the false expected below proves that a bonus group clears the flag.
  b1->isHiddenBlock = true;
  hidden->SetActive(true);
  bonus->SetActive(true);
  Frames(1);
  for (BonusBlock* b : {h1, h2}) {
    EXPECT_TRUE(b->isHiddenBlock);
    EXPECT_TRUE(b->GetComponent<BoxCollider2D>()->isTrigger());
  }
  EXPECT_FALSE(b1->isHiddenBlock);
  EXPECT_FALSE(b1->GetComponent<BoxCollider2D>()->isTrigger());
}

TEST_F(LoadBonusBlocksTest, BricksGetTheirLookAndABonusOfThreeToFiveHits) {
  std::set<int> hits;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random::InitState(seed);
    // The loader adds to these totals, so they restart at zero for the sums below to cover one
    // group.
    GameData::totalBrick = GameData::totalBonus = 0;
    GameObject* g = Group(LoadBonusBlocks::OBJECT_TYPE::DESTROYABLE);
    DestroyableBlock* plain = Brick(g, "1", "");
    DestroyableBlock* coin = Brick(g, "0", "coin");
    DestroyableBlock* diamond = Brick(g, "0", "diamond");
    DestroyableBlock* odd = Brick(g, "0", "feather");
    g->SetActive(true);
    Frames(1);
    EXPECT_TRUE(plain->isCanDestroy);
    EXPECT_EQ(plain->GetComponentInParent<DestroyableBlockParent>()->index, 1);
    EXPECT_EQ(plain->GetComponentInParent<SpriteRenderer>()->spriteName(), "block_stone");
    for (DestroyableBlock* b : {coin, diamond, odd}) {
      EXPECT_FALSE(b->isCanDestroy);
      EXPECT_GE(b->totalHit, 3);
      EXPECT_LE(b->totalHit, 5);
      hits.insert(b->totalHit);
    }
    EXPECT_EQ(coin->bonusType, "coin");
    EXPECT_EQ(GameData::totalBrick, 30);
    // The unknown kind "feather" scores 0, yet its brick still takes 3 to 5 hits like the others.
    EXPECT_EQ(GameData::totalBonus, 50 + 350 + 0);
    Destroy(g);
    Frames(1);
  }
  // 40 seeds with 3 bonus bricks each give 120 draws, plenty for all three counts, and fixed seeds
  // make the result repeatable.
  EXPECT_EQ(hits, (std::set<int>{3, 4, 5})) << "every count from 3 to 5 comes up";
}

TEST_F(LoadBonusBlocksTest, ABadLookIndexSkipsOnlyThatBrick) {
  GameObject* g = Group(LoadBonusBlocks::OBJECT_TYPE::DESTROYABLE);
  DestroyableBlock* before = Brick(g, "0", "");
  DestroyableBlock* bad = Brick(g, "7", "coin");
  DestroyableBlock* notNumber = Brick(g, "two", "");
  DestroyableBlock* after = Brick(g, "1", "mush");
  g->SetActive(true);
  ::testing::internal::CaptureStderr();
  // The loader reports during this frame, so the capture has to be running before it.
  Frames(1);
  std::string log = ::testing::internal::GetCapturedStderr();
  int skipped = 0;
  for (size_t at = log.find("LoadBonusBlocks:"); at != std::string::npos; at = log.find("LoadBonusBlocks:", at + 1))
    ++skipped;
  EXPECT_EQ(skipped, 2) << log;
  EXPECT_TRUE(before->isCanDestroy);
  EXPECT_EQ(bad->totalHit, 0);
  EXPECT_FALSE(notNumber->isCanDestroy);
  EXPECT_EQ(after->bonusType, "mush");
  // Only "mush" counts, at 100. The coin on the brick with look 7 would have made it 150.
  EXPECT_EQ(GameData::totalBonus, 100);
}

TEST(LoadBonusBlocksScores, BonusKindsScore) {
  EXPECT_EQ(LoadBonusBlocks::GetScoreByName("coin"), 50);
  EXPECT_EQ(LoadBonusBlocks::GetScoreByName("mush"), 100);
  EXPECT_EQ(LoadBonusBlocks::GetScoreByName("diamond"), 350);
  EXPECT_EQ(LoadBonusBlocks::GetScoreByName("star"), 250);
  EXPECT_EQ(LoadBonusBlocks::GetScoreByName("Coin"), 0);
}

}  // namespace
}  // namespace tavlo::test
