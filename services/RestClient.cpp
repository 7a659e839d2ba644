/*
 * Sends backend requests that carry a device id in their headers. Once the id is known,
 * SendRequest passes straight to Send. Until then each request asks for the id and joins a waiting
 * list, where the answer or the time-out settles it, whichever comes first. Answers are posted to
 * the main thread queue, and a system run in the input phase expires old entries. ResetState drops
 * the id, the counters and the waiting requests.
 */
#include "services/RestClient.h"

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/Url.h"
#include "services/VuqData.h"
#include "services/VuqSysSDK.h"
#include "services/platform/Platform.h"

#ifndef TAVLO_BACKEND_URL
// A build can define this macro to replace the default address.
#define TAVLO_BACKEND_URL "https://backend.tavlo.example"
#endif

namespace tavlo {

namespace {

struct Setting {
  std::string domain = TAVLO_BACKEND_URL;
  bool given = false;  // set by the player or a test, not the built-in default
};
Setting& S() {
  static Setting s;
  return s;
}

// A request waiting for the device id; it gives up after the web layer's time-out.
struct Waiting {
  // Shared with the pending id callback: the side that sets it to true handles the request, and
  // the other then does nothing.
  std::shared_ptr<bool> settled;
  std::chrono::steady_clock::time_point since;
  RestClient::OnRequestFinished done;
};
std::vector<Waiting>& WaitingList() {
  static std::vector<Waiting> w;
  return w;
}

void Hooks() {
  static bool done = false;
  // SendRequest calls this each time; the guard keeps the two systems from being added again.
  if (done) return;
  done = true;
  MainThreadQueue::Ensure();
  Engine::Get().AddSystem(FramePhase::Input, "rest client", [] {
    auto& list = WaitingList();
    const auto now = std::chrono::steady_clock::now();
    // Callbacks are collected here and run after the loop, because one may send a new request, and
    // adding that to the list would invalidate the iterator.
    std::vector<RestClient::OnRequestFinished> expired;
    for (auto it = list.begin(); it != list.end();) {
      if (*it->settled) {
        it = list.erase(it);
      } else if (std::chrono::duration<double>(now - it->since).count() > WebClient::timeoutSeconds) {
        *it->settled = true;
        expired.push_back(std::move(it->done));
        it = list.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& cb : expired) {
      ++RestClient::failed;
      if (cb) cb(0, "no device id arrived in time", "");
    }
  });
  Engine::Get().AddSystem(FramePhase::Reset, "rest client reset", [] { RestClient::ResetState(); });
}

// The body for the log, with every player id masked.
std::string LoggableBody(const std::string& body) {
  // Parsing without exceptions lets a body that is not JSON be logged by size alone: 12 bytes give
  // "<12 bytes>".
  Json j = Json::parse(body, nullptr, false);
  if (j.is_discarded()) {
    // Appended piece by piece: a one-character literal in front trips GCC 12's false -Wrestrict.
    std::string size = std::to_string(body.size());
    size.append(" bytes>");
    return std::string(1, '<').append(size);
  }
  if (j.is_object())
    for (auto& [k, v] : j.items())
      if (k == "playerId" && v.is_string()) v = RestClient::MaskId(v.get<std::string>());
  return j.dump();
}

}  // namespace

const std::string& RestClient::DOMAIN() { return S().domain; }

// Returns an empty string on success. Otherwise it returns the reason and leaves the current
// address as it was.
std::string RestClient::SetDomain(const std::string& url) {
  std::string u = url;
  while (!u.empty() && u.back() == '/') u.pop_back();
  auto parts = Url::Parse(u);
  if (!parts) return "the backend address must be an http or https address, not '" + url + "'";
  // Paths are appended to the address as plain text, so after a "?" or "#" they would no longer be
  // part of the path.
  if (parts->rest.find_first_of("?#") != std::string::npos) return "the backend address takes no query: '" + url + "'";
  if (!Url::IsSecureTransport(u))
    return "plain http is accepted only for this machine (127.0.0.1, localhost, ::1); use https for '" + url + "'";
  S().domain = u;
  S().given = true;
  return "";
}

void RestClient::ResetDomain() { S() = Setting{}; }

// "abcdef" becomes "abc*"; substr accepts shorter ids too, so an empty one gives "*".
std::string RestClient::MaskId(const std::string& id) { return id.substr(0, 3) + "*"; }

void RestClient::AddRequiredHeaders(WebRequest& request, const std::string& id) {
  request.headers.emplace_back("pn", VuqData::GamePackage);  // the one application id, a setting
  request.headers.emplace_back("p", "1");
  request.headers.emplace_back("d", id);
}

void RestClient::SendGetRequest(const std::string& path, const QueryParams* queryParams, OnRequestFinished done) {
  SendRequest("GET", path, queryParams, "", std::move(done));
}

void RestClient::SendPostRequest(const std::string& path, const std::string& sJson, OnRequestFinished done, Body body) {
  SendRequest("POST", path, nullptr, sJson, std::move(done), body);
}

void RestClient::SendRequest(const std::string& method, const std::string& path, const QueryParams* queryParams,
                             const std::string& sJson, OnRequestFinished done, Body body) {
  Hooks();
  // Counts the request before its outcome is known, so expired and refused ones are included.
  ++sent;
  if (deviceId) {
    Send(method, path, queryParams, sJson, std::move(done), body, *deviceId);
    return;
  }
  // Each request asks for the id on its own; the answer may come from the library's thread.
  auto settled = std::make_shared<bool>(false);
  // Both the id callback and the waiting entry need the handler, so they share one.
  auto shared = std::make_shared<OnRequestFinished>(std::move(done));
  std::optional<QueryParams> query;
  // The caller's parameters may be gone by the time the id arrives, so they are copied.
  if (queryParams) query = *queryParams;
  auto callback = std::make_shared<VuqSysIdentifierPluginCallback>();
  callback->_action = [settled, shared, method, path, query, sJson, body](const std::string& id) {
    MainThreadQueue::Post([settled, shared, method, path, query, sJson, body, id] {
      // An answer that comes after the time-out or a reset is dropped, and its id is not stored.
      if (*settled) return;
      *settled = true;
      deviceId = id;
      Send(method, path, query ? &*query : nullptr, sJson, std::move(*shared), body, id);
    });
  };
  WaitingList().push_back({settled, std::chrono::steady_clock::now(), [shared](int64_t s, auto& m, auto& d) {
                             if (*shared) (*shared)(s, m, d);
                           }});
  Platform::Identifier().getDeviceIdAsync(callback);
}

void RestClient::Send(const std::string& method, const std::string& path, const QueryParams* queryParams,
                      const std::string& sJson, OnRequestFinished done, Body body, const std::string& id) {
  // The failure is counted at once, but the handler is posted, so it does not run inside the
  // caller's own call.
  auto fail = [&](const std::string& why) {
    ++failed;
    MainThreadQueue::Post([done, why] {
      if (done) done(0, why, "");
    });
  };
  // Without an address set explicitly, a headless run does not contact the built-in default.
  if (!S().given && Engine::Get().headless) {
    fail("no backend in a headless run (start one and give --backend)");
    return;
  }
  std::string url = S().domain + path;
  if (queryParams && !queryParams->empty()) {
    url += "?";
    // The pairs (a, 1) and (b, 2) become "?a=1&b=2".
    for (size_t i = 0; i < queryParams->size(); ++i) {
      if (i) url += "&";
      url += Url::FormEscape((*queryParams)[i].first) + "=" + Url::FormEscape((*queryParams)[i].second);
    }
  }
  WebRequest req;
  req.method = method;
  req.url = url;
  // Text given with another method is ignored, and an empty body gets no Content-Type header.
  const bool hasBody = (method == "POST" || method == "PUT") && !sJson.empty();
  // Tests the complete address before the body is put into the request.
  if (body == Body::Secret && !Url::IsSecureTransport(url)) {
    fail("refused to send a secret over plain http");
    return;
  }
  if (hasBody) {
    if (body == Body::Logged) Log::Info("Post body: " + LoggableBody(sJson));
    req.headers.emplace_back("Content-Type", "application/json");
    req.body = sJson;
  }
  AddRequiredHeaders(req, id);
  WebClient::Get().Send(std::move(req), [done](const WebResponse& r) {
    // Any status but 200 counts as failed, even another 2xx; the handler still receives the
    // status, error and body.
    if (r.status != 200) ++failed;
    if (done) done(r.status, r.error, r.body);
  });
}

void RestClient::ResetState() {
  sent = failed = 0;
  deviceId.reset();
  // Id callbacks still under way hold these flags themselves, so clearing the list alone would let
  // them store an id and send after the reset. The handlers of the dropped requests are not
  // called.
  for (auto& w : WaitingList()) *w.settled = true;
  WaitingList().clear();
}

}  // namespace tavlo
