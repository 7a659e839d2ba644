#include "hero/BackGroundManager.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "hero/CameraFollow.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

namespace {
// Tiles sit behind everything; the backdrop (order 0) covers them and drops to -5 to uncover them.
constexpr int kFarOrder = -3;
constexpr int kNearOrder = -2;

Transform* Tile(Transform* layer, int i) { return layer ? layer->GetChild(i) : nullptr; }
}  // namespace

int BackGroundManager::SetIndexOf(int typeMap) {
  switch (typeMap) {
    case 6:
      return 0;  // spring
    case 5:
      return 1;  // winter
    case 10:
      return 2;  // desert
    case 9:
      return 3;  // dungeon
    default:
      return -1;
  }
}

GameObject* BackGroundManager::Create(float x, float y) {
  GameObject* root = GameObject::Create("BackGround");
  root->transform().SetPosition({x, y, 0});
  auto* bg = root->AddComponent<BackGroundManager>();
  const char* kinds[] = {"spring", "winter", "desert", "dungeon"};
  for (int k = 0; k < 4; ++k) {
    SpirteImage set;
    set.nameSprite = kinds[k];
    set.id = k;
    set.imgBg.push_back(Sprites::Get(std::string("bg_") + kinds[k] + "_far"));
    set.imgBg.push_back(Sprites::Get(std::string("bg_") + kinds[k] + "_near"));
    bg->lst.push_back(std::move(set));
  }
  auto makeLayer = [&](const char* name, int order) {
    GameObject* layer = GameObject::Create(name, root);
    for (int i = 0; i < 2; ++i) {
      GameObject* tile = GameObject::Create(std::to_string(i), layer);
      tile->transform().SetLocalPosition({i * kTileWidth, 0, 0});
      tile->transform().SetLocalScale({kTileScale, kTileScale, 1});
      auto* r = tile->AddComponent<SpriteRenderer>();
      r->sortingLayerName = "Background";
      r->sortingOrder = order;
    }
    return &layer->transform();
  };
  bg->layer1 = makeLayer("layer1", kFarOrder);
  bg->layer2 = makeLayer("layer2", kNearOrder);
  bg->objImg = {bg->layer1, bg->layer2};
  return root;
}

// Published when it wakes as well as at start: the hero's start at a checkpoint may come first.
void BackGroundManager::Awake() {
  Instnace = this;
  if (GameData::typeUnderMap == 3 || GameData::typeUnderMap == 2) checkMapBGMove = true;
}

void BackGroundManager::FindPlayer() {
  if (!player) {
    if (TavloPlayerController::Instance)
      player = &TavloPlayerController::Instance->transform();
    else if (GameObject* hero = GameObject::FindWithTag("TavloPlayer"))
      player = &hero->transform();
  }
  if (player && !tavlo_) tavlo_ = player->gameObject()->GetComponent<TavloPlayerController>();
}

void BackGroundManager::Start() {
  Instnace = this;
  if (CameraFollow::Instance) camFollow = CameraFollow::Instance;
  if (camFollow)
    cam = &camFollow->transform();
  else if (Camera* c = Camera::main())
    cam = &c->transform();
  FindPlayer();
  if (player) curentPosPlayer = player->position().x;

  const int set = SetIndexOf(GameData::typeMap);
  if (set >= 0 && set < static_cast<int>(lst.size())) {
    for (size_t i = 0; i < objImg.size(); ++i) {
      if (!objImg[i]) continue;
      if (i >= lst[set].imgBg.size()) {
        Log::Error(Log::Cat("BackGroundManager: set ", lst[set].nameSprite, " has no sprite for object ", i));
        continue;
      }
      for (int t = 0; t < 2; ++t)
        if (Transform* tile = Tile(objImg[i].get(), t))
          if (auto* r = tile->gameObject()->GetComponent<SpriteRenderer>()) r->sprite = lst[set].imgBg[i];
    }
  }
  if (GameData::typeUnderMap == 3 || GameData::typeUnderMap == 2) checkMapBGMove = true;
  if (GameData::typeMap == 7) {
    for (auto& o : objImg)
      for (int t = 0; t < 2; ++t)
        if (Transform* tile = Tile(o.get(), t))
          if (auto* r = tile->gameObject()->GetComponent<SpriteRenderer>()) r->SetEnabled(false);
  }
}

