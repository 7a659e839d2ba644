/*
 * Builds leaderboard rows and fills them with a player's data. A static object registers the two
 * templates at startup, and the row template also hands the row its cup and border sprites. Init
 * then stores the address and numbers, picks sprites by rank and writes the labels. Enabling a row
 * starts a delayed call of LoadAvatar, which reads the address Init stored, so Init has to run
 * before that delay ends for the avatar to be requested.
 */
#include "services/InitElementLeaderboard.h"

#include <memory>

#include "core/Helper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/WebImage.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"
#include "services/RestClient.h"

namespace tavlo {

namespace {

// Bytes of the UTF-8 sequence that starts at `lead` (a stray byte counts as one).
size_t SequenceLength(unsigned char lead) {
  // 0xC0 and 0xC1 could only start overlong forms, and bytes from 0xF5 up lie beyond the last code
  // point, so they fall through to 1 just as continuation bytes do.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>(size);
  g->transform().SetLocalPosition({pos.x, pos.y, 0});
  return g;
}

Text* Label(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Text::Align align) {
  auto* t = Node(name, parent, pos, size)->AddComponent<Text>("", 24);
  t->alignment = align;
  return t;
}

}  // namespace

// Collects the byte offset of each code point, so the cut cannot split a character. With the 14
// letters "ABCDEFGHIJKLMN" the cut is at starts[11] = 11, giving "ABCDEFGHIJK...".
std::string InitElementLeaderboard::ShortName(const std::string& name) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < name.size();) {
    starts.push_back(i);
    size_t n = SequenceLength(static_cast<unsigned char>(name[i]));
    // Stops early when a sequence is broken off, yet moves on by at least one byte. For the bytes
    // E2 41, n is 3, but 41 is no continuation byte, so it starts a code point of its own.
    size_t j = i + 1;
    while (j < name.size() && j < i + n && (static_cast<unsigned char>(name[j]) & 0xC0) == 0x80) ++j;
    i = j;
  }
  if (static_cast<int>(starts.size()) <= kNameLimit) return name;
  return name.substr(0, starts[kNameLimit - 2]) + "...";
}

std::string InitElementLeaderboard::Upper(const std::string& text) {
  std::string out = text;
  // The bytes of multi-byte UTF-8 characters are all 0x80 or above, so this range test cannot
  // damage them.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

void InitElementLeaderboard::OnEnable() {
  // The coroutine holds a Ref instead of a bare pointer, because the row may be destroyed during
  // the delay.
  Ref<InitElementLeaderboard> self(this);
  StartCoroutine(Helper::StartAction(
      [self] {
        if (self) self->LoadAvatar();
      },
      kAvatarDelay));
}

void InitElementLeaderboard::Init(const std::string& name, int r, int s, const std::string& pid,
                                  const std::string& urlImage) {
  url = urlImage;
  rank = r;
  score = s;
  playerId = pid;
  // A list shorter than expected yields an empty sprite instead of a read past its end.
  auto sprite = [](const std::vector<Sprite>& list, size_t i) { return i < list.size() ? list[i] : Sprite(); };
  Sprite background;
  if (r == 1 || r == 2) {
    if (imgCup) {
      imgCup->gameObject()->SetActive(true);
      imgCup->sprite = sprite(cup, r == 1 ? 0 : 1);
    }
    background = sprite(border, r == 1 ? 3 : 2);
  } else {
    if (imgCup) imgCup->gameObject()->SetActive(false);
    // Rank 7 gives 7 % 2 = 1 and border[3]; rank 8 gives 0 and border[2].
    background = sprite(border, r % 2 != 0 ? 3 : 2);
  }
  // Comes after the choice by rank so that it overrides it. The cup is left alone: a player in
  // first place has border[0] and still the gold cup.
  if (pid == GameServices::Instance().PlayerId()) {
    background = sprite(border, 0);
    // Ids stay out of the log: only their first characters.
    Log::Info("GameServices.Instance.PlayerId " + RestClient::MaskId(pid) + "playerId" + RestClient::MaskId(pid));
  }
  if (panelBG) panelBG->sprite = background;
  if (txtName) txtName->text = Upper(ShortName(name));
  if (txtScore) txtScore->text = std::to_string(s);
  if (txtRank) txtRank->text = std::to_string(r);
}

void InitElementLeaderboard::LoadAvatar() {
  // Without an address the image keeps the sprite it already has, at first the template's default
  // avatar.
  if (url.empty()) return;
  Ref<InitElementLeaderboard> self(this);
  WebImage::Download(url, [self](std::optional<PixelImage> picture, const std::string& error) {
    // The download may finish after the row is gone.
    if (!self) return;
    if (!picture) {
      Log::Info("leaderboard: avatar not shown: " + error);
      return;
    }
    // The whole picture, pivot at its lower-left corner.
    picture->pivotX = 0;
    picture->pivotY = 0;
    auto asset = std::make_shared<SpriteAsset>();
    asset->image = std::move(*picture);
    if (self->imgAvatar) self->imgAvatar->sprite = asset;
  });
}

void InitElementLeaderboard::RegisterTemplates() {
  Resources::RegisterTemplate("Prefabs/ElementRank", [](GameObject* root) {
    auto* rt = root->AddComponent<RectTransform>(Vector2{640, kRowHeight}, Vector2{0.5f, 1});
    rt->pivot = {0.5f, 1};
    auto* bg = root->AddComponent<Image>("lb_border_odd");
    bg->type = Image::Type::Sliced;
    bg->raycastTarget = false;
    auto* row = root->AddComponent<InitElementLeaderboard>();
    row->panelBG = bg;
    row->txtRank = Label("txtRank", root, {-285, 0}, {60, 40}, Text::Align::MiddleCenter);
    auto* cupImg = Node("imgCup", root, {-235, 0}, {34, 34})->AddComponent<Image>("lb_cup_gold");
    cupImg->raycastTarget = false;
    row->imgCup = cupImg;
    auto* avatar = Node("imgAvatar", root, {-185, 0}, {38, 38})->AddComponent<Image>("lb_avatar_default");
    avatar->raycastTarget = false;
    row->imgAvatar = avatar;
    row->txtName = Label("txtName", root, {0, 0}, {320, 40}, Text::Align::MiddleLeft);
    row->txtName->transform().SetLocalPosition({-5, 0, 0});
    row->txtScore = Label("txtScore", root, {250, 0}, {120, 40}, Text::Align::MiddleRight);
    // Init picks from these lists by position, so their order is fixed. It does not use border[1],
    // but dropping that entry would shift the even and odd backgrounds.
    row->cup = {Sprites::Get("lb_cup_gold"), Sprites::Get("lb_cup_silver")};
    row->border = {Sprites::Get("lb_border_own"), Sprites::Get("lb_border_spare"), Sprites::Get("lb_border_even"),
                   Sprites::Get("lb_border_odd")};
  });
  Resources::RegisterTemplate("Prefabs/ElementSpace", [](GameObject* root) {
    auto* rt = root->AddComponent<RectTransform>(Vector2{640, kRowHeight}, Vector2{0.5f, 1});
    rt->pivot = {0.5f, 1};
    auto* t = root->AddComponent<Text>(". . .", 26);
    t->color = Color::white();
  });
}

namespace {
struct Templates {
  // Runs during static initialisation, so the templates are registered without an explicit call.
  Templates() { InitElementLeaderboard::RegisterTemplates(); }
} templates;
}  // namespace

}  // namespace tavlo
