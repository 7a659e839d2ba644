#pragma once
// An HTTP server inside the test, on 127.0.0.1 at a free port: it answers each method and path
// from a script (status, body, delay) and records every request as it arrived.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavlo::test {

class ScriptedServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int delayMs = 0;  // wait this long before answering (cut short when the server stops)
  };
  struct Seen {
    std::string method, target, path, body, contentType;
    httplib::Headers headers;
    httplib::MultipartFormDataItems form;
    std::string Header(const std::string& key) const {
      auto it = headers.find(key);
      return it == headers.end() ? std::string() : it->second;
    }
    bool HasHeader(const std::string& key) const { return headers.count(key) > 0; }
  };

  ScriptedServer() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Put(".*", handler);
    server_.set_keep_alive_max_count(1);  // the test ends without waiting for idle connections
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScriptedServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void Script(const std::string& method, const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_[method + " " + path] = std::move(reply);
  }
  std::vector<Seen> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }
  void Forget() {
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.clear();
  }

 private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    Reply reply{404, "not scripted", "text/plain", 0};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Seen s{req.method, req.target, req.path, req.body, req.get_header_value("Content-Type"), req.headers, {}};
      for (auto& [name, item] : req.files) s.form.push_back(item);
      seen_.push_back(std::move(s));
      auto it = script_.find(req.method + " " + req.path);
      if (it != script_.end()) reply = it->second;
    }
    if (reply.delayMs > 0) {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping_; });
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, Reply> script_;
  std::vector<Seen> seen_;
};

// A port on 127.0.0.1 where nothing listens (a refused connection): bound for a moment, never
// listened on, then closed.
inline int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

}  // namespace tavlo::test
