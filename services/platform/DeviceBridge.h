#pragma once
// The phone's small bridges that the service layer asks: whether it runs on Android, the
// play-services status, network reachability, the installed version, and opening a link in the
// platform's browser or store. The desktop answers from these settings (tests change them); links
// are recorded, and only http and https links are ever opened.
#include <string>
#include <vector>

namespace tavlo {

class DeviceBridge {
 public:
  static inline bool isAndroid = false;
  static inline int playServicesStatus = 0;  // 0: available
  static inline bool networkReachable = true;
  static inline int versionCode = 1;
  static inline std::string versionName = "1.0.0";

  // False (and logged) for anything but an http(s) address.
  static bool OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();

  static void ResetState();
};

}  // namespace tavlo
