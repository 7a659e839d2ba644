/*
 * Scrolls by moving the content object; its local position is the only record of the offset. A
 * press stores the pointer and offset, and each held call works from that pair.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/GameObject.h"

namespace tavlo {

Vector2 ScrollView::offset() const {
  GameObject* c = content.get();
  if (!c) return {};
  const Vector3 p = c->transform().localPosition();
  // Only x changes sign, since content moves left but up as the offset grows.
  return {-p.x, p.y};
}

Vector2 ScrollView::Clamp(Vector2 o) const {
  GameObject* c = content.get();
  auto* view = GetComponent<RectTransform>();
  auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
  if (!view || !rt) return {0, 0};
  // Content 900 wide in a 600 view scrolls 0 to 300; smaller content stays at 0. Sizes come from
  // the last layout.
  const float maxX = std::max(0.f, rt->lastRect.width - view->lastRect.width);
  const float maxY = std::max(0.f, rt->lastRect.height - view->lastRect.height);
  return {horizontal ? std::clamp(o.x, 0.f, maxX) : 0.f, vertical ? std::clamp(o.y, 0.f, maxY) : 0.f};
}

void ScrollView::SetOffset(Vector2 o) {
  GameObject* c = content.get();
  if (!c) return;
  o = Clamp(o);
  const Vector3 p = c->transform().localPosition();
  c->transform().SetLocalPosition({-o.x, o.y, p.z});
}

void ScrollView::OnPointerDown(Vector2 at, const UIRect& rect) {
  Selectable::OnPointerDown(at, rect);
  grabPointer = at;
  grabOffset = offset();
}

void ScrollView::OnPointerHeld(Vector2 at, const UIRect&) {
  if (!interactable) return;
  // Measured from the press, so movement past a limit does not add up.
  const Vector2 d = at - grabPointer;
  SetOffset({grabOffset.x - d.x, grabOffset.y + d.y});
}

}  // namespace tavlo
