#include "hero/CameraFollow.h"

#include <cmath>

#include "core/GameData.h"
#include "core/GameUtils.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "hero/BackGroundManager.h"
#include "hero/MapBackGround.h"
#include "hero/MapHidden.h"
#include "hero/OnScreenControls.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

namespace {
constexpr float kBoundSlack = 1.f;    // how far the view may pass the right bound before it pauses
constexpr float kArenaSeconds = 1.f;  // the move onto a boss arena
constexpr float kShakeStep = 0.02f;   // shake time counted per frame, whatever the frame rate
constexpr float kBlockerWidth = 1.f;
constexpr float kBlockerExtra = 4.f;  // blockers reach past the view's top and bottom
}  // namespace

float CameraFollow::ViewWidth() const {
  if (auto* cam = GetComponent<Camera>()) return cam->viewWidth();
  return 2.f * 5.f * (16.f / 9.f);
}

float CameraFollow::ViewHalfHeight() const {
  if (auto* cam = GetComponent<Camera>()) return cam->orthographicSize;
  return 5.f;
}

void CameraFollow::CreateBlockers() {
  const float half = ViewHalfHeight();
  auto make = [&](const char* name, float offsetX, bool trigger) {
    GameObject* go = GameObject::Create(name, gameObject());
    go->tag = "CameraBorder";
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({kBlockerWidth, 2.f * half + kBlockerExtra});
    box->SetOffset({offsetX, -half});
    box->SetIsTrigger(trigger);
    return &go->transform();
  };
  // The left one is solid: a held run would push through a trigger on the next frame. The right one
  // starts as a trigger and turns solid when a boss arena closes.
  if (!boxLeft) boxLeft = make("boxLeft", 0.f, false);
  if (!boxRight) boxRight = make("boxRight", kBlockerWidth * 0.5f, true);
}

void CameraFollow::Awake() {
  Instance = this;
  if (!boxLeft || !boxRight) CreateBlockers();
  const Vector3 c = transform().position();
  const float halfW = ViewWidth() * 0.5f;
  const float top = c.y + ViewHalfHeight();
  boxLeft->SetPosition({c.x - halfW - 0.5f, top, 0});
  boxRight->SetPosition({c.x + halfW, top, 0});
  hidden = GameData::typeUnderMap == 8;
  boxR = boxRight->gameObject()->GetComponent<BoxCollider2D>();
}

void CameraFollow::Start() {
  if (!player) {
    if (TavloPlayerController::Instance)
      player = &TavloPlayerController::Instance->transform();
    else if (GameObject* hero = GameObject::FindWithTag("TavloPlayer"))
      player = &hero->transform();
  }
  if (player) {
    tavlo = player->gameObject()->GetComponent<TavloPlayerController>();
    if (!playerDie) playerDie = player->gameObject()->GetComponent<PlayerDie>();
  }
  const float camX = transform().position().x;
  posX = Mathf::SmoothDamp(camX, HeroPosition().x + XOffset, velocity.x, smoothTimeX, Time::deltaTime);
  curPosY = transform().position().y;
  checkMap = GameUtils::CheckContentArray(GameUtils::underWaterMap, GameData::level) ||
             GameUtils::CheckContentArray(GameUtils::underHiddenMap, GameData::level);
  width = ViewWidth();
}

void CameraFollow::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

Vector3 CameraFollow::HeroPosition() const { return player ? player->position() : transform().position(); }
bool CameraFollow::HeroAutoMoving() const { return tavlo && tavlo->isAutoMove; }
bool CameraFollow::WarpRunning() const { return tavlo && tavlo->hiddenMap && tavlo->hiddenMap->check; }
bool CameraFollow::HeroDead() const { return playerDie && playerDie->die; }

bool CameraFollow::CheckHidden() const { return hidden && GameData::inSecretMap; }

bool CameraFollow::CheckMaxCamera() {
  const bool beyond = GameData::maxX - transform().position().x - width * 0.5f < -kBoundSlack;
  // Said once when the pause begins rather than every frame.
  if (beyond && !pausedAtBound_) Log::Info("pause Cam");
  pausedAtBound_ = beyond;
  return beyond;
}

