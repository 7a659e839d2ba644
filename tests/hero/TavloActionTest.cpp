// The hero's contact rules: what touching each kind of thing does to him, through real contacts.
#include "engine/physics/CircleCollider2D.h"
#include "hero/TavloActionWorld.h"

namespace tavlo::test {
namespace {

class TavloActionContacts : public TavloActionWorld {
 protected:
  void SetUp() override {
    TavloActionWorld::SetUp();
    Ground(-20, 200);
    ItemTable(10, 1000);
    Hero();
    Frames(20);  // standing on the ground
  }
};

enum class Before { Small, Big, Shield, Immortal };

struct ContactCase {
  const char* what;
  const char* name;
  const char* tag;
  Before before;
  bool dead, big, shield, immortal;
  float score;       // added to the score
  bool thingStays;   // the touched thing is still active
};

TEST_F(TavloActionContacts, EachKindOfThingDoesItsOwnThingToTheHero) {
  const ContactCase cases[] = {
      {"trap, small", "spikes", "Trap", Before::Small, true, false, false, false, 0, true},
      {"trap, big", "spikes", "Trap", Before::Big, true, false, false, false, 0, true},
      {"trap, shielded", "spikes", "Trap", Before::Shield, true, false, false, false, 0, true},
      {"web, shielded", "SpriderWeb", "Untagged", Before::Shield, true, false, false, false, 0, true},
      {"sea mine, small", "mine", "sea_bomb", Before::Small, true, false, false, false, 0, true},
      {"sea mine, big", "mine", "sea_bomb", Before::Big, false, false, false, true, 0, true},
      {"sea mine, shielded", "mine", "sea_bomb_2", Before::Shield, false, false, false, true, 0, true},
      {"sea mine, immortal", "mine", "sea_bomb", Before::Immortal, false, false, false, true, 0, true},
      {"stone part, big", "stone", "elementBossStone", Before::Big, false, false, false, true, 0, true},
      {"star", "star", "star", Before::Small, false, false, true, false, 250, false},
      {"plain thing", "box", "Untagged", Before::Small, false, false, false, false, 0, true},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.before == Before::Big) GameData::playerHasMush = true;
    if (c.before == Before::Shield) GameData::playerHasSheild = true;
    if (c.before == Before::Immortal) hero->immotal = true;
    const float score = GameData::scores;
    GameObject* thing = Thing(c.name, c.tag, Pos());
    if (std::string(c.tag).find("sea_bomb") != std::string::npos) thing->AddComponent<CircleCollider2D>(0.3f);
    Frames(3);
    EXPECT_EQ(Dead(), c.dead);
    EXPECT_EQ(hero->playerState == TavloPlayerController::PlayerState::DIE, c.dead);
    if (!c.dead) {
      EXPECT_EQ(GameData::playerHasMush, c.big);
      EXPECT_EQ(GameData::playerHasSheild, c.shield);
      EXPECT_EQ(hero->immotal, c.immortal);
    }
    EXPECT_FLOAT_EQ(GameData::scores - score, c.score);
    EXPECT_EQ(thing->activeSelf(), c.thingStays);
    TearDown();
  }
}

TEST_F(TavloActionContacts, HitsThatCostAPowerSwitchTheirLayerOffAndSpendTheShieldOnTheMine) {
  // A big hero hit by a mine keeps walking through water hazards for his immortal time.
  GameData::playerHasMush = true;
  Thing("mine", "sea_bomb", Pos())->AddComponent<CircleCollider2D>(0.3f);
  Frames(3);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 20));
  EXPECT_GT(hero->transform().localScale().x, 0);
  EXPECT_LT(hero->transform().localScale().x, FunctionItem::kBigScale);

  // A shielded hero makes the mine's circle a trigger and loses the shield.
  SetUp();
  GameData::playerHasSheild = true;
  GameObject* mine = Thing("mine", "sea_bomb", Pos());
  auto* circle = mine->AddComponent<CircleCollider2D>(0.3f);
  Frames(3);
  EXPECT_TRUE(circle->isTrigger());
  EXPECT_FALSE(GameData::playerHasSheild);
  EXPECT_FALSE(Dead());

  // A stone part without a circle still costs the shield.
  SetUp();
  GameData::playerHasSheild = true;
  Thing("stone", "elementBossStone", Pos());
  Frames(3);
  EXPECT_FALSE(GameData::playerHasSheild);
  EXPECT_TRUE(hero->immotal);
  EXPECT_FALSE(Dead());
}

TEST_F(TavloActionContacts, StarShieldsOnceAndFireItemPowersUpOnceHoweverManyCollidersTouch) {
  // Both things are big enough to cover every one of the hero's colliders at once.
  Thing("star", "star", Pos(), {2.f, 2.f});
  Frames(3);
  EXPECT_TRUE(GameData::playerHasSheild);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 26));
  EXPECT_FLOAT_EQ(GameData::scores, 250);

  SetUp();
  GameObject* item = GameObject::Create("FireItem");
  item->transform().SetPosition(Pos());
  GameObject* body = Thing("BombAnimation", "Untagged", Pos(), {2.f, 2.f});
  body->transform().SetParent(&item->transform());
  Frames(3);
  EXPECT_TRUE(GameData::playerHasMush);
  EXPECT_TRUE(GameData::playerCanShoot);
  EXPECT_FLOAT_EQ(GameData::scores, 1000);  // the fire item's score, once
  EXPECT_FALSE(item->activeSelf());
}

TEST_F(TavloActionContacts, ADeadHeroIgnoresWhatHeTouches) {
  hero->playerDie->Die();
  Frames(1);
  Thing("star", "star", Pos(), {3.f, 3.f});
  Thing("mine", "sea_bomb", Pos(), {3.f, 3.f});
  Frames(3);
  EXPECT_FALSE(GameData::playerHasSheild);
  EXPECT_FLOAT_EQ(GameData::scores, 0);
}

TEST_F(TavloActionContacts, ACoinCoveringEveryHeroColliderCountsOnce) {
  const int coins = GameData::GetCoin();
  Thing("coin", "Coin", Pos(), {2.f, 2.f});
  Frames(3);
  EXPECT_EQ(GameData::GetCoin(), coins + 1);  // stored at once
  EXPECT_EQ(GameData::totalCoinx2, 1);        // the level's tally
  EXPECT_FLOAT_EQ(GameData::scores, 10);
}

TEST_F(TavloActionContacts, ABlockCoinPaysAtOnceAndTellsItsListeners) {
  TavloAction* action = Action();
  ASSERT_NE(action, nullptr);
  int heard = 0;
  GameObject* listener = GameObject::Create("listener");
  action->evAddCoin.Add(listener, [&heard](int n) { heard += n; });
  const int coins = GameData::GetCoin();
  action->InitCoinFromBlock({2, 1, 0});
  EXPECT_EQ(GameData::GetCoin(), coins + 1);
  EXPECT_EQ(GameData::totalCoinx2, 1);
  EXPECT_FLOAT_EQ(GameData::scores, 10);
  EXPECT_EQ(heard, 1);
  // A listener whose object is gone is dropped, never called.
  Destroy(listener);
  Frames(1);
  action->InitCoinFromBlock({2, 1, 0});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(GameData::totalCoinx2, 2);
  // A dead hero gets no coins from blocks.
  hero->playerDie->Die();
  action->InitCoinFromBlock({2, 1, 0});
  EXPECT_EQ(GameData::totalCoinx2, 2);
}

}  // namespace
}  // namespace tavlo::test
