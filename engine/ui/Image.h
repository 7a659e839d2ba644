#pragma once
// A UI image: a sprite stretched over the rect, or sliced (borders kept), or filled by
// `fillAmount` (health bars, loading bars).
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace tavlo {

class Image : public ComponentOf<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  Image() = default;
  explicit Image(const std::string& spriteName);

  Sprite sprite;  // none: a plain colour rectangle
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;          // 0: from the left / bottom, 1: from the right / top
  bool preserveAspect = false;
  float sliceScale = 3.f;      // screen pixels per sprite pixel for sliced borders

  void SetSprite(const std::string& name);
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN counts as 0.
  void SetFillAmount(float v);

  void SetSpriteFrame(const Sprite& s) override { sprite = s; }
  void DrawUI(Renderer& r, const UIRect& rect, const Color& tint) override;

 private:
  float fillAmount_ = 1.f;
};

}  // namespace tavlo
