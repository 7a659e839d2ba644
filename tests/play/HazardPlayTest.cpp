// Hazards, the trampoline and the falling block in their arenas: who is hurt by what, and how each
// one moves.
#include <cmath>

#include "ObjectsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/Ball.h"
#include "level/Chain.h"
#include "level/DestroyableObject.h"
#include "level/FBlock.h"
#include "level/FireBall.h"
#include "level/Gun.h"
#include "level/SeaBoom.h"
#include "level/ThreeChain.h"
#include "level/Trampoline.h"

namespace tavlo::test {
namespace {

// The hurt tests are tables of a hero's state and what contact does to him: GivePower turns a
// Power into game flags, the test keeps him in harm's way for some frames, and the Outcome is read
// from his death flag, immortality, remaining powers and the shared hit counters. The other tests
// run an object for a counted number of frames and compare its travel, angle or flags with what
// that time gives at sixty frames a second. The arena has to be open before an object is looked
// up, and the hero has to exist before GivePower, which writes to his instance.
enum class Power { Small, Mush, Fire, ShootOnly, Shield, BigShield, Immortal };
// Shrinks means he lives, loses his mushroom and turns immortal for the moment; Untouched also
// means that no hit is counted.
enum class Outcome { Dies, Shrinks, Untouched };

// The array is indexed by the enum's value, so both lists must keep the same order and length. The
// names end up in test names, where only letters, digits and underscores are allowed.
const char* PowerName(Power p) {
  static const char* names[] = {"Small", "Mush", "Fire", "ShootOnly", "Shield", "BigShield", "Immortal"};
  return names[static_cast<int>(p)];
}

// Every flag is written on each call, so nothing is left over from an earlier power. Fire is the
// mushroom plus shooting, ShootOnly is shooting while still small, and BigShield is the mushroom
// plus the shield.
void GivePower(Power p) {
  GameData::playerHasMush = p == Power::Mush || p == Power::Fire || p == Power::BigShield;
  GameData::playerCanShoot = p == Power::Fire || p == Power::ShootOnly;
  GameData::playerHasSheild = p == Power::Shield || p == Power::BigShield;
  TavloPlayerController::Instance->immotal = p == Power::Immortal;
}

struct Hurt {
  const char* object;   // the placed hazard
  const char* part;     // its harmful part ("" = itself)
  // Key into Stats::hazardHits, where a hit on a part such as "arm/ball2" is looked up under its
  // whole hazard, "Chain".
  const char* counted;  // the template its hits count under
  Power power;
  Outcome outcome;
};

class HazardHurt : public ObjectsPlay, public ::testing::WithParamInterface<Hurt> {};

TEST_P(HazardHurt, AppliesItsOwnHurtRule) {
  const Hurt& h = GetParam();
  OpenArena("hazards");
  GameObject* hazard = Placed(h.object);
  ASSERT_TRUE(hazard);
  Transform* part = *h.part ? hazard->transform().Find(h.part) : &hazard->transform();
  ASSERT_TRUE(part);
  DropOn(hazard->transform().position().x - 3, 2.5f, 5);
  GivePower(h.power);
  // Set by death or by a change of immortality from what GivePower set, so the Immortal rows do
  // not count as hurt from the start. The loop ends at the first hurt, and 150 frames are 2.5 s,
  // enough to meet a flame that burns one second in two.
  bool hurt = false;
  // The hero held in the harmful part (a flame only burns in its second of each two).
  for (int i = 0; i < 150 && !hurt; ++i) {
    // Read afresh each frame, because chains, balls and fireballs move and would otherwise leave
    // him behind. Clearing his velocity below stops a fall from building up between frames.
    const Vector3 at = part->position();
    hero()->transform().SetPosition({at.x, at.y, 0});
    body()->SetVelocity({0, 0});
    Frames(1);
    hurt = hero()->playerDie->die || hero()->immotal != (h.power == Power::Immortal);
  }
  const bool died = hero()->playerDie->die;
  switch (h.outcome) {
    case Outcome::Dies:
      EXPECT_TRUE(died);
      break;
    case Outcome::Shrinks:
      EXPECT_FALSE(died);
      EXPECT_TRUE(hero()->immotal);
      EXPECT_FALSE(GameData::playerHasMush);
      EXPECT_FALSE(GameData::playerCanShoot);
      break;
    case Outcome::Untouched:
      EXPECT_FALSE(died);
      // The Untouched rows use Shield and Immortal, neither of which gives a mushroom, so they
      // expect none to have appeared.
      EXPECT_EQ(GameData::playerHasMush, h.power == Power::Mush || h.power == Power::BigShield);
      break;
  }
  // count() is asked first because operator[] would insert a zero entry for a hazard that never
  // hit.
  const int hits = objects::Stats::hazardHits.count(h.counted) ? objects::Stats::hazardHits[h.counted] : 0;
  EXPECT_EQ(hits, h.outcome == Outcome::Untouched ? 0 : 1);
  if (std::string(h.object) == "DestroyableObject") {
    // Only the shrunk hero gets layers 8 and 22 switched off; death and the shield leave them
    // colliding.
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(8, 22), h.outcome == Outcome::Shrinks);
  }
}

// Traps, chains, the flame and the ball: only the mushroom counts as power, the shield protects.
// The lava fireball: any power counts, the shield does not protect. Rolling objects: as traps.
INSTANTIATE_TEST_SUITE_P(
    Hazards, HazardHurt,
    ::testing::Values(Hurt{"Trap", "", "Trap", Power::Small, Outcome::Dies},
                      Hurt{"Trap", "", "Trap", Power::Mush, Outcome::Shrinks},
                      Hurt{"Trap", "", "Trap", Power::Fire, Outcome::Shrinks},
                      Hurt{"Trap", "", "Trap", Power::ShootOnly, Outcome::Dies},
                      Hurt{"Trap", "", "Trap", Power::Shield, Outcome::Untouched},
                      Hurt{"Trap", "", "Trap", Power::Immortal, Outcome::Untouched},
                      Hurt{"Chain", "arm/ball2", "Chain", Power::Small, Outcome::Dies},
                      Hurt{"Chain", "arm/ball2", "Chain", Power::Mush, Outcome::Shrinks},
                      Hurt{"Chain", "arm/ball2", "Chain", Power::ShootOnly, Outcome::Dies},
                      Hurt{"Chain", "arm/ball2", "Chain", Power::Shield, Outcome::Untouched},
                      Hurt{"chain3", "arm1/ball2", "chain3", Power::Small, Outcome::Dies},
                      Hurt{"chain3", "arm1/ball2", "chain3", Power::Mush, Outcome::Shrinks},
                      Hurt{"GunUp", "flame", "GunUp", Power::Small, Outcome::Dies},
                      Hurt{"GunDown", "flame", "GunDown", Power::Mush, Outcome::Shrinks},
                      Hurt{"GunUp", "flame", "GunUp", Power::Shield, Outcome::Untouched},
                      Hurt{"Ball", "ball", "Ball", Power::Small, Outcome::Dies},
                      Hurt{"Ball", "ball", "Ball", Power::Mush, Outcome::Shrinks},
                      Hurt{"FireBall", "", "FireBall", Power::Small, Outcome::Dies},
                      Hurt{"FireBall", "", "FireBall", Power::ShootOnly, Outcome::Shrinks},
                      Hurt{"FireBall", "", "FireBall", Power::Fire, Outcome::Shrinks},
                      Hurt{"FireBall", "", "FireBall", Power::Shield, Outcome::Dies},
                      Hurt{"FireBall", "", "FireBall", Power::BigShield, Outcome::Shrinks},
                      Hurt{"FireBall", "", "FireBall", Power::Immortal, Outcome::Untouched},
                      Hurt{"DestroyableObject", "", "DestroyableObject", Power::Small, Outcome::Dies},
                      Hurt{"DestroyableObject", "", "DestroyableObject", Power::Mush, Outcome::Shrinks},
                      Hurt{"DestroyableObject", "", "DestroyableObject", Power::ShootOnly, Outcome::Dies},
                      Hurt{"DestroyableObject", "", "DestroyableObject", Power::Shield, Outcome::Untouched},
                      Hurt{"snowball", "", "snowball", Power::Immortal, Outcome::Untouched}),
    [](const auto& info) {
      // The index keeps names unique even if two rows share object and power, as in
      // "Trap_ShootOnly_3" for the fourth row.
      return std::string(info.param.object) + "_" + PowerName(info.param.power) + "_" + std::to_string(info.index);
    });

// ---- How they move ----

TEST_F(ObjectsPlay, ChainsTurnOnlyNearTheCameraAndTheTripleChainsBothWays) {
  OpenArena("hazards");
  GameObject* chain = Placed("Chain");
  DropOn(27, 2.5f, 60);
  // Guards the premise: the chain at x 30 turns only with the camera less than 8 away, so a camera
  // that lagged would fail here and not look like a wrong speed.
  ASSERT_LT(std::fabs(CamX() - 30), 8);
  float a0 = chain->transform().eulerZ();
  Frames(60);
  EXPECT_NEAR(std::fabs(chain->transform().eulerZ() - a0), 20, 0.5f);  // 20 degrees a second
  hero()->transform().SetPosition({47, 2.5f, 0});
  // Two seconds for the camera to follow him away; the angle is sampled again only after it is out
  // of range.
  Frames(120);
  ASSERT_GE(std::fabs(CamX() - 30), 8);
  a0 = chain->transform().eulerZ();
  Frames(60);
  EXPECT_FLOAT_EQ(chain->transform().eulerZ(), a0);  // far from the camera it keeps its angle

  // The loader gave both triple chains their component; the one with a health value turns the other way.
  std::vector<ThreeChain*> chains;
  // Templates and inactive objects are passed over, so the count of two below covers only chains
  // in play.
  for (auto& o : Engine::Get().objects())
    if (!o->isTemplate() && o->activeInHierarchy())
      if (auto* c = o->GetComponent<ThreeChain>()) chains.push_back(c);
  ASSERT_EQ(chains.size(), 2u);
  DropOn(55, 2.5f, 30);
  const float x0 = chains[0]->x, x1 = chains[1]->x;
  Frames(30);
  EXPECT_NEAR(std::fabs(chains[0]->x - x0), 30, 0.5f);  // 60 degrees a second
  // The changes must cancel out: +30 and -30 pass, while two chains turning the same way would
  // differ by 60.
  EXPECT_NEAR(chains[0]->x - x0, -(chains[1]->x - x1), 1e-3f);
}

TEST_F(ObjectsPlay, TheLavaFireballLeapsToItsFixedTopAndTheFlameBurnsEveryOtherSecond) {
  OpenArena("hazards");
  auto* fire = Part<FireBall>("FireBall");
  DropOn(70, 2.5f, 1);
  // Both start beyond the expected range, so the first frame already replaces them. The 300 frames
  // are five seconds of leaping.
  float top = 0, bottom = 100;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    top = std::max(top, fire->transform().position().y);
    bottom = std::min(bottom, fire->transform().position().y);
    // The sprite is flipped through its vertical scale, which has to agree with the direction of
    // travel on every frame.
    ASSERT_EQ(fire->transform().localScale().y > 0, fire->isMoveUp);
  }
  EXPECT_GE(top, FireBall::kTopY);
  // He turns back only after passing the top, so one frame's step is allowed over it: 5 units a
  // second over 60 frames is about 0.083. The bottom at 1 gets the same margin.
  EXPECT_LT(top, FireBall::kTopY + 5.f / 60 + 1e-3f);
  EXPECT_GT(bottom, 1 - 5.f / 60 - 1e-3f);

