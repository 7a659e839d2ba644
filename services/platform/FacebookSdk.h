#pragma once
// What the game needs of the social network's SDK at start-up: initialisation with a completion
// callback and a hide-game callback (the SDK covers or uncovers the game with its own screens),
// and app activation. A phone build implements this over the real SDK; the desktop build uses
// LocalFacebookSdk. Callbacks arrive on the game loop.
#include <functional>

namespace tavlo {

class FacebookSdk {
 public:
  using InitDelegate = std::function<void()>;
  using HideGameDelegate = std::function<void(bool isGameShown)>;
  virtual ~FacebookSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Completes on a later frame; the completion is called once, the hide-game callback on every
  // cover and uncover from then on. Either may be empty.
  virtual void Init(InitDelegate onInitComplete, HideGameDelegate onHideGame) = 0;
  virtual void ActivateApp() = 0;
};

}  // namespace tavlo
