#pragma once
// A small world for the enemies: a strip of ground, the hero from his
// template, a bare play screen that counts missions and kills, and enemies from their templates.
#include <gtest/gtest.h>

#include <string>

#include "core/EnemyJSon.h"
#include "core/GameControllerFixture.h"
#include "core/GameData.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyReport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/HeroFixture.h"

namespace tavlo::test {

class EnemyWorld : public HeroWorld {
 protected:
  static constexpr float kGround = -4;  // top of the test ground
  PlayScreen screen;

  void SetUp() override {
    HeroWorld::SetUp();
    screen = MakePlayScreen();
    EnemyReport::Reset();
  }

  // The level whose missions count the kills (1: coin 10, worm 3; 2: coin 15, turtle 2).
  static void Missions(int level) {
    GameData::level = level;
    EnemyJSon::LoadMissionTable();
    EnemyJSon::SetCountersForLevel(level);
  }

  TavloPlayerController* HeroAt(float x, float y = kGround + 0.3f) {
    TavloPlayerController* h = Hero(x, y);
    screen.gc->gPlayer = &h->transform();
    return h;
  }

  // An enemy of the kind, named as the level loader names it, standing on ground at `top`.
  static Enemy* Spawn(const std::string& kind, float x, float top = kGround, float lift = 0.31f) {
    GameObject* t = Resources::Load("Prefabs/Enemies/" + kind);
    EXPECT_NE(t, nullptr) << kind;
    if (!t) return nullptr;
    ActivationBatch batch;
    GameObject* g = Instantiate(t, Vector3{x, top + lift, 0});
    g->name = kind;
    return g->GetComponent<Enemy>();
  }

  // Frames with the play state running.
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      Engine::Get().RunFrame();
      // Running, as closing the mission popup leaves the screen: no control acts behind a shown popup.
      screen.gc->gameState = GameController::GAME_STATE::RUNNING;
      if (screen.gc->panelPopupMission) screen.gc->panelPopupMission->SetActive(false);
      Time::timeScale = 1;
    }
  }

  // The hurt rule's hero side: a powered hero loses his power and is immortal for a while, a small one dies.
  static void ExpectHurt(TavloPlayerController* hero, bool wasPowered) {
    if (wasPowered) {
      EXPECT_FALSE(GameData::playerHasMush);
      EXPECT_TRUE(hero->immotal);
      EXPECT_FALSE(hero->playerDie->die);
    } else {
      EXPECT_TRUE(hero->playerDie->die);
    }
  }

  static int Killed() { return GameData::GetEnemiesKilled(); }
  static Vector3 At(const Enemy* e) { return e->transform().position(); }
  static Vector2 Vel(const Enemy* e) { return e->rig->velocity(); }
};

}  // namespace tavlo::test
