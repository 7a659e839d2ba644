// The web layer against a server inside the test: replies, HTTP errors, refused connections,
// time-outs, the size cap, what goes on the wire, and that each completion comes once, from the
// frame's pump.
#include <gtest/gtest.h>

#include <chrono>

#include "ScriptedServer.h"
#include "TestPng.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/Url.h"
#include "engine/net/WebClient.h"
#include "engine/net/WebImage.h"

namespace tavlo {
namespace {

using test::ScriptedServer;

// Drives the web client, its URL rules and its picture decoder against a server scripted inside
// the test process. A web test scripts replies by method and path, sends a request, then turns the
// engine's frames by hand, because completions are delivered from RunFrame and not from Send. What
// the callback received is compared with the script, and what the server recorded with the
// request. The engine singleton and the static time-out outlive a single test, so the fixture
// resets the one and restores the other around each test. The URL and decoding tests need neither
// server nor frames.
class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    saved = WebClient::timeoutSeconds;
  }
  void TearDown() override {
    WebClient::timeoutSeconds = saved;
    Engine::Get().Reset();
  }
  struct Outcome {
    int calls = 0;
    WebResponse r;
  };
  // Sends and runs frames until the completion came (at most `frames`).
  Outcome SendAndWait(WebRequest req, int frames = 3) {
    // Nothing sleeps between frames, so the callers count on a transfer being over within a few
    // RunFrame calls, even one that lasts until its time-out. The loop does not stop at the first
    // completion, so a second one would show in calls.
    Outcome o;
    WebClient::Get().Send(std::move(req), [&o](const WebResponse& r) {
      ++o.calls;
      o.r = r;
    });
    for (int i = 0; i < frames; ++i) Engine::Get().RunFrame();
    return o;
  }
  static WebRequest Get(const std::string& url) {
    WebRequest r;
    r.url = url;
    return r;
  }
  // GoogleTest builds a new fixture for each test, so requests() holds just the running test's
  // traffic and the size checks can be exact.
  ScriptedServer server;
  double saved = 0;
};

TEST_F(WebTest, ReplyStatusesAndBodiesReachTheCallerOnceFromTheFramePump) {
  struct Case {
    int status;
    std::string body;
  };
  for (const Case& c : {Case{200, "{\"ok\":1}"}, Case{404, "missing"}, Case{500, "broken"}}) {
    SCOPED_TRACE(c.status);
    // The same path is scripted anew each round, so the reply must follow the latest script: 200,
    // then 404, then 500.
    server.Script("GET", "/thing", {c.status, c.body});
    int calls = 0;
    WebResponse got;
    WebClient::Get().Send(Get(server.base() + "/thing"), [&](const WebResponse& r) {
      ++calls;
      got = r;
    });
    EXPECT_EQ(calls, 0) << "never inside Send";
    Engine::Get().RunFrame();
    Engine::Get().RunFrame();
    Engine::Get().RunFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.body, c.body);
    EXPECT_EQ(got.error, "") << "an HTTP status alone is no transport error";
  }
}

// Status 0 with a non-empty error marks a transport failure; an HTTP error such as 404 has its own
// status and an empty error.
TEST_F(WebTest, ARefusedConnectionGivesStatusZeroAndAMessage) {
  Outcome o = SendAndWait(Get("http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/x"));
  EXPECT_EQ(o.calls, 1);
  EXPECT_EQ(o.r.status, 0);
  EXPECT_FALSE(o.r.error.empty());
}

TEST_F(WebTest, ARequestThatNeverCompletesEndsAtTheTimeOut) {
  server.Script("GET", "/slow", {200, "late", "text/plain", 5000});
  // Set before the request goes out; TearDown puts the old value back. The 4.0 s bound below is
  // far above 0.3 s, so a slow machine does not fail the test.
  WebClient::timeoutSeconds = 0.3;
  auto start = std::chrono::steady_clock::now();
  Outcome o = SendAndWait(Get(server.base() + "/slow"));
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(o.calls, 1);
  EXPECT_EQ(o.r.status, 0);
  EXPECT_FALSE(o.r.error.empty());
  EXPECT_EQ(o.r.body, "");
  EXPECT_LT(took, 4.0);
}

TEST_F(WebTest, AReplyOverTheSizeCapIsATransportFailure) {
  server.Script("GET", "/big", {200, std::string(5000, 'x'), "text/plain"});
  WebRequest r = Get(server.base() + "/big");
  // The body is 5000 bytes against a cap of 1000. The caller gets an empty body, not the first
  // 1000 bytes.
  r.maxBytes = 1000;
  Outcome o = SendAndWait(r);
  EXPECT_EQ(o.r.status, 0);
  EXPECT_NE(o.r.error.find("larger"), std::string::npos) << o.r.error;
  EXPECT_EQ(o.r.body, "");
}

