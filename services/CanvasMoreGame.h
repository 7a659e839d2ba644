#pragma once
// The house-ad canvas of the service object: child 0 a shade, 1 the house interstitial, 2 the
// more-games list for portrait screens, 3 the one for landscape screens, 4 the house banner.
// Either close button, or the back key, switches 1..3 and the canvas off. While the canvas is on
// screen the back key is its own: the screen under it leaves that press alone (TakesBackKey).
//
// Buttons (object names, for scripts): "CloseMoreGame", "CloseInterstitial", and the tiles
// "MoreGame_<id>".
#include "engine/core/Component.h"

namespace tavlo {

class CanvasMoreGame : public ComponentOf<CanvasMoreGame> {
 public:
  void OnEnable() override;
  void Update() override;
  void CloseMoreGame();
  void CloseInterstitial();
  float referenceWidth() const { return scaleX; }
  // This frame's back key belongs to a house-ad canvas: one is on screen, or one closed on it.
  static bool TakesBackKey();
  float referenceHeight() const { return scaleY; }

  // Builds the service object's template (VuqScripts with this canvas under it) and the tile template.
  static void RegisterTemplates();
  static void ResetState();

 private:
  float scaleX = 1280, scaleY = 800;
  static inline int backKeyFrame_ = -1;
};

}  // namespace tavlo
