#pragma once
// The desktop device identifier: 32 random hex digits made on first use and kept in the file
// "device-id" of the preferences' directory (not a preference key, so nothing else can clash with
// it). A damaged file is replaced with a new id. The asynchronous answer comes on the next frame.
#include <string>

#include "services/platform/VuqSysIdentifier.h"

namespace tavlo {

class LocalIdentifier : public VuqSysIdentifier {
 public:
  static LocalIdentifier& Instance();
  static constexpr const char* kFileName = "device-id";

  std::string getDeviceIdSync() override;
  void getDeviceIdAsync(std::shared_ptr<IdentifierListener> listener) override;

 private:
  std::string cachedDir_, cachedId_;
};

}  // namespace tavlo
