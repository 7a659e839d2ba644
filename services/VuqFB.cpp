/*
 * Starts the Facebook SDK from the first VuqFB to wake, activates the app once it is ready, and
 * shares a screenshot through a coroutine.
 */
#include "services/VuqFB.h"

#include "engine/core/GameObject.h"
#include "services/VuqScripts.h"
#include "services/platform/Platform.h"

namespace tavlo {

void VuqFB::Awake() {
  if (!KeepFirstInstance(THIS, this)) return;
  FacebookSdk& fb = Platform::Facebook();
  if (fb.IsInitialized())
    fb.ActivateApp();
  else
    fb.Init([] { Platform::Facebook().ActivateApp(); }, nullptr);
}

void VuqFB::Start() {
  if (THIS.get() == this) Platform::Facebook().Init(nullptr, nullptr);
}

void VuqFB::OnDestroy() {
  if (THIS.get() == this) THIS = nullptr;
}

void VuqFB::ShareScreen(std::function<void(bool)> done) { StartCoroutine(TakeScreenshot(std::move(done))); }

Coroutine VuqFB::TakeScreenshot(std::function<void(bool)> done) {
  // Waits until the frame has been drawn, so the picture is taken from a finished one.
  co_await WaitForEndOfFrame();
  UploadScreenshot(std::move(done));
}

TAVLO_OPERATION(VuqFB, ShareScreen);

}  // namespace tavlo
