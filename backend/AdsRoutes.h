#pragma once
// The ads backend's side of tavlo-backend: per game folder (/api/v2/apps/<game id>/...) the remote
// configuration, the house-ad catalogue with its pictures, and the impression, click and install
// reports, which it checks and counts.
#include <atomic>
#include <string>

namespace httplib {
class Server;
}

namespace tavlo::backend {

struct AdsCounts {
  std::atomic<int> impressions{0}, clicks{0}, installs{0};
};

// `baseUrl` is read when the catalogue is asked for (it is known only once the server is bound).
void AddAdsRoutes(httplib::Server& server, const std::string& baseUrl, AdsCounts& counts);

}  // namespace tavlo::backend
