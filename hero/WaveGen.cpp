/*
 * Recomputes vertices from the saved rest shape on each update, so the sway never accumulates in
 * the mesh.
 */
#include "hero/WaveGen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshStrip.h"

namespace tavlo {

void WaveGen::Update() {
  auto* mesh = GetComponent<MeshStrip>();
  if (!mesh) return;
  if (baseHeight.empty()) baseHeight = mesh->vertices;
  if (mesh->vertices.size() != baseHeight.size()) mesh->vertices.resize(baseHeight.size());
  const float t = static_cast<float>(Time::time) * speed;
  for (size_t i = 0; i < baseHeight.size(); ++i) {
    const Vector3& v = baseHeight[i];
    // The coordinate sum shifts the phase, so the ripple travels instead of moving the mesh whole.
    const float w = std::sin(t + v.x + v.y + v.z);
    mesh->vertices[i] = {v.x + w * scaleX, v.y, v.z + w * scaleZ};
  }
}

}  // namespace tavlo
