#pragma once
// The desktop stand-in of the social SDK's start-up part. Init completes on the next frame (or at
// once with CompleteInit()); initFails leaves it uninitialised while still calling the completion,
// as the SDK does. CoverGame()/UncoverGame() play the SDK hiding and showing the game.
#include <vector>

#include "services/platform/FacebookSdk.h"

namespace tavlo {

class LocalFacebookSdk : public FacebookSdk {
 public:
  static LocalFacebookSdk& Instance();

  bool initFails = false;

  bool IsInitialized() const override { return initialized_; }
  void Init(InitDelegate onInitComplete, HideGameDelegate onHideGame) override;
  void ActivateApp() override { ++activations_; }

  void CompleteInit();  // finishes every pending Init now
  void CoverGame();     // hide-game callbacks with false
  void UncoverGame();   // hide-game callbacks with true
  void Tick();

  int initCalls() const { return initCalls_; }
  int activations() const { return activations_; }
  void ResetState();

 private:
  LocalFacebookSdk();
  bool initialized_ = false;
  int initCalls_ = 0;
  int activations_ = 0;
  std::vector<InitDelegate> pending_;
  std::vector<HideGameDelegate> hideHandlers_;
};

}  // namespace tavlo
