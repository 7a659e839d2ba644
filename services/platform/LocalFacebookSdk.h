#pragma once
// The desktop stand-in of the social SDK. Init completes on the next frame (or at once with
// CompleteInit()); initFails leaves it uninitialised while still calling the completion, as the SDK
// does. CoverGame()/UncoverGame() play the SDK hiding and showing the game.
//
// Login shows a dialog of our own (a modal panel over every screen, "FacebookLoginDialog", with the
// buttons "FacebookLoginAccept", "FacebookLoginCancel" and "FacebookLoginFail"); it covers the game
// while it is up. Accepting logs in as this machine's test user (a stable id made from the device
// id) with a fresh random token that lives in memory only. A screen change under the open dialog
// cancels the login. A publish login asks the same dialog and adds its permissions to the session.
//
// Shares and invites are answered on the next frame with the scripted answers below. Graph requests
// go through the web layer to `graphBaseUrl` (https, or http to this machine) with the token in an
// Authorization header, never in the address; without a base address they fail with "offline".
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "services/platform/FacebookSdk.h"

namespace tavlo {

class GameObject;

class LocalFacebookSdk : public FacebookSdk {
 public:
  static LocalFacebookSdk& Instance();

  bool initFails = false;

  bool IsInitialized() const override { return initialized_; }
  void Init(InitDelegate onInitComplete, HideGameDelegate onHideGame) override;
  void ActivateApp() override { ++activations_; }

  bool IsLoggedIn() const override { return token_.has_value(); }
  std::optional<AccessToken> CurrentAccessToken() const override { return token_; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDelegate done) override;
  void LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginDelegate done) override;
  void LogOut() override;

  void ShareLink(const ShareLinkContent& content, std::function<void(const ShareResult&)> done) override;
  void AppInvite(const std::string& appLinkUrl, const std::string& previewImageUrl, InviteDelegate done) override;
  void Graph(const std::string& method, const std::string& path, std::vector<FormPart> form,
             GraphDelegate done) override;

  // Scripted answers of the share and invite screens.
  ShareResult shareAnswer{false, "", "local-post"};
  std::optional<InviteResult> inviteAnswer = InviteResult{false, "", R"({"didComplete":true})"};
  std::string graphBaseUrl;  // empty: Graph requests fail with "offline"
  int shares() const { return shares_; }
  int invites() const { return invites_; }
  const std::vector<ShareLinkContent>& sharedLinks() const { return sharedLinks_; }

  void CompleteInit();  // finishes every pending Init now
  void CoverGame();     // hide-game callbacks with false
  void UncoverGame();   // hide-game callbacks with true
  void Tick();

  // The login dialog's answers; false when no login is open.
  bool AcceptLogin();
  bool CancelLogin();
  bool FailLogin();
  bool loginDialogShown() const;
  // Logs in at once, as if an earlier run of the SDK had kept the session.
  void SetLoggedIn(const std::string& userId, std::vector<std::string> permissions = {"public_profile"});
  // The test user's id on this machine.
  static std::string TestUserId();

  int initCalls() const { return initCalls_; }
  int activations() const { return activations_; }
  int loginScreens() const { return loginScreens_; }
  const std::vector<std::string>& lastPermissions() const { return lastPermissions_; }
  void ResetState();

 private:
  LocalFacebookSdk();
  void Answer(const LoginResult& result);
  void EnsureDialog();
  bool initialized_ = false;
  int initCalls_ = 0;
  int activations_ = 0;
  int loginScreens_ = 0;
  std::vector<InitDelegate> pending_;
  std::vector<HideGameDelegate> hideHandlers_;
  std::optional<AccessToken> token_;
  std::vector<LoginDelegate> pendingLogins_;
  std::vector<std::string> lastPermissions_;
  Ref<GameObject> dialog_;
  int shares_ = 0;
  int invites_ = 0;
  std::vector<ShareLinkContent> sharedLinks_;
};

}  // namespace tavlo
