/*
 * Builds the backend test screen and answers its three buttons with requests to the service
 * singletons. BuildScene hands the buttons the controller's object and the name of an operation as
 * text, and TAVLO_OPERATION is applied to the methods of the same names. Replies arrive through
 * callbacks; the board fetch also keeps what it read, in lastNames.
 */
#include "services/MainController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "screens/MenuWidgets.h"
#include "services/FacebookHelper.h"
#include "services/GameServices.h"

namespace tavlo {

void MainController::UpdateLeaderboardClick() {
  Log::Info("update leaderboard");
  // The metadata is JSON text with a "name" member, the same member GetLeaderboardClick looks for
  // in the fetched items.
  GameServices::Instance().UpdateScore(
      kTestBoard, 1000, std::nullopt, std::string(R"({"name":"Tavlo Tester"})"),
      [](bool ok) { Log::Info(std::string("Vuq update leaderboard: ") + (ok ? "True" : "False")); });
}

void MainController::GetLeaderboardClick() {
  // The reply can arrive after the screen has been left, so the callback holds a Ref and tests it.
  Ref<MainController> self(this);
  GameServices::Instance().FetchLeaderboard(
      kTestBoard, GameServices::LeaderboardTypes::LifeTime, std::nullopt, false, std::nullopt, 10, 1,
      [self](bool ok, const LeaderboardResponse* r) {
        // Returns before the clear, so a failed fetch leaves the names of the last successful one
        // in place.
        if (!self || !ok || !r) return;
        self->lastNames.clear();
        for (auto& item : r->items) {
          auto n = item.metadata.find("name");
          // A missing name or one that is not a string adds an empty entry, so lastNames[i] still
          // belongs to items[i].
          self->lastNames.push_back(n != item.metadata.end() && n->is_string() ? n->get<std::string>() : "");
        }
      });
}

void MainController::LoginFacebookClick() {
  FacebookHelper::Instance().Login([](const std::string& message) { Log::Info("login failed: " + message); },
                                   [] { Log::Info("Login success"); });
}

TAVLO_OPERATION(MainController, UpdateLeaderboardClick);
TAVLO_OPERATION(MainController, GetLeaderboardClick);
TAVLO_OPERATION(MainController, LoginFacebookClick);

void MainController::BuildScene() {
  using namespace widgets;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  // Created before the buttons, because they take this object as their target.
  GameObject* obj = GameObject::Create("MainController");
  obj->AddComponent<MainController>();
  GameObject* canvas = GameObject::Create("BackendTestCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Stretch();
  Label("BackendTestTitle", canvas, "Backend test (board 2342368)", {0, 220}, {900, 70}, 40);
  OperationButton("UpdateLeaderboardClick", canvas, "ui_button", {0, 80}, {420, 80}, "UPDATE SCORE", obj,
                  "UpdateLeaderboardClick");
  OperationButton("GetLeaderboardClick", canvas, "ui_button", {0, -20}, {420, 80}, "FETCH BOARD", obj,
                  "GetLeaderboardClick");
  OperationButton("LoginFacebookClick", canvas, "ui_button_blue", {0, -120}, {420, 80}, "SIGN IN", obj,
                  "LoginFacebookClick");
}

namespace {
struct Registrar {
  // Registers the scene during static initialisation, so it can be found by name later.
  Registrar() { SceneManager::RegisterScene("backendTest", MainController::BuildScene); }
} registrar;
}  // namespace

}  // namespace tavlo
