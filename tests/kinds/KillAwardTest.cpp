// What each stand-alone kind's death gives, by cause: points, the mission of its name and the kill
// statistic, each once over the whole death however many hits reach it.
#include <functional>

#include "KindFixture.h"
#include "enemies/Cactus.h"
#include "enemies/ECactus.h"
#include "enemies/EFlower.h"
#include "enemies/EnemyBase.h"
#include "enemies/Fish.h"
#include "enemies/FlyingFish.h"
#include "enemies/Ghost.h"
#include "enemies/Octopus.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo::test {
namespace {

class KillAward : public KindWorld {};

enum class Cause { stomp, fireball, shield };

// The cause as it reaches the kind: the hero's hit check, his touch, or a fireball's trigger contact.
void Apply(GameObject* g, Cause cause, TavloPlayerController* hero, Bullet* ball) {
  Collider2D* heroBox = hero->GetComponent<BoxCollider2D>();
  if (auto* e = g->GetComponent<EnemyBase>()) {
    if (cause == Cause::stomp) e->OnStomp(*hero);
    if (cause == Cause::fireball) e->OnBulletHit(*ball, BulletContact::Trigger);
    if (cause == Cause::shield) e->OnSideHit(*hero);
    return;
  }
  if (auto* gh = g->GetComponent<Ghost>()) {
    if (cause == Cause::stomp) gh->OnStomp(*hero);
    if (cause == Cause::fireball) gh->OnTriggerEnter2D(ball->GetComponent<Collider2D>());  // its own rule
    if (cause == Cause::shield) gh->OnSideHit(*hero);
    return;
  }
  if (cause == Cause::fireball) {
    for (BulletHitTarget* t : g->GetComponents<BulletHitTarget>()) t->OnBulletHit(*ball, BulletContact::Trigger);
    return;
  }
  for (Component* c : g->GetComponents<Component>()) c->OnTriggerEnter2D(heroBox);
}

TEST_F(KillAward, EachKindByEachCauseOnce) {
  struct Case {
    const char* kind;
    Cause cause;
    float score;
    int mission, kill;
  };
  const Case cases[] = {
      {"mummies", Cause::stomp, 100, 1, 0},
      {"mummies", Cause::fireball, 100, 1, 0},
      {"mummies", Cause::shield, 100, 1, 0},
      {"bat", Cause::fireball, 100, 1, 0},
      {"ghost", Cause::stomp, 100, 1, 0},
      {"ghost", Cause::shield, 100, 1, 0},
      {"ghost", Cause::fireball, 200, 0, 0},  // its own rule, once per fireball: two of them
      {"flower_fly", Cause::fireball, 100, 1, 1},
      {"flower_fly", Cause::shield, 100, 1, 1},
      {"cactus", Cause::shield, 0, 1, 1},
      {"walking_cactus", Cause::shield, 100, 1, 1},
      {"walking_cactus", Cause::fireball, 100, 0, 0},
      {"octopus", Cause::fireball, 100, 0, 0},
      {"octopus", Cause::shield, 0, 0, 0},
      {"fish", Cause::fireball, 100, 1, 1},
      {"fish", Cause::shield, 200, 1, 1},
      {"flying_fish", Cause::fireball, 100, 0, 0},
      {"flying_fish", Cause::shield, 0, 1, 1},
      {"duck", Cause::fireball, 100, 1, 1},
      {"fly_turtle", Cause::fireball, 100, 1, 1},
      {"fly_turtle", Cause::shield, 100, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(static_cast<int>(c.cause)));
    TearDown();
    SetUp();
    Ground(-20, 20, kGround);
    HeroAt(3);
    CameraAt(3);
    Run(2);
    GameObject* g = Make(c.kind, {0, kGround + 1.5f, 0}, "mummies");
    if (auto* m = g->GetComponent<Rigidbody2D>()) m->SetGravityScale(0);
    Bullet* ball = Fireball({0, kGround + 6, 0});
    Run(2);
    const int left = MissionLeft(), killed = Killed();
    GameData::playerHasSheild = c.cause == Cause::shield;
    Apply(g, c.cause, hero.get(), ball);
    Apply(g, c.cause, hero.get(), ball);  // a second hit in the same step
    Run(150);                             // the whole fade
    GameData::playerHasSheild = false;
    EXPECT_EQ(GameData::scores, c.score);
    EXPECT_EQ(left - MissionLeft(), c.mission);
    EXPECT_EQ(Killed() - killed, c.kill);
    EXPECT_EQ(EnemyReport::killed["mummies"], 1);
    EXPECT_FALSE(hero->playerDie->die);
  }
}

}  // namespace
}  // namespace tavlo::test
