/*
 * Encodes text for forms and splits web addresses into parts, keeping no state between calls.
 * Parse returns nullopt for whatever it cannot read strictly. IsSecureTransport builds on it and
 * hands the parsed host to IsLoopbackHost, which compares exact text and so relies on Parse having
 * lowered the case and removed the brackets.
 */
#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>

namespace tavlo {

std::string Url::FormEscape(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned, so isalnum stays defined and the hex index stays within 0 to 15 for bytes above
  // 0x7f: 0xE9 becomes %E9.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::optional<UrlParts> Url::Parse(const std::string& url) {
  auto sep = url.find("://");
  if (sep == std::string::npos) return std::nullopt;
  UrlParts p;
  p.scheme = url.substr(0, sep);
  std::transform(p.scheme.begin(), p.scheme.end(), p.scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (p.scheme != "http" && p.scheme != "https") return std::nullopt;
  std::string rest = url.substr(sep + 3);
  auto end = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, end);
  p.rest = end == std::string::npos ? "" : rest.substr(end);
  if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;
  for (unsigned char c : authority)
    if (c <= ' ' || c >= 0x7f || c == '\\') return std::nullopt;
  std::string portText;
  if (authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    p.host = authority.substr(1, close - 1);
    std::string after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
    }
  } else {
    // Splitting at the first colon refuses IPv6 without brackets: "::1" leaves an empty host,
    // "fe80::1" leaves the port text ":1".
    auto colon = authority.find(':');
    p.host = authority.substr(0, colon);
    if (colon != std::string::npos) portText = authority.substr(colon + 1);
  }
  if (p.host.empty()) return std::nullopt;
  std::transform(p.host.begin(), p.host.end(), p.host.begin(), [](unsigned char c) { return std::tolower(c); });
  p.port = p.scheme == "https" ? 443 : 80;
  if (!portText.empty()) {
    // Five digits at most keep stoi from overflowing; 65536 gets past this and fails the range
    // check. A colon with nothing after it keeps the default port.
    if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), ::isdigit)) return std::nullopt;
    p.port = std::stoi(portText);
    if (p.port < 1 || p.port > 65535) return std::nullopt;
  }
  return p;
}

bool Url::IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  // 127.a.b.c with four decimal parts.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 0;
  size_t i = 0;
  // With <=, a trailing dot yields one more, empty part, so "127.0.0.1." is refused instead of
  // counting as four parts.
  while (i <= host.size()) {
    size_t dot = host.find('.', i);
    std::string part = host.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) || std::stoi(part) > 255)
      return false;
    ++parts;
    if (dot == std::string::npos) break;
    i = dot + 1;
  }
  return parts == 4;
}

bool Url::IsSecureTransport(const std::string& url) {
  auto p = Parse(url);
  if (!p) return false;
  return p->scheme == "https" || IsLoopbackHost(p->host);
}

}  // namespace tavlo
