#pragma once
// Web requests on libcurl multi, pumped once a frame on the main thread: no worker threads, and
// every completion is called from the pump, once, never inside Send. TLS peer and host checks stay
// on, only http and https are spoken, redirects are not followed, every reply is capped in size
// and every request has a time-out (status 0 with a message when it runs out).
//
// Headless runs wait in the pump until the requests in flight have finished, so a reply arrives on
// the frame after its request whatever the machine's speed and a run stays repeatable.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavlo {

struct FormPart {
  std::string name;
  std::string value;        // the text, or the file's bytes
  std::string fileName;     // non-empty: a file part
  std::string contentType;  // file parts; empty gives application/octet-stream
};

struct WebRequest {
  std::string method = "GET";  // GET, POST, PUT
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
  std::string body;                                          // POST and PUT
  std::vector<FormPart> form;                                // non-empty: a multipart body instead
  double timeoutSeconds = 0;                                 // 0: WebClient::timeoutSeconds
  size_t maxBytes = 0;                                       // 0: WebClient::maxReplyBytes
};

struct WebResponse {
  long status = 0;    // the HTTP status; 0 when no whole reply arrived
  std::string error;  // the transport's error text; empty when a reply arrived
  std::string body;
};

class WebClient {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  static WebClient& Get();

  // Seconds a request may take in all (connection included).
  static inline double timeoutSeconds = 10;
  static inline size_t maxReplyBytes = 1 << 20;

  // Starts the request; the callback comes from a later Pump. Returns an id for Cancel.
  uint64_t Send(WebRequest request, Callback done);
  // Drops a request in flight; its callback is never called.
  void Cancel(uint64_t id);
  // Moves the transfers on and calls the callbacks of those that finished.
  void Pump();
  size_t inFlight() const;
  // Drops every request without calling back (engine reset).
  void CancelAll();

  ~WebClient();

  struct Transfer;  // one request in flight

 private:
  WebClient();
  void Finish(Transfer& t, int curlCode, std::vector<std::pair<Callback, WebResponse>>& done);
  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<Callback, WebResponse>> refused_;  // failed before they were sent
  std::vector<uint64_t> refusedIds_;                       // their ids, in the same order
  uint64_t nextId_ = 1;
};

}  // namespace tavlo
