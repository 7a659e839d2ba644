// tavlo-backend [--port N] [--db FILE] [--host ADDRESS]: the local game backend (see BackendServer.h).
#include <csignal>
#include <cstdio>
#include <string>

#include "backend/BackendServer.h"

namespace {
tavlo::backend::BackendServer* running = nullptr;
void OnSignal(int) {
  if (running) running->Stop();
}
bool Loopback(const std::string& h) { return h == "127.0.0.1" || h == "localhost" || h == "::1"; }
}  // namespace

int main(int argc, char** argv) {
  std::string host = "127.0.0.1", db = "tavlo-backend.db";
  int port = 8931;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      // Without a following argument this returns false and leaves i alone, so a trailing "--port"
      // ends in the usage text. Otherwise it steps i past the value it took.
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--port" && value(v)) {
      try {
        size_t used = 0;
        port = std::stoi(v, &used);
        // stoi reads "80x" as 80, so the count of used characters is compared too. The throw joins
        // stoi's own exceptions in the one handler below.
        if (used != v.size() || port < 0 || port > 65535) throw 0;
      } catch (...) {
        std::fprintf(stderr, "tavlo-backend: --port takes 0..65535 (0: any free port)\n");
        return 2;
      }
    } else if (a == "--db" && value(db)) {
    } else if (a == "--host" && value(host)) {
      // Plain http with no accounts: this machine only.
      if (!Loopback(host)) {
        std::fprintf(stderr, "tavlo-backend: --host must be 127.0.0.1, localhost or ::1\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: tavlo-backend [--port N] [--db FILE] [--host 127.0.0.1|localhost|::1]\n");
      return a == "--help" ? 0 : 2;
    }
  }
  tavlo::backend::BackendServer server;
  std::string error;
  if (!server.Open(db, error)) {
    std::fprintf(stderr, "tavlo-backend: %s\n", error.c_str());
    return 1;
  }
  if (server.Bind(host, port) < 0) {
    std::fprintf(stderr, "tavlo-backend: cannot listen on %s:%d\n", host.c_str(), port);
    return 1;
  }
  // A signal handler gets no context of its own, so the pointer is set before the handlers are
  // installed.
  running = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("tavlo-backend: listening on %s (store %s)\n", server.baseUrl().c_str(), db.c_str());
  // Listen blocks, and output to a pipe is buffered; without the flush a script waiting to learn
  // the port would see nothing.
  std::fflush(stdout);
  server.Listen();
  return 0;
}
