/*
 * Turns leaderboard calls into backend requests and hands the outcome back as a bool, with parsed
 * data where there is some. A GameServices method fills a local task with callbacks that wrap the
 * caller's done, and Run moves that task into a shared pointer held by the reply handler, so it
 * outlives the call. Score, rename and board requests carry the cached id from PlayerId. Score
 * metadata is checked before sending, board and info replies before use, and only status 200 can
 * lead to success.
 */
#include "services/GameServices.h"

#include <climits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "services/FacebookHelper.h"
#include "services/RestClient.h"
#include "services/VuqSysSDK.h"

namespace tavlo {

namespace {

// The unsigned case comes first because a value above the int64 range would wrap when read as
// int64_t: 18446744073709551615 would become -1 and pass. 3000000000 is refused as larger than
// INT_MAX, and 12.0 is refused because it is stored as a floating-point number.
bool IsInt32(const Json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
  if (v.is_number_integer()) {
    const int64_t n = v.get<int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
  }
  return false;
}

// A text member that may be absent or null (read as empty); false when it has another type.
bool OptionalText(const Json& obj, const char* key, std::string& out) {
  // A missing or null member leaves out untouched, so it reads as empty only because the callers
  // pass fields of a freshly made record.
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Puts the board id in place of the first "{0}", so id 7 turns "/v1/games/leaderboards/{0}/add"
// into "/v1/games/leaderboards/7/add". The form must contain the mark: without it find returns
// npos and replace throws.
std::string BoardPath(const char* form, int id) {
  std::string p = form;
  p.replace(p.find("{0}"), 3, std::to_string(id));
  return p;
}

// Reports a failure from the next frame, as a sent request would.
void FailLater(std::function<void(const std::string&)>& failed, const std::string& why) {
  // The posted job takes the callback and its own copy of the text, because the task they come
  // from may be a local of a GameServices method and gone by the next frame.
  auto cb = std::move(failed);
  failed = nullptr;
  MainThreadQueue::Post([cb, why] {
    if (cb) cb(why);
  });
}

// The score bodies: the metadata text must be a JSON object.
bool ScoreBody(bool addOrder, const std::string& playerId, int score, std::optional<int> cls,
               const std::optional<std::string>& jsonMetadata, std::string& body, std::string& error) {
  Json meta;
  if (jsonMetadata) {
    // With exceptions off, the parser returns a discarded value for bad text instead of throwing.
    // Valid JSON that is not an object, such as 5 or [1], is refused as well.
    meta = Json::parse(*jsonMetadata, nullptr, false);
    if (meta.is_discarded() || !meta.is_object()) {
      error = "the metadata is not a JSON object";
      return false;
    }
  }
  Json j = Json::object();
  // Both branches write the same members and differ only in the order of insertion. An unset class
  // or metadata is left out of the body, not sent as null.
  if (addOrder) {
    if (cls) j["class"] = *cls;
    if (jsonMetadata) j["metadata"] = meta;
    j["score"] = score;
    j["playerId"] = playerId;
  } else {
    j["playerId"] = playerId;
    j["score"] = score;
    if (jsonMetadata) j["metadata"] = meta;
    if (cls) j["class"] = *cls;
  }
  body = j.dump(4);
  return true;
}

}  // namespace

// ---- replies ----

std::optional<LeaderboardResponse> LeaderboardResponse::FromJson(const std::string& text, std::string& error) {
  // Checking is all or nothing: one bad member rejects the whole reply, so a caller never gets a
  // partly read board.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the reply is not a JSON object";
    return std::nullopt;
  }
  LeaderboardResponse r;
  if (!OptionalText(j, "status", r.status)) {
    error = "\"status\" is not text";
    return std::nullopt;
  }
  auto items = j.find("items");
  // A reply without items is a valid empty board: {"status": "not_started"} gives that status and
  // an empty list.
  if (items == j.end() || items->is_null()) return r;
  if (!items->is_array()) {
    error = "\"items\" is not a list";
    return std::nullopt;
  }
  for (size_t i = 0; i < items->size(); ++i) {
    const Json& e = (*items)[i];
    // The index counts from zero, so a fault in the second record is reported as "item 1: ".
    const std::string where = "item " + std::to_string(i) + ": ";
    if (!e.is_object()) {
      error = where + "not an object";
      return std::nullopt;
    }
    LeaderboardItem item;
    auto pid = e.find("playerId");
    if (pid == e.end() || !pid->is_string()) {
      error = where + "\"playerId\" is missing or not text";
      return std::nullopt;
    }
    item.playerId = pid->get<std::string>();
    if (!OptionalText(e, "name", item.name) || !OptionalText(e, "avatarUrl", item.avatarUrl) ||
        !OptionalText(e, "countryCode", item.countryCode)) {
      error = where + "a text member has another type";
      return std::nullopt;
    }
    auto score = e.find("score"), rank = e.find("rank");
    // Each end test stands before its dereference, since reading through an end iterator is
    // undefined. Unlike the text members, score and rank have no fallback, so a record lacking
    // either one fails.
    if (score == e.end() || !IsInt32(*score) || rank == e.end() || !IsInt32(*rank)) {
      error = where + "\"score\" and \"rank\" must be 32-bit whole numbers";
      return std::nullopt;
    }
    item.score = score->get<int>();
    item.rank = rank->get<int>();
    auto meta = e.find("metadata");
    // Without metadata the item keeps its default empty object, so readers can treat the field as
    // an object in every case.
    if (meta != e.end() && !meta->is_null()) {
      if (!meta->is_object()) {
        error = where + "\"metadata\" is not an object";
        return std::nullopt;
      }
      item.metadata = *meta;
    }
    r.items.push_back(std::move(item));
  }
  return r;
}

std::optional<PeriodicallyLeaderboardInfo> PeriodicallyLeaderboardInfo::FromJson(const std::string& text,
                                                                                 std::string& error) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the reply is not a JSON object";
    return std::nullopt;
  }
  PeriodicallyLeaderboardInfo info;
  // A missing remainSeconds still counts as success and leaves the optional unset, which callers
  // must tell apart from 0 seconds left.
  auto it = j.find("remainSeconds");
  if (it != j.end() && !it->is_null()) {
    if (!IsInt32(*it)) {
      error = "\"remainSeconds\" is not a 32-bit whole number";
      return std::nullopt;
    }
    info.remainSeconds = it->get<int>();
  }
  return info;
}

