#include "level/Flag.h"

#include <any>

#include "core/EventDispatcher.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo {

void Flag::Start() {
  EventDispatcherExtension::RegisterListener(this, EventID::WinPlayer, [this](const std::any&) { MoveFlag(); });
}

void Flag::MoveFlag() { Tween::MoveY(gameObject(), kTopY, kSlideSeconds, TweenSpace::Local); }

// ---- The finish pole and the castle, as the level maps place them ----

const std::vector<int>& Flag::PoleSegmentPoints() {
  static const std::vector<int> points = {100, 200, 400, 800, 1000, 2000, 4000, 5000};
  return points;
}

namespace {

SpriteRenderer* Sprite(GameObject* g, const char* name, int order) {
  auto* r = g->AddComponent<SpriteRenderer>(name);
  r->sortingLayerName = "Map";
  r->sortingOrder = order;
  return r;
}

// The pole stands on the ground at its origin. Its post is solid on the castle layer, so the hero
// stops against it until his walk to the castle switches that layer off for him. The segments are
// triggers on the "Bonus" layer, each named with its points from the bottom up, so the higher the
// hero touches the pole the more it pays; they are wider than the post so the hero's short cast to
// the right finds them whatever his size.
void BuildFinishPole(GameObject* root) {
  const int bonusLayer = Physics2D::NameToLayer("Bonus");
  const auto& points = Flag::PoleSegmentPoints();
  const float height = static_cast<float>(points.size());
  GameObject* ground = GameObject::Create("posGroundFinish", root);
  ground->tag = "posGroundFinish";
  GameObject* post = GameObject::Create("polePost", root);
  post->SetLayer(Flag::kCastleLayer);
  post->transform().SetLocalPosition({0, height * 0.5f + 0.5f, 0});
  post->AddComponent<BoxCollider2D>(Vector2{Flag::kPoleWidth, height + 1.f});
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject* seg = GameObject::Create(std::to_string(points[i]), root);
    seg->tag = "Bonus";
    seg->SetLayer(bonusLayer);
    seg->transform().SetLocalPosition({0, 0.5f + static_cast<float>(i), 0});
    Sprite(seg, "pole_segment", -1);
    seg->AddComponent<BoxCollider2D>(Vector2{Flag::kPoleReachWidth, 1.f})->SetIsTrigger(true);
  }
  GameObject* top = GameObject::Create("pole_top", root);
  top->transform().SetLocalPosition({0, 0.5f + static_cast<float>(points.size()), 0});
  Sprite(top, "pole_top", -1);
  // The flag hangs low on the pole and rises to the top on a win.
  GameObject* flag = GameObject::Create("flag", top);
  flag->transform().SetLocalPosition({-0.5f, Flag::kStartY, 0});
  Sprite(flag, "flag", 0);
  flag->AddComponent<Flag>();
}

// The castle stands on the ground at its origin. A full-height wall on the castle layer keeps the
// hero out until the pole has sent him on his walk (the walk switches the hero off that layer);
// behind it the trigger "castle_finish" ends the level.
void BuildCastle(GameObject* root) {
  Sprite(root, "castle", -2);
  GameObject* wall = GameObject::Create("castleWall", root);
  wall->SetLayer(Flag::kCastleLayer);
  wall->transform().SetLocalPosition({-0.9f, 6.f, 0});
  wall->AddComponent<BoxCollider2D>(Vector2{0.4f, 12.f});
  GameObject* finish = GameObject::Create("castle_finish", root);
  finish->transform().SetLocalPosition({0, 1.f, 0});
  finish->AddComponent<BoxCollider2D>(Vector2{0.5f, 2.f})->SetIsTrigger(true);
}

struct Templates {
  Templates() {
    Resources::RegisterTemplate("Prefabs/Level/FinishPole", BuildFinishPole);
    Resources::RegisterTemplate("Prefabs/Level/Castle", BuildCastle);
  }
} templates;

}  // namespace

}  // namespace tavlo
