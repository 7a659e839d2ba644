// Bonus blocks and bricks bumped by the hero from below, played headless on a flat strip.
#include <algorithm>
#include <functional>

#include "core/SoundBase.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "level/BlockFixture.h"
#include "level/Diamond.h"

namespace tavlo::test {
namespace {

constexpr float kBlockY = 2.f;

class BlockBump : public BlockWorld {
 protected:
  // Runs `seconds`, calling `watch` after every frame.
  static void Watch(float seconds, const std::function<void()>& watch) {
    for (int i = 0, n = FramesFor(seconds); i < n; ++i) {
      Engine::Get().RunFrame();
      watch();
    }
  }
  // One jump into the block above, with the block's highest point and the debris seen.
  struct Bump {
    float topY = -100;
    size_t debrisSeen = 0;
  };
  Bump JumpInto(GameObject* block, float seconds = 1.f) {
    Bump b;
    hero->MrOnPointerDown();
    int frame = 0;
    Watch(seconds, [&] {
      if (++frame == 20) hero->MrOnPointerUp();
      if (block && block->activeInHierarchy()) b.topY = std::max(b.topY, block->transform().position().y);
      b.debrisSeen = std::max(b.debrisSeen, Live("BrokenBlock").size());
    });
    return b;
  }
  static const char* SpriteOf(GameObject* g) {
    auto* sr = g->GetComponent<SpriteRenderer>();
    return sr && sr->sprite ? sr->sprite->Name().c_str() : "";
  }
};

// What a bump gives, by block kind, hero size and contents.
TEST_F(BlockBump, BlockTable) {
  struct Case {
    const char* what;
    const char* path;
    bool big;
    int coins;             // coin bricks: what the level set-up drew
    const char* spawned;   // copy that comes out ("" for none)
    float score;
    int coinBalance;
    int brickStat;         // "yIvo-DestroyableBlock"
    bool rises;            // the block moved up
    bool gone;             // the block object was switched off
    const char* lookAfter; // block sprite afterwards ("" to skip)
    int totalHitAfter;
  };
  namespace T = BlockTemplates;
  const Case cases[] = {
      {"bonus coin, small", T::kBonusCoin, false, 0, "Coin", kCoinScore, 1, 0, true, false, "block_empty", 0},
      {"bonus coin, big", T::kBonusCoin, true, 0, "Coin", kCoinScore, 1, 0, true, false, "block_empty", 0},
      {"bonus mushroom, small", T::kBonusMush, false, 0, "Mush", 0, 0, 0, true, false, "block_empty", 0},
      {"bonus mushroom, big: fire item", T::kBonusMush, true, 0, "Bomb", 0, 0, 0, true, false, "block_empty", 0},
      {"bonus star", T::kBonusStar, false, 0, "Star", 0, 0, 0, true, false, "block_empty", 0},
      {"bonus diamond", T::kBonusDiamond, false, 0, "Diamond", 0, 0, 0, true, false, "block_empty", 0},
      {"plain brick, big: broken", T::kBrick, true, 0, "BrokenBlock", 10, 0, 1, false, true, "", 0},
      {"plain brick, small: bumped", T::kBrick, false, 0, "", 0, 0, 0, true, false, "brick", 0},
      {"coin brick, small", T::kBrickCoin, false, 4, "Coin", kCoinScore, 1, 0, true, false, "brick", 3},
      {"coin brick, big: never breaks", T::kBrickCoin, true, 4, "Coin", kCoinScore, 1, 0, true, false, "brick", 3},
      {"mushroom brick, small", T::kBrickMush, false, 3, "Mush", 10, 0, 1, false, false, "block_empty", -1},
      {"mushroom brick, big: fire item", T::kBrickMush, true, 3, "Bomb", 10, 0, 1, false, false, "block_empty", 3},
      {"star brick, small: no bump", T::kBrickStar, false, 3, "Star", 0, 0, 0, false, false, "block_empty", -1},
      {"star brick, big: bumps", T::kBrickStar, true, 3, "Star", 0, 0, 0, true, false, "block_empty", 3},
      {"diamond brick, small", T::kBrickDiamond, false, 3, "Diamond", 10, 0, 1, true, false, "block_empty", 3},
      {"diamond brick, big", T::kBrickDiamond, true, 3, "Diamond", 10, 0, 1, false, false, "block_empty", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Ground(-10, 10);
    Hero(0, c.big);
    GameObject* block = Block(c.path, 0, kBlockY, false, c.coins);
    ASSERT_NE(block, nullptr);
    Bump b = JumpInto(block);

    if (std::string(c.spawned) == "BrokenBlock") {
      EXPECT_GT(b.debrisSeen, 0u);
    } else if (*c.spawned) {
      EXPECT_EQ(Live(c.spawned, false).size(), 1u);
    } else {
      EXPECT_EQ(b.debrisSeen, 0u);
    }
    EXPECT_FLOAT_EQ(GameData::scores, c.score);
    EXPECT_EQ(GameData::GetCoin(), c.coinBalance);
    EXPECT_EQ(GameData::totalCoinx2, c.coinBalance);
    EXPECT_EQ(GameData::GetDestroyableBlock(), c.brickStat);
    if (c.rises) {
      EXPECT_NEAR(b.topY, kBlockY + 0.3f, 0.01f);
    } else if (!c.gone) {
      EXPECT_NEAR(b.topY, kBlockY, 1e-4f);
    }
    EXPECT_EQ(!block->activeSelf(), c.gone);
    if (!c.gone) {
      EXPECT_NEAR(block->transform().position().y, kBlockY, 1e-4f) << "back at rest";
    }
    if (*c.lookAfter) {
      EXPECT_STREQ(SpriteOf(block), c.lookAfter);
    }
    if (auto* brick = block->transform().GetChild(0)->gameObject()->GetComponent<DestroyableBlock>()) {
      EXPECT_EQ(brick->totalHit, c.totalHitAfter);
      if (brick->_bonusType != DestroyableBlock::BonusType::none && brick->_bonusType != DestroyableBlock::BonusType::coin) {
        EXPECT_EQ(brick->bonusType, DestroyableBlock::kUsedText);
      }
    }
    if (auto* bonus = block->transform().GetChild(0)->gameObject()->GetComponent<BonusBlock>()) {
      EXPECT_EQ(bonus->type, BonusBlock::bonusType::none);
      EXPECT_TRUE(block->GetComponent<Animator>()->IsInState(BonusBlock::kUsedState));
    }
    EXPECT_EQ(NewErrors(), 0);
  }
}

// The release happens at the bonus part: the mushroom 0.4 above it, the fire item and the diamond at
// its own height, the star 0.3 above.
TEST_F(BlockBump, ContentsAppearWhereTheBlockReleasesThem) {
  struct Case { const char* path; bool big; const char* spawned; float lift; };
  namespace T = BlockTemplates;
  const Case cases[] = {{T::kBonusMush, false, "Mush", 0.4f},
                        {T::kBonusMush, true, "Bomb", 0.f},
                        {T::kBonusStar, false, "Star", 0.3f},
                        {T::kBonusDiamond, false, "Diamond", 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawned);
    TearDown();
    SetUp();
    Ground(-10, 10);
    Hero(0, c.big);
    GameObject* block = Block(c.path, 0, kBlockY);
    Transform* part = block->transform().GetChild(0);
    float partY = 0, itemY = 0;
    hero->MrOnPointerDown();
    for (int i = 0; i < 60 && Live(c.spawned).empty(); ++i) {
      partY = part->position().y;
      Engine::Get().RunFrame();
      if (!Live(c.spawned).empty()) {
        itemY = Live(c.spawned)[0]->transform().position().y;
        partY = part->position().y;
      }
    }
    ASSERT_EQ(Live(c.spawned).size(), 1u);
    // The item may already have moved by one frame of its own rise.
    EXPECT_NEAR(itemY - partY, c.lift, 0.03f);
  }
}

TEST_F(BlockBump, BonusBlockRisesOnlyOnce) {
  Ground(-10, 10);
  Hero();
  GameObject* block = Block(BlockTemplates::kBonusCoin, 0, kBlockY);
  Bump first = JumpInto(block, 1.2f);
  EXPECT_NEAR(first.topY, kBlockY + 0.3f, 0.01f);
  EXPECT_EQ(GameData::GetCoin(), 1);

  Bump second = JumpInto(block, 1.2f);
  EXPECT_NEAR(second.topY, kBlockY, 1e-4f) << "a used block does not rise";
  EXPECT_EQ(GameData::GetCoin(), 1) << "nothing more comes out";
  EXPECT_EQ(BlockStats::bumped, 2);
  EXPECT_FALSE(hero->isJump) << "the bump stops the held jump";
}

// A brick with coins pays one per hit; after the last it shows its used look and a further hit only
// sounds. The level set-up draws 3 to 5.
TEST_F(BlockBump, CoinBrickPaysItsCoinsThenTurnsEmpty) {
  for (int coins : {3, 4, 5}) {
    SCOPED_TRACE(coins);
    TearDown();
    SetUp();
    Ground(-10, 10);
    Hero();
    GameObject* block = Block(BlockTemplates::kBrickCoin, 0, kBlockY, false, coins);
    for (int hit = 1; hit <= coins; ++hit) {
      Bump b = JumpInto(block, 1.2f);
      EXPECT_EQ(GameData::GetCoin(), hit);
      EXPECT_NEAR(b.topY, kBlockY + 0.3f, 0.01f) << "hit " << hit;
      EXPECT_STREQ(SpriteOf(block), hit == coins ? "block_empty" : "brick");
    }
    Bump extra = JumpInto(block, 1.2f);
    EXPECT_EQ(GameData::GetCoin(), coins);
    EXPECT_NEAR(extra.topY, kBlockY, 1e-4f) << "an emptied brick no longer bumps";
    EXPECT_EQ(block->transform().GetChild(0)->gameObject()->GetComponent<DestroyableBlock>()->totalHit, -1);
    EXPECT_STREQ(SpriteOf(block), "block_empty");
  }
}

// A small hero's bump: up 0.3 at 2.5 units a second and straight back, and a brick bumps again at
// every hit, unlike a bonus block.
TEST_F(BlockBump, PlainBrickBumpsAtItsSpeedEveryTime) {
  Ground(-10, 10);
  Hero();
  GameObject* block = Block(BlockTemplates::kBrick, 0, kBlockY);
  for (int bump = 0; bump < 2; ++bump) {
    SCOPED_TRACE(bump);
    hero->MrOnPointerDown();
    float last = kBlockY, fastest = 0;
    int moving = 0;
    for (int i = 0; i < 60; ++i) {
      Engine::Get().RunFrame();
      const float y = block->transform().position().y;
      fastest = std::max(fastest, std::abs(y - last));
      if (y != kBlockY) ++moving;
      last = y;
    }
    hero->MrOnPointerUp();
    Seconds(0.5f);
    EXPECT_NEAR(fastest, 2.5f / 60, 1e-4f);
    // 0.6 units at 2.5 a second: 0.24 s, 14 or 15 frames off its rest.
    EXPECT_GE(moving, 13);
    EXPECT_LE(moving, 15);
    EXPECT_NEAR(block->transform().position().y, kBlockY, 1e-5f);
  }
  EXPECT_EQ(BlockStats::bumped, 2);
}

// The debris copy lives 1.2 s; its pieces ask every frame for 1.5 s, which must not matter once the
// whole copy has gone.
TEST_F(BlockBump, BigHeroBreaksPlainBrickIntoDebrisThatGoes) {
  Ground(-10, 10);
  Hero(0, true);
  GameObject* block = Block(BlockTemplates::kBrick, 0, kBlockY);
  hero->MrOnPointerDown();
  int frames = 0;
  while (Live("BrokenBlock").empty() && frames++ < 60) Engine::Get().RunFrame();
  hero->MrOnPointerUp();
  ASSERT_EQ(Live("BrokenBlock").size(), 1u);
  EXPECT_FALSE(block->activeSelf());
  GameObject* debris = Live("BrokenBlock")[0];
  ASSERT_EQ(debris->transform().childCount(), 4);
  Ref<GameObject> upperLeft = debris->transform().GetChild(0)->gameObject();
  const Vector3 start = upperLeft->transform().position();

  Seconds(0.5f);
  ASSERT_TRUE(upperLeft);
  EXPECT_LT(upperLeft->transform().position().x, start.x - 0.3f) << "flies out to its side";
  EXPECT_GT(upperLeft->transform().position().y, start.y + 0.5f) << "on an arc";
  Seconds(0.65f);
  EXPECT_EQ(Live("BrokenBlock").size(), 1u) << "still there at 1.15 s";
  Seconds(0.1f);
  EXPECT_TRUE(Live("BrokenBlock", false).empty()) << "gone at 1.25 s";
  EXPECT_FALSE(upperLeft);
  Seconds(0.5f);
  EXPECT_TRUE(Live("piece", false).empty());
  EXPECT_FLOAT_EQ(GameData::scores, 10);
  EXPECT_EQ(GameData::GetDestroyableBlock(), 1);
  EXPECT_EQ(BlockStats::broken, 1);
  EXPECT_EQ(NewErrors(), 0);
}

// Which effect a bump plays: every clip but the one asked about is left out, so the effects source
// sounds only if that one was played.
TEST_F(BlockBump, SoundsOfBumpsAndContents) {
  using Clip = SoundBase::Clip SoundBase::*;
  struct Case { const char* what; const char* path; bool big; Clip clip; const char* name; bool plays; };
  namespace T = BlockTemplates;
  const Case cases[] = {
      {"a bump sounds", T::kBonusCoin, false, &SoundBase::hit_block, "hit_block", true},
      {"a brick bump sounds", T::kBrick, false, &SoundBase::hit_block, "hit_block", true},
      {"the mushroom appears with a sound", T::kBonusMush, false, &SoundBase::mushroom_appear, "mushroom_appear", true},
      {"the fire item appears silently", T::kBonusMush, true, &SoundBase::mushroom_appear, "mushroom_appear", false},
      {"the star appears with a sound", T::kBonusStar, false, &SoundBase::mushroom_appear, "mushroom_appear", true},
      {"the diamond appears silently", T::kBonusDiamond, false, &SoundBase::mushroom_appear, "mushroom_appear", false},
      {"a brick breaks with a sound", T::kBrick, true, &SoundBase::block_destroyed, "block_destroyed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    GameData::level = 1;  // effects are silent until a level is chosen
    GameObject* player = GameObject::Create("SoundBase");
    auto* sound = player->AddComponent<SoundBase>();
    sound->audioSource = player->AddComponent<AudioSource>();
    sound->*c.clip = AudioClip::Get(c.name);
    SoundBase::Instance = sound;
    Ground(-10, 10);
    Hero(0, c.big);
    ASSERT_FALSE(sound->audioSource->isPlaying());
    GameObject* block = Block(c.path, 0, kBlockY, false, 3);
    bool played = false;
    hero->MrOnPointerDown();
    for (int i = 0; i < 40; ++i) {
      Engine::Get().RunFrame();
      played = played || sound->audioSource->isPlaying();
    }
    EXPECT_EQ(played, c.plays);
    EXPECT_NE(block, nullptr);
  }
}

TEST_F(BlockBump, DeadHeroNeitherBumpsNorBreaks) {
  Ground(-10, 10);
  Hero(0, true);
  GameObject* block = Block(BlockTemplates::kBrick, 0, kBlockY);
  hero->MrOnPointerDown();
  Frames(2);
  hero->playerState = TavloPlayerController::PlayerState::DIE;
  Seconds(1);
  EXPECT_TRUE(block->activeSelf());
  EXPECT_EQ(BlockStats::broken, 0);
  EXPECT_NEAR(block->transform().position().y, kBlockY, 1e-4f);
}

}  // namespace
}  // namespace tavlo::test