  auto* gun = Part<Gun>("GunUp");
  GameObject* flame = gun->transform().Find("flame")->gameObject();
  EXPECT_NEAR(flame->transform().position().y, 2.25f + 1.25f, 1e-3f);  // pointing up
  // The quiet second is harmless: no unseen flame is left burning there.
  const Vector3 burn = flame->transform().position();
  // Waits for the start of the quiet second. The window is 0.05 s, about three frames, so a check
  // made once a frame does not step over it.
  RunUntil([&] { return gun->time2Shoot > 0.05f && gun->time2Shoot < 0.1f; });
  RunUntil([&] {
    // The condition also does the work: each time it is evaluated it puts him back where the flame
    // burns, until just before the flame returns at 1.
    hero()->transform().SetPosition(burn);
    return gun->time2Shoot > 0.95f;
  });
  EXPECT_FALSE(hero()->playerDie->die);
  for (int s = 0; s < 4; ++s) {
    // The timer runs through two seconds: below 1 the flame is off, above 1 it is on. Sampling
    // near 0.5 and 1.5 keeps clear of the switch itself, and four rounds show that it repeats.
    RunUntil([&] { return gun->time2Shoot > 0.5f && gun->time2Shoot < 0.6f; });
    EXPECT_FALSE(flame->activeSelf()) << s;
    RunUntil([&] { return gun->time2Shoot > 1.5f && gun->time2Shoot < 1.6f; });
    EXPECT_TRUE(flame->activeSelf()) << s;
  }
}

