#pragma once
// tavlo-backend: a small local game backend to play the leaderboard against. It answers the game's
// sign-in, score update, score add, rename, board page (ranked by score, the top rows and the rows
// above the player), friends page and period requests, and the ads backend's requests (AdsRoutes), keeps everything in
// an SQLite file so scores last across restarts, and draws the players' avatar pictures. It listens on this machine
// only.
#include <memory>
#include <mutex>
#include <string>

#include "backend/AdsRoutes.h"

struct sqlite3;
namespace httplib {
class Server;
}

namespace tavlo::backend {

class BackendServer {
 public:
  BackendServer();
  ~BackendServer();

  // Opens (or creates) the store; false with `error` set when it cannot.
  bool Open(const std::string& dbPath, std::string& error);
  // Binds to host:port (port 0: any free one) and returns the port, or -1.
  int Bind(const std::string& host, int port);
  void Listen();  // blocks until Stop
  void Stop();
  const std::string& baseUrl() const { return baseUrl_; }
  const AdsCounts& adsCounts() const { return ads_; }

 private:
  void Routes();
  struct Db;
  std::unique_ptr<Db> db_;
  std::unique_ptr<httplib::Server> http_;
  std::string baseUrl_;
  AdsCounts ads_;
};

}  // namespace tavlo::backend
