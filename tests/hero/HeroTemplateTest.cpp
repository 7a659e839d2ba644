// What the hero's template gives the rest of the game: names, tags, layers, companions, the body's
// animator with the parameters and states the hero drives, and a copy that finds its own parts.
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/CheckGround.h"
#include "hero/HeroFixture.h"
#include "hero/PlayerAnim.h"

namespace tavlo::test {
namespace {

class HeroTemplate : public HeroWorld {};

TEST_F(HeroTemplate, ACopyIsTheNamedTaggedHeroWithHisOwnParts) {
  Ground(-5, 5);
  TavloPlayerController* h = Hero();
  ASSERT_NE(h, nullptr);
  Frames(2);
  GameObject* g = h->gameObject();
  EXPECT_EQ(g->name, "TavloPlayer");
  EXPECT_EQ(g->tag, "TavloPlayer");
  EXPECT_EQ(g->layer(), 8);
  EXPECT_EQ(TavloPlayerController::Instance.get(), h);
  EXPECT_EQ(TavloPlayerController::requestedFrameRate, 150);
  // Companions on the copy itself.
  EXPECT_EQ(h->item.get(), g->GetComponent<FunctionItem>());
  EXPECT_EQ(h->playerDie.get(), g->GetComponent<PlayerDie>());
  EXPECT_EQ(h->testControll.get(), g->GetComponent<TestControllEditor>());
  EXPECT_EQ(h->playerDie->boxFoot.get(), g->GetComponent<CircleCollider2D>());
  EXPECT_EQ(h->circle2D.get(), g->GetComponent<CircleCollider2D>());
  auto boxes = g->GetComponents<BoxCollider2D>();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(h->_boxCollision.get(), boxes.back());
  EXPECT_EQ(h->playerDie->boxBody.get(), boxes.back());
  EXPECT_EQ(h->playerDie->boxHeadPlayer.get(), boxes.front());
  EXPECT_FLOAT_EQ(h->curGravity, 3);
  EXPECT_FALSE(h->rig2d->isKinematic());
  // Child 1: the body with its sprite at order 0, the animator and the pickups.
  Transform* body = g->transform().GetChild(1);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(h->anim.get(), body->gameObject()->GetComponent<Animator>());
  EXPECT_NE(body->gameObject()->GetComponent<PlayerAnim>(), nullptr);
  EXPECT_EQ(body->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder, 0);
  // The foot trigger and the parts the warps hide (at least four).
  EXPECT_NE(g->GetComponentInChildren<CheckGround>(), nullptr);
  EXPECT_GE(g->transform().GetChild(0)->childCount(), 4);
  EXPECT_TRUE(h->ShootPos && h->ShieldImage && h->ps_ && h->txtScoreBonus);
  EXPECT_TRUE(h->ShootPos->IsChildOf(&g->transform()));
  // The probes see the ground, never the hero himself.
  EXPECT_EQ(h->lmPlatform & (1 << 8), 0);
  EXPECT_EQ(h->lmEnemy & (1 << 8), 0);
  EXPECT_NE(h->lmEnemy & (1 << 12), 0);
  EXPECT_TRUE(h->grounded);
}

TEST_F(HeroTemplate, TheBodyAnimatorKnowsEveryParameterAndFollowsThem) {
  Ground(-5, 5);
  TavloPlayerController* h = Hero();
  Frames(2);
  Animator* a = h->anim.get();
  ASSERT_NE(a, nullptr);
  for (const char* p : {"speed", "hasSitdown", "hasSwim", "hasjump", "hasjumpwball", "withball", "shoot", "die", "eatMush"})
    EXPECT_TRUE(a->HasParameter(p)) << p;
  ASSERT_GE(a->controller()->StateIndex("dieNormal"), 0);
  ASSERT_GE(a->controller()->StateIndex("dieBig"), 0);
  Frames(2);
  EXPECT_EQ(a->currentStateName(), "small_idle");
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* state;
  };
  const Case cases[] = {
      {"run", [&] { a->SetFloat("speed", 1); }, "small_run"},
      {"crouch", [&] { a->SetBool("hasSitdown", true); }, "small_crouch"},
      {"big", [&] { a->SetBool("hasSitdown", false); GameData::playerHasMush = true; }, "big_run"},
      {"fire throws", [&] { GameData::playerCanShoot = true; a->SetBool("shoot", true); }, "fire_throw"},
      {"fire", [&] { a->SetBool("shoot", false); a->SetFloat("speed", 0); }, "fire_idle"},
  };
  for (const Case& c : cases) {
    c.set();
    Frames(3);
    EXPECT_EQ(a->currentStateName(), c.state) << c.what;
  }
  // He dies big: the death of his size.
  h->playerDie->Die();
  Frames(2);
  EXPECT_EQ(a->currentStateName(), "dieBig");
}

TEST(HeroTemplatePath, TheHeroTemplateIsRegisteredWhereThePlayScreenLooks) {
  Engine::Get().Reset();
  EXPECT_TRUE(Resources::HasTemplate("Prefabs/TavloPlayer"));
  Engine::Get().Reset();
}

}  // namespace
}  // namespace tavlo::test
