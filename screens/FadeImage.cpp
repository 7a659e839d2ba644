#include "screens/FadeImage.h"

#include "engine/core/GameObject.h"

namespace tavlo {

// Once per start: switching the object on again later does not bring the delay back.
void FadeImage::Start() { StartCoroutine(HideLater()); }

Coroutine FadeImage::HideLater() {
  co_await WaitForSeconds(kSeconds);
  gameObject()->SetActive(false);
}

}  // namespace tavlo