// ---- tasks ----

void LeaderboardUpdateScoreTask::Run(int score, std::optional<int> cls,
                                     const std::optional<std::string>& jsonMetadata) {
  std::string body, error;
  // Bad metadata sends nothing and leaves lastSubmitStatus as it was; the failure callback still
  // comes later, not from inside Run.
  if (!ScoreBody(false, GameServices::Instance().PlayerId(), score, cls, jsonMetadata, body, error)) {
    Log::Error("leaderboard: " + error);
    FailLater(onUpdateScoreFailed, error);
    return;
  }
  // Moving the task into the shared pointer keeps both callbacks alive until the reply, when the
  // local task in UpdateScore is long gone. The task is spent after this, so each Run needs a new
  // one. The board id can still be read on the next line because moving an int only copies it.
  auto self = std::make_shared<LeaderboardUpdateScoreTask>(std::move(*this));
  RestClient::SendPostRequest(BoardPath("/v1/games/leaderboards/{0}/update", leaderboardId), body,
                              [self](int64_t status, const std::string& message, const std::string&) {
                                Log::Info("status code: " + std::to_string(status));
                                // Stored before the callbacks run, so a done callback can already
                                // read the status of its own update.
                                GameServices::Instance().lastSubmitStatus = static_cast<long>(status);
                                // Both callbacks are taken out and cleared before either is
                                // called, so neither can be called twice, and whatever they
                                // captured is released when this handler returns.
                                auto ok = std::move(self->onUpdateScoreSuccess);
                                auto failed = std::move(self->onUpdateScoreFailed);
                                self->onUpdateScoreSuccess = nullptr;
                                self->onUpdateScoreFailed = nullptr;
                                if (status == 200) {
                                  if (ok) ok();
                                } else if (failed) {
                                  failed(message);
                                }
                              });
}

