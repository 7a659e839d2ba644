#pragma once
// The enemies' small world with a boss arena: the HUD's health bar, the arena flag and a boss that
// stands still on a kinematic body with its trigger box, for the framework's own rules.
#include <memory>

#include "EnemyFixture.h"
#include "core/EventDispatcher.h"
#include "enemies/bosses/BossBase.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "hero/TavloAction.h"
#include "screens/UIGameController.h"

namespace tavlo::test {

class BossWorld : public EnemyWorld {
 protected:
  Image* bar = nullptr;
  Image* fill = nullptr;
  std::shared_ptr<int> meets = std::make_shared<int>(0);

  void SetUp() override {
    EnemyWorld::SetUp();
    BossStatus::Reset();
    GameData::typeMap = 7;
    GameData::SetLevelUnlock(19);  // level 20 is the highest open
    screen.gc->curLevel = 20;
    Missions(20);  // coin 30, diamond 1: none done in these fights
    GameObject* back = GameObject::Create("imgHealthParent", screen.gui);
    bar = back->AddComponent<Image>();
    fill = GameObject::Create("imgHealth", back)->AddComponent<Image>();
    back->SetActive(false);
    screen.ui->imgHealthParent = bar;
    screen.ui->imgHealth = fill;
    auto count = meets;
    EventDispatcher::Instance()->RegisterListener(EventID::MeetPlayer, [count](const std::any&) { ++*count; });
  }

  // A boss of the framework alone, hanging still at (x, y) with a 1.6 x 1.2 trigger box.
  static BossBase* StillBoss(float x, float y, int hits = 3) {
    ActivationBatch batch;
    GameObject* g = GameObject::Create("bossTest");
    g->SetLayer(BossBase::kLayerLive);
    g->tag = "BOSS";
    g->transform().SetPosition({x, y, 0});
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetIsKinematic(true);
    g->AddComponent<BoxCollider2D>(Vector2{1.6f, 1.2f})->SetIsTrigger(true);
    g->AddComponent<SkeletonAnimation>("boss");
    auto* b = g->AddComponent<BossBase>();
    b->totalHit = hits;
    b->score = 500;
    b->bossKind = "bossTest";
    return b;
  }

  // A copy of a boss template at `at`, named as the level loader names it.
  static GameObject* FromTemplate(const std::string& kind, Vector3 at) {
    GameObject* t = Resources::Load("Prefabs/Enemies/" + kind);
    EXPECT_NE(t, nullptr) << kind;
    if (!t) return nullptr;
    ActivationBatch batch;
    GameObject* g = Instantiate(t, at);
    g->name = kind;
    return g;
  }

  // The hero touches the arena trigger.
  void EnterArena() {
    if (TavloAction* a = TavloAction::instance.get()) a->check = true;
  }

  static bool EnemiesTouchHero() { return !Physics2D::GetIgnoreLayerCollision(8, 12); }
};

}  // namespace tavlo::test
