// The shots' templates: the hero's fireball ("Prefabs/Bullet").
#include <memory>

#include "enemies/Bullet.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/TavloPlayerTemplate.h"

namespace tavlo {

namespace {

// The fireball: a small solid ball that meets floors and enemies' bodies, and a flat trigger box,
// wider than the ball and lower than it, that meets walls and enemies' boxes but never the floor
// the ball rolls on. The bounce probe (0.12 down from the centre) reaches just below the ball.
void Fireball(GameObject* root) {
  root->tag = "Bullet";
  root->SetLayer(Bullet::kLayer);
  auto* art = root->AddComponent<SpriteRenderer>("fireball1");
  art->sortingLayerName = "TavloPlayer";
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  rb->SetGravityScale(1);
  rb->SetMass(Bullet::kMass);
  auto* ball = root->AddComponent<CircleCollider2D>(0.1f);
  auto slick = std::make_shared<PhysicsMaterial2D>();
  slick->name = "fireball";
  slick->friction = 0;
  ball->SetSharedMaterial(slick);
  root->AddComponent<BoxCollider2D>(Vector2{0.34f, 0.08f})->SetIsTrigger(true);
  root->AddComponent<Animator>("fireball");
  auto* b = root->AddComponent<Bullet>();
  b->lmMap = Physics2D::GetMask({"Map", "Platform", "Bonus"});
}

struct Templates {
  Templates() { Resources::RegisterTemplate(TavloPlayerTemplate::kBulletPath, Fireball); }
} templates;

}  // namespace

}  // namespace tavlo
