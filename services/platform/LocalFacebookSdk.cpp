/*
 * Plays the social network's SDK on the desktop, with answers delivered after the asking call has
 * returned: initialisation from Tick, the rest through the main-thread queue or the web client. A
 * login opens a dialog whose buttons call the same accept, cancel and fail methods that code can
 * call directly, and all three end in Answer. The resulting token_ is the session: Graph sends it
 * along and LogOut drops it. Hide-game handlers hear when the dialog covers and uncovers the game.
 */
#include "services/platform/LocalFacebookSdk.h"

#include <algorithm>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/Url.h"
#include "engine/net/WebClient.h"
#include "engine/render/Colors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/platform/OverlayWidgets.h"
#include "services/platform/Platform.h"

namespace tavlo {

namespace {
using overlay::Box;
using overlay::Label;
}  // namespace

LocalFacebookSdk& LocalFacebookSdk::Instance() {
  static LocalFacebookSdk* sdk = new LocalFacebookSdk();
  return *sdk;
}

LocalFacebookSdk::LocalFacebookSdk() {
  MainThreadQueue::Ensure();
  Engine::Get().AddSystem(FramePhase::Input, "local facebook sdk", [] { Instance().Tick(); });
  Engine::Get().AddSystem(FramePhase::Reset, "local facebook sdk reset", [] { Instance().ResetState(); });
  // The screen that asked is being left: its login cannot be delivered.
  Engine::Get().AddSystem(FramePhase::SceneLoaded, "local facebook sdk scene", [] { Instance().CancelLogin(); });
}

void LocalFacebookSdk::Init(InitDelegate onInitComplete, HideGameDelegate onHideGame) {
  ++initCalls_;
  // An empty completion becomes one that does nothing. The entry is still needed, because
  // CompleteInit marks the SDK initialised only when something is pending, and calling an empty
  // std::function throws.
  pending_.push_back(onInitComplete ? std::move(onInitComplete) : InitDelegate([] {}));
  if (onHideGame) hideHandlers_.push_back(std::move(onHideGame));
}

void LocalFacebookSdk::CompleteInit() {
  if (pending_.empty()) return;
  // The completions run even when initFails is set, so a callback alone does not prove success.
  if (!initFails) initialized_ = true;
  std::vector<InitDelegate> done;
  // Swapped out first, so an Init made by a callback goes into a fresh list and completes on the
  // next Tick instead of growing the list being walked.
  done.swap(pending_);
  for (auto& cb : done) cb();
}

void LocalFacebookSdk::Tick() { CompleteInit(); }

void LocalFacebookSdk::CoverGame() {
  // A copy, because a handler may call Init and add to the list during the walk.
  auto handlers = hideHandlers_;
  for (auto& h : handlers) h(false);
}

void LocalFacebookSdk::UncoverGame() {
  auto handlers = hideHandlers_;
  for (auto& h : handlers) h(true);
}

std::string LocalFacebookSdk::TestUserId() {
  // Digits only, like the network's ids; the same on every run of this machine.
  const std::string device = Platform::Identifier().getDeviceIdSync();
  // Mixes the device id byte by byte; unsigned overflow simply wraps. Reading unsigned char keeps
  // bytes above 127 from turning negative.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : device) h = (h ^ c) * 1099511628211ull;
  // The remainder has at most 13 digits and is not padded, so an id has 3 to 15 digits: a
  // remainder of 42 gives "1042".
  return "10" + std::to_string(h % 10000000000000ull);
}

void LocalFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDelegate done) {
  // One login screen at a time: a second request waits for the same answer.
  const bool open = !pendingLogins_.empty();
  pendingLogins_.push_back(done ? std::move(done) : LoginDelegate([](const LoginResult&) {}));
  if (open) return;
  ++loginScreens_;
  lastPermissions_ = permissions;
  EnsureDialog();
  if (dialog_) dialog_->SetActive(true);
  CoverGame();
}

