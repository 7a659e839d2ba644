#include "services/VuqLeaderboard.h"

#include "core/GameDataController.h"
#include "core/Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "screens/MenuWidgets.h"
#include "services/FacebookHelper.h"
#include "services/GameServices.h"
#include "services/InitElementLeaderboard.h"

namespace tavlo {

namespace {

const Color kGrey{0.3f, 0.3f, 0.3f, 1};

void ShowImage(const Ref<Image>& img, bool on) {
  if (img) img->gameObject()->SetActive(on);
}

// A list and the scrolling view around it come and go together.
void ShowList(const Ref<GameObject>& list, bool on) {
  if (!list) return;
  list->SetActive(on);
  if (Transform* view = list->transform().parent()) view->gameObject()->SetActive(on);
}

// Puts a new row under the rows already in the list and grows the list to hold it.
void Place(GameObject* row, GameObject* list, int index) {
  row->transform().SetLocalPosition({0, -index * InitElementLeaderboard::kRowStep, 0});
  if (auto* rt = list->GetComponent<RectTransform>()) rt->sizeDelta.y = (index + 1) * InitElementLeaderboard::kRowStep;
}

}  // namespace

void VuqLeaderboard::Start() { Instance = this; }

int VuqLeaderboard::RowCount(const GameObject* list) {
  if (!list) return 0;
  int n = 0;
  for (Transform* ch : list->transform().children())
    if (!ch->gameObject()->isDestroyed()) ++n;
  return n;
}

bool VuqLeaderboard::friendsShown() const { return contentFriend && contentFriend->activeSelf(); }

void VuqLeaderboard::UpdateLeaderboardClick() { SubmitScore(nullptr); }

void VuqLeaderboard::SubmitScore(std::function<void()> then) {
  // Whether the backend took the score or not, `then` runs after its answer.
  GameServices::Instance().UpdateScore(id, GameDataController::GetStar(), [then](bool) {
    if (then) then();
  });
}

void VuqLeaderboard::GetLeaderboardClick() {
  if (PlayerPrefs::GetInt(kSignedInKey, 0) == 1)
    if (Image* img = btnFB ? btnFB->GetComponent<Image>() : nullptr) img->color = kGrey;
  if (getSuccessLeaderboard || fetchingGlobal_) return;
  Fetch(false);
}

void VuqLeaderboard::Fetch(bool friends) {
  (friends ? fetchingFriends_ : fetchingGlobal_) = true;
  Ref<VuqLeaderboard> self(this);
  auto done = [self, friends](bool ok, const LeaderboardResponse* r) {
    if (!self) return;
    (friends ? self->fetchingFriends_ : self->fetchingGlobal_) = false;
    // The world list is rebuilt from empty; the friends list is filled once.
    if (self->ShowFetched(ok, r, (friends ? self->contentFriend : self->content).get(), !friends))
      (friends ? self->getSuccessFriend : self->getSuccessLeaderboard) = true;
  };
  GameServices& gs = GameServices::Instance();
  if (friends)
    gs.FetchFriendLeaderboard(id, GameServices::LeaderboardTypes::LifeTime, 10, 5, done);
  else
    gs.FetchLeaderboard(id, GameServices::LeaderboardTypes::LifeTime, 10, 5, done);
}

bool VuqLeaderboard::ShowFetched(bool ok, const LeaderboardResponse* r, GameObject* list, bool clearFirst) {
  if (!ok || !r) {
    ShowNotice(true);
    return false;
  }
  if (r->items.empty()) return false;
  ShowNotice(false);
  if (clearFirst) ClearLeaderBoard();
  for (size_t i = 0; i < r->items.size(); ++i) {
    const LeaderboardItem& it = r->items[i];
    if (i > 0 && static_cast<int64_t>(it.rank) - r->items[i - 1].rank > 1) LoadSpace(list);
    LoadElementRank(it.name, it.rank, it.score, it.playerId, it.avatarUrl, list);
  }
  return true;
}

void VuqLeaderboard::GetLoadGobal() {
  SetActiveButton(false, true, true, false);
  ShowList(content, true);
  ShowList(contentFriend, false);
}

void VuqLeaderboard::GetLoadFriends() {
  SetActiveButton(true, false, false, true);
  ShowList(content, false);
  ShowList(contentFriend, true);
  if (getSuccessFriend || fetchingFriends_ || PlayerPrefs::GetInt(kSignedInKey, 0) != 1) return;
  Fetch(true);
}

void VuqLeaderboard::LoginFacebookClick() {
  Ref<VuqLeaderboard> self(this);
  FacebookHelper::Instance().Login(
      [self](const std::string&) {
        if (self) self->ShowMessage(kLoginFail);
      },
      [self] {
        if (!self) return;
        self->ShowMessage(kLoginSuccess);
        if (self->btnFB) {
          if (auto* img = self->btnFB->GetComponent<Image>()) img->color = kGrey;
          if (auto* b = self->btnFB->GetComponent<Button>()) b->interactable = false;
        }
        PlayerPrefs::SetInt(kSignedInKey, 1);
        self->getSuccessLeaderboard = false;
        // The board is fetched once the score is in, so that it shows it.
        self->SubmitScore([self] {
          if (self) self->GetLeaderboardClick();
        });
      });
}

void VuqLeaderboard::SetActiveButton(bool gobalBeforeOn, bool gobalAfterOn, bool friendBeforeOn, bool friendAfterOn) {
  ShowImage(gobalBefore, gobalBeforeOn);
  ShowImage(gobalAfter, gobalAfterOn);
  ShowImage(friendBefore, friendBeforeOn);
  ShowImage(friendAfter, friendAfterOn);
}

void VuqLeaderboard::ClearLeaderBoard() {
  if (!content) return;
  for (Transform* ch : content->transform().children()) Destroy(ch->gameObject());
}

void VuqLeaderboard::LoadSpace(GameObject* parent) {
  if (!parent) return;
  const int index = RowCount(parent);
  GameObject* tmpl = Resources::Load("Prefabs/ElementSpace");
  if (!tmpl) return;
  Place(Instantiate(tmpl, std::nullopt, parent), parent, index);
}

void VuqLeaderboard::LoadElementRank(const std::string& name, int rank, int score, const std::string& playerId,
                                     const std::string& url, GameObject* parent) {
  if (!parent) return;
  const int index = RowCount(parent);
  GameObject* tmpl = Resources::Load("Prefabs/ElementRank");
  if (!tmpl) return;
  GameObject* row = Instantiate(tmpl, std::nullopt, parent);
  Place(row, parent, index);
  if (auto* e = row->GetComponent<InitElementLeaderboard>()) e->Init(name, rank, score, playerId, url);
}

void VuqLeaderboard::ShowMessage(const std::string& text) {
  if (txtMessage) txtMessage->text = text;
  if (!imgMessage) return;
  imgMessage->SetActive(true);
  Ref<GameObject> box = imgMessage;
  StartCoroutine(Helper::StartAction(
      [box] {
        if (box) box->SetActive(false);
      },
      kMessageSeconds));
}

void VuqLeaderboard::ShowNotice(bool on) {
  if (!txtNotice) return;
  txtNotice->text = kNotAvailable;
  txtNotice->gameObject()->SetActive(on);
}

TAVLO_OPERATION(VuqLeaderboard, UpdateLeaderboardClick);
TAVLO_OPERATION(VuqLeaderboard, GetLeaderboardClick);
TAVLO_OPERATION(VuqLeaderboard, GetLoadGobal);
TAVLO_OPERATION(VuqLeaderboard, GetLoadFriends);
TAVLO_OPERATION(VuqLeaderboard, LoginFacebookClick);

// ---- the panel ----

GameObject* VuqLeaderboard::Build(GameObject* canvas, GameObject* closeTarget, const std::string& closeOperation) {
  using namespace widgets;
  GameObject* holder = GameObject::Create("VuqLeaderboard", canvas);
  auto* board = holder->AddComponent<VuqLeaderboard>();

  GameObject* root = ModalPanel("panelLeaderboard", canvas);
  board->panel = root;
  GameObject* card = Picture("LeaderboardCard", root, "ui_panel", {0, 0}, {720, 620}, true);
  Label("LeaderboardTitle", card, "RANKING", {0, 270}, {500, 60}, 42)->bold = true;

  // The tabs: each button shows one of its two looks.
  auto tab = [&](const std::string& name, float x, const std::string& caption, Ref<Image>& before, Ref<Image>& after) {
    GameObject* b = OperationButton(name, card, "ui_button", {x, 205}, {300, 64}, "", holder, name);
    b->GetComponent<Image>()->color = Color{1, 1, 1, 0};
    before = Picture(name + "Before", b, "ui_button", {0, 0}, {300, 64}, true)->GetComponent<Image>();
    after = Picture(name + "After", b, "ui_button_blue", {0, 0}, {300, 64}, true)->GetComponent<Image>();
    Label(name + "Caption", b, caption, {0, 0}, {280, 60}, 28);
  };
  tab("GetLoadGobal", -160, "WORLD", board->gobalBefore, board->gobalAfter);
  tab("GetLoadFriends", 160, "FRIENDS", board->friendBefore, board->friendAfter);

  // The two lists, one shown at a time, each scrolling inside the same area.
  auto list = [&](const std::string& name, bool shown) {
    GameObject* view = Node(name + "View", card, {0, -10}, {660, 380});
    view->AddComponent<Image>()->color = Color{0, 0, 0, 0.25f};
    auto* scroll = view->AddComponent<ScrollView>();
    GameObject* c = GameObject::Create(name, view);
    auto* rt = c->AddComponent<RectTransform>(Vector2{660, 0}, Vector2{0, 1});
    rt->pivot = {0, 1};
    scroll->content = c;
    Ref<GameObject> list(c);
    ShowList(list, shown);
    return c;
  };
  board->content = list("content", true);
  board->contentFriend = list("contentFriend", false);
  board->SetActiveButton(false, true, true, false);

  Text* notice = Label("txtNotice", card, kNotAvailable, {0, -10}, {620, 100}, 28, ColorFromHex(0xfff3b8));
  notice->gameObject()->SetActive(false);
  board->txtNotice = notice;

  board->btnFB = OperationButton("LoginFacebookClick", card, "ui_button_blue", {-170, -255}, {280, 70}, "LOG IN",
                                 holder, "LoginFacebookClick", 28);
  OperationButton(closeOperation, card, "ui_button", {170, -255}, {280, 70}, "CLOSE", closeTarget, closeOperation);

  GameObject* message = Picture("imgMessage", card, "ui_panel", {0, 0}, {440, 110}, true);
  board->txtMessage = Label("txtMessage", message, "", {0, 0}, {420, 90}, 34);
  message->SetActive(false);
  board->imgMessage = message;

  root->SetActive(false);
  return root;
}

}  // namespace tavlo
