#include "enemies/EStoneFly.h"

#include "enemies/EDestroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo {

void EStoneFly::Start() {
  rig = GetComponent<Rigidbody2D>();
  if (rig) rig->SetIsKinematic(isMoveForward);
}

void EStoneFly::Update() {
  if (isMoveForward) {
    Vector3 p = transform().position();
    p.x += speed * vDir.x * Time::deltaTime;
    p.y += speed * vDir.y * Time::deltaTime;
    transform().SetPosition(p);
  }
  Swing();
}

// Towards a further quarter turn each frame, by the fraction 8 x frame time: it keeps spinning.
void EStoneFly::Swing() {
  const float t = Mathf::Clamp01(8 * Time::deltaTime);
  transform().SetEulerZ(transform().eulerZ() + 90.f * t);
}

void EStoneFly::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()) return;
  GameObject* g = other->gameObject();
  // The same exemptions as every other shot: a hero deep in a pipe or on his castle walk is spared.
  EDestroy::HurtRule(g);
  const std::string& tag = g->tag;
  if (tag.find("Block") != std::string::npos || tag.find("TiledPhysic") != std::string::npos) Destroy(gameObject());
}

}  // namespace tavlo
