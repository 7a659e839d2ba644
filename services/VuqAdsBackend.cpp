/*
 * Builds, sends and counts requests to the ads backend. Send counts a request by kind, then either
 * passes it to the shared WebClient or, in a headless run with no backend given, posts a status 0
 * failure to the main-thread queue. For real replies, Failure decides what the failed count
 * includes.
 */
#include "services/VuqAdsBackend.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "services/VuqData.h"

namespace tavlo {

namespace {
// The first call also registers the reset system. The map is allocated once and not deleted, so it
// stays usable while static objects are destroyed.
std::map<VuqAdsBackend::Kind, VuqAdsBackend::Counter>& Counters() {
  static auto* counters = [] {
    Engine::Get().AddSystem(FramePhase::Reset, "vuq ads backend reset", [] { VuqAdsBackend::ResetState(); });
    return new std::map<VuqAdsBackend::Kind, VuqAdsBackend::Counter>();
  }();
  return *counters;
}
}  // namespace

VuqAdsBackend::Counter& VuqAdsBackend::counter(Kind kind) { return Counters()[kind]; }

void VuqAdsBackend::ResetState() { Counters().clear(); }

std::string VuqAdsBackend::Failure(const WebResponse& r) {
  if (!r.error.empty()) return r.error;
  if (r.status < 200 || r.status >= 300) return "status " + std::to_string(r.status);
  return "";
}

WebRequest VuqAdsBackend::BuildRequest(const std::string& method, const std::string& folder, const std::string& path,
                                       const std::string& body) {
  WebRequest req;
  req.method = method;
  req.url = folder + VuqData::gameID + path;
  req.headers.emplace_back("pn", VuqData::GamePackage);
  req.headers.emplace_back("d", VuqData::deviceID());
  if (method == "POST") {
    req.headers.emplace_back("Content-Type", "application/json");
    req.body = body;
  }
  return req;
}

void VuqAdsBackend::Send(Kind kind, const std::string& method, const std::string& folder, const std::string& path,
                         const std::string& body, std::function<void(const WebResponse&)> done) {
  Counters();
  ++counter(kind).sent;
  if (!VuqData::vuqURLGiven && Engine::Get().headless) {
    ++counter(kind).failed;
    // Posted rather than called here, so the caller's completion does not run inside Send.
    MainThreadQueue::Post([done] {
      if (done) done(WebResponse{0, "no ads backend in a headless run (start one and give --ads-backend)", ""});
    });
    return;
  }
  WebClient::Get().Send(BuildRequest(method, folder, path, body), [kind, done](const WebResponse& r) {
    // Looks the counter up again, since a reset may have emptied the map meanwhile.
    if (!Failure(r).empty()) ++counter(kind).failed;
    if (done) done(r);
  });
}

}  // namespace tavlo
