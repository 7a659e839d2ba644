#include "hero/CheckGround.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"

#if __has_include("enemies/Enemy.h")
#include "enemies/Enemy.h"
#define TAVLO_HERO_HAS_ENEMY 1
#endif
#if __has_include("enemies/bosses/Boss.h")
#include "enemies/bosses/Boss.h"
#define TAVLO_HERO_HAS_BOSS 1
#endif

namespace tavlo {

namespace {
// The enemy's enumerations by their fixed numbers: HAVE_BOOTS NO 0 / YES 1, ARMOR_TYPE NO 0 / HAVE 1 /
// DANGER 2, TURBOR_BOOTS NORMAL 0 / BOOTS 1 / ACTIVE 2 / DEACTIVE 3, BOSS_TYPE MOVE 0 / FLY 1 / STAND 2.
template <class E>
int Num(E value) {
  return static_cast<int>(value);
}
template <class E>
void Put(E& field, int value) {
  field = static_cast<E>(value);
}

template <class E>
void TurnBackFrom(E* en, Transform& hero) {
  if constexpr (requires { en->CheckTurnBack(hero); }) en->CheckTurnBack(hero);
  else if constexpr (requires { en->CheckTurnBack(&hero); }) en->CheckTurnBack(&hero);
  else if constexpr (requires { en->CheckTurnBack(hero.position()); }) en->CheckTurnBack(hero.position());
  else en->CheckTurnBack();
}

template <class E>
bool StompEnemy(CheckGround& foot, TavloPlayerController* hero, E* en) {
  if (Num(en->haveBoots) == 1) {
    if (Num(en->armorType) == 1) {
      if (hero) hero->JumpEnemy();
      en->isJumpUp = true;
      foot.JumpUpSnail(en);
    }
  } else {
    if (hero) hero->JumpEnemy();
    GameData::scores += 100;
    if (GameData::playerHasSheild) en->Die2();
    else en->Die();
  }
  return true;
}

template <class E>
void ShellStomp(TavloPlayerController* hero, E* en) {
  if (!en->isJumpUp) return;
  en->isJumpUp = false;
  const int before = en->totalHit;
  en->totalHit -= 1;
  const int shell = Num(en->turboBoots);
  if (en->totalHit > 0 && (shell == 0 || shell == 1 || shell == 3)) {
    GameData::scores += 100;
    Put(en->bossType, 2);
    if (en->anim) en->anim->Play("die");
    Put(en->turboBoots, 1);
  }
  if (before == 1) {
    if (shell == 2) {
      Put(en->turboBoots, 3);
      en->totalHit = 2;
    } else if (shell == 1) {
      if (hero) TurnBackFrom(en, hero->transform());
      Put(en->turboBoots, 2);
    }
  }
}
}  // namespace

void CheckGround::Start() {
  if (Transform* parent = transform().parent()) tpc = parent->gameObject()->GetComponent<TavloPlayerController>();
}

void CheckGround::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject() || other->gameObject()->layer() != kLayerEnemy) return;
  [[maybe_unused]] GameObject* g = other->gameObject();
  [[maybe_unused]] TavloPlayerController* hero = tpc.get();
#ifdef TAVLO_HERO_HAS_ENEMY
  if (Enemy* en = g->GetComponent<Enemy>()) {
    StompEnemy(*this, hero, en);
    // One stomp from the foot per play screen; the hero's probes take over.
    gameObject()->SetActive(false);
    return;
  }
#endif
#ifdef TAVLO_HERO_HAS_BOSS
  if (Boss* boss = g->GetComponent<Boss>()) {
    if (!boss->isBlink) {
      if (hero) hero->JumpEnemy();
      boss->BossHurt();
    }
  }
#endif
}

void CheckGround::JumpUpSnail([[maybe_unused]] Enemy* en) {
#ifdef TAVLO_HERO_HAS_ENEMY
  if (en) ShellStomp(tpc.get(), en);
#endif
}

}  // namespace tavlo
