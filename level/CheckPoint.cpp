#include "level/CheckPoint.h"

#include "core/GameData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo {

void CheckPoint::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->CompareTag("TavloPlayer")) return;
  // Every pass counts, so a second pass after more kills keeps the newer counts.
  GameData::isCheckPoint = true;
  GameData::curM1 = GameData::totalM1;
  GameData::curM2 = GameData::totalM2;
  GameData::curScore = GameData::scores;
  GameData::vCheckPointPos = transform().position();
  // The post's flag turns green once it has been reached.
  if (auto* anim = GetComponent<Animator>()) anim->SetBool("reached", true);
}

namespace {
// The level template "Prefabs/Level/CheckPoint": a post standing on the ground at its origin, with
// a trigger tall enough that a jumping hero passes it too.
struct Template {
  Template() {
    Resources::RegisterTemplate("Prefabs/Level/CheckPoint", [](GameObject* root) {
      auto* r = root->AddComponent<SpriteRenderer>("checkpoint_off");
      r->sortingLayerName = "Map";
      r->sortingOrder = -1;
      root->AddComponent<Animator>("checkpoint");
      root->AddComponent<BoxCollider2D>(Vector2{1.f, 6.f}, Vector2{0.f, 3.f})->SetIsTrigger(true);
      root->AddComponent<CheckPoint>();
    });
  }
} checkPointTemplate;
}  // namespace

}  // namespace tavlo
