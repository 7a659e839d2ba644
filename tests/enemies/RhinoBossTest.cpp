// The rhino: its patrol and charges by kind and level, the head's stomp, the hand's touch, fireballs,
// the death with the level end, and the loader's word on a rhino placed where it never acts.
#include "BossFixture.h"
#include "core/LoadTiledEnemy.h"
#include "core/MapObject.h"
#include "enemies/BossHand.h"
#include "enemies/BossHead.h"
#include "enemies/BossRHINO.h"
#include "enemies/Bullet.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "hero/PlayerDie.h"

namespace tavlo::test {
namespace {

class Rhino : public BossWorld {
 protected:
  static constexpr float kStand = kGround + 0.58f;  // its body's bottom on the ground

  void Level(int level) {
    GameData::level = level;
    screen.gc->curLevel = level;
    GameData::SetLevelUnlock(level - GameData::GetLevelUnlock());
  }
  static BossRHINO* SpawnRhino(float x, BossRHINO::BOSS_TYPE type = BossRHINO::BOSS_TYPE::RHINO) {
    GameObject* t = Resources::Load("Prefabs/Enemies/rhino");
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    ActivationBatch batch;
    GameObject* g = Instantiate(t, Vector3{x, kStand, 0});
    g->name = "rhino";
    auto* r = g->GetComponent<BossRHINO>();
    r->bossType = type;
    return r;
  }
  // A wall of the map, 3 high, standing on the ground at x.
  static GameObject* Wall(float x, const char* tag = "TiledPhysic") {
    GameObject* w = Ground(x - 0.5f, x + 0.5f, kGround + 3);
    w->tag = tag;
    w->transform().SetPosition({x, kGround + 1.5f, 0});
    w->GetComponent<BoxCollider2D>()->SetSize({1, 3});
    return w;
  }
  // A level-10 rhino standing in its arena, 6 units right of the hero, the fight begun.
  BossRHINO* StillRhino() {
    Level(10);
    Ground(-30, 30, kGround);
    HeroAt(-6);
    BossRHINO* r = SpawnRhino(0);
    r->moveSpeed = 0;
    EnterArena();
    Run(3);
    return r;
  }
  static float X(const BossRHINO* r) { return r->transform().position().x; }
  static float Facing(const BossRHINO* r) { return r->transform().localScale().x; }
  static std::string Anim(const BossRHINO* r) {
    const TrackEntry* e = r->sAnim ? r->sAnim->GetCurrent(0) : nullptr;
    return e ? e->animationName : "";
  }
};

// A level-10 rhino walks left and turns at a wall of the map, but not at one tagged as a block.
TEST_F(Rhino, OnLevelTenItPatrolsAndTurnsAtWallsButNotAtBlocks) {
  for (const char* tag : {"TiledPhysic", "XBlock"}) {
    SCOPED_TRACE(tag);
    TearDown();
    SetUp();
    Level(10);
    Ground(-30, 30, kGround);
    HeroAt(6);
    Wall(-4, tag);
    BossRHINO* r = SpawnRhino(0);
    r->moveSpeed = 3;
    Run(10);
    EXPECT_FLOAT_EQ(X(r), 0) << "nothing before the arena";
    EnterArena();
    Run(FramesFor(2.5f));
    const bool block = std::string(tag) == "XBlock";
    if (block) {
      EXPECT_GT(Facing(r), 0) << "it keeps pushing against the block";
      EXPECT_LT(X(r), -2.4f);
    } else {
      EXPECT_LT(Facing(r), 0) << "turned at the wall";
      EXPECT_GT(X(r), -3.2f);
    }
    EXPECT_TRUE(r->meetPlayer);
    EXPECT_TRUE(bar->gameObject()->activeSelf());
  }
}

// Out of its 15 units it stands; a plain rhino on another level than 10 or 30 never acts.
TEST_F(Rhino, ItActsOnlyWithinFifteenUnitsAndAPlainRhinoOnlyOnTenAndThirty) {
  struct Case {
    int level;
    float heroX;
    bool moves;
  };
  for (const Case& c : {Case{10, 14, true}, Case{10, 16, false}, Case{20, 6, false}}) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    Level(c.level);
    Ground(-40, 40, kGround);
    HeroAt(c.heroX);
    BossRHINO* r = SpawnRhino(0);
    r->moveSpeed = 3;
    EnterArena();
    Run(30);
    EXPECT_EQ(X(r) < -0.5f, c.moves);
  }
}

// The angry rhino stands until the whole part of its distance to the hero is that of dis4Attack, then
// turns once and charges: "attack" to the right, "run" back to the left after the wall.
TEST_F(Rhino, TheAngryRhinoChargesOnItsCueDistance) {
  Level(20);
  Ground(-30, 30, kGround);
  TavloPlayerController* h = HeroAt(-9);
  Wall(8);
  BossRHINO* r = SpawnRhino(0, BossRHINO::BOSS_TYPE::RHINO_ANGRI);
  r->moveSpeed = 4;
  r->dis4Attack = 5.5f;
  EnterArena();
  Run(30);
  EXPECT_FLOAT_EQ(X(r), 0) << "9 units away: no cue";
  h->transform().SetPosition({-5.3f, h->transform().position().y, 0});
  Run(20);
  EXPECT_LT(Facing(r), 0) << "turned once";
  EXPECT_GT(X(r), 0.5f);
  EXPECT_EQ(Anim(r), "attack");
  EXPECT_EQ(r->bossState, BossRHINO::BOSS_STATE::ATTACK);
  Run(FramesFor(2.5f));
  EXPECT_GT(Facing(r), 0) << "back from the wall";
  EXPECT_EQ(Anim(r), "run");
  EXPECT_EQ(r->bossState, BossRHINO::BOSS_STATE::RUN);
}

// On level 30, running right towards the hero it has no gravity and leaps once per pass.
TEST_F(Rhino, OnLevelThirtyItLeapsOncePerPassTowardsTheHero) {
  Level(30);
  Ground(-30, 30, kGround);
  HeroAt(12);
  Wall(-3);
  BossRHINO* r = SpawnRhino(0);
  r->moveSpeed = 3;
  EnterArena();
  Run(FramesFor(1.2f));
  ASSERT_LT(Facing(r), 0) << "turned at the left wall";
  EXPECT_EQ(r->bossState, BossRHINO::BOSS_STATE::JUMP_UP);
  EXPECT_TRUE(r->check);
  EXPECT_EQ(Anim(r), "jumpUp");
  EXPECT_FLOAT_EQ(r->rig->gravityScale(), 0);
  Run(FramesFor(r->sAnim->AnimationDuration("jumpUp") + 0.3f) + 2);
  EXPECT_EQ(r->bossState, BossRHINO::BOSS_STATE::RUN);
  EXPECT_TRUE(r->check) << "one leap a pass";
}

// A stomp is the airborne hero on the head, applied a frame later: a bounce, +100, the bar down a fifth.
TEST_F(Rhino, AHeadStompCountsInTheNextFrameOnlyFromTheAir) {
  BossRHINO* r = StillRhino();
  GameObject* head = r->transform().GetChild(0)->gameObject();
  auto* part = head->GetComponent<BossHead>();
  ASSERT_NE(part, nullptr);
  // Grounded: nothing.
  part->OnTriggerEnter2D(hero->GetComponent<BoxCollider2D>());
  Run(1);
  EXPECT_EQ(r->totalHit, 5);
  // In the air: pending, then applied.
  hero->transform().SetPosition({-6, kGround + 3, 0});
  Run(1);
  ASSERT_FALSE(hero->isGrounded());
  part->OnTriggerEnter2D(hero->GetComponent<BoxCollider2D>());
  EXPECT_TRUE(part->isHurt);
  EXPECT_EQ(r->totalHit, 5) << "not in the contact's own frame";
  Run(1);
  EXPECT_EQ(r->totalHit, 4);
  EXPECT_FLOAT_EQ(GameData::scores, 100);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 4.f / 5);
  EXPECT_GT(hero->rig2d->velocity().y, 0) << "the bounce";
  EXPECT_EQ(head->layer(), 23) << "the blink";
  Run(FramesFor(1.4f) + 2);
  EXPECT_EQ(head->layer(), 25);
  EXPECT_FALSE(r->isBlink);
}

