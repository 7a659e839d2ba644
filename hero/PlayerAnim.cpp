/*
 * Pays out the coins and diamonds the hero's body touches, and sets the hero moving again when his
 * grow animation ends. A trigger contact adds to the shared totals in GameData, then the pickup's
 * collider and picture go off while a delayed step deactivates the object, which leaves its
 * child's particles time to play. ResumeGame works apart from this: it reads the power flag in
 * GameData to choose the hero's scale, then gives his body back to physics.
 */
#include "hero/PlayerAnim.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameDataController.h"
#include "core/Helper.h"
#include "core/SoundBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/FunctionItem.h"
#include "hero/TavloAction.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

namespace {
// Without the data holder or its item table the score is 0, and the rest of the pickup still runs.
int ItemScore(size_t index) {
  GameDataController* holder = GameDataController::Instance.get();
  return (holder && holder->item) ? holder->item->ScoreAt(index) : 0;
}
void PlayChildParticle(GameObject* g) {
  if (Transform* child = g->transform().GetChild(0))
    if (auto* ps = child->gameObject()->GetComponent<ParticleSystem>()) ps->Play();
}
template <class C>
void SwitchOff(GameObject* g) {
  if (auto* c = g->GetComponent<C>()) c->SetEnabled(false);
}
}  // namespace

void PlayerAnim::Start() { anim = GetComponent<Animator>(); }

void PlayerAnim::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()) return;
  Ref<GameObject> g = other->gameObject();
  if (g->CompareTag("Coin")) {
    PlayChildParticle(g.get());
    SoundBase::Play(&SoundBase::acCoin);
    // Off within the same contact, so touching the coin again during its last 0.5 s cannot pay
    // twice.
    SwitchOff<BoxCollider2D>(g.get());
    GameData::SetCoin(1);
    GameData::totalCoinx2 = AddSaturated(GameData::totalCoinx2, 1);
    GameData::scores += static_cast<float>(ItemScore(0));
    // Must follow SetCoin: it rewrites the coin text from GetCoin, and also updates the coin
    // mission.
    if (auto* action = TavloAction::instance.get()) action->Instance_evBuyCoin(1);
    // The coin vanishes at once; its sparkle plays on until the object goes.
    GameData::FadeTo(0, 0, g.get());
    SwitchOff<SpriteRenderer>(g.get());
    StartCoroutine(Helper::StartAction(
        [g] {
          if (g) g->SetActive(false);
        },
        0.5f));
  } else if (g->CompareTag("diamond")) {
    SoundBase::Play(&SoundBase::acEatDiamond);
    GameData::scores += static_cast<float>(ItemScore(2));
    Ref<GameObject> parent = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr;
    StartCoroutine(Helper::StartAction(
        [parent] {
          if (parent) parent->SetActive(false);
        },
        0.4f));
    if (auto* gc = GameController::Instance.get()) gc->UpdateMission("diamond");
    PlayChildParticle(g.get());
    SwitchOff<SpriteRenderer>(g.get());
    SwitchOff<BoxCollider2D>(g.get());
    StartCoroutine(Helper::StartAction(
        [g] {
          if (g) g->SetActive(false);
        },
        1.f));
  }
}

void PlayerAnim::ResumeGame() {
  // Cleared before the hero is looked up, so the flag drops even when there is no hero to release.
  if (anim) anim->SetBool("eatMush", false);
  TavloPlayerController* hero = TavloPlayerController::Instance.get();
  if (!hero) return;
  // Only a hero who is still powered ends the grow big: a hit during the animation shrank him.
  if (GameData::playerHasMush) {
    const float s = hero->RootScaleX() < 0 ? -1.f : 1.f;  // he keeps facing the way he faced
    hero->transform().SetLocalScale({FunctionItem::kBigScale * s, FunctionItem::kBigScale, 1});
  }
  if (hero->rig2d) {
    hero->rig2d->SetIsKinematic(false);
    hero->rig2d->SetVelocity({0, 2});
  }
}

TAVLO_OPERATION(PlayerAnim, ResumeGame);

}  // namespace tavlo