TEST_F(ObjectsPlay, TheBallSwingsEightyDegreesEachWay) {
  OpenArena("hazards");
  auto* ball = Part<Ball>("Ball");
  float most = 0;
  // One full swing takes 2π / 1.5, about 4.19 s or 251 frames, so 260 frames pass both extremes
  // whatever the phase at the start. The angle follows the global clock, not the time since the
  // arena opened.
  for (int i = 0; i < 260; ++i) {
    Frames(1);
    EXPECT_NEAR(ball->angle, std::sin(static_cast<float>(Time::time) * 1.5f) * 80, 1e-3f);
    most = std::max(most, std::fabs(ball->angle));
  }
  EXPECT_NEAR(most, 80, 0.1f);
}

// What the hero's fireball offers: a stand-in with the fireball's tag.
class Shot : public ComponentOf<Shot>, public FireballHit {
 public:
  // Records that the object hit by the shot called SetFallDown on it.
  bool fell = false;
  void SetFallDown() override { fell = true; }
};

// The shot hangs still with no gravity, so any gravity it has later was given by what it hit. As a
// trigger it reports the overlap without pushing the other body.
GameObject* ShotAt(Vector3 at) {
  GameObject* g = GameObject::Create("Bullet");
  g->tag = "Bullet";
  g->transform().SetPosition(at);
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  g->AddComponent<CircleCollider2D>(0.2f)->SetIsTrigger(true);
  g->AddComponent<Shot>();
  return g;
}

