#include "level/Flag.h"

#include <any>

#include "core/EventDispatcher.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GroundFinish.h"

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

float Flag::PoleHeight() { return static_cast<float>(PoleSegmentPoints().size()) + kBallTop; }

namespace {

// How far the top segment's trigger reaches above the post: more than the big hero's centre stands
// above his feet.
constexpr float kTopSegmentReach = 0.45f;

SpriteRenderer* Sprite(GameObject* g, const char* name, int order) {
  auto* r = g->AddComponent<SpriteRenderer>(name);
  r->sortingLayerName = "Map";
  r->sortingOrder = order;
  return r;
}

// The pole stands on the ground at its origin. Its post is solid on the castle layer, so the hero
// stops against it until his walk to the castle switches that layer off for him; it ends at the top
// of the ball on top. The segments are triggers on the "Bonus" layer, each named with its points from
// the bottom up, so the higher the hero touches the pole the more it pays; they are wider than the
// post so the hero's short cast to the right finds them whatever his size. The top one reaches
// above the post by more than the hero's half height: wherever he first touches the post (even its
// top, with his feet), his cast finds the segment there, and the first touch pays.
void BuildFinishPole(GameObject* root) {
  const int bonusLayer = Physics2D::NameToLayer("Bonus");
  const auto& points = Flag::PoleSegmentPoints();
  const float height = Flag::PoleHeight();
  GameObject* ground = GameObject::Create("posGroundFinish", root);
  ground->tag = "posGroundFinish";
  ground->AddComponent<GroundFinish>();
  GameObject* post = GameObject::Create("polePost", root);
  post->SetLayer(Flag::kCastleLayer);
  post->transform().SetLocalPosition({0, height * 0.5f, 0});
  post->AddComponent<BoxCollider2D>(Vector2{Flag::kPoleWidth, height});
  for (size_t i = 0; i < points.size(); ++i) {
    GameObject* seg = GameObject::Create(std::to_string(points[i]), root);
    seg->tag = "Bonus";
    seg->SetLayer(bonusLayer);
    const float bottom = static_cast<float>(i);
    seg->transform().SetLocalPosition({0, bottom + 0.5f, 0});
    Sprite(seg, "pole_segment", -1);
    const float top = i + 1 < points.size() ? bottom + 1.f : height + kTopSegmentReach;
    seg->AddComponent<BoxCollider2D>(Vector2{Flag::kPoleReachWidth, top - bottom},
                                     Vector2{0, (top - bottom) * 0.5f - 0.5f})
        ->SetIsTrigger(true);
  }
  const float topY = 0.5f + static_cast<float>(points.size());
  GameObject* top = GameObject::Create("pole_top", root);
  top->transform().SetLocalPosition({0, topY, 0});
  Sprite(top, "pole_top", -1);
  // The flag hangs low on the pole and rises on a win to local y kTopY of its rail, where its upper
  // border (7 art pixels above its centre) meets the underside of the ball (4 below the top's centre).
  GameObject* rail = GameObject::Create("flagRail", root);
  rail->transform().SetLocalPosition({0, topY - 4.f / 16 - 7.f / 16 - Flag::kTopY, 0});
  GameObject* flag = GameObject::Create("flag", rail);
  flag->transform().SetLocalPosition({-0.5f, Flag::kStartY, 0});
  Sprite(flag, "flag", 0);
  flag->AddComponent<Flag>();
}

// The castle stands on the ground at its origin. A full-height wall on the castle layer keeps the
// hero out until the pole has sent him on his walk (the walk switches the hero off that layer);
// behind it the trigger "castle_finish" ends the level. A hero who got behind the pole without
// touching it finds, against that wall, a last finish segment paying the pole's lowest points: the
// finish runs from there, so he is never shut out between the pole and the castle.
void BuildCastle(GameObject* root) {
  Sprite(root, "castle", -2);
  GameObject* wall = GameObject::Create("castleWall", root);
  wall->SetLayer(Flag::kCastleLayer);
  wall->transform().SetLocalPosition({-0.9f, 6.f, 0});
  wall->AddComponent<BoxCollider2D>(Vector2{0.4f, 12.f});
  GameObject* gate = GameObject::Create(std::to_string(Flag::PoleSegmentPoints().front()), root);
  gate->tag = "Bonus";
  gate->SetLayer(Physics2D::NameToLayer("Bonus"));
  gate->transform().SetLocalPosition({-0.9f, 1.f, 0});  // where its "+ N" shows: at the hero's height
  gate->AddComponent<BoxCollider2D>(Vector2{Flag::kPoleReachWidth, 12.f}, Vector2{0, 5.f})->SetIsTrigger(true);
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
