#include "hero/FunctionItem.h"

#include "engine/core/GameObject.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void FunctionItem::Awake() {
  if (!tavloController) tavloController = GetComponent<TavloPlayerController>();
}

float FunctionItem::FacingSign() const {
  return (tavloController && tavloController->_strMinus == "-") ? -1.f : 1.f;
}

void FunctionItem::SetPlayerNormal() {
  // A grow still flickering would otherwise keep resizing the body of the hurt hero.
  if (grow_) {
    StopCoroutine(grow_);
    grow_ = {};
  }
  transform().SetLocalScale({kSmallScale * FacingSign(), kSmallScale, 0});
}

void FunctionItem::SetPlayerHasMush() { grow_ = StartCoroutine(DoEatMush()); }

Coroutine FunctionItem::DoEatMush() {
  const float s = FacingSign();
  transform().SetLocalScale({kBigScale * s, kBigScale, 1});
  const float v = transform().localScale().x;
  Ref<Transform> body = transform().GetChild(1);
  auto setBody = [&](float k) {
    if (body) body->SetLocalScale({k * v, k, 0});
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
  if (body) body->SetLocalScale({kBigScale * s, kBigScale, 1});
}

TAVLO_OPERATION(FunctionItem, SetPlayerNormal);
TAVLO_OPERATION(FunctionItem, SetPlayerHasMush);

}  // namespace tavlo
