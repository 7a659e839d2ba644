#include "services/platform/LocalFacebookSdk.h"

#include "engine/core/Engine.h"

namespace tavlo {

LocalFacebookSdk& LocalFacebookSdk::Instance() {
  static LocalFacebookSdk* sdk = new LocalFacebookSdk();
  return *sdk;
}

LocalFacebookSdk::LocalFacebookSdk() {
  Engine::Get().AddSystem(FramePhase::Input, "local facebook sdk", [] { Instance().Tick(); });
  Engine::Get().AddSystem(FramePhase::Reset, "local facebook sdk reset", [] { Instance().ResetState(); });
}

void LocalFacebookSdk::Init(InitDelegate onInitComplete, HideGameDelegate onHideGame) {
  ++initCalls_;
  pending_.push_back(onInitComplete ? std::move(onInitComplete) : InitDelegate([] {}));
  if (onHideGame) hideHandlers_.push_back(std::move(onHideGame));
}

void LocalFacebookSdk::CompleteInit() {
  if (pending_.empty()) return;
  if (!initFails) initialized_ = true;
  std::vector<InitDelegate> done;
  done.swap(pending_);
  for (auto& cb : done) cb();
}

void LocalFacebookSdk::Tick() { CompleteInit(); }

void LocalFacebookSdk::CoverGame() {
  auto handlers = hideHandlers_;
  for (auto& h : handlers) h(false);
}

void LocalFacebookSdk::UncoverGame() {
  auto handlers = hideHandlers_;
  for (auto& h : handlers) h(true);
}

void LocalFacebookSdk::ResetState() {
  initFails = false;
  initialized_ = false;
  initCalls_ = activations_ = 0;
  pending_.clear();
  hideHandlers_.clear();
}

}  // namespace tavlo