TEST_F(ObjectsPlay, ARollingObjectRollsFadesAndGoesOrFallsWithTheFireballThatHitsIt) {
  OpenArena("hazards");
  GameObject* log = Placed("DestroyableObject");
  auto* roll = log->GetComponent<DestroyableObject>();
  auto* sr = log->GetComponent<SpriteRenderer>();
  DropOn(120, 2.5f, 30);
  const float x0 = log->transform().position().x;
  Frames(60);
  EXPECT_NEAR(x0 - log->transform().position().x, 3.5f, 0.15f);  // left at 3.5 per second
  EXPECT_LT(sr->color.a, 0.8f);
  // Transparent 2.2 s after it started rolling (with the level, 1.5 s ago), and then gone: it does
  // not roll on unseen.
  Seconds(0.5);
  EXPECT_LT(sr->color.a, 0.15f);
  // 2.0 s into the roll it is nearly invisible but still there; the next quarter second takes it
  // to 2.25 s, past the 2.2 s limit.
  EXPECT_TRUE(log->activeSelf());
  Seconds(0.25);
  EXPECT_FALSE(log->activeSelf());

  GameObject* snow = Placed("snowball");
  GameObject* shot = ShotAt(snow->transform().position());
  Frames(3);
  auto* snowRoll = snow->GetComponent<DestroyableObject>();
  EXPECT_TRUE(snowRoll->isFallDown);
  EXPECT_TRUE(shot->GetComponent<Shot>()->fell);
  EXPECT_FLOAT_EQ(snow->GetComponent<Rigidbody2D>()->gravityScale(), 1.5f);
  // Both bodies get the same gravity, so the snowball and the shot drop together.
  EXPECT_FLOAT_EQ(shot->GetComponent<Rigidbody2D>()->gravityScale(), 1.5f);
  const float y = snow->transform().position().y;
  Frames(20);
  EXPECT_LT(snow->transform().position().y, y - 0.1f);  // it falls instead of rolling
  (void)roll;
}

