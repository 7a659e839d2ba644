#include "hero/FunctionItem.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void FunctionItem::Awake() {
  if (!tavloController) tavloController = GetComponent<TavloPlayerController>();
}

// The facing is the sign of the root's x scale: every way of turning writes it, the keyboard's run
// included, which never goes through Flip and so never writes _strMinus.
float FunctionItem::FacingSign() const { return transform().localScale().x < 0 ? -1.f : 1.f; }

void FunctionItem::SetBodyRest() {
  if (Transform* body = transform().GetChild(1)) body->SetLocalScale({kBigScale, kBigScale, 1});
}

void FunctionItem::SetPlayerNormal() {
  // A grow still flickering would otherwise keep resizing the body of the hurt hero; stopped half
  // way, it would leave the body at whatever look it had reached.
  if (grow_) {
    StopCoroutine(grow_);
    grow_ = {};
    SetBodyRest();
  }
  flickerSmall_ = false;
  transform().SetLocalScale({kSmallScale * FacingSign(), kSmallScale, 0});
  PickArtOfSize();
}

void FunctionItem::PickArtOfSize() {
  TavloPlayerController* hero = tavloController.get();
  if (!hero) return;
  if (hero->isAnimNormal()) hero->anim->SetBool("big", TavloPlayerController::IsBig() && !flickerSmall_);
  if (hero->ShieldImage)
    if (auto* art = hero->ShieldImage->GetComponent<SpriteRenderer>()) {
      const bool big = std::fabs(transform().localScale().y) > (kSmallScale + kBigScale) / 2;
      const char* name = big ? "hero_shield_big" : "hero_shield_small";
      if (art->spriteName() != name) art->SetSprite(name);
    }
}

void FunctionItem::SetPlayerHasMush() { grow_ = StartCoroutine(DoEatMush()); }

Coroutine FunctionItem::DoEatMush() {
  const float s = FacingSign();
  transform().SetLocalScale({kBigScale * s, kBigScale, 1});
  // The body's x keeps its rest sign: the root's mirror alone turns the hero, a second one on the
  // body would show him looking the other way. Its x equals its y, so the art's pixels stay square
  // and of the world's size at both looks.
  Ref<Transform> body = transform().GetChild(1);
  auto setBody = [&](float k) {
    if (body) body->SetLocalScale({k, k, 0});
    flickerSmall_ = k == kSmallScale;
    PickArtOfSize();  // in the same frame, so no frame shows one size's art at the other's
  };
  setBody(kSmallScale);
  co_await WaitForSeconds(wDoEatMush1);
  for (int i = 0; i < 2; ++i) {
    setBody(kBigScale);
    co_await WaitForSeconds(wDoEatMush1);
    setBody(kSmallScale);
    co_await WaitForSeconds(wDoEatMush1);
  }
  setBody(kBigScale);
  co_await WaitForSeconds(wDoEatMush15);
  if (body) body->SetLocalScale({kBigScale, kBigScale, 1});
}

TAVLO_OPERATION(FunctionItem, SetPlayerNormal);
TAVLO_OPERATION(FunctionItem, SetPlayerHasMush);

}  // namespace tavlo