TEST_F(WebTest, OnlyHttpAndHttpsAddressesAreFetched) {
  // The fourth address is plain http and is refused for its user part; the last has no scheme at
  // all.
  for (const char* url :
       {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "http://user@127.0.0.1/", "not a url"}) {
    SCOPED_TRACE(url);
    // One frame is enough, as a refusal needs no transfer, yet it is still reported through the
    // completion like other failures.
    Outcome o = SendAndWait(Get(url), 1);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.r.status, 0);
    EXPECT_FALSE(o.r.error.empty());
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebTest, HeadersBodyAndMethodGoOnTheWireAsGiven) {
  server.Script("POST", "/post", {200, "{}"});
  server.Script("PUT", "/put", {200, "{}"});
  server.Script("POST", "/empty", {200, "{}"});
  WebRequest post = Get(server.base() + "/post?a=1");
  post.method = "POST";
  post.headers = {{"pn", "pkg"}, {"p", "1"}, {"Content-Type", "application/json"}};
  // The two escaped bytes are one UTF-8 character; the server must see them unchanged.
  post.body = "{\"x\": \"\xc3\xa9\"}";
  SendAndWait(post);
  // The copy keeps the POST's headers and body, so the PUT differs in method and address alone.
  WebRequest put = post;
  put.method = "PUT";
  put.url = server.base() + "/put";
  SendAndWait(put);
  WebRequest empty = Get(server.base() + "/empty");
  empty.method = "POST";
  SendAndWait(empty);

  auto seen = server.requests();
  // Stops the test here if a request is lost, since the indexes below would run past the end.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].target, "/post?a=1");
  EXPECT_EQ(seen[0].Header("pn"), "pkg");
  EXPECT_EQ(seen[0].Header("p"), "1");
  EXPECT_EQ(seen[0].contentType, "application/json");
  EXPECT_EQ(seen[0].body, "{\"x\": \"\xc3\xa9\"}");
  EXPECT_EQ(seen[1].method, "PUT");
  EXPECT_EQ(seen[1].body, seen[0].body);
  EXPECT_EQ(seen[2].body, "");
  EXPECT_FALSE(seen[2].HasHeader("Content-Type")) << "no content type of the library's own";
}

TEST_F(WebTest, AMultipartFormCarriesTextAndFileParts) {
  server.Script("POST", "/upload", {200, "{}"});
  WebRequest r = Get(server.base() + "/upload");
  r.method = "POST";
  // The explicit length of 6 keeps the zero byte and the one after it; built from the bare
  // literal, the string would end after 4 bytes.
  r.form = {{"score", "42", "", ""}, {"image", std::string("\x89PNG\0\1", 6), "Screenshot.png", "image/png"}};
  Outcome o = SendAndWait(r);
  EXPECT_EQ(o.r.status, 200);
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_EQ(seen[0].form.size(), 2u);
  // Looks parts up by name, so their order does not matter. A missing part comes back empty and
  // fails the comparisons.
  auto part = [&](const std::string& name) {
    for (auto& f : seen[0].form)
      if (f.name == name) return f;
    return httplib::MultipartFormData{};
  };
  EXPECT_EQ(part("score").content, "42");
  EXPECT_EQ(part("score").filename, "");
  EXPECT_EQ(part("image").filename, "Screenshot.png");
  EXPECT_EQ(part("image").content_type, "image/png");
  EXPECT_EQ(part("image").content, std::string("\x89PNG\0\1", 6));
}

TEST_F(WebTest, ACancelledRequestIsNeverCalledBackEvenWhenItWasRefusedBeforeSending) {
  server.Script("GET", "/x", {200, "x"});
  int calls = 0;
  auto& web = WebClient::Get();
  // Even a refused address yields a handle to cancel, and its failure waits for a frame, which
  // leaves Cancel time to drop it.
  web.Cancel(web.Send(Get("ftp://127.0.0.1/x"), [&](const WebResponse&) { ++calls; }));
  web.Cancel(web.Send(Get(server.base() + "/x"), [&](const WebResponse&) { ++calls; }));
  for (int i = 0; i < 5; ++i) Engine::Get().RunFrame();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(web.inFlight(), 0u);
}

