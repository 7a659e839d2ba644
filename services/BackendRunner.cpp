// The runner's backend option: where the leaderboard and the sign-in go.
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/ui/Text.h"
#include "services/FacebookHelper.h"
#include "services/GameServices.h"
#include "services/InitElementLeaderboard.h"
#include "services/RestClient.h"
#include "services/VuqLeaderboard.h"

namespace tavlo {
namespace {

RunnerOptionRegistrar backendOption({"--backend", "URL",
                                     "the game backend's base address (https, or plain http to this machine, e.g. "
                                     "http://127.0.0.1:8931 for tavlo-backend); headless runs use none without it",
                                     [](const std::string& v) { return RestClient::SetDomain(v); }});

// The rows of the list the panel shows, while it is on screen.
Json RowsOnScreen() {
  Json rows = Json::array();
  VuqLeaderboard* board = VuqLeaderboard::Instance.get();
  if (!board || !board->panel || !board->panel->activeInHierarchy()) return rows;
  GameObject* list = board->friendsShown() ? board->contentFriend.get() : board->content.get();
  if (!list) return rows;
  for (Transform* ch : list->transform().children()) {
    if (ch->gameObject()->isDestroyed()) continue;
    auto* row = ch->gameObject()->GetComponent<InitElementLeaderboard>();
    if (!row) continue;
    rows.push_back(Json{{"rank", row->rank}, {"name", row->txtName ? row->txtName->text : ""}, {"score", row->score}});
  }
  return rows;
}

RunnerReportRegistrar leaderboardReport("leaderboard", [] {
  Json j = Json::object();
  j["signedIn"] = FacebookHelper::IsLoggedIn();
  // The id the run's requests used (null when it made none), so a run without the backend stays
  // a function of its options and input.
  const std::string& id = GameServices::Instance().playerId;
  j["playerId"] = id.empty() ? Json(nullptr) : Json(RestClient::MaskId(id));
  j["rows"] = RowsOnScreen();
  const auto& last = GameServices::Instance().lastSubmitStatus;
  j["lastSubmit"] = last ? Json(*last) : Json(nullptr);
  j["requests"] = Json{{"sent", RestClient::sent}, {"failed", RestClient::failed}};
  VuqLeaderboard* board = VuqLeaderboard::Instance.get();
  const bool notice = board && board->txtNotice && board->txtNotice->gameObject()->activeInHierarchy();
  j["notice"] = notice ? Json(board->txtNotice->text) : Json(nullptr);
  return j;
});

}  // namespace
}  // namespace tavlo
