/*
 * Keeps a list of the existing cameras, picks the one to draw through, and converts between world
 * units and reference pixels. Both constructors add to the list and the destructor removes, so
 * main() can scan it directly. The two point conversions share viewCenter() and pixelsPerUnit(),
 * which keeps them inverses of each other; change one only together with the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace tavlo {
namespace {
// A function-local static is built on first use, so the list exists before any camera registers in
// it.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> list;
  return list;
}
uint64_t nextCameraSequence = 1;
}  // namespace

Camera::Camera() : sequence_(nextCameraSequence++) {
  Cameras().push_back(this);
  RenderSystem::EnsureInstalled();
}

Camera::Camera(const Camera& o)
    : ComponentOf<Camera>(o),
      orthographicSize(o.orthographicSize),
      backgroundColor(o.backgroundColor),
      lensShift(o.lensShift),
      sequence_(nextCameraSequence++) {
  Cameras().push_back(this);
}

Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    GameObject* go = c->gameObject();
    if (!go || go->isTemplate() || go->isDestroyed() || !c->isActiveAndEnabled()) continue;
    if (go->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  return static_cast<float>(Renderer::kReferenceWidth) / static_cast<float>(Renderer::kReferenceHeight);
}

float Camera::pixelsPerUnit() const {
  // With orthographicSize 5 the view is 10 units high, so 720 reference pixels give 72 per unit.
  // The floor of 1e-4 keeps a zero or negative size from reaching the division.
  return static_cast<float>(Renderer::kReferenceHeight) / (2.f * std::max(orthographicSize, 1e-4f));
}

Vector2 Camera::viewCenter() const {
  const Vector3 p = gameObject() ? transform().position() : Vector3{};
  return {p.x + lensShift.x, p.y + lensShift.y};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector2 c = viewCenter();
  const float ppu = pixelsPerUnit();
  return {Renderer::kReferenceWidth * 0.5f + (world.x - c.x) * ppu,
          Renderer::kReferenceHeight * 0.5f + (world.y - c.y) * ppu, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector2 c = viewCenter();
  const float ppu = pixelsPerUnit();
  return {c.x + (screen.x - Renderer::kReferenceWidth * 0.5f) / ppu,
          c.y + (screen.y - Renderer::kReferenceHeight * 0.5f) / ppu, screen.z};
}

Vector2 Camera::PointerToWorld(Vector2 pixel) const {
  // Turns y-down into y-up: pixel.y = 0, the top edge, becomes 720.
  const Vector3 w = ScreenToWorldPoint({pixel.x, Renderer::kReferenceHeight - pixel.y, 0.f});
  return {w.x, w.y};
}

}  // namespace tavlo
