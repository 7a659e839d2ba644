#pragma once
// Small builders shared by the menu, map and shop screens: UI objects placed in reference pixels
// (1280x720, y up) relative to their parent's centre.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Colors.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tavlo::widgets {

inline GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>(size);
  g->transform().SetLocalPosition({pos.x, pos.y, 0});
  return g;
}

inline GameObject* Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 pos,
                           Vector2 size, bool sliced = false) {
  GameObject* g = Node(name, parent, pos, size);
  auto* img = g->AddComponent<Image>(sprite);
  if (sliced) img->type = Image::Type::Sliced;
  img->raycastTarget = false;
  return g;
}

inline Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vector2 pos, Vector2 size,
                   int fontSize = 30, Color color = Color::white()) {
  GameObject* g = Node(name, parent, pos, size);
  auto* t = g->AddComponent<Text>(text, fontSize);
  t->color = color;
  return t;
}

// Room kept between a caption and the frame of its button, reference pixels, and the frame of our
// button art (its 4-pixel border drawn 3 times larger).
inline constexpr float kCaptionMargin = 16.f;
inline constexpr float kButtonFrame = 12.f;

// Lowers the caption's font size until the text fits inside the button's frame with the margin.
inline void FitCaption(Text* t, Vector2 box, float margin = kCaptionMargin, float frame = kButtonFrame) {
  if (!t) return;
  while (t->fontSize > 10) {
    const SDL_Point m = Fonts::Measure(t->text, t->fontSize, t->bold);
    if (m.x <= box.x - 2 * (frame + margin) && m.y <= box.y - 2 * frame - margin) break;
    --t->fontSize;
  }
}

// A full-screen modal panel over a see-through shade.
inline GameObject* ModalPanel(const std::string& name, GameObject* parent) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>()->Stretch();
  g->AddComponent<Panel>();
  g->AddComponent<Image>("ui_shade");
  return g;
}

// A button with a sliced background and an optional caption (its child 0).
inline GameObject* ButtonBox(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 pos,
                             Vector2 size, const std::string& caption, std::function<void()> onClick,
                             int fontSize = 30) {
  GameObject* g = Node(name, parent, pos, size);
  auto* img = g->AddComponent<Image>(sprite);
  img->type = Image::Type::Sliced;
  auto* b = g->AddComponent<Button>();
  if (onClick) b->onClick.AddListener(std::move(onClick));
  if (!caption.empty()) FitCaption(Label(name + "Caption", g, caption, {0, 0}, size, fontSize), size);
  return g;
}

// A button that calls an operation (registered by name) on `target`.
inline GameObject* OperationButton(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 pos,
                                   Vector2 size, const std::string& caption, GameObject* target,
                                   const std::string& operation, int fontSize = 30) {
  GameObject* g = ButtonBox(name, parent, sprite, pos, size, caption, nullptr, fontSize);
  g->GetComponent<Button>()->onClick.AddOperation(target, operation);
  return g;
}

}  // namespace tavlo::widgets
