#pragma once
// The small UI builders the stand-ins' overlays (advert, store dialog) and the developer screens draw with.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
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

// A screen of its own: the main camera and a canvas over the whole view, returned.
inline GameObject* ScreenCanvas(const std::string& canvasName) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 0, -10});
  GameObject* canvas = GameObject::Create(canvasName);
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();
  return canvas;
}

}  // namespace tavlo::overlay