TEST_F(ObjectsPlay, TheFireballSetsOffASeaMineThatIsGoneASecondLater) {
  OpenArena("hazards");
  GameObject* mine = Placed("SeaBoom");
  DropOn(190, 2.5f, 5);
  GameObject* shot = ShotAt(mine->transform().position());
  Frames(3);
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(mine->GetComponent<Animator>()->GetBool("isExplosive"));
  // With its collider off, the exploding mine cannot be touched again while its animation plays
  // out.
  EXPECT_FALSE(mine->GetComponent<CircleCollider2D>()->enabled());
  // A Ref can still be asked about the mine after it is destroyed, which a plain pointer could
  // not. The checks fall at about 0.85 s and 1.15 s after the shot, on either side of the one
  // second.
  Ref<GameObject> kept = mine;
  Seconds(0.8);
  EXPECT_TRUE(kept && !kept->isDestroyed());
  Seconds(0.3);
  EXPECT_FALSE(kept && !kept->isDestroyed());
}

// ---- Trampoline ----

TEST_F(ObjectsPlay, TheTrampolineLaunchesAHeroLandingOnItAndNotOneBesideIt) {
  OpenArena("yielding");
  auto* tramp = Part<Trampoline>("Trampoline");
  DropOn(131.6f, 2.5f, 40);  // beside it, outside its probe lines
  EXPECT_FALSE(tramp->CheckCollish());
  EXPECT_FALSE(tramp->GetComponent<Animator>()->GetBool("isStart"));
  // No frames are run here, so the loop below sees the whole fall and the launch.
  DropOn(130, 4, 0);
  float vy = 0;
  bool pressed = false;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    // Both results are gathered over all frames, because the pressed flag may drop again and
    // gravity eats into the launch speed at once.
    pressed = pressed || tramp->GetComponent<Animator>()->GetBool("isStart");
    vy = std::max(vy, body()->velocity().y);
  }
  EXPECT_TRUE(pressed);
  EXPECT_NEAR(vy, 14, 0.5f);  // the hero's trampoline jump
  EXPECT_GE(objects::Stats::trampolineJumps, 1);
  EXPECT_GT(Pos().y, 4);
}

// ---- Falling block ----

TEST_F(ObjectsPlay, AFallingBlockDropsWithinOneAndAHalfAndCrushesASmallHero) {
  OpenArena("fblock");
  GameObject* block = Placed("FBlock");
  auto* rb = block->GetComponent<Rigidbody2D>();
  // The block hangs at x 12 as a kinematic body: 1.6 away leaves it hanging, 1.45 away releases it
  // within a frame.
  DropOn(12 - 1.6f, 2.5f, 30);
  EXPECT_TRUE(rb->isKinematic());
  DropOn(12 - 1.45f, 2.5f, 1);
  EXPECT_FALSE(rb->isKinematic());
  // Moved right under the block once it is falling, so that it lands on him.
  hero()->transform().SetPosition({12, 2.3f, 0});
  ASSERT_TRUE(RunUntil([&] { return hero()->playerDie->die; }, 60));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 26));
  EXPECT_EQ(objects::Stats::fallingBlocks, 1);
  EXPECT_EQ(objects::Stats::hazardHits["FBlock"], 1);
}