// Follows the same steps as the update task, but posts to the add path and leaves lastSubmitStatus
// alone, which therefore tells of updates only.
void LeaderboardAddScoreTask::Run(int score, std::optional<int> cls, const std::optional<std::string>& jsonMetadata) {
  std::string body, error;
  if (!ScoreBody(true, GameServices::Instance().PlayerId(), score, cls, jsonMetadata, body, error)) {
    Log::Error("leaderboard: " + error);
    FailLater(onLeaderboardAddScoreFailed, error);
    return;
  }
  auto self = std::make_shared<LeaderboardAddScoreTask>(std::move(*this));
  RestClient::SendPostRequest(BoardPath("/v1/games/leaderboards/{0}/add", leaderboardId), body,
                              [self](int64_t status, const std::string& message, const std::string&) {
                                auto ok = std::move(self->onLeaderboardAddScoreSuccess);
                                auto failed = std::move(self->onLeaderboardAddScoreFailed);
                                self->onLeaderboardAddScoreSuccess = nullptr;
                                self->onLeaderboardAddScoreFailed = nullptr;
                                if (status == 200) {
                                  if (ok) ok();
                                } else if (failed) {
                                  failed(message);
                                }
                              });
}

void FetchLeaderboardTask::Run(const std::string& scope, std::optional<int> cls, bool onlyFriends,
                               const std::optional<std::string>& country, int limit, int aboveCount) {
  // For board 7, scope "lifetime" and friends only, the path becomes
  // /v2/games/leaderboards/7/scopes/lifetime/friends.
  std::string path = BoardPath("/v2/games/leaderboards/{0}/scopes/", leaderboardId) + scope;
  if (onlyFriends) path += "/friends";
  RestClient::QueryParams q;
  // Country and class are added only when set; limit, aboveCount and the player id are sent every
  // time.
  if (country) q.emplace_back("country", *country);
  q.emplace_back("limit", std::to_string(limit));
  q.emplace_back("aboveCount", std::to_string(aboveCount));
  q.emplace_back("playerId", GameServices::Instance().PlayerId());
  if (cls) q.emplace_back("class", std::to_string(*cls));
  auto self = std::make_shared<FetchLeaderboardTask>(std::move(*this));
  RestClient::SendGetRequest(path, &q, [self](int64_t status, const std::string& message, const std::string& data) {
    auto ok = std::move(self->onFetchLeaderboardSuccess);
    auto failed = std::move(self->onFetchLeaderboardFailed);
    self->onFetchLeaderboardSuccess = nullptr;
    self->onFetchLeaderboardFailed = nullptr;
    if (status != 200) {
      if (failed) failed(message);
      return;
    }
    std::string error;
    // A 200 reply can still end as a failure when its body does not parse; the callback then gets
    // the parser's reason in place of the request's message.
    auto r = LeaderboardResponse::FromJson(data, error);
    if (!r) {
      Log::Error("leaderboard: unreadable board reply: " + error);
      if (failed) failed(error);
      return;
    }
    // The board is a local of this handler, so the callback must copy whatever it wants to keep.
    if (ok) ok(*r);
  });
}

// A rename names the player and no board, which is why this task has no leaderboard id.
void RenamePlayerTask::Run(const std::string& newName) {
  Json j = Json::object();
  j["playerId"] = GameServices::Instance().PlayerId();
  j["newName"] = newName;
  auto self = std::make_shared<RenamePlayerTask>(std::move(*this));
  RestClient::SendPostRequest("/v1/games/leaderboards/rename", j.dump(4),
                              [self](int64_t status, const std::string& message, const std::string&) {
                                auto ok = std::move(self->onRenamePlayerSuccess);
                                auto failed = std::move(self->onRenamePlayerFailed);
                                self->onRenamePlayerSuccess = nullptr;
                                self->onRenamePlayerFailed = nullptr;
                                if (status == 200) {
                                  if (ok) ok();
                                } else if (failed) {
                                  failed(message);
                                }
                              });
}

