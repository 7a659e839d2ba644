#pragma once
// The device identifier library the backend's "d" header comes from. A phone build wraps the
// platform's library; the desktop uses LocalIdentifier, a stable random id kept in the data
// directory. The asynchronous answer may come on any thread.
#include <memory>
#include <string>

namespace tavlo {

class IdentifierListener {
 public:
  virtual ~IdentifierListener() = default;
  virtual void onDeviceIdSuccess(const std::string& deviceId) = 0;
};

class VuqSysIdentifier {
 public:
  virtual ~VuqSysIdentifier() = default;
  virtual std::string getDeviceIdSync() = 0;
  virtual void getDeviceIdAsync(std::shared_ptr<IdentifierListener> listener) = 0;
};

}  // namespace tavlo
