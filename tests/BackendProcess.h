/*
 * Forks and runs the backend binary with its output on a pipe, then waits for the first line and
 * takes the address from it. url() stays empty when the pipe, the fork, the start or the line
 * fails, so a test must check it before use.
 */
#pragma once
// A tavlo-backend process of the test's own, on a free port of 127.0.0.1, stopped with the object.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace tavlo::test {

class BackendProcess {
 public:
  explicit BackendProcess(const std::string& dbPath) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(TAVLO_BACKEND_BINARY, TAVLO_BACKEND_BINARY, "--port", "0", "--db", dbPath.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // "tavlo-backend: listening on http://127.0.0.1:PORT (store ...)"
    FILE* f = ::fdopen(out[0], "r");
    char line[512] = {0};
    if (f && std::fgets(line, sizeof line, f)) {
      std::string s = line;
      auto at = s.find("http://");
      // With port 8123 the address starts at index 28 and the next space is at 49, which gives 21
      // characters ending with the port.
      if (at != std::string::npos) url_ = s.substr(at, s.find(' ', at) - at);
    }
    if (f) std::fclose(f);
  }
  ~BackendProcess() {
    // The guard matters: kill() with the initial -1 would signal every process this user may
    // signal.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

}  // namespace tavlo::test
