// How the hero's hit checks reach the enemy and boss kinds: the picked object's HeroHitTarget
// components are asked in rank order until one deals with the hit, and the stomp reaches the walkers
// only from a real fall. Stand-in targets record what they were asked.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "enemies/EnemyHole.h"
#include "enemies/HeroHitTarget.h"
#include "hero/CheckGround.h"
#include "hero/HeroFixture.h"

namespace tavlo::test {
namespace {

std::vector<std::string> asked;

using Rank = HeroHitTarget::Rank;

class Recorder : public ComponentOf<Recorder, HeroHitTarget> {
 public:
  Rank kind = Rank::Enemy;
  bool ends = false;  // answers "dealt with"
  std::string name;
  Rank rank() const override { return kind; }
  bool OnStomp(TavloPlayerController&) override { return Note("stomp"); }
  bool OnHeadHit(TavloPlayerController&) override { return Note("head"); }
  bool OnSideHit(TavloPlayerController&) override { return Note("side"); }
  Foot OnFootStomp(CheckGround&, TavloPlayerController*) override {
    Note("foot");
    return Foot::Stomped;
  }

 private:
  bool Note(const char* what) {
    asked.push_back(name + ":" + what);
    return ends;
  }
};

class HeroHits : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    asked.clear();
  }
  // An object on the enemy layer with a target per rank, added in the given order.
  static GameObject* Enemy(std::initializer_list<std::pair<Rank, bool>> targets, Vector3 at = {30, 0.5f, 0}) {
    GameObject* g = GameObject::Create("walker");
    g->SetLayer(TavloPlayerController::kLayerEnemy);
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider2D>(Vector2{1, 1});
    for (auto [rank, ends] : targets) {
      auto* r = g->AddComponent<Recorder>();
      r->kind = rank;
      r->ends = ends;
      r->name = std::to_string(static_cast<int>(rank));
    }
    return g;
  }
};

TEST_F(HeroHits, TheStompAsksTheKindsInRankOrderAndOnlyTheBossAndHitCountKindsFromTheGround) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<Rank, bool>> targets;
    bool grounded, justHurt;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"walker and hit-count kind, in the air",
       {{Rank::Enemy, false}, {Rank::EnemyBase, false}},
       false,
       false,
       {"10:stomp", "80:stomp"}},
      {"the same from the ground", {{Rank::Enemy, false}, {Rank::EnemyBase, false}}, true, false, {"10:stomp"}},
      {"the same in the first moment of a hurt",
       {{Rank::Enemy, false}, {Rank::EnemyBase, false}},
       false,
       true,
       {"10:stomp"}},
      {"a boss ends the stomp before the walkers",
       {{Rank::Enemy, false}, {Rank::Boss, false}},
       false,
       false,
       {"20:stomp"}},
      {"a bird that deals with it ends the dispatch",
       {{Rank::Enemy, false}, {Rank::Bird, true}},
       false,
       false,
       {"60:stomp"}},
  };
  Ground(-5, 5);
  TavloPlayerController* h = Hero();
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked.clear();
    GameObject* g = Enemy(c.targets);
    h->grounded = c.grounded;
    h->isHaveImmortal = c.justHurt;
    h->CheckDownEnemy(g);
    EXPECT_EQ(asked, c.expected);
    g->SetActive(false);
  }
}

TEST_F(HeroHits, AFallOntoAWalkerReachesItThroughTheFootAndTheProbesAndAnObjectWithoutKindsIsIgnored) {
  Ground(-5, 5);
  TavloPlayerController* h = Hero(0, 0.3f);
  Frames(2);
  Enemy({{Rank::Enemy, false}}, {2, 0.5f, 0});
  h->transform().SetPosition({2, 3, 0});
  Frames(FramesFor(1));
  EXPECT_NE(std::find(asked.begin(), asked.end(), "80:foot"), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), "80:stomp"), asked.end());
  // The foot trigger's stomp switched it off for the rest of the screen.
  EXPECT_FALSE(h->GetComponentInChildren<CheckGround>(true)->gameObject()->activeSelf());

  // A bare object on the enemy layer: nothing to ask, the hero lands on it unharmed.
  asked.clear();
  GameObject* bare = GameObject::Create("bare");
  bare->SetLayer(TavloPlayerController::kLayerEnemy);
  bare->transform().SetPosition({-2, 0.5f, 0});
  bare->AddComponent<BoxCollider2D>(Vector2{1, 1});
  h->transform().SetPosition({-2, 3, 0});
  Frames(FramesFor(1));
  EXPECT_TRUE(asked.empty());
  EXPECT_NE(h->playerState, TavloPlayerController::PlayerState::DIE);
}

class Hole : public ComponentOf<Hole, EnemyHole> {
 public:
  int curEnemiesInScene = 2;
  void EnemyKilled() override { curEnemiesInScene = curEnemiesInScene > 0 ? curEnemiesInScene - 1 : 0; }
};

TEST_F(HeroHits, EveryCountedKillFreesASlotOfTheScenesEnemyHole) {
  auto* gc = GameObject::Create("play")->AddComponent<GameController>();
  auto* hole = GameObject::Create("hole")->AddComponent<Hole>();
  EnemyHole::current = hole;
  for (int expected : {1, 0, 0}) {
    gc->UpdateEnemy();
    EXPECT_EQ(hole->curEnemiesInScene, expected);
  }
  Destroy(hole->gameObject());
  Frames(1);
  EXPECT_FALSE(EnemyHole::current);
  gc->UpdateEnemy();  // no hole left: only the statistic counts
}

}  // namespace
}  // namespace tavlo::test
