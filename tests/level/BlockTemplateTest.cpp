// The block and item templates: every look they can show is real art, and each carries what its
// contents need.
#include "engine/anim/Animator.h"
#include "level/BlockFixture.h"
#include "level/BrokenBlock.h"
#include "level/HiddenBlock.h"

namespace tavlo::test {
namespace {

// Adds nothing to BlockWorld. The tests load the templates and inspect them in place, without
// instantiating them or running frames.
class Templates : public BlockWorld {};

// The pointer is tested first, so IsPlaceholder is not called on an empty sprite. A placeholder
// fails just as a missing sprite does.
bool Real(const Sprite& s) { return s && !s->IsPlaceholder(); }

TEST_F(Templates, EveryLookIsRealArt) {
  namespace T = BlockTemplates;
  // The list is kept by hand: a new template path is checked only once it is added here.
  for (const char* path : {T::kBonusCoin, T::kBonusMush, T::kBonusStar, T::kBonusDiamond, T::kBonusBalloon, T::kHiddenCoin,
                           T::kHiddenMush, T::kHiddenStar, T::kHiddenDiamond, T::kBrick, T::kBrickCoin, T::kBrickMush,
                           T::kBrickStar, T::kBrickDiamond, T::kBrickBalloon, T::kBrokenBlock, T::kCoin, T::kMush,
                           T::kDiamond, T::kBomb, T::kStar}) {
    SCOPED_TRACE(path);
    GameObject* t = Resources::Load(path);
    // Guards the dereferences below. A failure ends the whole test, so the paths after it go
    // unchecked.
    ASSERT_NE(t, nullptr);
    auto renderers = t->GetComponentsInChildren<SpriteRenderer>(true);
    // Without this, a template with no renderer would pass, since the loop below would have
    // nothing to check.
    EXPECT_FALSE(renderers.empty());
    for (auto* r : renderers) EXPECT_TRUE(Real(r->sprite)) << r->gameObject()->name;
    if (auto* brick = t->GetComponent<DestroyableBlockParent>()) {
      // Equal lengths mean that an index in range for one table is in range for the other.
      EXPECT_EQ(brick->mySpr.size(), brick->spr.size());
      for (auto& s : brick->mySpr) EXPECT_TRUE(Real(s));
      for (auto& s : brick->spr) EXPECT_TRUE(Real(s));
    }
    for (auto* piece : t->GetComponentsInChildren<BrokenBlock>(true)) {
      // The length is tied to kBrickLooks, so a brick look added without a matching piece sprite
      // fails here.
      EXPECT_EQ(piece->spr.size(), std::size(T::kBrickLooks)) << "a piece look for every brick look";
      for (auto& s : piece->spr) EXPECT_TRUE(Real(s));
    }
    if (auto* anim = t->GetComponent<Animator>()) {
      ASSERT_NE(anim->controller(), nullptr);
      // childCount is tested before GetChild(0). A template with an Animator but no BonusBlock on
      // its first child needs only a controller.
      if (t->transform().childCount() > 0 && t->transform().GetChild(0)->gameObject()->GetComponent<BonusBlock>()) {
        const int used = anim->controller()->StateIndex(BonusBlock::kUsedState);
        // A negative index means the state was not found, and must not reach the states lookup
        // below.
        ASSERT_GE(used, 0);
        EXPECT_EQ(anim->controller()->states[used].frames.at(0)->Name(), "block_empty") << "the used look";
      }
    }
  }
}

// Blocks of a kind carry the contents their path names; bricks say so in the level's words.
TEST_F(Templates, ContentsFollowThePath) {
  namespace T = BlockTemplates;
  using B = BonusBlock::bonusType;
  const std::pair<const char*, B> bonus[] = {{T::kBonusCoin, B::coin},       {T::kBonusMush, B::mush},
                                             {T::kBonusStar, B::star},       {T::kBonusDiamond, B::diamond},
                                             {T::kBonusBalloon, B::baloon},  {T::kHiddenCoin, B::coin},
                                             {T::kHiddenMush, B::mush},      {T::kHiddenStar, B::star},
                                             {T::kHiddenDiamond, B::diamond}};
  for (auto [path, type] : bonus) {
    GameObject* t = Resources::Load(path);
    // The contents sit on the first child, while the tag, HiddenBlock and the collider are read
    // from the root.
    EXPECT_EQ(t->transform().GetChild(0)->gameObject()->GetComponent<BonusBlock>()->type, type) << path;
    EXPECT_EQ(t->tag, "Block");
    // The path text decides what is expected, in both directions: "hidden" in it demands a
    // HiddenBlock, and its absence forbids one.
    const bool hidden = std::string(path).find("hidden") != std::string::npos;
    EXPECT_EQ(t->GetComponent<HiddenBlock>() != nullptr, hidden) << path;
    if (hidden) {
      EXPECT_FALSE(t->GetComponent<BoxCollider2D>()->enabled()) << "passable until found";
    }
  }
  const std::pair<const char*, const char*> bricks[] = {{T::kBrick, ""},         {T::kBrickCoin, "coin"},
                                                        {T::kBrickMush, "mush"}, {T::kBrickStar, "star"},
                                                        {T::kBrickDiamond, "diamond"}, {T::kBrickBalloon, "balloon"}};
  for (auto [path, kind] : bricks) {
    GameObject* t = Resources::Load(path);
    auto* brick = t->transform().GetChild(0)->gameObject()->GetComponent<DestroyableBlock>();
    ASSERT_NE(brick, nullptr) << path;
    // Going through KindName checks the stored type and its word together. STREQ compares the
    // characters, where EQ would compare pointers.
    EXPECT_STREQ(DestroyableBlock::KindName(brick->_bonusType), kind);
    EXPECT_EQ(t->tag, "Block");
  }
}

}  // namespace
}  // namespace tavlo::test
