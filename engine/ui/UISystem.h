#pragma once
// Lays out, draws and feeds the pointer to every canvas.
//
// Draw order: canvases by sortingOrder (then creation); inside a canvas depth-first in child
// order, siblings with a higher local z drawn later (on top). The pointer goes to the topmost
// graphic with raycastTarget under it; the first Selectable on that object or above it gets
// the press. While a modal Panel is shown, only the topmost one's subtree can be hit.
// `tap <name>` lines of the scripted input press the named control at its centre through the
// same hit test, so a panel over it swallows the tap.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace tavlo {

class GameObject;
class Selectable;

class UISystem {
 public:
  static void EnsureInstalled();
  // The input phase: pointer events and taps of this frame.
  static void ProcessInput();
  static void Draw(Renderer& r);

  // The control the pointer at `at` (canvas pixels, y up) would press; none when blocked.
  static Selectable* HitTest(Vector2 at);
  // Presses the named control as a tap would; false when it is missing or something covers it.
  static bool Tap(const std::string& objectName);
  // The same on the tree as last built.
  static bool TapBuilt(const std::string& objectName);
  // How many times the tree of shown controls was built (it is built again only when needed).
  static int BuildCount();
  // The current rectangle of a UI object (layout of this moment).
  static UIRect RectOf(GameObject* go);
  // Pointer pixels from Input (y down) to canvas pixels (y up).
  static Vector2 PointerToCanvas(Vector2 pixel) { return {pixel.x, Renderer::kReferenceHeight - pixel.y}; }
};

}  // namespace tavlo