TEST_F(WebTest, AnEngineResetDropsRequestsWithoutCallingBack) {
  server.Script("GET", "/x", {200, "x"});
  int calls = 0;
  WebClient::Get().Send(Get(server.base() + "/x"), [&](const WebResponse&) { ++calls; });
  // Reset comes between Send and the first frame, while the completion is still owed.
  Engine::Get().Reset();
  Engine::Get().RunFrame();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(WebClient::Get().inFlight(), 0u);
}

TEST_F(WebTest, WorkPostedFromAnotherThreadRunsOnTheGameLoop) {
  MainThreadQueue::Ensure();
  std::thread::id ranOn;
  std::thread other([&] { MainThreadQueue::Post([&] { ranOn = std::this_thread::get_id(); }); });
  other.join();
  // A default-constructed id stands for no thread. The poster has already been joined, so this
  // shows that Post only queued the work.
  EXPECT_EQ(ranOn, std::thread::id());
  Engine::Get().RunFrame();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(UrlTest, FormEscapingKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(Url::FormEscape("fb:1234"), "fb%3A1234");
  // A space becomes a plus, other reserved characters a percent sign and two upper-case hex
  // digits. Escaping goes byte by byte, so the two-byte character below gives two escapes.
  EXPECT_EQ(Url::FormEscape("a b&c=d/e?"), "a+b%26c%3Dd%2Fe%3F");
  EXPECT_EQ(Url::FormEscape("Az09-._~"), "Az09-._~");
  EXPECT_EQ(Url::FormEscape("\xc3\xa9"), "%C3%A9");
}

TEST(UrlTest, PlainHttpCountsAsSecureOnlyToTheLoopback) {
  struct Case {
    const char* url;
    bool secure;
  };
  for (const Case& c :
       {Case{"https://games.example.org", true}, Case{"http://127.0.0.1:8931", true}, Case{"http://127.9.9.9", true},
        Case{"http://localhost:80/x", true}, Case{"http://[::1]:8000", true}, Case{"http://games.example.org", false},
        Case{"http://127.0.0.1.example.org", false}, Case{"http://10.0.0.1", false}, Case{"http://128.0.0.1", false},
        Case{"ftp://127.0.0.1", false}, Case{"127.0.0.1", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Url::IsSecureTransport(c.url), c.secure);
  }
}

using test::Png;

TEST(WebImageTest, OnlyWellFormedPicturesOfBoundedSizeAreDecoded) {
  std::string error;
  auto ok = WebImage::Decode(Png(6, 4, 10, 200, 30), "a", error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->width, 6);
  EXPECT_EQ(ok->height, 4);
  // Pixels are packed with red in the top byte and alpha in the lowest: 10, 200, 30 and opaque
  // give 0A, C8, 1E, FF.
  EXPECT_EQ(ok->At(0, 0), 0x0AC81EFFu);

  std::string huge = Png(2, 2);
  // A PNG stores its width big-endian at bytes 16 to 19, and 0x1388 is 5000. The pixel data is
  // still 2 by 2, so the message must come from the size check, not from a failed decode.
  huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;  // claims 5000 pixels wide
  EXPECT_FALSE(WebImage::Decode(huge, "b", error));
  EXPECT_NE(error.find("out of bounds"), std::string::npos) << error;

  std::string cut = Png(8, 8);
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(WebImage::Decode(cut, "c", error));
  EXPECT_FALSE(WebImage::Decode("<html>not a picture</html>", "d", error));
  EXPECT_FALSE(WebImage::Decode("", "e", error));
}

TEST_F(WebTest, APictureDownloadGivesTheDecodedImageOrTheReason) {
  server.Script("GET", "/a.png", {200, Png(3, 5), "image/png"});
  server.Script("GET", "/gone.png", {404, "", "text/plain"});
  std::optional<PixelImage> got, gone;
  std::string why;
  // Both downloads are under way at once and share the frames below.
  WebImage::Download(server.base() + "/a.png", [&](std::optional<PixelImage> p, const std::string&) { got = p; });
  WebImage::Download(server.base() + "/gone.png", [&](std::optional<PixelImage> p, const std::string& e) {
    gone = p;
    why = e;
  });
  for (int i = 0; i < 3; ++i) Engine::Get().RunFrame();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width, 3);
  EXPECT_EQ(got->height, 5);
  EXPECT_FALSE(gone);
  // The optional was empty from the start, so only this text proves that the callback ran.
  // Download turns the HTTP status into a reason, which the plain client does not do.
  EXPECT_NE(why.find("404"), std::string::npos);
}

}  // namespace
}  // namespace tavlo