// The hand: a big hero shrinks and turns immortal, without a layer switch; a small one dies; a
// shielded one kills the rhino and the kill counts.
TEST_F(Rhino, TheHandShrinksABigHeroKillsASmallOneAndAShieldKillsTheRhino) {
  enum class P { big, small, shield };
  for (P p : {P::big, P::small, P::shield}) {
    SCOPED_TRACE(static_cast<int>(p));
    TearDown();
    SetUp();
    BossRHINO* r = StillRhino();
    if (p == P::big) {
      GameData::playerHasMush = true;
      hero->item->SetPlayerHasMush();
    }
    GameData::playerHasSheild = p == P::shield;
    const int killed = Killed();
    auto* hand = r->transform().GetChild(1)->gameObject()->GetComponent<BossHand>();
    ASSERT_NE(hand, nullptr);
    hand->OnTriggerEnter2D(hero->GetComponent<BoxCollider2D>());
    if (p == P::big) {
      EXPECT_FALSE(GameData::playerHasMush);
      EXPECT_TRUE(hero->immotal);
      EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 25)) << "no layer switch of its own";
      EXPECT_FALSE(hero->playerDie->die);
    } else if (p == P::small) {
      EXPECT_TRUE(hero->playerDie->die);
    } else {
      EXPECT_EQ(r->bossState, BossRHINO::BOSS_STATE::DIE);
      EXPECT_EQ(Killed(), killed + 1);
      Run(2);
      EXPECT_TRUE(r->dead()) << "the death follows in the physics step";
    }
  }
}

