#pragma once
// What the game needs of the social network's SDK: initialisation with a completion callback and
// a hide-game callback (the SDK covers or uncovers the game with its own screens), app activation,
// the login part (log in with read or publish permissions, the current access token, log out),
// a link share, an app invite and Graph requests. A phone build implements this over the real SDK;
// the desktop build uses LocalFacebookSdk. Callbacks arrive on the game loop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/WebClient.h"
#include "services/platform/Signal.h"

namespace tavlo {

class FacebookSdk {
 public:
  using InitDelegate = std::function<void()>;
  using HideGameDelegate = std::function<void(bool isGameShown)>;
  struct AccessToken {
    std::string userId;
    std::string tokenString;  // a secret: never logged, stored or sent in clear
    std::vector<std::string> permissions;
  };
  struct LoginResult {
    bool cancelled = false;
    std::string error;  // empty unless the login failed
  };
  using LoginDelegate = std::function<void(const LoginResult&)>;

  struct ShareLinkContent {
    std::string link, title, description, caption, picture;
  };
  struct ShareResult {
    bool cancelled = false;
    std::string error;
    std::string postId;
  };
  struct InviteResult {
    bool cancelled = false;
    std::string error;
    std::string raw;
  };
  // `result` empty: the SDK gave no answer at all.
  using InviteDelegate = std::function<void(const std::optional<InviteResult>& result)>;
  struct GraphResult {
    std::string error;  // empty on success
    std::string raw;    // the reply text
  };
  using GraphDelegate = std::function<void(const GraphResult&)>;

  virtual ~FacebookSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Completes on a later frame; the completion is called once, the hide-game callback on every
  // cover and uncover from then on. Either may be empty.
  virtual void Init(InitDelegate onInitComplete, HideGameDelegate onHideGame) = 0;
  virtual void ActivateApp() = 0;

  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
  // Shows the SDK's login screen; the result comes once, on a later frame.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDelegate done) = 0;
  virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginDelegate done) = 0;
  // Implementations raise onLoggedOut after a log-out, whoever asked for it.
  virtual void LogOut() = 0;
  Signal<> onLoggedOut;

  virtual void ShareLink(const ShareLinkContent& content, std::function<void(const ShareResult&)> done) = 0;
  virtual void AppInvite(const std::string& appLinkUrl, const std::string& previewImageUrl, InviteDelegate done) = 0;
  // A Graph request as the logged-in user: GET (form empty) or POST with the form fields.
  virtual void Graph(const std::string& method, const std::string& path, std::vector<FormPart> form,
                     GraphDelegate done) = 0;
};

}  // namespace tavlo
