#pragma once
// The backend's leaderboards: score update and add, a page of the global or friends board around
// the player, rename, and the time left of the periodic board. Each operation is one task that
// sends one request and reports once; replies are read with type checks, so a malformed record is
// a failure and never a crash.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace tavlo {

struct LeaderboardItem {
  std::string playerId;
  std::string name;
  std::string avatarUrl;
  int score = 0;
  int rank = 0;
  std::string countryCode;
  Json metadata = Json::object();
};

struct LeaderboardResponse {
  static constexpr const char* STATUS_NOT_STARTED = "not_started";
  static constexpr const char* STATUS_FINISHED = "finished";
  static constexpr const char* STATUS_ON_GOING = "ongoing";
  static constexpr const char* STATUS_EXPIRED = "expired";
  std::string status;
  std::vector<LeaderboardItem> items;

  // nullopt (with the reason) unless the text is an object whose members have their types.
  static std::optional<LeaderboardResponse> FromJson(const std::string& text, std::string& error);
};

struct PeriodicallyLeaderboardInfo {
  std::optional<int> remainSeconds;
  static std::optional<PeriodicallyLeaderboardInfo> FromJson(const std::string& text, std::string& error);
};

// The tasks: each holds its board and two one-shot callbacks, cleared once one has been called.
struct BaseLeaderboardTask {
  int leaderboardId = 0;
};
struct LeaderboardUpdateScoreTask {
  int leaderboardId = 0;
  std::function<void(const std::string&)> onUpdateScoreFailed;
  std::function<void()> onUpdateScoreSuccess;
  void Run(int score, std::optional<int> cls, const std::optional<std::string>& jsonMetadata);
};
struct LeaderboardAddScoreTask : BaseLeaderboardTask {
  std::function<void(const std::string&)> onLeaderboardAddScoreFailed;
  std::function<void()> onLeaderboardAddScoreSuccess;
  void Run(int score, std::optional<int> cls, const std::optional<std::string>& jsonMetadata);
};
struct FetchLeaderboardTask {
  int leaderboardId = 0;
  std::function<void(const std::string&)> onFetchLeaderboardFailed;
  std::function<void(const LeaderboardResponse&)> onFetchLeaderboardSuccess;
  void Run(const std::string& scope, std::optional<int> cls, bool onlyFriends,
           const std::optional<std::string>& country, int limit, int aboveCount);
};
struct RenamePlayerTask {
  std::function<void(const std::string&)> onRenamePlayerFailed;
  std::function<void()> onRenamePlayerSuccess;
  void Run(const std::string& newName);
};
struct LeaderboardFetchPeriodicallyInfoTask : BaseLeaderboardTask {
  std::function<void(const std::string&)> onLeaderboardFetchPeriodicallyInfoFailed;
  std::function<void(const PeriodicallyLeaderboardInfo&)> onLeaderboardFetchPeriodicallyInfoSuccess;
  void Run();
};

class GameServices {
 public:
  struct LeaderboardTypes {
    static constexpr const char* LifeTime = "lifetime";
    static constexpr const char* Periodically = "periodically";
    static constexpr const char* Monthly = "monthly";
  };
  using Done = std::function<void(bool success)>;
  using FetchDone = std::function<void(bool success, const LeaderboardResponse* response)>;
  using InfoDone = std::function<void(bool success, const PeriodicallyLeaderboardInfo* info)>;

  static GameServices& Instance();  // made once, on first use (thread-safe)

  std::string playerId;
  // "fb:" + the stored Facebook user id after a sign-in, else the device id; cached for the run.
  const std::string& PlayerId();

  void UpdateScore(int leaderboardId, int score, Done done);
  void UpdateScore(int leaderboardId, int score, const std::string& jsonMetadata, Done done);
  void UpdateScore(int leaderboardId, int score, std::optional<int> cls, const std::optional<std::string>& jsonMetadata,
                   Done done);
  void AddScore(int leaderboardId, int score, Done done);
  void AddScore(int leaderboardId, int score, const std::string& jsonMetadata, Done done);
  void AddScore(int leaderboardId, int score, std::optional<int> cls, const std::optional<std::string>& jsonMetadata,
                Done done);
  void FetchLeaderboard(int leaderboardId, const std::string& scope, int limit, int aboveCount, FetchDone done);
  void FetchLeaderboard(int leaderboardId, const std::string& scope, int limit, int aboveCount,
                        const std::string& countryCode, FetchDone done);
  void FetchFriendLeaderboard(int leaderboardId, const std::string& scope, int limit, int aboveCount, FetchDone done);
  void FetchFriendLeaderboard(int leaderboardId, const std::string& scope, int limit, int aboveCount,
                              const std::string& countryCode, FetchDone done);
  void FetchLeaderboard(int leaderboardId, const std::string& scope, int cls, int limit, int aboveCount,
                        FetchDone done);
  void FetchLeaderboard(int leaderboardId, const std::string& scope, int cls, int limit, int aboveCount,
                        const std::string& countryCode, FetchDone done);
  void FetchLeaderboard(int leaderboardId, const std::string& scope, std::optional<int> cls, bool onlyFriends,
                        const std::optional<std::string>& countryCode, int limit, int aboveCount, FetchDone done);
  void RenamePlayer(const std::string& newName, Done done);
  void GetPeriodicallyLeaderboadInfo(int leaderboardId, InfoDone done);

  // The status of the last score update: nullopt before one finished (the run's report).
  std::optional<long> lastSubmitStatus;

  static void ResetState();  // engine reset: the player id is read afresh

 private:
  GameServices() = default;
};

}  // namespace tavlo
