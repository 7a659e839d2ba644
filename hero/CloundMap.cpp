/*
 * Moves the hero into the sky area and back by setting his position, keeping camera, backdrop and
 * game state in step. MoveToSecretMap raises GameData::inSecretMap, which the pipe collision
 * requires before it starts the way out. ExitFromSecretMap moves him at once and leaves the rest
 * to delayed actions: the flag drops after 0.9 seconds, gravity, camera and leaving_ are restored
 * after 1, and the fade panel is hidden after 2.
 */
#include "hero/CloundMap.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "hero/BackGroundManager.h"
#include "hero/CameraFollow.h"
#include "hero/MapBackGround.h"
#include "hero/MapHidden.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

namespace {
constexpr int kSkyMap = 4;

MapHidden* Warp(GameObject* hero) { return hero->GetComponent<MapHidden>(); }
}  // namespace

CloundMap::CloundMap() = default;
CloundMap::CloundMap(const CloundMap& o) = default;
CloundMap::~CloundMap() = default;

float CloundMap::ArrivalY() { return MapHidden::SceneHeight(kArrivalHeight); }

// Fills only the references still empty, so calling it again before each move picks up a camera or
// backdrop that was absent at Start.
void CloundMap::Bind() {
  if (!rb) rb = GetComponent<Rigidbody2D>();
  if (!cam)
    if (Camera* c = Camera::main()) cam = &c->transform();
  if (!imgClound)
    if (auto* bg = MapBackGround::Instance.get()) imgClound = &bg->transform();
}

void CloundMap::Start() {
  Bind();
  // Read before any exit sets the body's gravity to zero, because this is the value the exit gives
  // back.
  if (rb) gravity = rb->gravityScale();
}

void CloundMap::OnCollisionEnter2D(const Collision2D& c) {
  if (!c.gameObject || c.gameObject->tag != "trunkExit") return;
  if (GameData::typeUnderMap != kSkyMap || !GameData::inSecretMap) return;
  // Each of the hero's colliders that touches the pipe reports it: one way out.
  if (leaving_) return;
  ExitFromSecretMap();
}

void CloundMap::MoveToSecretMap() {
  Bind();
  // Ends the MOVE state that the balloon set when it picked up the hero.
  if (auto* gc = GameController::Instance.get()) gc->gameState = GameController::GAME_STATE::RUNNING;
  SoundManager::SetSoundBGType();
  const Vector3 p = transform().position();
  transform().SetPosition({GameData::fallDownPos.x, MapHidden::SceneHeight(MapHidden::kArrivalHeight), p.z});
  GameData::inSecretMap = true;
  if (auto* follow = CameraFollow::Instance.get()) follow->SetCameraHiddenMap();
  if (auto* bg = MapBackGround::Instance.get()) bg->ShowBgSkyMap();
  ++balloonFlights;
}

// Without a MapHidden or its panel there is no fade, and the exit carries on.
void CloundMap::AnimUIFade() {
  MapHidden* warp = Warp(gameObject());
  Animator* fade = warp ? warp->FadePanel() : nullptr;
  if (!fade) return;
  fade->gameObject()->SetActive(true);
  fade->Play("FadeUI", 0);
}

void CloundMap::ExitFromSecretMap() {
  Bind();
  leaving_ = true;
  if (auto* bg = BackGroundManager::Instnace.get()) bg->MoveBGParent();
  // The backdrop stays behind in the sky area.
  if (imgClound) imgClound->SetParent(nullptr);

  AnimUIFade();
  Ref<CloundMap> self = this;
  StartCoroutine(Helper::StartAction(
      [self] {
        if (!self) return;
        MapHidden* warp = Warp(self->gameObject());
        if (!warp) return;
        warp->check = false;
        if (warp->animpanelChangeFade) warp->animpanelChangeFade->gameObject()->SetActive(false);
      },
      2.f));
  if (MapHidden* warp = Warp(gameObject())) warp->check = true;  // the camera holds still

  const Vector3 p = transform().position();
  transform().SetPosition({GameData::spawnPos.x, MapHidden::SceneHeight(MapHidden::kArrivalHeight), p.z});
  if (rb) {
    rb->SetGravityScale(0);
    // He hangs where he came out, whatever speed he touched the pipe with.
    rb->SetVelocity({0, 0});
  }
  // Drops shortly before the camera is placed: CameraFollow can then smooth its target towards the
  // hero again, while the warp check still holds the camera itself.
  StartCoroutine(Helper::StartAction([] { GameData::inSecretMap = false; }, 0.9f));
  StartCoroutine(Helper::StartAction(
      [self] {
        if (!self) return;
        if (self->rb) self->rb->SetGravityScale(self->gravity);
        // Placed directly, because CameraFollow does not move while the hero is left of the camera
        // and so would not return to a spawn point behind it.
        if (self->cam) {
          Vector3 c = self->cam->position();
          self->cam->SetPosition({GameData::spawnPos.x, c.y, c.z});
          Log::Info(Log::Cat(" cam.position", self->cam->position().x));
        }
        if (MapHidden* warp = Warp(self->gameObject())) warp->check = false;
        self->leaving_ = false;
      },
      1.f));
  ++MapHidden::warpsLeft;
}

TAVLO_OPERATION(CloundMap, MoveToSecretMap);
TAVLO_OPERATION(CloundMap, ExitFromSecretMap);

}  // namespace tavlo