// The common end of every login. The token is settled before the callbacks are posted, so they
// find the session already in place.
void LocalFacebookSdk::Answer(const LoginResult& result) {
  std::vector<LoginDelegate> waiting;
  // Emptied before the game is uncovered, so a login requested by an uncover handler opens its own
  // screen instead of joining the finished one.
  waiting.swap(pendingLogins_);
  if (dialog_) dialog_->SetActive(false);
  UncoverGame();
  if (!result.cancelled && result.error.empty()) {
    if (token_) {
      // A further login of the same session only widens what it may do.
      for (auto& p : lastPermissions_)
        if (std::find(token_->permissions.begin(), token_->permissions.end(), p) == token_->permissions.end())
          token_->permissions.push_back(p);
    } else {
      std::random_device rd;
      std::string token;
      static const char* hex = "0123456789abcdef";
      // Masking with 15 keeps the low four bits as an index: 0x2b gives 11, the digit 'b'.
      for (int i = 0; i < 40; ++i) token += hex[rd() & 15];
      token_ = AccessToken{TestUserId(), token, lastPermissions_};
    }
  }
  // Posted rather than called, so the callbacks do not run inside the button's click. They are
  // captured by value because the member list is already empty.
  MainThreadQueue::Post([waiting, result] {
    for (auto& cb : waiting) cb(result);
  });
}

bool LocalFacebookSdk::AcceptLogin() {
  if (pendingLogins_.empty()) return false;
  Answer(LoginResult{});
  return true;
}

// Also runs on every scene load; with no login waiting it returns before touching the dialog or
// the hide-game handlers.
bool LocalFacebookSdk::CancelLogin() {
  if (pendingLogins_.empty()) return false;
  Answer(LoginResult{true, ""});
  return true;
}

bool LocalFacebookSdk::FailLogin() {
  if (pendingLogins_.empty()) return false;
  Answer(LoginResult{false, "the login failed"});
  return true;
}

bool LocalFacebookSdk::loginDialogShown() const { return dialog_ && dialog_->activeSelf(); }

// Skips the dialog and its callbacks and replaces the whole token, so earlier permissions are not
// merged in.
void LocalFacebookSdk::SetLoggedIn(const std::string& userId, std::vector<std::string> permissions) {
  token_ = AccessToken{userId, "test-token-" + userId, std::move(permissions)};
}

// Uses the same screen and path as a read login, so permissions accepted during a session are
// added to those the token already holds.
void LocalFacebookSdk::LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginDelegate done) {
  LogInWithReadPermissions(permissions, std::move(done));
}

void LocalFacebookSdk::ShareLink(const ShareLinkContent& content, std::function<void(const ShareResult&)> done) {
  ++shares_;
  sharedLinks_.push_back(content);
  // Copied now, so changing shareAnswer after the call does not alter an answer on its way.
  ShareResult answer = shareAnswer;
  MainThreadQueue::Post([done, answer] {
    if (done) done(answer);
  });
}

void LocalFacebookSdk::AppInvite(const std::string& /*appLinkUrl*/, const std::string& /*previewImageUrl*/,
                                 InviteDelegate done) {
  ++invites_;
  auto answer = inviteAnswer;
  MainThreadQueue::Post([done, answer] {
    if (done) done(answer);
  });
}

void LocalFacebookSdk::Graph(const std::string& method, const std::string& path, std::vector<FormPart> form,
                             GraphDelegate done) {
  // Refusals are posted as well, so the caller never gets its callback before Graph returns.
  auto fail = [done](const std::string& why) {
    MainThreadQueue::Post([done, why] {
      if (done) done(GraphResult{why, ""});
    });
  };
  if (graphBaseUrl.empty()) return fail("offline");
  // Trailing slashes are cut and exactly one is put between the parts: "base/" with "me" or "/me"
  // both give "base/me".
  std::string url = graphBaseUrl;
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += (path.empty() || path[0] != '/') ? "/" + path : path;
  // Must stay ahead of the Authorization header, so that the token is not sent to an address that
  // fails this test.
  if (!Url::IsSecureTransport(url)) return fail("refused: the Graph address is not https");
  WebRequest req;
  req.method = method;
  req.url = url;
  if (token_) req.headers.emplace_back("Authorization", "Bearer " + token_->tokenString);
  req.form = std::move(form);
  WebClient::Get().Send(std::move(req), [done](const WebResponse& r) {
    if (!done) return;
    // A transport error comes before the status, and any status but 200 is a failure: 201 gives
    // "HTTP 201". The body is passed on in each case.
    if (!r.error.empty()) return done(GraphResult{r.error, r.body});
    if (r.status != 200) return done(GraphResult{"HTTP " + std::to_string(r.status), r.body});
    done(GraphResult{"", r.body});
  });
}

