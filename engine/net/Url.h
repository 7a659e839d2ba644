#pragma once
// Address helpers for the web layer: form escaping of query parts, and a strict reading of
// http(s) addresses (scheme, host, port) to decide what may be fetched and over what.
#include <optional>
#include <string>

namespace tavlo {

struct UrlParts {
  std::string scheme;  // "http" or "https", lower case
  std::string host;    // lower case, without brackets for IPv6
  int port = 0;        // explicit port, or the scheme's default
  std::string rest;    // path, query and fragment, from the first '/', '?' or '#'
};

class Url {
 public:
  // Form encoding: letters, digits and "-._~" stay, a space becomes "+", every other byte %XX.
  static std::string FormEscape(const std::string& text);
  // Only http and https addresses with a host and no user part are read; anything else is nullopt.
  static std::optional<UrlParts> Parse(const std::string& url);
  // 127.0.0.0/8, ::1 and "localhost": traffic to them never leaves the machine.
  static bool IsLoopbackHost(const std::string& host);
  // https anywhere, or plain http to a loopback host.
  static bool IsSecureTransport(const std::string& url);
};

}  // namespace tavlo
