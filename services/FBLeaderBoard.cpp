/*
 * Turns the friends' scores held by FBLogin into rows on screen. Build makes the board with a
 * hidden row template, and Start launches BuildRows, which clones that template for one entry
 * after another and waits for each picture before going on. The scores are read once, when the
 * coroutine begins, so they have to be loaded before the board starts. Places follow the order of
 * that list; nothing here sorts it.
 */
#include "services/FBLeaderBoard.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebImage.h"
#include "engine/render/Colors.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "services/FBLogin.h"
#include "services/platform/OverlayWidgets.h"

namespace tavlo {

namespace {
using overlay::Box;
using overlay::Label;

// Shared between a download's callback and the coroutine waiting on it. Both hold a shared_ptr, so
// a reply that arrives after the coroutine has gone still has somewhere to write.
struct Download {
  bool done = false;
  std::optional<PixelImage> picture;
};

// The top-left size x size pixels (the whole picture when it is smaller), pivot at the centre.
Sprite Avatar(const PixelImage& src, int size) {
  PixelImage out;
  out.name = src.name;
  out.width = std::min(size, src.width);
  out.height = std::min(size, src.height);
  out.pixelsPerUnit = 100.f;
  out.pivotX = out.pivotY = 0.5f;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(src.rgba.begin() + static_cast<size_t>(y) * src.width * 4, out.width * 4,
                out.rgba.begin() + static_cast<size_t>(y) * out.width * 4);
  auto asset = std::make_shared<SpriteAsset>();
  asset->image = std::move(out);
  return asset;
}

// A 4 x 4 picture of one colour, 16 pixels of 4 bytes. The colour is packed as 0xRRGGBBAA, so
// 0xe0b030ff gives red 224, green 176, blue 48 and alpha 255.
Sprite Flat(const std::string& name, uint32_t rgba) {
  PixelImage img;
  img.name = name;
  img.width = img.height = 4;
  img.rgba.resize(64);
  for (int i = 0; i < 16; ++i) {
    img.rgba[i * 4] = (rgba >> 24) & 255;
    img.rgba[i * 4 + 1] = (rgba >> 16) & 255;
    img.rgba[i * 4 + 2] = (rgba >> 8) & 255;
    img.rgba[i * 4 + 3] = rgba & 255;
  }
  auto asset = std::make_shared<SpriteAsset>();
  asset->image = std::move(img);
  return asset;
}
}  // namespace

void FBLeaderBoard::Start() { StartCoroutine(BuildRows(false)); }

Coroutine FBLeaderBoard::InitLeaderBoardView() { return BuildRows(true); }

// The flag chooses which component of the avatar child gets the picture: a SpriteRenderer when
// true, an Image when false. Rows made by Build carry an Image, which is the case Start asks for.
Coroutine FBLeaderBoard::BuildRows(bool spriteRenderer) {
  lstSprite.clear();
  // A copy, because the loop is suspended during downloads and a new scores reply may clear and
  // refill the shared list meanwhile.
  const auto list = FBLogin::FriendHightScore::lstPlayerScore;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& row = list[i];
    if (!gInstance) break;
    GameObject* g = Instantiate(gInstance.get(), std::nullopt, gameObject());
    g->name = row.name;
    // Children are found by position: 0 avatar, 1 name, 2 score, 3 place badge. A template has to
    // keep this order.
    auto& ch = g->transform().children();
    if (ch.size() < 4) continue;
    if (auto* t = ch[1]->gameObject()->GetComponent<Text>()) t->text = row.name;
    if (auto* t = ch[2]->gameObject()->GetComponent<Text>()) t->text = std::to_string(row.score);
    GameObject* badge = ch[3]->gameObject();
    Image* bg = g->GetComponent<Image>();
    // The index counts from 0: entries 0 to 2 get a medal background and no badge, while entry 3
    // gets the plain background and a badge reading "4".
    if (i < 3) {
      if (bg) bg->sprite = i == 0 ? spr1 : i == 1 ? spr2 : spr3;
      badge->SetActive(false);
    } else {
      if (bg) bg->sprite = spr4;
      badge->SetActive(true);
      if (auto* t = badge->GetComponentInChildren<Text>(true)) t->text = std::to_string(i + 1);
    }
    g->transform().SetLocalPosition({0, -static_cast<float>(i) * 90.f, 0});
    rows_.push_back(g);
    // The row can be destroyed while its picture loads, so after the wait it is reached only
    // through this Ref.
    Ref<GameObject> rowRef = g;
    auto dl = std::make_shared<Download>();
    WebImage::Download(row.url, [dl](std::optional<PixelImage> picture, const std::string&) {
      dl->picture = std::move(picture);
      dl->done = true;
    });
    while (!dl->done) co_await NextFrame();
    if (dl->picture && rowRef) {
      if (spriteRenderer) Log::Info(Log::Cat("WIDTH: ", dl->picture->width, ", HEIGHT: ", dl->picture->height));
      Sprite avatar = Avatar(*dl->picture, 80);
      GameObject* pic = rowRef->transform().children()[0]->gameObject();
      if (spriteRenderer) {
        if (auto* sr = pic->GetComponent<SpriteRenderer>()) sr->sprite = avatar;
      } else if (auto* img = pic->GetComponent<Image>()) {
        img->sprite = avatar;
      }
    }
    // The clone comes from an inactive template and is shown only now. A failed download still
    // gets here, leaving the row with the template's avatar.
    if (rowRef) rowRef->SetActive(true);
  }
  if (scrollRect) scrollRect->SetOffset({0, 0});
  scrolledToTop_ = true;
}

Coroutine FBLeaderBoard::ConvertAvartaToSprite(std::string url) {
  auto dl = std::make_shared<Download>();
  WebImage::Download(url, [dl](std::optional<PixelImage> picture, const std::string&) {
    dl->picture = std::move(picture);
    dl->done = true;
  });
  co_await NextFrame();
  if (dl->picture) lstSprite.push_back(Avatar(*dl->picture, std::max(dl->picture->width, dl->picture->height)));
}

// The root is switched off before the component is added and on again once sprites, scroll view
// and template are in place, so the board never becomes active half filled.
FBLeaderBoard* FBLeaderBoard::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("FBLeaderBoard", parent);
  root->AddComponent<RectTransform>(Vector2{700, 600});
  root->SetActive(false);
  auto* board = root->AddComponent<FBLeaderBoard>();
  board->spr1 = Flat("fb_board_gold", 0xe0b030ff);
  board->spr2 = Flat("fb_board_silver", 0xb8c0c8ff);
  board->spr3 = Flat("fb_board_bronze", 0xb07040ff);
  board->spr4 = Flat("fb_board_row", 0x2d4373ff);
  board->scrollRect = root->AddComponent<ScrollView>();
  // The order in which these four children are created is the order BuildRows indexes them by.
  GameObject* tpl = Box("FBBoardRow", root, {0, 0}, {660, 80}, Color::white());
  Box("Avatar", tpl, {-280, 0}, {64, 64}, Color::white());
  Label("Name", tpl, {-60, 0}, {320, 60}, "", 28);
  Label("Score", tpl, {200, 0}, {160, 60}, "", 28);
  GameObject* badge = Box("Place", tpl, {290, 0}, {60, 60}, ColorFromHex(0x6b7fa8));
  Label("PlaceText", badge, {0, 0}, {56, 56}, "", 26);
  tpl->SetActive(false);
  board->gInstance = tpl;
  root->SetActive(true);
  return board;
}

}  // namespace tavlo
