#pragma once
// A drop-down list: a click opens the options below it, a click on one picks it, a click
// anywhere else closes the list. `captionText` shows the picked option.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace tavlo {

class Text;

class Dropdown : public ComponentOf<Dropdown, Selectable> {
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;
  UIEvent<int> onValueChanged;
  float itemHeight = 44;
  int fontSize = 26;

  int value() const { return value_; }
  // Out-of-range values are ignored (logged).
  void SetValue(int index, bool notify = true);
  bool isExpanded() const { return expanded_; }
  void Show();
  void Hide();

  void Awake() override;
  void OnClick() override;
  void OnDisable() override { Hide(); }

  // Used by the UI while the list is open (rect = the drop-down's own rect).
  UIRect ListRect(const UIRect& own) const;
  int OptionAt(Vector2 at, const UIRect& own) const;  // -1 outside the options
  void DrawList(Renderer& r, const UIRect& own);

 private:
  void Refresh();
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace tavlo
