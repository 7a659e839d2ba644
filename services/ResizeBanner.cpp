/*
 * Clamps the banner's size and sets its height on the screen each time it is enabled, leaving x
 * and z alone.
 */
#include "services/ResizeBanner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Window.h"
#include "engine/ui/RectTransform.h"
#include "services/VuqData.h"

namespace tavlo {

void ResizeBanner::OnEnable() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const int w = static_cast<int>(rt->sizeDelta.x);
  const int h = static_cast<int>(rt->sizeDelta.y);
  rt->sizeDelta = {static_cast<float>(std::clamp(w, 350, 1200)), static_cast<float>(std::clamp(h, 50, 628))};
  const Vector3 p = transform().localPosition();
  // A height of 100 gives y = 50 at the foot, or 50 less than kReferenceHeight at the top.
  const float y =
      VuqData::isShowBannerBottom ? static_cast<float>(h / 2) : static_cast<float>(Window::kReferenceHeight - h / 2);
  transform().SetLocalPosition({p.x, y, p.z});
}

}  // namespace tavlo
