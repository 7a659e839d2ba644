/*
 * Sends one web request at start and polls for its reply every frame, leaving the outcome in two
 * flags.
 */
#include "services/WWTimeOut.h"

#include <memory>
#include <optional>

#include "engine/core/Time.h"
#include "engine/net/WebClient.h"

namespace tavlo {

void WWTimeOut::Start() {
  if (!probeUrl.empty()) StartCoroutine(Probe());
}

Coroutine WWTimeOut::Probe() {
  // Shared with the callback, so a reply has somewhere to land even if the coroutine is gone.
  auto reply = std::make_shared<std::optional<WebResponse>>();
  WebRequest req;
  req.url = probeUrl;
  const uint64_t id = WebClient::Get().Send(std::move(req), [reply](const WebResponse& r) { *reply = r; });
  float timer = 0;
  while (!reply->has_value()) {
    co_await NextFrame();
    timer += Time::deltaTime;
    if (timer > kLimit) {
      // A timeout leaves finished_ false, while a reply carrying an error sets both flags.
      failed_ = true;
      WebClient::Get().Cancel(id);
      co_return;
    }
  }
  if (!(*reply)->error.empty()) failed_ = true;
  finished_ = true;
}

}  // namespace tavlo
