/*
 * Runs HTTP requests through one libcurl multi handle, driven by the engine's frame. Send either
 * queues a refusal or builds a Transfer and adds its easy handle to the multi. Pump moves the
 * bytes, has Finish turn each completed transfer into a WebResponse, and runs the callbacks last;
 * Collect gathers the reply while curl works. Refusals sit in two parallel vectors that must
 * change together. No lock guards this state, so all calls belong on one thread.
 */
#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/net/Url.h"

namespace tavlo {

// Holds what curl points into while a request runs, such as the body and errorText. It lives
// behind a unique_ptr, so its address stays the same when transfers_ grows.
struct WebClient::Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::string body;
  std::string reply;
  size_t maxBytes = 0;
  bool overflow = false;
  char errorText[CURL_ERROR_SIZE] = {0};
  Callback done;

  ~Transfer() {
    // The easy handle goes first because it still refers to the header list and the mime parts. It
    // must be off the multi handle by then.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
    if (mime) curl_mime_free(mime);
  }
};

namespace {

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<WebClient::Transfer*>(user);
  const size_t n = size * count;
  // Tested before appending, so the reply never exceeds the cap: with a cap of 10 and 8 bytes
  // held, a chunk of 3 is dropped whole.
  if (t->reply.size() + n > t->maxBytes) {
    t->overflow = true;
    return 0;  // aborts the transfer
  }
  t->reply.append(data, n);
  return n;
}

}  // namespace

WebClient& WebClient::Get() {
  static WebClient* client = new WebClient();  // transfers may be dropped during teardown
  return *client;
}

// Get must not be called directly in here, as it would re-enter the initialisation of its own
// static; the lambdas leave that call to the engine's phases.
WebClient::WebClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  Engine::Get().AddSystem(FramePhase::Input, "web", [] { WebClient::Get().Pump(); });
  Engine::Get().AddSystem(FramePhase::Reset, "web reset", [] { WebClient::Get().CancelAll(); });
}

WebClient::~WebClient() {
  CancelAll();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

uint64_t WebClient::Send(WebRequest request, Callback done) {
  const uint64_t id = nextId_++;
  // Queues the failure rather than reporting it on the spot, so the caller has the id first. Until
  // the next Pump the request counts as in flight and can be cancelled.
  auto refuse = [&](const std::string& why) {
    WebResponse r;
    r.error = why;
    refused_.emplace_back(std::move(done), std::move(r));
    refusedIds_.push_back(id);
    return id;
  };
  if (!Url::Parse(request.url)) return refuse("not an http or https address");
  const std::string& m = request.method;
  if (m != "GET" && m != "POST" && m != "PUT") return refuse("method " + m + " is not supported");

  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->done = std::move(done);
  t->maxBytes = request.maxBytes ? request.maxBytes : maxReplyBytes;
  t->body = std::move(request.body);
  CURL* e = curl_easy_init();
  if (!e) return refuse("no transfer could be made");
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back as a plain 3xx reply, so a server cannot send the request on to an
  // address that Parse has not checked.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  const double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : timeoutSeconds;
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
  // Ends the transfer early when the server states too large a length; Collect holds the cap when
  // no length is given.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

  bool hasContentType = false;
  for (auto& [k, v] : request.headers) {
    // curl drops "Name:" with nothing after it; "Name;" is how it sends a header with an empty value.
    std::string line = v.empty() ? k + ";" : k + ": " + v;
    t->headers = curl_slist_append(t->headers, line.c_str());
    std::string lower = k;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    if (lower == "content-type") hasContentType = true;
  }
  // libcurl would add a form content type and "Expect: 100-continue" of its own.
  if (!hasContentType && request.form.empty()) t->headers = curl_slist_append(t->headers, "Content-Type:");
  t->headers = curl_slist_append(t->headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (!request.form.empty()) {
    t->mime = curl_mime_init(e);
    for (auto& part : request.form) {
      curl_mimepart* p = curl_mime_addpart(t->mime);
      curl_mime_name(p, part.name.c_str());
      // curl copies these bytes, so the form may go away with the request when Send returns.
      curl_mime_data(p, part.value.data(), part.value.size());
      if (!part.fileName.empty()) {
        curl_mime_filename(p, part.fileName.c_str());
        curl_mime_type(p, part.contentType.empty() ? "application/octet-stream" : part.contentType.c_str());
      }
    }
    curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
    // The mime option implies POST; this changes only the method word and leaves the body as it
    // is.
    if (m != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
  } else if (m == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else {
    // curl keeps this pointer without copying, so it must point into the Transfer's body, which
    // outlives Send. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    if (m != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
  }

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return refuse("the transfer could not start");
  transfers_.push_back(std::move(t));
  return id;
}

void WebClient::Cancel(uint64_t id) {
  // A request refused before it was sent waits for the next Pump like the others: drop it there too.
  if (auto r = std::find(refusedIds_.begin(), refusedIds_.end(), id); r != refusedIds_.end()) {
    // The offset of r finds the partner entry, so it has to be used before erasing r makes the
    // iterator invalid.
    refused_.erase(refused_.begin() + (r - refusedIds_.begin()));
    refusedIds_.erase(r);
    return;
  }
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](auto& t) { return t->id == id; });
  if (it == transfers_.end()) return;
  // Must come before the erase, which destroys the Transfer and its easy handle. An id that has
  // finished or was never given out does not get this far.
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), (*it)->easy);
  transfers_.erase(it);
}

