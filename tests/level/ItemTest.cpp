// Block contents once out: the mushroom's rise, walk, turns and pickup, the diamond's delay, the
// floating items, the star's shield, and the faults that must only be logged.
#include "core/EnemyJSon.h"
#include "core/GameController.h"
#include "engine/physics/CircleCollider2D.h"
#include "hero/Balloon.h"
#include "level/BlockFixture.h"
#include "level/BrokenBlock.h"
#include "level/Diamond.h"
#include "level/ItemMoveUp.h"
#include "level/Mush.h"

namespace tavlo::test {
namespace {

class Items : public BlockWorld {
 protected:
  Mush* ReleaseMush(GameObject* block) {
    spawner->InitMush(block->transform().GetChild(0)->position());
    GameObject* g = Only("Mush");
    return g ? g->GetComponent<Mush>() : nullptr;
  }
  static Vector2 Velocity(Component* c) { return c->GetComponent<Rigidbody2D>()->velocity(); }
};

TEST_F(Items, MushroomWalksOnlyOnceOutOfItsBlock) {
  Ground(-10, 30);
  Hero(-6);
  GameObject* block = Block(BlockTemplates::kBonusMush, 0, 2.f);
  Frames(1);
  Mush* mush = ReleaseMush(block);
  ASSERT_NE(mush, nullptr);
  const Vector3 start = mush->transform().position();
  EXPECT_NEAR(start.y, 2.4f, 1e-4f);

  // Inside the block: a kinematic trigger rising at 0.2 u/s, standing still sideways.
  Seconds(1.f);
  EXPECT_FALSE(mush->isBeginMove);
  EXPECT_TRUE(mush->GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_TRUE(mush->GetComponent<CircleCollider2D>()->isTrigger());
  EXPECT_NEAR(mush->transform().position().y - start.y, 0.2f, 0.02f);
  EXPECT_FLOAT_EQ(mush->transform().position().x, start.x);

  // Out of the block (its bottom above the block's top): dynamic, solid, walking right at 1.5.
  int frames = 0;
  while (!mush->isOutOfBlock && frames++ < 120) Engine::Get().RunFrame();
  ASSERT_TRUE(mush->isOutOfBlock);
  EXPECT_GT(mush->transform().position().y - 0.18f, 2.5f - 0.02f);
  EXPECT_TRUE(mush->isBeginMove);
  EXPECT_FALSE(mush->GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_FALSE(mush->GetComponent<CircleCollider2D>()->isTrigger());
  Seconds(0.2f);
  EXPECT_NEAR(Velocity(mush).x, 1.5f, 1e-3f);

  // Off the block's edge it falls with gravity 1.5 and keeps walking on the ground.
  Seconds(1.5f);
  EXPECT_LT(mush->transform().position().y, 0.5f);
  EXPECT_NEAR(Velocity(mush).x, 1.5f, 1e-3f);
  EXPECT_NEAR(Velocity(mush).y, 0.f, 1e-3f);
}

TEST_F(Items, MushroomThatNeverLeavesItsBlockStaysPut) {
  Ground(-10, 10);
  Hero(-6);
  // A tall block: the mushroom's rise of 1.8 ends inside it.
  GameObject* tall = GameObject::Create("tall");
  tall->tag = "Block";
  tall->SetLayer(Physics2D::NameToLayer("Map"));
  tall->transform().SetPosition({0, 3.f, 0});
  tall->AddComponent<BoxCollider2D>(Vector2{1.f, 5.f});
  Frames(1);
  spawner->InitMush({0, 2.f, 0});
  Mush* mush = Only("Mush")->GetComponent<Mush>();
  Seconds(12.f);
  EXPECT_NEAR(mush->transform().position().y, 2.4f + 1.8f, 1e-3f);
  EXPECT_FALSE(mush->isBeginMove);
}

// Walls turn it; a bonus block ahead does not.
TEST_F(Items, MushroomTurnsAtWallsButNotAtBonusBlocks) {
  Ground(-10, 30);
  Hero(-8);
  Wall(4.f);
  Frames(1);
  GameObject* g = Instantiate(Resources::Load(BlockTemplates::kMush), Vector3{0, 0.18f, 0});
  Mush* mush = g->GetComponent<Mush>();
  Frames(1);
  // As if it had just left its block.
  mush->isOutOfBlock = true;
  mush->GetComponent<Rigidbody2D>()->SetIsKinematic(false);
  mush->GetComponent<CircleCollider2D>()->SetIsTrigger(false);
  mush->isBeginMove = true;
  Seconds(0.5f);
  EXPECT_GT(Velocity(mush).x, 0);
  Seconds(3.f);  // reaches the wall at x 3.5 and comes back
  EXPECT_LT(Velocity(mush).x, 0);
  EXPECT_NEAR(Velocity(mush).x, -1.5f, 1e-3f);
  EXPECT_EQ(mush->x, 1);
  EXPECT_EQ(mush->flip, 1.f) << "the facing starts at -1 and flips at each turn";
  EXPECT_EQ(mush->transform().localScale().x, mush->flip);

  // A bonus part in its path (the strip under a block that sits low) is not a wall.
  const float x = mush->transform().position().x;
  GameObject* block = Block(BlockTemplates::kBonusCoin, x - 1.f, 0.18f + 0.5f);
  block->GetComponent<BoxCollider2D>()->SetEnabled(false);  // only the strip is in the way
  RaycastHit2D hit;
  for (int i = 0; i < 60 && !hit; ++i) {
    Engine::Get().RunFrame();
    hit = mush->hitDown;
  }
  ASSERT_TRUE(hit) << "the probe saw the strip";
  EXPECT_NE(hit.collider->GetComponent<BonusBlock>(), nullptr);
  Frames(2);
  EXPECT_LT(Velocity(mush).x, 0) << "still walking left";
}

// Three hero colliders (head, body, foot) and his pickup trigger touch it in the same step: it is
// taken once.
TEST_F(Items, MushroomIsTakenOnceByAllOfTheHero) {
  Ground(-10, 10);
  Hero(0);
  GameObject* g = Instantiate(Resources::Load(BlockTemplates::kMush), Vector3{4, 0.18f, 0});
  Mush* mush = g->GetComponent<Mush>();
  mush->isOutOfBlock = true;
  mush->GetComponent<Rigidbody2D>()->SetIsKinematic(false);
  mush->GetComponent<CircleCollider2D>()->SetIsTrigger(false);
  Frames(2);
  const Vector3 rest = mush->vCurrentPos;
  // Into the middle of him.
  g->transform().SetPosition(hero->transform().position());
  Frames(3);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_EQ(g->transform().position(), rest) << "put back where it started";
  EXPECT_TRUE(GameData::playerHasMush);
  EXPECT_FALSE(GameData::playerCanShoot);
  EXPECT_FLOAT_EQ(GameData::scores, 500);
  Seconds(2.6f);
  EXPECT_NEAR(hero->transform().localScale().y, 0.92f, 1e-3f) << "he grew";
}

TEST_F(Items, BigHeroTakesAMushroomAllTheSame) {
  Ground(-10, 10);
  Hero(0, true);
  GameObject* g = Instantiate(Resources::Load(BlockTemplates::kMush), hero->transform().position());
  Frames(3);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_FLOAT_EQ(GameData::scores, 500);
}

TEST_F(Items, DeadHeroTakesNothingAndSpawnersStop) {
  Ground(-10, 10);
  Hero(0);
  hero->playerState = TavloPlayerController::PlayerState::DIE;
  spawner->InitMush({3, 2, 0});
  spawner->InitShield({3, 2, 0});
  spawner->InitDiamond({3, 2, 0});
  spawner->InitBomb({3, 2, 0});
  spawner->InitBrokenBlock({3, 2, 0});
  Frames(2);
  for (const char* name : {"Mush", "Star", "Diamond", "Bomb", "BrokenBlock"}) EXPECT_TRUE(Live(name, false).empty()) << name;
  EXPECT_FLOAT_EQ(GameData::scores, 0);
}

// A released diamond cannot be taken for 0.5 s; it floats up out of its block meanwhile.
TEST_F(Items, DiamondArmsAfterHalfASecondAndFloats) {
  Ground(-10, 10);
  Hero(-5);
  spawner->InitDiamond({0, 2, 0});
  GameObject* d = Only("Diamond");
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->GetComponent<Diamond>(), nullptr);
  auto* pickup = d->transform().GetChild(0)->gameObject()->GetComponent<BoxCollider2D>();
  Seconds(0.45f);
  EXPECT_FALSE(pickup->enabled());
  Seconds(0.1f);
  EXPECT_TRUE(pickup->enabled());
  Seconds(1.f);
  EXPECT_NEAR(d->transform().position().y, 2.8f, 0.21f) << "risen 0.8, bobbing up to 0.2 over it";
  float lo = 100, hi = -100;
  for (int i = 0; i < FramesFor(2.f); ++i) {
    Engine::Get().RunFrame();
    lo = std::min(lo, d->transform().position().y);
    hi = std::max(hi, d->transform().position().y);
  }
  EXPECT_NEAR(lo, 2.8f, 0.01f);
  EXPECT_NEAR(hi, 3.0f, 0.01f);
}

// The star: taken by the hero, the shield lasts 15 s.
TEST_F(Items, StarGivesTheShieldForFifteenSeconds) {
  Ground(-10, 10);
  Hero(0);
  spawner->InitShield(hero->transform().position());
  Frames(3);
  EXPECT_TRUE(Live("Star").empty()) << "taken";
  EXPECT_TRUE(GameData::playerHasSheild);
  EXPECT_FLOAT_EQ(GameData::scores, 250);
  Seconds(14.8f);
  EXPECT_TRUE(GameData::playerHasSheild);
  Seconds(0.4f);
  EXPECT_FALSE(GameData::playerHasSheild);
  EXPECT_EQ(BlockStats::pickedUp["star"], 1);
}

TEST_F(Items, FireItemMakesTheHeroThrowFire) {
  Ground(-10, 10);
  Hero(0, true);
  spawner->InitBomb(hero->transform().position());
  Frames(3);
  EXPECT_TRUE(GameData::playerCanShoot);
  EXPECT_FLOAT_EQ(GameData::scores, kDiamondScore) << "entry 2 of the item table";
  EXPECT_EQ(BlockStats::pickedUp["bomb"], 1);
}

// A block coin counts for a "coin" mission, a released diamond for a "diamond" one (levels 1 and 3
// of the mission table), each with its score from the item table.
TEST_F(Items, BlockCoinAndDiamondCountForTheirMissions) {
  struct Case { int level; bool diamond; int score; };
  for (const Case c : {Case{1, false, kCoinScore}, Case{3, true, kDiamondScore}}) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    ASSERT_TRUE(EnemyJSon::LoadMissionTable(true));
    GameData::level = c.level;
    EnemyJSon::SetCountersForLevel(c.level);
    const int coinsLeft = GameData::totalM1, diamondsLeft = GameData::totalM2;
    // The play controller only for its mission count: kept switched off.
    GameObject* screen = GameObject::Create("GameController");
    screen->SetActive(false);
    GameController::Instance = screen->AddComponent<GameController>();
    Ground(-10, 10);
    Hero(0);
    if (c.diamond) {
      spawner->InitDiamond({2, 0.5f, 0});
      Seconds(0.6f);  // armed
      Only("Diamond")->transform().SetPosition(hero->transform().position());
      Seconds(1.5f);
      EXPECT_EQ(GameData::totalM2, diamondsLeft - 1);
      EXPECT_EQ(BlockStats::pickedUp["diamond"], 1);
    } else {
      Block(BlockTemplates::kBonusCoin, 0, 2.f);
      hero->MrOnPointerDown();
      Seconds(1.f);
      EXPECT_EQ(GameData::totalM1, coinsLeft - 1);
      EXPECT_EQ(GameData::GetCoin(), 1);
    }
    EXPECT_FLOAT_EQ(GameData::scores, c.score);
  }
}

// Bad data is logged and shown empty, never a crash.
TEST_F(Items, LookIndexOutsideTheTablesIsLoggedAndShownEmpty) {
  Ground(-10, 10);
  Hero(0, true);
  GameObject* brick = Block(BlockTemplates::kBrickMush, 0, 2.f, false, 3);
  brick->GetComponent<DestroyableBlockParent>()->index = 9;
  Frames(1);
  EXPECT_EQ(brick->GetComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_GE(NewErrors(), 1);
  hero->MrOnPointerDown();
  Seconds(0.5f);
  EXPECT_EQ(BlockStats::broken, 1) << "broken all the same";
  EXPECT_EQ(brick->GetComponent<SpriteRenderer>()->sprite, nullptr) << "no used look either";
  auto pieces = Live("pieceTopLeft");
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0]->GetComponent<SpriteRenderer>()->sprite, nullptr);
}

TEST_F(Items, BalloonBlockShowsTheScreensBalloon) {
  GameObject* screen = GameObject::Create("GameController");
  screen->SetActive(false);
  auto* gc = screen->AddComponent<GameController>();
  GameController::Instance = gc;
  GameObject* balloon = GameObject::Create("Balloon");
  balloon->SetActive(false);
  gc->gBalloon = balloon;
  Ground(-10, 10);
  Hero(0);
  GameObject* block = Block(BlockTemplates::kBonusBalloon, 0, 2.f);
  hero->MrOnPointerDown();
  Seconds(1.f);
  EXPECT_TRUE(balloon->activeSelf());
  EXPECT_EQ(BlockStats::spawned["balloon"], 1);
  EXPECT_EQ(block->transform().GetChild(0)->gameObject()->GetComponent<BonusBlock>()->type, BonusBlock::bonusType::none);
  EXPECT_EQ(NewErrors(), 0);
}

// The sky level's balloon: a bump sends it up out of its block at the block's x; a bump while it is
// already lifting the hero leaves it where it is, and a balloon brick then stays whole.
TEST_F(Items, BalloonBlockSendsTheBalloonUpUnlessItIsLifting) {
  GameObject* screen = GameObject::Create("GameController");
  screen->SetActive(false);
  GameController::Instance = screen->AddComponent<GameController>();
  Ground(-10, 10);
  GameObject* balloon = Instantiate(Resources::Load(Balloon::kTemplate), Vector3{4, 2, 0});  // at block height
  ASSERT_NE(balloon, nullptr);
  EXPECT_FALSE(balloon->activeSelf()) << "hidden until released";
  ASSERT_EQ(GameController::Instance->gBalloon.get(), balloon);
  Hero(0);
  Block(BlockTemplates::kBonusBalloon, 0, 2.f);
  hero->MrOnPointerDown();
  Seconds(1.f);
  hero->MrOnPointerUp();
  EXPECT_TRUE(balloon->activeSelf());
  EXPECT_NEAR(balloon->transform().position().x, 0.f, 1e-4f) << "moved to the block";
  EXPECT_TRUE(balloon->GetComponent<Balloon>()->isMoveStart);
  EXPECT_GT(balloon->transform().position().y, 3.5f) << "risen out of its block";
  EXPECT_EQ(BlockStats::spawned["balloon"], 1);

  // Lifting: another balloon brick does not move it and stays whole.
  Seconds(1.f);
  auto* b = balloon->GetComponent<Balloon>();
  b->isMoveStart = false;
  b->isMoveUp = true;
  balloon->transform().SetPosition({-3, 6, 0});
  GameData::playerHasMush = true;
  GameObject* brick = Block(BlockTemplates::kBrickBalloon, 0, 2.f, false, 3);
  Seconds(0.2f);
  hero->MrOnPointerDown();
  Frames(20);
  EXPECT_NEAR(balloon->transform().position().x, -3.f, 1e-4f);
  EXPECT_TRUE(brick->activeSelf());
  EXPECT_EQ(BlockStats::broken, 0);
  EXPECT_FALSE(brick->transform().GetChild(0)->gameObject()->GetComponent<DestroyableBlock>()->isCollishAgain)
      << "used up all the same";
}

TEST_F(Items, BalloonBlockWithoutBalloonLogsAndGivesNothing) {
  Ground(-10, 10);
  Hero(0);
  GameObject* block = Block(BlockTemplates::kBonusBalloon, 0, 2.f);
  hero->MrOnPointerDown();
  Seconds(1.f);
  EXPECT_GE(NewErrors(), 1);
  EXPECT_EQ(BlockStats::spawned.count("balloon"), 0u);
  EXPECT_EQ(block->transform().GetChild(0)->gameObject()->GetComponent<BonusBlock>()->type,
            BonusBlock::bonusType::none) << "used up";

  TearDown();
  SetUp();
  Ground(-10, 10);
  Hero(0, true);
  GameObject* brick = Block(BlockTemplates::kBrickBalloon, 0, 2.f, false, 3);
  hero->MrOnPointerDown();
  Seconds(1.f);
  EXPECT_GE(NewErrors(), 1);
  EXPECT_TRUE(brick->activeSelf());
  EXPECT_EQ(BlockStats::broken, 0) << "no balloon, no break";
}

}  // namespace
}  // namespace tavlo::test
