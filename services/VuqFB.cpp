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

void VuqFB::ShareScreen() { StartCoroutine(TakeScreenshot()); }

Coroutine VuqFB::TakeScreenshot() {
  co_await WaitForEndOfFrame();
  UploadScreenshot();
}

TAVLO_OPERATION(VuqFB, ShareScreen);

}  // namespace tavlo