void CameraFollow::LateUpdate() {
  // The framing for the on-screen controls moves the picture, not the camera: what reads the
  // camera's position (the warps' heights, the edge blockers) stays where the level puts it.
  if (auto* cam = GetComponent<Camera>())
    cam->lensShift.y = OnScreenControls::StepShift(cam->lensShift.y, Time::unscaledDeltaTime);
  if (!player || HeroDead() || stop || CheckMaxCamera()) return;
  const Vector3 cam = transform().position();
  const Vector3 hero = HeroPosition();
  const bool autoMove = HeroAutoMoving();
  if (!autoMove) {
    checkMove = false;
    if (!GameData::inSecretMap)
      posX = Mathf::SmoothDamp(posX, hero.x + XOffset, velocity.x, smoothTimeX, Time::deltaTime);
    else if (checkMap)
      SetCameraHiddenMapWater();
  }
  const bool canMove =
      hero.x >= cam.x && cam.x <= GameData::maxX - xXX && !autoMove && !WarpRunning() && !CheckHidden();
  if (!canMove) return;
  checkMove = true;
  transform().SetPosition({Mathf::Max(posX, hero.x), curPosY, cam.z});
}

void CameraFollow::SetCamMeetBoss(float x, float /*y*/) {
  if (boxR) boxR->SetEnabled(false);
  stop = true;
  // The arena trigger ends at the view's left edge; then the right blocker closes it as a wall.
  Tween::MoveX(gameObject(), x + width * 0.5f, kArenaSeconds).OnComplete([this] {
    if (!boxR) return;
    boxR->SetEnabled(true);
    boxR->SetIsTrigger(false);
  });
}

void CameraFollow::SetCamFinish() {
  const float camX = transform().position().x;
  const float hi = GameData::minX == 0 ? maxXAndY.x : GameData::minX - xXX;
  posX = ClampRange(posX, camX, hi);
}

void CameraFollow::SetCameraHiddenMap() {
  if (hidden) {
    stop = true;
    if (GameObject* centre = GameObject::FindWithTag("posCenterHiddenMap")) {
      Vector3 p = transform().position();
      p.x = centre->transform().position().x;
      transform().SetPosition(p);
    }
    return;
  }
  SetCameraHiddenMapWater();
}

void CameraFollow::SetCameraHiddenMapWater() {
  const float camX = transform().position().x;
  posX = ClampRange(posX, Mathf::Max(camX, GameData::minX + xXX), GameData::maxX);
}

Coroutine CameraFollow::Shake(float duration, float magnitude) {
  Ref<CameraFollow> self = this;
  const Vector3 p0 = transform().position();
  // Counted per frame, 0.02 of the duration each, whatever the frame rate (10 frames for 0.2).
  const int steps = static_cast<int>(std::ceil(duration / kShakeStep - 1e-3f));
  for (int done = 0; done < steps;) {
    if (!self) co_return;
    // A paused game (time scale 0) holds the shake instead of running it out.
    if (Time::timeScale > 0) {
      Vector3 p = transform().position();
      p.x += Random::Range(-0.09f, 0.08f) * magnitude;
      p.y += Random::Range(-0.15f, 0.1f) * magnitude;
      p.z = p0.z;
      transform().SetPosition(p);
      ++done;
    }
    co_await NextFrame{};
  }
  if (self) transform().SetPosition(p0);
}

namespace {
// The play screen's camera follows the hero and carries the scenery behind the level: once the
// screen is built, its main camera gets the follow component (with its edge blockers), the parallax
// layers are placed at the camera and the backdrop hangs below it. Nothing is added twice, so a
// screen that brings its own keeps them.
struct PlayScreenScenery {
  PlayScreenScenery() {
    Engine::Get().AddSystem(FramePhase::SceneLoaded, "play screen camera and scenery", [] {
      if (SceneManager::GetActiveSceneName() != "mainPlay") return;
      Camera* cam = Camera::main();
      if (!cam) return;
      if (!cam->GetComponent<CameraFollow>()) cam->gameObject()->AddComponent<CameraFollow>();
      if (!GameObject::FindObjectOfType<BackGroundManager>(true)) {
        const Vector3 p = cam->transform().position();
        BackGroundManager::Create(p.x, p.y);
      }
      if (!cam->GetComponentInChildren<MapBackGround>(true)) MapBackGround::Create(&cam->transform());
    });
  }
} playScreenScenery;
}  // namespace

static RunnerReportRegistrar cameraReport("camera", [] {
  if (!CameraFollow::Instance) return Json();
  const Vector3 p = CameraFollow::Instance->transform().position();
  return Json{{"x", p.x}, {"y", p.y}};
});

}  // namespace tavlo
