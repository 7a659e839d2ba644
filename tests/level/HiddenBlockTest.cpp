// Hidden blocks: passed through until the hero jumps into one from below, then solid; the bought
// reveal shows them all.
#include "level/BlockFixture.h"
#include "level/HiddenBlock.h"

namespace tavlo::test {
namespace {

class Hidden : public BlockWorld {
 protected:
  static SpriteRenderer* Look(GameObject* b) { return b->GetComponent<SpriteRenderer>(); }
  static BoxCollider2D* Box(GameObject* b) { return b->GetComponent<BoxCollider2D>(); }
  static bool Revealed(GameObject* b) { return Look(b)->materialColor.a == 1 && !Box(b)->isTrigger(); }
  // The hero's highest head point during one jump.
  float JumpTop() {
    float top = -100;
    hero->MrOnPointerDown();
    for (int i = 0; i < 70; ++i) {
      if (i == 20) hero->MrOnPointerUp();
      Engine::Get().RunFrame();
      top = std::max(top, hero->transform().position().y);
    }
    return top;
  }
};

TEST_F(Hidden, PassedThroughUntilRevealedThenSolid) {
  Ground(-10, 10);
  GameObject* block = Block(BlockTemplates::kHiddenCoin, 0, 2.f, true);
  // Falling past it from above: no find, no bump; he lands on the ground below.
  Hero(0);
  hero->transform().SetPosition({0, 4.f, 0});
  Seconds(1.5f);
  EXPECT_LT(hero->transform().position().y, 0.5f) << "fell through the hidden block";
  EXPECT_FALSE(Revealed(block));
  EXPECT_EQ(Look(block)->materialColor.a, 0.f) << "invisible";
  EXPECT_EQ(GameData::GetHiddenFound(), 0);

  // Jumping into it from below finds it.
  JumpTop();
  EXPECT_TRUE(Revealed(block));
  EXPECT_GE(GameData::GetHiddenFound(), 1);
  EXPECT_EQ(GameData::GetCoin(), 1) << "it gave its coin";
  EXPECT_EQ(block->transform().GetChild(0)->gameObject()->GetComponent<BonusBlock>()->type,
            BonusBlock::bonusType::none);

  // Now solid: the next jump stops under it.
  Seconds(0.5f);
  const float top = JumpTop();
  EXPECT_LT(top, 2.f - 0.5f) << "the head stops at the block's underside";
  EXPECT_EQ(GameData::GetCoin(), 1);
}

TEST_F(Hidden, HeroFarAwayNeverRevealsIt) {
  Ground(-10, 10);
  GameObject* block = Block(BlockTemplates::kHiddenCoin, 0, 2.f, true);
  Hero(5.5f);
  JumpTop();
  EXPECT_FALSE(Revealed(block));
  EXPECT_EQ(GameData::GetHiddenFound(), 0);
}

// The shop's reveal: every hidden block of the play is visible and solid from the first step, before
// the hero comes near.
TEST_F(Hidden, BoughtRevealShowsEveryHiddenBlockAtOnce) {
  GameData::buyShowHidden = true;
  Ground(-10, 10);
  GameObject* near = Block(BlockTemplates::kHiddenMush, 0, 2.f, true);
  GameObject* far = Block(BlockTemplates::kHiddenStar, 60, 2.f, true);
  Frames(2);  // one physics step
  for (GameObject* b : {near, far}) {
    EXPECT_TRUE(Revealed(b));
    EXPECT_TRUE(Box(b)->enabled());
    EXPECT_TRUE(b->GetComponent<HiddenBlock>()->isCheckedHidden);
  }
  EXPECT_EQ(GameData::GetHiddenFound(), 0) << "a bought reveal is not a find";
}

}  // namespace
}  // namespace tavlo::test
