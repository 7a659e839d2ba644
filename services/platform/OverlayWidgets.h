#pragma once
// The two small UI builders the stand-ins' overlays (advert, store dialog) draw with.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tavlo::overlay {

inline GameObject* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color color) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>(size);
  g->transform().SetLocalPosition({pos.x, pos.y, 0});
  g->AddComponent<Image>()->color = color;
  return g;
}

inline Text* Label(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, const std::string& text,
                   int fontSize) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>(size);
  g->transform().SetLocalPosition({pos.x, pos.y, 0});
  auto* t = g->AddComponent<Text>(text, fontSize);
  t->color = Color::white();
  return t;
}

}  // namespace tavlo::overlay