void LocalFacebookSdk::LogOut() {
  const bool was = token_.has_value();
  // Cleared before the signal, so listeners already see the logged-out state. Without a session no
  // signal is raised.
  token_.reset();
  if (was) onLoggedOut.Raise();
}

// Built at the first login, kept across scenes and left inactive; the login request switches it
// on.
void LocalFacebookSdk::EnsureDialog() {
  if (dialog_) return;
  GameObject* root = GameObject::Create("FacebookLoginDialog");
  root->AddComponent<Canvas>()->sortingOrder = 900;  // over the screens, under the adverts
  root->AddComponent<RectTransform>()->Stretch();
  root->AddComponent<Panel>();
  root->AddComponent<Image>("ui_shade");
  DontDestroyOnLoad(root);

  GameObject* card = Box("FacebookLoginCard", root, {0, 0}, {760, 400}, ColorFromHex(0x2d4373));
  Text* title = Label("FacebookLoginTitle", card, {0, 140}, {720, 60}, "Log in", 40);
  title->bold = true;
  Label("FacebookLoginQuestion", card, {0, 50}, {720, 90}, "Log in to see your friends\non the leaderboard?", 28);
  Label("FacebookLoginNote", card, {0, -30}, {720, 40}, "Local test login: no account is used", 22);
  struct Choice {
    const char* name;
    const char* caption;
    float x;
    uint32_t color;
    bool (LocalFacebookSdk::*answer)();
  };
  // Each button carries the method it calls. Steps of 240 with a width of 220 leave gaps of 20.
  for (const Choice& c : {Choice{"FacebookLoginAccept", "Log in", -240, 0x3f9b45, &LocalFacebookSdk::AcceptLogin},
                          Choice{"FacebookLoginCancel", "Cancel", 0, 0xb0413a, &LocalFacebookSdk::CancelLogin},
                          Choice{"FacebookLoginFail", "Fail", 240, 0x6b6b6b, &LocalFacebookSdk::FailLogin}}) {
    GameObject* b = Box(c.name, card, {c.x, -130}, {220, 80}, ColorFromHex(c.color));
    // Copied because c is gone by the time the button is clicked.
    auto answer = c.answer;
    b->AddComponent<Button>()->onClick.AddListener([answer] { (LocalFacebookSdk::Instance().*answer)(); });
    Label(std::string(c.name) + "Text", b, {0, 0}, {200, 70}, c.caption, 30);
  }
  root->SetActive(false);
  dialog_ = root;
}

// Logins still waiting are dropped without an answer, and the token goes without raising
// onLoggedOut. Forgetting dialog_ makes the next login build a new one.
void LocalFacebookSdk::ResetState() {
  initFails = false;
  initialized_ = false;
  initCalls_ = activations_ = loginScreens_ = 0;
  pending_.clear();
  hideHandlers_.clear();
  token_.reset();
  pendingLogins_.clear();
  lastPermissions_.clear();
  dialog_ = nullptr;
  shareAnswer = ShareResult{false, "", "local-post"};
  inviteAnswer = InviteResult{false, "", R"({"didComplete":true})"};
  graphBaseUrl.clear();
  shares_ = invites_ = 0;
  sharedLinks_.clear();
}

}  // namespace tavlo
