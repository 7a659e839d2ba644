#pragma once
// The one transport to the game backend: DOMAIN + path (+ "?" and the form-escaped query in the
// order given), the identity headers "pn", "p" and "d", a JSON body for POST and PUT, and one
// completion (status, transport message, reply text) from the game loop.
//
// The base address is a setting: https to any host, plain http only to this machine (a local
// backend). Headless runs talk to no backend unless one is given, so a run stays a function of
// its options. Requests that carry a secret are neither logged nor sent unless the transport is
// https or loopback, and player ids are masked in the body log.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WebClient.h"

namespace tavlo {

class RestClient {
 public:
  using QueryParams = std::vector<std::pair<std::string, std::string>>;  // insertion order is kept
  using OnRequestFinished =
      std::function<void(int64_t statusCode, const std::string& message, const std::string& data)>;
  enum class Body { Logged, Secret };

  static const std::string& DOMAIN();
  // Sets the base address; returns why it was refused, or empty. A trailing slash is dropped.
  static std::string SetDomain(const std::string& url);
  // Back to the built-in default (tests).
  static void ResetDomain();
  static inline std::optional<std::string> deviceId;  // from the first asynchronous lookup

  static void SendGetRequest(const std::string& path, const QueryParams* queryParams, OnRequestFinished done);
  static void SendPostRequest(const std::string& path, const std::string& sJson, OnRequestFinished done,
                              Body body = Body::Logged);
  static void SendRequest(const std::string& method, const std::string& path, const QueryParams* queryParams,
                          const std::string& sJson, OnRequestFinished done, Body body = Body::Logged);
  static void AddRequiredHeaders(WebRequest& request, const std::string& deviceId);

  // "abc*": the first three characters of an id, for logs and reports.
  static std::string MaskId(const std::string& id);

  // Requests sent to the backend and those that did not end in status 200, since the start.
  static inline int sent = 0;
  static inline int failed = 0;

  static void ResetState();  // engine reset: counters, cached id, pending lookups

 private:
  static void Send(const std::string& method, const std::string& path, const QueryParams* queryParams,
                   const std::string& sJson, OnRequestFinished done, Body body, const std::string& id);
};

}  // namespace tavlo
