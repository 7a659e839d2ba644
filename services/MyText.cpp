/*
 * Appends text when button events fire and keeps a list of objects ordered by distance. Start
 * subscribes and measures the first distances, Update measures and sorts again, and OnDisable
 * gives back the two tokens Start received.
 */
#include "services/MyText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "services/VuqButtonClick.h"

namespace tavlo {

namespace {
float Distance(const Transform& a, const Transform& b) {
  const Vector3 p = a.position(), q = b.position();
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
}
}  // namespace

void MyText::Start() {
  Ref<MyText> self = this;
  clickToken_ = VuqButtonClick::OnMrJuxClick.Add(
      [self] {
        if (self) self->text += "------------";
      },
      this);
  handlerToken_ = VuqButtonClick::OnMrJuxHandler.Add(
      [self](Object*, const std::string& e) {
        if (self) self->text += e;
      },
      this);
  // Assigned instead of added, so it replaces a handler set earlier.
  VuqButtonClick::acHandler = [self] {
    if (self) self->text += "_+_+_+_+_+_+_+_+_";
  };
  lstT = gEnemy;
  for (auto& t : lstT)
    if (t) lstM.push_back(MySort{t->gameObject(), Distance(*t, transform())});
  Sort();
}

void MyText::Update() {
  // Entries are matched by name because sorting lstM breaks any match by index with lstT.
  for (auto& t : lstT)
    for (auto& m : lstM)
      if (t && m.g && m.g->name == t->gameObject()->name) m.distance = Distance(*t, transform());
  Sort();
}

void MyText::Sort() {
  // A stable sort keeps objects at equal distances from swapping places between updates.
  std::stable_sort(lstM.begin(), lstM.end(), [](const MySort& a, const MySort& b) { return a.distance < b.distance; });
}

void MyText::OnDisable() {
  VuqButtonClick::OnMrJuxClick.Remove(clickToken_);
  VuqButtonClick::OnMrJuxHandler.Remove(handlerToken_);
}

}  // namespace tavlo
