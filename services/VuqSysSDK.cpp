/*
 * Holds one process-wide object that caches the device id on first read and forgets it on engine
 * reset.
 */
#include "services/VuqSysSDK.h"

#include "engine/core/Engine.h"
#include "services/platform/Platform.h"

namespace tavlo {

VuqSysSDK& VuqSysSDK::Instance() {
  static VuqSysSDK* sdk = [] {
    auto* s = new VuqSysSDK();
    // Registered inside the static's initializer, so the reset step is added once however often
    // Instance is called.
    Engine::Get().AddSystem(FramePhase::Reset, "backend sdk reset", [] { VuqSysSDK::ResetState(); });
    return s;
  }();
  return *sdk;
}

void VuqSysSDK::Init() { Instance().Initialize(); }

std::string VuqSysSDK::DeviceId() {
  if (deviceId.empty()) deviceId = Platform::Identifier().getDeviceIdSync();
  return deviceId;
}

void VuqSysSDK::ResetState() { Instance().deviceId.clear(); }

}  // namespace tavlo
