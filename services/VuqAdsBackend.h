#pragma once
// The wire to the maker's ads backend: every request goes to the game's folder there
// (base + "/api/v2/apps/" + game id + path) with the headers "pn" (application id) and "d" (device
// id), in that order, and "Content-Type: application/json" on POST only, the body being the
// record's compact ASCII JSON. The completion comes from the game loop. Headless runs talk to no
// ads backend unless one is given (--ads-backend), so a run stays a function of its options.
#include <functional>
#include <string>

#include "engine/net/WebClient.h"

namespace tavlo {

class VuqAdsBackend {
 public:
  enum class Kind { Config, Impression, Click, Install, Login };
  struct Counter {
    int sent = 0;
    int failed = 0;  // a transport error or a status other than 2xx
  };

  static WebRequest BuildRequest(const std::string& method, const std::string& folder, const std::string& path,
                                 const std::string& body);
  // Sends to `folder` (one of VuqData's four paths) + game id + path.
  static void Send(Kind kind, const std::string& method, const std::string& folder, const std::string& path,
                   const std::string& body, std::function<void(const WebResponse&)> done);

  // Why a reply is a failure (the transport's error, or a status other than 2xx); empty when it is not.
  static std::string Failure(const WebResponse& r);

  static Counter& counter(Kind kind);
  static void ResetState();
};

}  // namespace tavlo
