#pragma once
// What the local ads network shows: the bottom banner strip and the full-screen advert (a modal
// panel with a title, the video's countdown and a close button). It only mirrors the network's
// state each frame and passes the close button to it; the network works the same without it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class Text;

class AdOverlay : public ComponentOf<AdOverlay> {
 public:
  // Makes the overlay (kept across screens) when there is none.
  static void Ensure();
  static inline Ref<AdOverlay> instance;

  Ref<GameObject> banner;
  Ref<GameObject> fullScreen;
  Ref<Text> title;
  Ref<Text> countdown;
  Ref<GameObject> closeButton;
  Ref<Text> closeLabel;

  void Update() override;
  void Refresh();
};

}  // namespace tavlo
