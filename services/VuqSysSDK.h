#pragma once
// The backend SDK's core: the device id the leaderboard's player id falls back on, and the bridge
// object the identifier library reports through.
#include <functional>
#include <memory>
#include <string>

#include "services/platform/VuqSysIdentifier.h"

namespace tavlo {

class VuqSysSDK {
 public:
  static VuqSysSDK& Instance();  // made once, on first use (thread-safe)
  static void Init();
  void Initialize() {}

  // The cached id; when there is none the library is asked synchronously. The desktop library
  // always has one, so the player id is never empty there.
  std::string DeviceId();
  std::string deviceId;

  // Engine reset: the next read asks the library again (tests switch data directories).
  static void ResetState();

 private:
  VuqSysSDK() = default;
};

class VuqSysIdentifierPluginCallback : public IdentifierListener {
 public:
  std::function<void(const std::string& deviceId)> _action;
  void onDeviceIdSuccess(const std::string& deviceId) override {
    if (_action) _action(deviceId);
  }
};

}  // namespace tavlo