void WebClient::CancelAll() {
  for (auto& t : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  transfers_.clear();
  refused_.clear();
  refusedIds_.clear();
}

size_t WebClient::inFlight() const { return transfers_.size() + refused_.size(); }

// Any completed HTTP exchange counts as a reply: a 404 arrives as status 404 with an empty error.
// The body and callback are moved out of t, which Pump erases right after.
void WebClient::Finish(Transfer& t, int curlCode, std::vector<std::pair<Callback, WebResponse>>& done) {
  WebResponse r;
  if (curlCode == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    r.body = std::move(t.reply);
  } else if (t.overflow || curlCode == CURLE_FILESIZE_EXCEEDED) {
    // When Collect stops a transfer, curl reports a write error and not a size error, hence the
    // separate overflow flag.
    r.error = "the reply is larger than " + std::to_string(t.maxBytes) + " bytes";
  } else {
    r.error = t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(static_cast<CURLcode>(curlCode));
  }
  done.emplace_back(std::move(t.done), std::move(r));
}

void WebClient::Pump() {
  std::vector<std::pair<Callback, WebResponse>> done;
  // Takes the refusals gathered so far. A Send refused inside a callback below lands in the
  // emptied queue and waits for the next Pump.
  done.swap(refused_);
  refusedIds_.clear();
  if (!transfers_.empty()) {
    CURLM* m = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(m, &running);
    if (Engine::Get().headless) {
      while (running > 0) {
        // Sleeps until a socket is active or 100 ms have passed, so the loop does not spin.
        curl_multi_poll(m, nullptr, 0, 100, nullptr);
        curl_multi_perform(m, &running);
      }
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Removing the handle from the multi invalidates msg, so the handle and the result are
      // copied out first.
      CURL* e = msg->easy_handle;
      const int code = msg->data.result;
      auto it = std::find_if(transfers_.begin(), transfers_.end(), [e](auto& t) { return t->easy == e; });
      if (it == transfers_.end()) continue;
      curl_multi_remove_handle(m, e);
      Finish(**it, code, done);
      transfers_.erase(it);
    }
  }
  // Callbacks run from a local list once the work on transfers_ is over, so they can call Send or
  // Cancel without invalidating an iterator in use above.
  for (auto& [cb, response] : done)
    if (cb) cb(response);
}

}  // namespace tavlo
