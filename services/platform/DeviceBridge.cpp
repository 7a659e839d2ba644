/*
 * Stands in for the device by recording and logging accepted links, and puts the device settings
 * back to fixed defaults on reset.
 */
#include "services/platform/DeviceBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace tavlo {

namespace {
std::vector<std::string>& Opened() {
  static std::vector<std::string>* opened = [] {
    // Added on the list's first use, whether that is opening a link or reading the list.
    Engine::Get().AddSystem(FramePhase::Reset, "device bridge reset", [] { DeviceBridge::ResetState(); });
    return new std::vector<std::string>();
  }();
  return *opened;
}
}  // namespace

bool DeviceBridge::OpenURL(const std::string& url) {
  // A refused link is not recorded, and its text is kept out of the log.
  if (!Url::Parse(url)) {
    Log::Error("not opening a link that is not http or https");
    return false;
  }
  Opened().push_back(url);
  Log::Info("open link " + url);
  return true;
}

const std::vector<std::string>& DeviceBridge::openedUrls() { return Opened(); }

void DeviceBridge::ResetState() {
  isAndroid = false;
  playServicesStatus = 0;
  networkReachable = true;
  versionCode = 1;
  versionName = "1.0.0";
  // Empties the same vector, so references handed out by openedUrls stay valid.
  Opened().clear();
}

}  // namespace tavlo
