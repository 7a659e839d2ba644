#pragma once
// A hanging thread: a line from 18 units above the thread object down to it, with a thin trigger
// object "SpiderWeb" kept along it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"

namespace tavlo {

class MyLinerender : public ComponentOf<MyLinerender> {
 public:
  static constexpr float kTop = 18;
  // The thread's trigger stays off the hero's enemy probes, so a stomp finds the spider under it.
  static constexpr int kWebLayer = 2;

  Color c1 = Color::white(), c2 = Color::white();
  Ref<LineRenderer> lineRenderer;
  Vector3 vPosStat;
  Ref<BoxCollider2D> col;
  float lineLength = 0;

  void Start() override;
  void Update() override;
};

}  // namespace tavlo