// Sends neither a player id nor any other query parameter, hence the null query pointer. As with
// the board, a 200 reply that does not parse is reported as a failure.
void LeaderboardFetchPeriodicallyInfoTask::Run() {
  auto self = std::make_shared<LeaderboardFetchPeriodicallyInfoTask>(std::move(*this));
  RestClient::SendGetRequest(BoardPath("/v2/games/leaderboards/{0}/scopes/periodically/info", leaderboardId), nullptr,
                             [self](int64_t status, const std::string& message, const std::string& data) {
                               auto ok = std::move(self->onLeaderboardFetchPeriodicallyInfoSuccess);
                               auto failed = std::move(self->onLeaderboardFetchPeriodicallyInfoFailed);
                               self->onLeaderboardFetchPeriodicallyInfoSuccess = nullptr;
                               self->onLeaderboardFetchPeriodicallyInfoFailed = nullptr;
                               if (status != 200) {
                                 if (failed) failed(message);
                                 return;
                               }
                               std::string error;
                               auto info = PeriodicallyLeaderboardInfo::FromJson(data, error);
                               if (!info) {
                                 if (failed) failed(error);
                                 return;
                               }
                               if (ok) ok(*info);
                             });
}

// ---- the service ----

GameServices& GameServices::Instance() {
  // The initializer runs once, so the reset hook is registered once too, and the object is never
  // deleted. The hook calls Instance itself, so it must not run until this initialization has
  // finished.
  static GameServices* s = [] {
    auto* g = new GameServices();
    Engine::Get().AddSystem(FramePhase::Reset, "game services reset", [] { GameServices::ResetState(); });
    return g;
  }();
  return *s;
}

// Empties the cache only; the next PlayerId call works the id out again. Requests already sent
// keep the id that was put into them.
void GameServices::ResetState() {
  Instance().playerId.clear();
  Instance().lastSubmitStatus.reset();
}

const std::string& GameServices::PlayerId() {
  // An empty string means not yet worked out. A stored Facebook user id of 42 gives "fb:42";
  // without a login or with an empty user id the device id is used. Once filled, the value stays
  // through later login changes until someone clears or assigns the public field. The result is a
  // reference to that field, so copy it if it must survive a reset.
  if (playerId.empty()) {
    if (FacebookHelper::IsLoggedIn() && !FacebookHelper::FacebookUserId().empty())
      playerId = "fb:" + FacebookHelper::FacebookUserId();
    else
      playerId = VuqSysSDK::Instance().DeviceId();
  }
  return playerId;
}

// The short forms all end in the overload with optional class and metadata, so a change to how
// updates are sent belongs there.
void GameServices::UpdateScore(int leaderboardId, int score, Done done) {
  UpdateScore(leaderboardId, score, std::nullopt, std::nullopt, std::move(done));
}
// Metadata given here is always checked, so even an empty text is refused as invalid JSON and done
// gets false; use the form without it to send none.
void GameServices::UpdateScore(int leaderboardId, int score, const std::string& jsonMetadata, Done done) {
  UpdateScore(leaderboardId, score, std::nullopt, jsonMetadata, std::move(done));
}
void GameServices::UpdateScore(int leaderboardId, int score, std::optional<int> cls,
                               const std::optional<std::string>& jsonMetadata, Done done) {
  LeaderboardUpdateScoreTask t;
  t.leaderboardId = leaderboardId;
  // Each callback holds its own copy of done, as either may be the one that runs. The failure text
  // is dropped here: callers learn only true or false, and an empty done is allowed.
  t.onUpdateScoreFailed = [done](const std::string&) {
    if (done) done(false);
  };
  t.onUpdateScoreSuccess = [done] {
    if (done) done(true);
  };
  t.Run(score, cls, jsonMetadata);
}

void GameServices::AddScore(int leaderboardId, int score, Done done) {
  AddScore(leaderboardId, score, std::nullopt, std::nullopt, std::move(done));
}
void GameServices::AddScore(int leaderboardId, int score, const std::string& jsonMetadata, Done done) {
  AddScore(leaderboardId, score, std::nullopt, jsonMetadata, std::move(done));
}
// Mirrors the full UpdateScore with the add task; the shorter AddScore forms lead here.
void GameServices::AddScore(int leaderboardId, int score, std::optional<int> cls,
                            const std::optional<std::string>& jsonMetadata, Done done) {
  LeaderboardAddScoreTask t;
  t.leaderboardId = leaderboardId;
  t.onLeaderboardAddScoreFailed = [done](const std::string&) {
    if (done) done(false);
  };
  t.onLeaderboardAddScoreSuccess = [done] {
    if (done) done(true);
  };
  t.Run(score, cls, jsonMetadata);
}