void BackGroundManager::OnDestroy() {
  if (Instnace.get() == this) Instnace = nullptr;
}

bool BackGroundManager::checkMoveBG() const { return player && cam && player->position().x >= cam->position().x; }

void BackGroundManager::Update() {
  // How far the camera went since the last update: a layer never outruns it, so no gap can open
  // behind the view however slowly the hero creeps.
  const float camX = cam ? cam->position().x : 0.f;
  const float camStep = haveCamX_ ? camX - lastCamX_ : 0.f;
  lastCamX_ = camX;
  haveCamX_ = true;

  if (!player) return;
  const float heroX = player->position().x;
  if (heroX == curentPosPlayer) return;
  curentPosPlayer = heroX;

  const bool dead = tavlo_ && tavlo_->playerDie && tavlo_->playerDie->die;
  const bool autoMove = tavlo_ && tavlo_->isAutoMove;
  if (checkMapBGMove && !dead && !GameData::inSecretMap) {
    if (layer1) KeepAhead(*layer1);
    if (layer2) KeepAhead(*layer2);
    return;
  }
  if (dead || checkMapBGMove || autoMove || !camFollow || !camFollow->checkMove || !checkMoveBG() ||
      GameData::inSecretMap)
    return;
  const bool runRight = (tavlo_ && tavlo_->isMove) || Input::GetKey(KeyCode::RightArrow);
  if (!runRight) return;
  // The camera's "moved" flag stays up while it waits at the level's right bound; without a real
  // move the tiles would go on jumping ahead of a hero who walks on, and the view would see past them.
  if (camStep <= 0) return;

  const float dt = Time::deltaTime;
  const float limit = camStep;
  if (layer1) {
    Wrap(*layer1);
    layer1->Translate({Mathf::Min(speedMove1 * dt, limit), 0, 0});
  }
  if (layer2) {
    Wrap(*layer2);
    layer2->Translate({Mathf::Min(speedMove2 * dt, limit), 0, 0});
  }
}

void BackGroundManager::Wrap(Transform& layer) {
  Transform* first = Tile(&layer, 0);
  Transform* second = Tile(&layer, 1);
  if (!first || !second || !player) return;
  if (player->position().x > second->position().x) {
    first->SetPosition({second->position().x + kTileWidth, first->position().y, first->position().z});
    first->SetAsLastSibling();
  }
}

// Where the scenery stays put (underwater and underground levels) it does not drift, but a tile the
// view has passed the middle of still goes on ahead of it: the two tiles alone would end two screens
// into the level and leave the rest of it without scenery. Led by the camera, not the hero, so the
// view at the level's end (the camera stopped, the hero walking on) keeps its tiles; a start far
// along (a checkpoint) catches up at once.
void BackGroundManager::KeepAhead(Transform& layer) {
  if (!cam) return;
  constexpr int kMostJumps = 1000;
  for (int i = 0; i < kMostJumps; ++i) {
    Transform* first = Tile(&layer, 0);
    Transform* second = Tile(&layer, 1);
    if (!first || !second || cam->position().x <= second->position().x) return;
    first->SetPosition({second->position().x + kTileWidth, first->position().y, first->position().z});
    first->SetAsLastSibling();
  }
}

void BackGroundManager::PutAtHero() {
  FindPlayer();
  if (checkMapBGMove || !player) return;
  transform().SetPosition({player->position().x, transform().position().y, 0});
}

void BackGroundManager::MoveBgRevive() { PutAtHero(); }
void BackGroundManager::MoveBgCheckPoint() { PutAtHero(); }

void BackGroundManager::MoveBGParent() {
  Transform* child0 = transform().GetChild(0);
  Transform* tile = child0 ? child0->GetChild(0) : nullptr;
  if (!tile) return;
  Vector3 p = transform().position();
  p.x = GameData::spawnPos.x - tile->position().x - 10.f + p.x;
  transform().SetPosition(p);
}

}  // namespace tavlo