struct Crush {
  Power power;
  Outcome outcome;
  bool passes;  // layers 8 and 26 switched off
};

class FallingBlockCrush : public ObjectsPlay, public ::testing::WithParamInterface<Crush> {};

// The power is given before the first frame runs, so the block cannot reach him while he still has
// his old state.
TEST_P(FallingBlockCrush, ByItsOwnHurtRule) {
  const Crush& c = GetParam();
  OpenArena("fblock");
  GameObject* block = Placed("FBlock");
  DropOn(12, 2.5f, 0);
  GivePower(c.power);
  // Starts below any speed he can reach, so the maximum comes from real frames; only a bounce
  // lifts it above 5.
  float vy = -100;
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    vy = std::max(vy, body()->velocity().y);
  }
  EXPECT_EQ(hero()->playerDie->die, c.outcome == Outcome::Dies);
  if (c.power != Power::Immortal) {
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(8, 26), c.passes);  // the immortal hero's own switches rule
  }
  if (c.outcome == Outcome::Shrinks) {
    EXPECT_FALSE(GameData::playerHasMush);
    EXPECT_TRUE(hero()->immotal);
    EXPECT_GT(vy, 5);  // bounced up
  }
  if (c.power == Power::Shield) {
    EXPECT_NEAR(block->transform().position().y, 2.5f, 0.05f);  // through him, down on the floor
  }
}

// Unlike a trap, the block lets a small hero who can shoot survive by shrinking. The shield keeps
// him whole by letting the block through, so passes is true there too.
INSTANTIATE_TEST_SUITE_P(Heroes, FallingBlockCrush,
                         ::testing::Values(Crush{Power::Small, Outcome::Dies, false},
                                           Crush{Power::Mush, Outcome::Shrinks, true},
                                           Crush{Power::ShootOnly, Outcome::Shrinks, true},
                                           Crush{Power::Shield, Outcome::Untouched, true},
                                           Crush{Power::Immortal, Outcome::Untouched, false}),
                         [](const auto& info) { return std::string(PowerName(info.param.power)); });

TEST_F(ObjectsPlay, AHeroCaughtBesideALandedBlockIsCrushed) {
  OpenArena("fblock");
  Placed("FBlock");
  DropOn(48, 2.5f, 20);
  ASSERT_FALSE(hero()->playerDie->die);
  // Caught by the block's edge (as when it lands on his shoulder): the probe at +0.3 crosses him.
  hero()->transform().SetPosition({50.4f, 2.3f, 0});
  // Brings the colliders to his new position before the next step, so the block's probe finds him
  // there.
  Physics2D::SyncTransforms();
  Frames(2);
  EXPECT_TRUE(hero()->playerDie->die);
}

TEST_F(ObjectsPlay, APassedBlockGoesExceptInsideASecretAreaOfAnotherKind) {
  OpenArena("fblock");
  std::vector<GameObject*> blocks;
  // Inactive blocks are kept too, and the indexes used below rely on the engine's object order.
  for (auto& o : Engine::Get().objects())
    if (!o->isTemplate() && o->GetComponent<FBlock>()) blocks.push_back(o.get());
  ASSERT_EQ(blocks.size(), 3u);
  GameData::inSecretMap = true;
  GameData::typeUnderMap = 2;  // underwater
  hero()->transform().SetPosition({39, 2.5f, 0});
  Frames(5);
  EXPECT_TRUE(blocks[0]->activeSelf());
  // The secret area stays on and only its kind changes, so the same block that was kept a moment
  // ago now goes. The third block stays through both.
  GameData::typeUnderMap = 3;  // underground hidden area
  Frames(5);
  EXPECT_FALSE(blocks[0]->activeSelf());
  EXPECT_FALSE(blocks[1]->activeSelf());
  EXPECT_TRUE(blocks[2]->activeSelf());
}

}  // namespace
}  // namespace tavlo::test
