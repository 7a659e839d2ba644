#include "hero/MapHidden.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/SoundBase.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hero/BackGroundManager.h"
#include "hero/CameraFollow.h"
#include "hero/CloundMap.h"
#include "hero/MapBackGround.h"
#include "hero/TavloPlayerController.h"
#include "level/HiddenBonusLevel.h"

namespace tavlo {

namespace {
constexpr int kUnderWater = 2;
constexpr int kPartsShownAgain = 4;  // the first parts of child 0 that a warp shows again

bool IsBigOrShielded() { return GameData::playerHasMush || GameData::playerHasSheild; }
bool HeroDead(const TavloPlayerController* t) { return t && t->playerState == TavloPlayerController::PlayerState::DIE; }
}  // namespace

MapHidden::MapHidden() = default;
MapHidden::MapHidden(const MapHidden& o) = default;
MapHidden::~MapHidden() = default;

float MapHidden::SceneHeight(float h) {
  if (Camera* c = Camera::main()) return c->transform().position().y + h;
  return h;
}

void MapHidden::Bind() {
  if (!rig2d) rig2d = GetComponent<Rigidbody2D>();
  if (!box) box = GetComponent<BoxCollider2D>();
  if (!circle) circle = GetComponent<CircleCollider2D>();
  if (!tavlo) tavlo = GetComponent<TavloPlayerController>();
}

void MapHidden::Start() {
  Bind();
  if (rig2d) curGravity = rig2d->gravityScale();
  if (Camera* c = Camera::main()) cam = &c->transform();
  if (!map) map = MapBackGround::Instance;
  if (!imgStarPlayer && tavlo) imgStarPlayer = tavlo->ShieldImage;
  solidBoxes_.clear();
  for (BoxCollider2D* b : gameObject()->GetComponents<BoxCollider2D>())
    if (!b->isTrigger()) solidBoxes_.push_back(b);
  if (auto* gc = GameController::Instance.get())
    if (!gc->map) gc->map = this;
}

// ---------------------------------------------------------------------------------------------
// Hide and show

void MapHidden::HidePlayer() {
  Bind();
  if (Transform* body = transform().GetChild(1))
    if (auto* sr = body->gameObject()->GetComponent<SpriteRenderer>()) {
      sr->sortingLayerName = "Default";  // behind the pipe
      sr->sortingOrder = 0;
    }
  if (imgStarPlayer) {
    imgStarPlayer->SetActive(false);
    // The hero keeps his shield picture in step with the shield every frame; in the pipe it is
    // drawn behind the pipe as he is.
    if (auto* sr = imgStarPlayer->GetComponent<SpriteRenderer>()) {
      if (shieldLayer_.empty()) shieldLayer_ = sr->sortingLayerName;
      sr->sortingLayerName = "Default";
    }
  }
  if (rig2d) {
    rig2d->SetGravityScale(0);
    // Kinematic while in the pipe: the tweens place him, nothing pushes him, and the play screen
    // hides its HUD and holds the timer for the warp.
    rig2d->SetIsKinematic(true);
  }
  // The parts that were showing; only those come back, and only as many as there are.
  hiddenParts_.clear();
  if (Transform* parts = transform().GetChild(0)) {
    const int n = std::min(parts->childCount(), transform().childCount());
    for (int i = 0; i < n; ++i) {
      GameObject* g = parts->GetChild(i)->gameObject();
      if (g->activeSelf()) hiddenParts_.push_back(g);
      g->SetActive(false);
    }
  }
  for (auto& b : solidBoxes_)
    if (b) b->SetIsTrigger(true);
  if (circle) circle->SetIsTrigger(true);
}

void MapHidden::ShowPlayer() {
  Bind();
  if (Transform* body = transform().GetChild(1))
    if (auto* sr = body->gameObject()->GetComponent<SpriteRenderer>()) {
      sr->sortingLayerName = "TavloPlayer";
      sr->sortingOrder = 0;
    }
  if (rig2d) {
    rig2d->SetIsKinematic(false);
    rig2d->SetGravityScale(curGravity);
  }
  if (imgStarPlayer && !shieldLayer_.empty())
    if (auto* sr = imgStarPlayer->GetComponent<SpriteRenderer>()) sr->sortingLayerName = shieldLayer_;
  shieldLayer_.clear();
  if (Transform* parts = transform().GetChild(0)) {
    const int n = std::min(parts->childCount(), kPartsShownAgain);
    for (int i = 0; i < n; ++i) {
      GameObject* g = parts->GetChild(i)->gameObject();
      if (std::find_if(hiddenParts_.begin(), hiddenParts_.end(),
                       [g](const Ref<GameObject>& r) { return r.get() == g; }) != hiddenParts_.end())
        g->SetActive(true);
    }
  }
  hiddenParts_.clear();
  for (auto& b : solidBoxes_)
    if (b) b->SetIsTrigger(false);
  if (circle) circle->SetIsTrigger(false);
}

void MapHidden::ShowShieldPicture() {
  if (imgStarPlayer && GameData::playerHasSheild) imgStarPlayer->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// The fade panel

Animator* MapHidden::FadePanel() {
  if (animpanelChangeFade) return animpanelChangeFade.get();
  GameObject* canvas = nullptr;
  if (auto* gc = GameController::Instance.get()) canvas = gc->gMapCanvas.get();
  if (!canvas) {
    canvas = GameObject::Create("FadeCanvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 50;
    canvas->AddComponent<RectTransform>()->Stretch();
  }
  GameObject* panel = GameObject::Create("panelChangeFade", canvas);
  panel->AddComponent<RectTransform>()->Stretch();
  panel->transform().SetLocalPosition({0, 0, 5});  // over the HUD
  auto* img = panel->AddComponent<Image>();
  img->color = Color{0, 0, 0, 0};
  img->raycastTarget = false;  // the fade never takes a tap
  animpanelChangeFade = panel->AddComponent<Animator>("fade_ui");
  panel->SetActive(false);
  return animpanelChangeFade.get();
}

void MapHidden::AnimFadeEnter() {
  Ref<MapHidden> self = this;
  StartCoroutine(Helper::StartAction(
      [self] {
        if (!self) return;
        if (Animator* a = self->FadePanel()) {
          a->gameObject()->SetActive(true);
          a->Play("FadeUI", 0);
        }
      },
      0.2f));
}

void MapHidden::AnimFadeExit() {
  Animator* a = FadePanel();
  if (!a) return;
  a->gameObject()->SetActive(true);
  Ref<Animator> fade = a;
  StartCoroutine(Helper::StartAction(
      [fade] {
        if (fade) fade->Play("FadeUI", 0);
      },
      0.5f));
}

// ---------------------------------------------------------------------------------------------
// Each physics step on the entrance pipe: is his head below its top?

void MapHidden::FixedUpdate() {
  if (!isMoveMap) return;
  posYplayer = transform().position().y + (GameData::playerHasMush ? 0.32f : 0.25f);
  if (posYtrunk >= posYplayer) notDieSitDownTrunk = true;
}

// ---------------------------------------------------------------------------------------------
// The crouch on a pipe

void MapHidden::SitDown() {
  Bind();
  // A warp already running ignores further crouches (a held or re-pressed button).
  if (checkSitSDowmTrunk || check) return;
  if (!rig2d) return;
  // Completely still, within the physics' resting tolerance.
  const Vector2 v = rig2d->velocity();
  if (!Physics2D::IsResting(v.x) || !Physics2D::IsResting(v.y)) return;

  if (!GameData::inSecretMap && isMoveMap && !(tavlo && tavlo->isSit)) {
    if (GameData::typeUnderMap == kUnderWater) SetPlayerUnderWater();
    if (auto* bg = BackGroundManager::Instnace.get())
      if (cam) bg->currentCam = {cam->position().x, cam->position().y};
    checkSitSDowmTrunk = true;
    BeforeMoveToHidenMap();
    Ref<MapHidden> self = this;
    StartCoroutine(Helper::StartAction(
        [self] {
          if (!self) return;
          Vector3 p = self->transform().position();
          self->transform().SetPosition({GameData::enterPos.x, p.y, 0});
          self->MoveMap();
        },
        kEnterSeconds));
    AnimFadeEnter();
  } else if (isExitMap) {
    if (auto* follow = CameraFollow::Instance.get()) follow->stop = false;
    checkSitSDowmTrunk = true;
    rig2d->SetGravityScale(0);
    check = true;
    BeforeExitMap();
    Ref<MapHidden> self = this;
    StartCoroutine(Helper::StartAction(
        [self] {
          if (!self) return;
          GameData::inSecretMap = false;
          if (self->cam) {
            Vector3 c = self->cam->position();
            self->cam->SetPosition({GameData::spawnPos.x, c.y, c.z});
          }
        },
        1.f));
    StartCoroutine(Helper::StartAction(
        [self] {
          if (!self) return;
          // Up out of the spawn pipe: a big or shielded hero stands taller on it.
          const float y = GameData::spawnPos.y + (IsBigOrShielded() ? 0.22f : 0.f);
          Tween::MoveY(self->gameObject(), y, 1.f);
        },
        1.5f));
    StartCoroutine(Helper::StartAction(
        [self] {
          if (self) self->ExitsHidenMap();
        },
        kExitSeconds));
    AnimFadeExit();
    exitMapHidden = true;
  }
}

void MapHidden::SetPlayerUnderWater() {
  if (rig2d) rig2d->SetGravityScale(0.5f);
  underWater = true;
}

void MapHidden::BeforeMoveToHidenMap() {
  HidePlayer();
  const Vector3 p = transform().position();
  transform().SetPosition(Vector3::MoveTowards(p, {p.x, SceneHeight(kSinkTarget), p.z}, 4.5f * Time::deltaTime));
  if (SoundBase* s = SoundBase::Instance.get()) s->PlaySoundEffect(s->player_decrease);
  Tween::MoveY(gameObject(), IsBigOrShielded() ? -1.f : -0.7f, 0.9f, TweenSpace::World, true);
  if (transform().position().y <= SceneHeight(kSinkThreshold)) {
    // Already at the pipe's bottom: there at once.
    ShowPlayer();
    const Vector3 q = transform().position();
    transform().SetPosition({GameData::fallDownPos.x, SceneHeight(kArrivalHeight), q.z});
    GameData::inSecretMap = true;
    if (auto* follow = CameraFollow::Instance.get()) follow->SetCameraHiddenMap();
    if (imgStarPlayer) imgStarPlayer->SetActive(false);
  }
}

void MapHidden::MoveMap() {
  Bind();
  if (HeroDead(tavlo.get())) return;
  if (!map) map = MapBackGround::Instance;
  if (map) map->ShowBgHiddenMap();
  // Shown (a dynamic body again) before he is moved: moved while kinematic and switched in the
  // same frame, the body stopped colliding.
  ShowPlayer();
  const Vector3 p = transform().position();
  transform().SetPosition({GameData::fallDownPos.x, SceneHeight(kArrivalHeight), p.z});
  checkSitSDowmTrunk = false;
  GameData::inSecretMap = true;
  if (auto* follow = CameraFollow::Instance.get()) follow->SetCameraHiddenMap();
  ShowShieldPicture();
  isMoveMap = false;
  Ref<Animator> fade = animpanelChangeFade;
  StartCoroutine(Helper::StartAction(
      [fade] {
        if (fade) fade->gameObject()->SetActive(false);
      },
      1.f));
  if (auto* bg = BackGroundManager::Instnace.get()) bg->MoveBGParent();
  SoundManager::SetSoundBGType();
  ++warpsEntered;
}

void MapHidden::BeforeExitMap() {
  if (auto* bg = BackGroundManager::Instnace.get()) bg->MoveBGParent();
  if (!map) map = MapBackGround::Instance;
  if (map)
    if (auto* r = map->GetComponent<SpriteRenderer>()) r->sortingOrder = -5;
  HidePlayer();
  Ref<MapHidden> self = this;
  Tween::MoveY(gameObject(), -1.f, 1.f, TweenSpace::World, true).OnComplete([self] {
    if (!self) return;
    self->transform().SetPosition({GameData::spawnPos.x, GameData::spawnPos.y - 1, self->transform().position().z});
    self->isExitMap = false;
    // The backdrop stays behind in the secret area.
    if (self->map) self->map->transform().SetParent(nullptr);
  });
}

void MapHidden::ExitsHidenMap() {
  Bind();
  notDieSitDownTrunk = false;
  checkSitSDowmTrunk = false;
  underWater = false;
  if (animpanelChangeFade) animpanelChangeFade->gameObject()->SetActive(false);
  if (SoundBase* s = SoundBase::Instance.get()) s->PlaySound(s->pipe_enter);
  ShowShieldPicture();
  ShowPlayer();
  if (tavlo && tavlo->isAnimNormal()) {
    tavlo->anim->SetFloat("swim", 0);
    tavlo->anim->SetBool("hasSwim", false);
  }
  check = false;
  ++warpsLeft;
}

namespace {

// Pipes of the level templates: two tiles wide, standing on the ground, solid to everyone and
// drawn over the hero when he sinks into one. "Prefabs/Level/Pipe" is a plain pipe; PipeEnter,
// PipeExit and PipeSpawn carry their secret-area marker on top (the entrance finds the pipe's top
// from the pipe's own sprite); PipeSky is the sky area's way back, which works by touch.
GameObject* BuildPipe(GameObject* root, float height) {
  root->tag = "trunk";
  const int map = Physics2D::NameToLayer("Map");
  if (map >= 0) root->SetLayer(map);
  root->AddComponent<BoxCollider2D>(Vector2{2.f, height});
  auto* sr = root->AddComponent<SpriteRenderer>(height > 2.5f ? "pipe_warp3" : "pipe_warp2");
  sr->sortingLayerName = "Map";
  sr->sortingOrder = 1;
  return root;
}

void AddMarker(GameObject* pipe, float height, HiddenBonusLevel::HIDDENTYPE kind, const char* name) {
  GameObject* marker = GameObject::Create(name, pipe);
  // Where the hero stands on the pipe.
  marker->transform().SetLocalPosition({0, height * 0.5f + 0.3f, 0});
  marker->AddComponent<BoxCollider2D>(Vector2{1.f, 1.f})->SetIsTrigger(true);
  marker->AddComponent<HiddenBonusLevel>(kind);
}

struct PipeTemplates {
  PipeTemplates() {
    using K = HiddenBonusLevel::HIDDENTYPE;
    Resources::RegisterTemplate("Prefabs/Level/Pipe", [](GameObject* r) { BuildPipe(r, 2); });
    Resources::RegisterTemplate("Prefabs/Level/PipeTall", [](GameObject* r) { BuildPipe(r, 3); });
    Resources::RegisterTemplate("Prefabs/Level/PipeEnter",
                                [](GameObject* r) { AddMarker(BuildPipe(r, 2), 2, K::ENTER, "HiddenEnter"); });
    Resources::RegisterTemplate("Prefabs/Level/PipeExit",
                                [](GameObject* r) { AddMarker(BuildPipe(r, 2), 2, K::EXIT, "HiddenExit"); });
    Resources::RegisterTemplate("Prefabs/Level/PipeSpawn",
                                [](GameObject* r) { AddMarker(BuildPipe(r, 2), 2, K::SPAWN, "HiddenSpawn"); });
    Resources::RegisterTemplate("Prefabs/Level/PipeSky", [](GameObject* r) { BuildPipe(r, 2)->tag = "trunkExit"; });
    // The run's tallies start afresh with the engine.
    Engine::Get().AddSystem(FramePhase::Reset, "secret area tallies", [] {
      MapHidden::warpsEntered = MapHidden::warpsLeft = 0;
      CloundMap::balloonFlights = 0;
    });
  }
} pipeTemplates;

// `--report` section "secret": where the hero is and how often he went in and out.
RunnerReportRegistrar secretReport("secret", [] {
  return Json{{"inSecretMap", GameData::inSecretMap},
              {"warpsEntered", MapHidden::warpsEntered},
              {"warpsLeft", MapHidden::warpsLeft},
              {"balloonFlights", CloundMap::balloonFlights}};
});

}  // namespace

TAVLO_OPERATION(MapHidden, SitDown);
TAVLO_OPERATION(MapHidden, MoveMap);
TAVLO_OPERATION(MapHidden, ExitsHidenMap);

}  // namespace tavlo
