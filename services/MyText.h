#pragma once
// The listening half of the button-event test: it appends what the events carry to `text`, and
// keeps its objects sorted by their distance from it, nearest first.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class MyText : public ComponentOf<MyText> {
 public:
  struct MySort {
    Ref<GameObject> g;
    float distance = 0;
  };
  std::vector<Ref<Transform>> gEnemy;
  std::vector<Ref<Transform>> lstT;
  std::string text;
  std::vector<MySort> lstM;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Sort();
  int clickToken_ = 0, handlerToken_ = 0;
};

}  // namespace tavlo
