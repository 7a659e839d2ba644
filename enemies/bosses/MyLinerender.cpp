/*
 * Start fixes the thread's upper end in world space and builds the web's trigger; Update then
 * stretches line and trigger to wherever the thread object has moved.
 */
#include "enemies/bosses/MyLinerender.h"

#include "enemies/bosses/SpiderWeb.h"
#include "engine/core/GameObject.h"

namespace tavlo {

void MyLinerender::Start() {
  lineRenderer = GetComponent<LineRenderer>();
  GameObject* web = GameObject::Create("SpiderWeb");
  col = web->AddComponent<BoxCollider2D>();
  web->AddComponent<SpiderWeb>();
  web->SetLayer(kWebLayer);
  web->transform().SetParent(&transform());
  web->transform().SetEulerZ(-90);
  col->SetIsTrigger(true);
  const Vector3 p = transform().position();
  vPosStat = {p.x, p.y + kTop, 0};
  if (LineRenderer* line = lineRenderer.get()) {
    line->SetPositionCount(2);
    line->startColor = c1;
    line->endColor = c2;
    line->startWidth = line->endWidth = 0.02f;
    line->SetPosition(0, vPosStat);
  }
}

void MyLinerender::Update() {
  const Vector3 p = transform().position();
  if (LineRenderer* line = lineRenderer.get()) line->SetPosition(1, p);
  lineLength = Vector3::Distance(vPosStat, p);
  if (BoxCollider2D* c = col.get()) {
    // The web is turned by -90 degrees, so the box's x size runs along the thread: 3 below its
    // start the length is 21 and the centre lies 10.5 above the thread object.
    c->SetSize({lineLength, 0.1f});
    c->transform().SetPosition((vPosStat + p) * 0.5f);
  }
}

}  // namespace tavlo