// A fireball on a part: its burst, one hit, no score, counted once (its tag goes).
TEST_F(Rhino, AFireballHitsOnceAndScoresNothing) {
  BossRHINO* r = StillRhino();
  ActivationBatch batch;
  GameObject* ball = Instantiate(Resources::Load("Prefabs/Bullet"), Vector3{-3, kGround + 1, 0});
  Bullet* b = ball->GetComponent<Bullet>();
  ASSERT_NE(b, nullptr);
  auto* hand = r->transform().GetChild(1)->gameObject()->GetComponent<BossHand>();
  EXPECT_FALSE(hand->OnBulletHit(*b, BulletContact::Collision)) << "the parts are triggers";
  EXPECT_TRUE(hand->OnBulletHit(*b, BulletContact::Trigger));
  EXPECT_FALSE(hand->OnBulletHit(*b, BulletContact::Trigger));
  EXPECT_EQ(r->totalHit, 4);
  EXPECT_FLOAT_EQ(GameData::scores, 0);
  EXPECT_EQ(ball->tag, "Untagged");
  EXPECT_TRUE(b->done()) << "it bursts";
}

// The last hit: the death at the next physics step, the next level, the stars and the HUD gone at
// once; 2 s later the rhino is off, +1000, and the dialog opens. Its body ends on the hero's layer.
TEST_F(Rhino, TheLastHitEndsTheLevelTwoSecondsAfterTheDeath) {
  Level(10);
  Ground(-30, 30, kGround);
  HeroAt(-6);
  BossRHINO* r = SpawnRhino(0);
  r->moveSpeed = 0;
  screen.gui->SetActive(true);
  EnterArena();
  Run(3);
  for (int i = 0; i < 5; ++i) r->HurtRhino();
  EXPECT_FALSE(r->dead());
  Run(2);
  ASSERT_TRUE(r->dead());
  EXPECT_EQ(r->bossState, BossRHINO::BOSS_STATE::DIE);
  EXPECT_TRUE(screen.gc->isBossDie);
  EXPECT_EQ(GameData::GetLevelUnlock(), 11);
  EXPECT_EQ(GameData::LevelStars(10), 1);
  EXPECT_FALSE(screen.gui->activeSelf()) << "the HUD hidden";
  EXPECT_EQ(r->transform().GetChild(2)->gameObject()->layer(), 8);
  EXPECT_EQ(Anim(r), "die");
  Run(FramesFor(1.9f));
  EXPECT_TRUE(r->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(GameData::scores, 0);
  Run(FramesFor(0.2f));
  EXPECT_FALSE(r->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(GameData::scores, 1000);
  EXPECT_TRUE(hero->isMoveToCastle);
  EXPECT_TRUE(screen.gc->isShowGameComplete);
}

// The loader names a plain rhino placed on a level where it never moves nor dies.
TEST_F(Rhino, TheLoaderWarnsOfAPlainRhinoOffLevelsTenAndThirty) {
  for (int level : {10, 20}) {
    SCOPED_TRACE(level);
    TearDown();
    SetUp();
    GameData::level = level;
    int errors = Log::errorCount;
    GameObject* holder = GameObject::Create("LoadTiledEnemy");
    GameObject* ph = GameObject::Create("rhino", holder);
    ph->AddComponent<MapObject>()->mapObjType = "rhino";
    holder->AddComponent<LoadTiledEnemy>();
    Run(2);
    EXPECT_EQ(Log::errorCount - errors, level == 10 ? 0 : 1);
  }
}

}  // namespace
}  // namespace tavlo::test