// The overloads are told apart by their arguments. Two numbers after the scope are limit and
// aboveCount, while three are class, limit and aboveCount: (7, "lifetime", 20, 5, done) asks for
// 20 entries of any class, and (7, "lifetime", 3, 20, 5, done) for class 3.
void GameServices::FetchLeaderboard(int leaderboardId, const std::string& scope, int limit, int aboveCount,
                                    FetchDone done) {
  FetchLeaderboard(leaderboardId, scope, std::nullopt, false, std::nullopt, limit, aboveCount, std::move(done));
}
void GameServices::FetchLeaderboard(int leaderboardId, const std::string& scope, int limit, int aboveCount,
                                    const std::string& countryCode, FetchDone done) {
  FetchLeaderboard(leaderboardId, scope, std::nullopt, false, countryCode, limit, aboveCount, std::move(done));
}
// The friends forms differ from the plain ones only in passing true for onlyFriends, and they
// offer no class; the full overload takes both.
void GameServices::FetchFriendLeaderboard(int leaderboardId, const std::string& scope, int limit, int aboveCount,
                                          FetchDone done) {
  FetchLeaderboard(leaderboardId, scope, std::nullopt, true, std::nullopt, limit, aboveCount, std::move(done));
}
void GameServices::FetchFriendLeaderboard(int leaderboardId, const std::string& scope, int limit, int aboveCount,
                                          const std::string& countryCode, FetchDone done) {
  FetchLeaderboard(leaderboardId, scope, std::nullopt, true, countryCode, limit, aboveCount, std::move(done));
}
void GameServices::FetchLeaderboard(int leaderboardId, const std::string& scope, int cls, int limit, int aboveCount,
                                    FetchDone done) {
  FetchLeaderboard(leaderboardId, scope, cls, false, std::nullopt, limit, aboveCount, std::move(done));
}
void GameServices::FetchLeaderboard(int leaderboardId, const std::string& scope, int cls, int limit, int aboveCount,
                                    const std::string& countryCode, FetchDone done) {
  FetchLeaderboard(leaderboardId, scope, cls, false, countryCode, limit, aboveCount, std::move(done));
}
void GameServices::FetchLeaderboard(int leaderboardId, const std::string& scope, std::optional<int> cls,
                                    bool onlyFriends, const std::optional<std::string>& countryCode, int limit,
                                    int aboveCount, FetchDone done) {
  FetchLeaderboardTask t;
  t.leaderboardId = leaderboardId;
  t.onFetchLeaderboardFailed = [done](const std::string&) {
    if (done) done(false, nullptr);
  };
  // The pointer given to done refers to the handler's local reply and is valid only during the
  // call; on failure it is null.
  t.onFetchLeaderboardSuccess = [done](const LeaderboardResponse& r) {
    if (done) done(true, &r);
  };
  t.Run(scope, cls, onlyFriends, countryCode, limit, aboveCount);
}

// Leaves the cached player id as it is, since only the shown name is asked to change.
void GameServices::RenamePlayer(const std::string& newName, Done done) {
  RenamePlayerTask t;
  t.onRenamePlayerFailed = [done](const std::string&) {
    if (done) done(false);
  };
  t.onRenamePlayerSuccess = [done] {
    if (done) done(true);
  };
  t.Run(newName);
}

void GameServices::GetPeriodicallyLeaderboadInfo(int leaderboardId, InfoDone done) {
  LeaderboardFetchPeriodicallyInfoTask t;
  t.leaderboardId = leaderboardId;
  t.onLeaderboardFetchPeriodicallyInfoFailed = [done](const std::string&) {
    if (done) done(false, nullptr);
  };
  // On success the pointer is set, yet remainSeconds inside may still be unset; it too is valid
  // only during the call.
  t.onLeaderboardFetchPeriodicallyInfoSuccess = [done](const PeriodicallyLeaderboardInfo& info) {
    if (done) done(true, &info);
  };
  t.Run();
}

}  // namespace tavlo
