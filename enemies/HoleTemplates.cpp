// The boosting snail ("Prefabs/Enemies/snail") and the enemy hole ("Prefabs/Enemies/hole"), which
// drops copies of the worm and of the snail.
#include "enemies/Enemies_Hole.h"
#include "enemies/SnailNew.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo {

namespace {
constexpr int kLayerHero = 8;
constexpr int kLayerLive = 12;

// Its solid box is what it stands on and what the hero lands on; the box is lower than the stomp
// probes reach (0.2 up from its middle) and narrower than the probe ahead starts (0.3).
void Snail(GameObject* root) {
  root->tag = "Enemy";
  root->SetLayer(kLayerLive);
  root->AddComponent<SpriteRenderer>("snail_walk1");
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  root->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.35f});
  root->AddComponent<Animator>("snail");
  auto* s = root->AddComponent<SnailNew>();
  s->lmPlayer = 1 << kLayerHero;
  s->lmEnemy = 1 << kLayerLive;
  s->lmMap = Physics2D::GetMask({"Map", "Platform"});
}

void Hole(GameObject* root) {
  root->AddComponent<SpriteRenderer>("enemy_hole")->sortingLayerName = "Map";
  GameObject* spawn = GameObject::Create("spawn", root);
  spawn->transform().SetLocalPosition({0, -0.2f, 0});
  auto* hole = root->AddComponent<Enemies_Hole>();
  hole->gWorm = Resources::Load("Prefabs/Enemies/worm");
  hole->gSnail = Resources::Load("Prefabs/Enemies/snail");
}

struct Templates {
  Templates() {
    Resources::RegisterTemplate("Prefabs/Enemies/snail", Snail);
    Resources::RegisterTemplate("Prefabs/Enemies/hole", Hole);
  }
} templates;
}  // namespace

}  // namespace tavlo
