/*
 * Runs the hero: each frame Update first refreshes what is known about him (ground, shield and
 * immortality timers, enemy probes, collision switches), then applies flight, and last the jump
 * push or the swimming state. Orders from the controls arrive between those steps and either write
 * the body's velocity directly or set flags such as isJump and isSit that later frames act on.
 * Size, shield and throwing ability live in GameData and are read afresh, so a change made
 * elsewhere shows up on the next frame. Enemy contacts are found here by line casts and handed to
 * HeroHitTarget. Layer collisions are shared switches that the shield, the blink and the per-frame
 * step all write, so their order matters.
 */
#include "hero/TavloPlayerController.h"

#include <optional>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/SoundBase.h"
#include "enemies/HeroHitTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "hero/BackGroundManager.h"
#include "hero/CameraFollow.h"
#include "hero/CloundMap.h"
#include "hero/FunctionItem.h"
#include "hero/MapHidden.h"
#include "hero/PlayerDie.h"
#include "hero/TestControllEditor.h"
#include "screens/UIGameController.h"

namespace tavlo {

namespace {
using GAME_STATE = GameController::GAME_STATE;

// The play state, or none without a play controller (a bare scene).
std::optional<GAME_STATE> PlayStateNow() {
  if (auto* gc = GameController::Instance.get()) return gc->gameState;
  return std::nullopt;
}
// An empty optional equals no state, so without a GameController this is false for every state and
// the checks for GAMEOVER and WIN block nothing.
bool PlayStateIs(GAME_STATE state) { return PlayStateNow() == state; }
void ClearCheckHitSnail() {
  if (auto* gc = GameController::Instance.get()) gc->checkhitSnail = false;
}
void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
void SetShown(const Ref<Image>& img, bool on) {
  if (img && img->gameObject()) img->gameObject()->SetActive(on);
}
}  // namespace

TavloPlayerController::TavloPlayerController() = default;
TavloPlayerController::TavloPlayerController(const TavloPlayerController&) = default;
TavloPlayerController::~TavloPlayerController() = default;
// The copy starts with empty companion handles, because Companion's copy constructor drops them;
// Awake looks them up again on the copy's own object.
std::unique_ptr<Component> TavloPlayerController::Clone() const {
  return std::make_unique<TavloPlayerController>(*this);
}

// ---------------------------------------------------------------------------------------------
// Small helpers

bool TavloPlayerController::IsBig() { return GameData::playerHasMush; }

float TavloPlayerController::StandCentre(bool big) {
  // The foot circle's bottom under his centre at the size's scale, plus what the physics leaves
  // between a resting body and the ground (half its contact skin).
  constexpr float kRestGap = 0.005f;
  const float offset = big ? kFootOffsetBig : kFootOffsetSmall;
  const float scale = big ? FunctionItem::kBigScale : FunctionItem::kSmallScale;
  // The offsets are negative, so subtracting them adds: small gives 0.16 + 0.31 = 0.47 and big
  // gives 0.16 + 0.28 = 0.44 root units, each then multiplied by its scale.
  return (kFootRadius - offset) * scale + kRestGap;
}

float TavloPlayerController::RootScaleX() const { return transform().localScale().x; }

// The HUD's pressed highlights.
void TavloPlayerController::ShowHighlight(Highlight which, bool on) {
  UIGameController* ui = UIGameController::instance.get();
  if (!ui) return;
  switch (which) {
    case Highlight::Left:
      SetShown(ui->imgLeft, on);
      break;
    case Highlight::Right:
      SetShown(ui->imgRight, on);
      break;
    case Highlight::Down:
      SetShown(ui->imgDown, on);
      break;
    case Highlight::Jump:
      SetShown(ui->imgJump, on);
      break;
    case Highlight::Shoot:
      SetShown(ui->imgShoot, on);
      break;
  }
}

// The body is the child at index 1, so the order of the hero's children matters. A missing child
// or renderer counts as order 0, which is the value that lets StartJump and SwimStroke go ahead.
int TavloPlayerController::BodySortingOrder() const {
  Transform* body = transform().GetChild(1);
  if (!body) return 0;
  auto* sr = body->gameObject()->GetComponent<SpriteRenderer>();
  return sr ? sr->sortingOrder : 0;
}

// Tells only whether an animator is bound. It is the guard in front of the anim calls, so a hero
// without one still moves and collides.
bool TavloPlayerController::isAnimNormal() const { return static_cast<bool>(anim); }

bool TavloPlayerController::InUnderWaterMap() const { return GameData::inSecretMap && GameData::typeUnderMap == 2; }

bool TavloPlayerController::isGrounded() const { return grounded || static_cast<bool>(hitDownPlatform); }

// ---------------------------------------------------------------------------------------------
// Lifecycle

void TavloPlayerController::Awake() {
  // The hero that woke last is the one everybody reaches; OnDestroy clears the handle only if it
  // still points to the hero being destroyed.
  Instance = this;
  rig2d = GetComponent<Rigidbody2D>();
  if (rig2d) rig2d->SetIsKinematic(false);
  // The hero asks for 150 frames a second; the logic frame stays at the engine's fixed 60 Hz.
  requestedFrameRate = 150;
  circle2D = GetComponent<CircleCollider2D>();
  testControll = GetComponent<TestControllEditor>();
  item = GetComponent<FunctionItem>();
  playerDie = GetComponent<PlayerDie>();
  hiddenMap = GetComponent<MapHidden>();
  cloundMap = GetComponent<CloundMap>();
  // Read once here, so a later change of GameData::timeShootAgain does not affect this hero.
  shootAgainWait_ = GameData::timeShootAgain;
}

void TavloPlayerController::Start() {
  // Trigger boxes are skipped; if there are several solid ones, the last in the list is kept.
  for (BoxCollider2D* box : gameObject()->GetComponents<BoxCollider2D>())
    if (!box->isTrigger()) _boxCollision = box;
  playerState = PlayerState::NORMAL;
  if (rig2d) curGravity = rig2d->gravityScale();
  anim = nullptr;
  // With an inactive body, anim stays null and the animator calls are skipped.
  if (Transform* body = transform().GetChild(1))
    if (body->gameObject()->activeInHierarchy()) anim = body->gameObject()->GetComponent<Animator>();
  if (GameData::isCheckPoint) {
    transform().SetPosition(GameData::vCheckPointPos);
    if (auto* bg = BackGroundManager::Instnace.get()) bg->MoveBgCheckPoint();
  }
  isAutoMove = false;
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerCastle, false);
  GameData::playerSpeed = speed;
  if (ShieldImage) ShieldImage->SetActive(GameData::playerHasSheild);
  // Seeded with the current value so that the first DeActiveShield compares against the real state
  // and does not take the start for a shield that has just ended.
  shieldWas_ = GameData::playerHasSheild;
  if (item) {
    // The ability to throw counts as big here too, even if playerHasMush is not set.
    if (GameData::playerHasMush || GameData::playerCanShoot)
      item->SetPlayerHasMush();
    else
      item->SetPlayerNormal();
  }
}

void TavloPlayerController::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void TavloPlayerController::Update() {
  // Has to come first: it clears isFly when he touches ground, so the flight below does not lift a
  // hero who has landed.
  UpdateAction();
  if (isFly) {
    PlayerFly();
    // The arrival height 0.7 is measured from the camera's resting height, like the sky area itself.
    if (transform().position().y >= CloundMap::ArrivalY()) {
      // Cleared before the move so that one flight triggers one arrival.
      isFly = false;
      if (cloundMap) cloundMap->MoveToSecretMap();
    }
  }
  JumpAndSwimStep();
}

// ---------------------------------------------------------------------------------------------
// The per-frame work

bool TavloPlayerController::Grounded() const {
  // Three rays fan out from his centre: straight down, 0.24 ahead and 0.3 behind. The root x scale
  // carries the facing in its sign, so the longer reach stays behind him when he turns; at scale
  // -1 the front ray ends at p.x - 0.24.
  const Vector2 p = transform().position();
  const float depth = IsBig() ? 0.52f : 0.40f;
  const float s = RootScaleX();
  return static_cast<bool>(Physics2D::Linecast(p, {p.x, p.y - depth}, lmPlatform)) ||
         static_cast<bool>(Physics2D::Linecast(p, {p.x + 0.24f * s, p.y - depth}, lmPlatform)) ||
         static_cast<bool>(Physics2D::Linecast(p, {p.x - 0.3f * s, p.y - depth}, lmPlatform));
}

void TavloPlayerController::UpdateAction() {
  // Cached for the rest of the frame; the probes, the swim animation and the jump order use this
  // value instead of casting again.
  grounded = Grounded();
  if (playerState != PlayerState::DIE) {
    if (ShieldImage && ShieldImage->activeSelf() != GameData::playerHasSheild)
      ShieldImage->SetActive(GameData::playerHasSheild);
    DeActiveShield();
    DeActiveImmotalState(2);
    if (Camera* cam = Camera::main())
      if (transform().position().y > cam->transform().position().y)
        Physics2D::IgnoreLayerCollision(kLayerHero, kLayerBalloonLift, false);
    const bool big = IsBig();
    if (circle2D) circle2D->SetOffset({circle2D->offset().x, big ? kFootOffsetBig : kFootOffsetSmall});
    posXL_ = 0.23f;
    const Vector2 p = transform().position();
    hitDownPlatform = Physics2D::Linecast(p, {p.x, p.y - (big ? 0.60f : 0.35f)}, lmPlatform);
    // On the ground he can be hit from the side; in the air he can stomp or be hit at the head.
    // The air probes are skipped altogether while immotal or chekHitBoss is set, whereas
    // CheckHitAhead still casts and then drops its pick.
    if (grounded) {
      isFly = false;
      CheckHitAhead();
    } else if (!immotal && !chekHitBoss) {
      CheckHitDown();
      CheckHitUp();
    }
    vPos = transform().position();
    if (isAnimNormal()) {
      anim->SetBool("withball", GameData::playerCanShoot);
    }
    // The body's and the shield's art of the size he is drawn at.
    if (item) {
      item->PickArtOfSize();
    } else if (isAnimNormal()) {
      anim->SetBool("big", big);
    }
    // Taken after the probes, so a play state changed by one of their hits already counts here.
    // With no play controller the three comparisons below all pass.
    const auto play = PlayStateNow();
    if (play != GAME_STATE::PREPARE && play != GAME_STATE::GAMEOVER && play != GAME_STATE::WIN &&
        playerState != PlayerState::MOVE_TO_CASTE && !isMoveToCastle && !isAutoMove && !isCanMove && testControll) {
      if (playerState == PlayerState::MOVE_RIGHT && facingRight)
        testControll->Flip(-1);
      else if (playerState == PlayerState::MOVE_LEFT && !facingRight)
        testControll->Flip(1);
    }
    // Runs after the immortality timer and the probes so that the switches follow this frame's
    // final value of immotal.
    ApplyCollisionSwitches();
  }
  // Stands outside the branch above because a dead hero needs it as well.
  if (isAnimNormal()) anim->SetBool("die", playerState == PlayerState::DIE);
}

void TavloPlayerController::ApplyCollisionSwitches() {
  // Tested again because the probes run between UpdateAction's own check and this call, and a hit
  // may have changed the state.
  if (playerState == PlayerState::DIE) return;
  // Passing immotal as the flag switches these layers both off and on again. The enemy and falling
  // block layers are left out: the blink in Wait and the shield's end control those.
  for (int layer : {kLayerOldBoss, kLayerCactus, kLayerWaterHazard, kLayerRolling, kLayerAirborne, kLayerBalloonLift})
    Physics2D::IgnoreLayerCollision(kLayerHero, layer, immotal);
}

void TavloPlayerController::JumpAndSwimStep() {
  if (!PlayStateIs(GAME_STATE::GAMEOVER) && rig2d && !rig2d->isKinematic() && isJump) {
    // While the jump is held, the upward speed is set anew each frame, so gravity cannot slow it.
    // With the default jumpForce 10 and jumpTime 0.35 a full hold rises about 3.5 units before
    // gravity takes over; letting go earlier clears isJump and gives a lower jump.
    if (jumpTimeCounter > 0) {
      // The whole velocity: a held run button puts the horizontal part back in its own update.
      rig2d->SetVelocity({0, jumpForce});
      jumpTimeCounter -= Time::deltaTime;
    } else {
      isJump = false;
    }
  }
  if (InUnderWaterMap()) {
    const bool warping = hiddenMap && hiddenMap->check;
    // While hiddenMap's check flag is set, gravity, the swim animation and ps_ are all left as
    // they are.
    if (!warping) {
      if (rig2d) rig2d->SetGravityScale(0.5f);
      if (isAnimNormal()) anim->SetBool("hasSwim", !grounded);
      if (ps_) ps_->gameObject()->SetActive(!grounded);
    }
  } else if (isAnimNormal()) {
    anim->SetBool(GameData::playerCanShoot ? "hasjumpwball" : "hasjump", !Grounded());
  }
}

// ---------------------------------------------------------------------------------------------
// Run, facing, jump, swim, crouch

void TavloPlayerController::MovePlayer(float dirX) {
  // Facing comes first, so a crouching hero still turns around although the crouch branch returns
  // before any speed is set.
  CheckWhereToFace(dirX);
  if (isSit) {
    if (isAnimNormal()) anim->SetBool("hasSitdown", true);
    playerState = PlayerState::SIT_DOWN;
    return;
  }
  if (!rig2d) return;
  float vx = speed * dirX;
  // Half speed under water: the default 1.5 becomes 0.75.
  if (InUnderWaterMap() && dirX != 0) vx *= 0.5f;
  // The vertical part is kept, otherwise running would cancel a fall or a bounce.
  rig2d->SetVelocity({vx, rig2d->velocity().y});
  if (!isAnimNormal()) return;
  if (InUnderWaterMap()) {
    anim->SetBool("hasSwim", !grounded);
    anim->SetFloat("speed", grounded ? 1.f : 0.f);
  } else if (dirX != 0) {
    anim->SetFloat("speed", 1);
  }
}

void TavloPlayerController::CheckWhereToFace(float dirX) {
  // Facing and highlights are frozen during flight.
  if (isFly) return;
  // A stop leaves isRight alone, so he keeps looking the way he last ran.
  if (dirX == 0) {
    isMove = false;
    if (auto* cam = CameraFollow::Instance.get()) cam->checkMove = false;
    ShowHighlight(Highlight::Left, false);
    ShowHighlight(Highlight::Right, false);
    if (testControll) testControll->MoveCancel();
  } else if (dirX > 0) {
    isRight = true;
    ShowHighlight(Highlight::Right, true);
    isMove = true;
  } else {
    isRight = false;
    isMove = false;
    ShowHighlight(Highlight::Left, true);
  }
  Vector3 s = transform().localScale();
  // Only the sign changes and the magnitude stays, so turning does not undo his size: 1.2 facing
  // left becomes -1.2, and facing right again 1.2.
  s.x = isRight ? Mathf::Abs(s.x) : -Mathf::Abs(s.x);
  transform().SetLocalScale(s);
}

void TavloPlayerController::MrOnPointerDown() {
  // Comes before the checks, so a press that is then refused still clears the flag.
  ClearCheckHitSnail();
  if (PlayStateIs(GAME_STATE::GAMEOVER) || PlayStateIs(GAME_STATE::WIN)) return;
  if (playerState == PlayerState::MOVE_TO_CASTE || playerState == PlayerState::SIT_DOWN) return;
  if (isMoveToCastle || isAutoMove) return;
  if (hiddenMap && hiddenMap->checkSitSDowmTrunk) return;
  ShowHighlight(Highlight::Jump, true);
  // Detaches him from whatever object he is parented to, so he no longer moves along with it.
  transform().SetParent(nullptr);
  if (InUnderWaterMap()) {
    // Under water each press is a stroke, with or without ground; on land only a grounded hero may
    // jump, which rules out a second jump in the air.
    SwimStroke();
  } else if (grounded) {
    // Filled before the jump starts, because JumpAndSwimStep ends a jump whose counter is not
    // above zero.
    jumpTimeCounter = jumpTime;
    StartJump();
  }
}

void TavloPlayerController::StartJump() {
  if (BodySortingOrder() != 0) return;
  if (GameData::level != 0) SoundBase::Play(&SoundBase::jump);
  isJump = true;
  // Dropped at once instead of at the next ground test, so another press before that test cannot
  // start a second jump.
  grounded = false;
}

void TavloPlayerController::MrOnPointerUp() {
  if (PlayStateIs(GAME_STATE::GAMEOVER) || PlayStateIs(GAME_STATE::WIN)) return;
  ShowHighlight(Highlight::Jump, false);
  // Ends the upward push; gravity alone slows the rise from here.
  isJump = false;
}

void TavloPlayerController::SwimStroke() {
  if (BodySortingOrder() != 0 || !rig2d) return;
  // Sets the upward speed instead of adding to it, so quick strokes do not build up: two presses
  // in a row still give 2.
  rig2d->SetVelocity({rig2d->velocity().x, 2});
}

void TavloPlayerController::Sit_ButtonDown() {
  if (isSit || playerState == PlayerState::DIE) return;
  // Told of each accepted press, before the standstill test, so it hears of the press even if he
  // is running and does not crouch.
  if (hiddenMap) hiddenMap->SitDown();
  ShowHighlight(Highlight::Down, true);
  // "Standing still" within the physics' resting tolerance: a resting body keeps a solver residue.
  if (rig2d && Physics2D::IsResting(rig2d->velocity().x)) {
    if (isAnimNormal()) anim->SetBool("hasSitdown", true);
    // From here MovePlayer turns him but gives him no speed, until Sit_ButtonUp clears the flag.
    isSit = true;
    playerState = PlayerState::SIT_DOWN;
  }
}

void TavloPlayerController::Sit_ButtonUp() {
  if (!isSit || playerState == PlayerState::DIE) return;
  ShowHighlight(Highlight::Down, false);
  isSit = false;
  if (isAnimNormal()) anim->SetBool("hasSitdown", false);
  playerState = PlayerState::NORMAL;
}

// ---------------------------------------------------------------------------------------------
// Throw, bounces, launches

Coroutine TavloPlayerController::CheckShootAgain() {
  if (isShootAgain) {
    if (isAnimNormal()) anim->SetBool("shoot", true);
    SoundBase::Play(&SoundBase::shot);
    if (gBullet) {
      // Without a ShootPos the throw starts at his centre.
      Vector3 at = ShootPos ? ShootPos->position() : transform().position();
      if (GameObject* copy = Instantiate(gBullet.get(), at)) {
        copy->transform().SetEulerZ(0);
        copy->transform().SetLocalMirrorY(false);
        // The scale's sign sends the throw the way he faces, and its magnitude also affects the
        // speed: scale -1 gives -7 sideways, always with 2 downward.
        if (auto* body = copy->GetComponent<Rigidbody2D>()) body->SetVelocity({7 * RootScaleX(), -2});
      }
    }
  }
  // Closed before the first wait, so Shoot refuses further throws until the end of this coroutine.
  // The pause is 0.1 s plus shootAgainWait_; a wait of 0.25 s makes it 0.35 s between throws.
  isShootAgain = false;
  co_await WaitForSeconds(0.1f);
  if (isAnimNormal()) anim->SetBool("shoot", false);
  co_await WaitForSeconds(shootAgainWait_);
  isShootAgain = true;
}

void TavloPlayerController::Shoot() {
  if (GameData::playerCanShoot && isShootAgain) StartCoroutine(CheckShootAgain());
}

void TavloPlayerController::ChangeShootStatus() {
  if (isAnimNormal()) anim->SetBool("shoot", false);
}

void TavloPlayerController::JumpTrampoline() {
  SoundBase::Play(&SoundBase::trampoline_jump);
  // Keeps the sideways speed, unlike the enemy bounces below, which zero it.
  if (rig2d) rig2d->SetVelocity({rig2d->velocity().x, jumpTrampoline_});
}

void TavloPlayerController::JumpEnemy() {
  // A shielded hero does not bounce and keeps his velocity.
  if (!GameData::playerHasSheild && rig2d) rig2d->SetVelocity({0, 6.5f});
}

void TavloPlayerController::JumpEnemyStone() {
  if (!GameData::playerHasSheild && rig2d) rig2d->SetVelocity({0, 7.5f});
}

void TavloPlayerController::PlayerFly() {
  // Update repeats this every frame of the flight, so gravity cannot build up and he climbs at a
  // steady speed with no sideways drift.
  if (rig2d) rig2d->SetVelocity({0, GameData::flySpeed});
}

// ---------------------------------------------------------------------------------------------
// Shield and immortality

void TavloPlayerController::DeActiveShield() {
  if (GameData::playerHasSheild) {
    // Counts only while the shield is up; at 60 frames a second the 15 seconds take about 900
    // frames.
    timeShieldCountDown += Time::deltaTime;
    if (timeShieldCountDown >= kShieldSeconds) {
      GameData::playerHasSheild = false;
      timeShieldCountDown = 0;
      Physics2D::IgnoreLayerCollision(kLayerHero, kLayerFallingBlock, false);
    }
  }
  // However the shield ended (its time, or a hazard using it up), a hero who is not immortal gets
  // his enemy contacts back: a blink that ended under the shield left them off.
  if (shieldWas_ && !GameData::playerHasSheild && !immotal) {
    Physics2D::IgnoreLayerCollision(kLayerHero, kLayerEnemy, false);
    Physics2D::IgnoreLayerCollision(kLayerHero, kLayerFallingBlock, false);
  }
  // Has to stay last: the comparison above needs the previous frame's value to notice the moment
  // the shield goes.
  shieldWas_ = GameData::playerHasSheild;
}

void TavloPlayerController::DeActiveImmotalState(int time) {
  if (!immotal) return;
  // True only on the first frame of an immortal spell. Setting isBlink keeps the two coroutines
  // from being started again each frame.
  if (!isBlink) {
    // Covers just the first half second of the spell, until CheckImmortalState clears it.
    isHaveImmortal = true;
    StartCoroutine(CheckImmortalState());
    isBlink = true;
    StartCoroutine(Wait(0.15f));
  }
  timeImmotal += Time::deltaTime;
  if (timeImmotal >= static_cast<float>(time)) {
    // The blink may be in its hidden half when the time runs out, so the body is shown before the
    // flags are cleared.
    SetBodyShown(true);
    immotal = false;
    timeImmotal = 0;
    isBlink = false;
  }
}

Coroutine TavloPlayerController::CheckImmortalState() {
  co_await WaitForSeconds(0.5f);
  isHaveImmortal = false;
}

Coroutine TavloPlayerController::Wait(float seconds) {
  // The loop looks at immotal only once per blink. With 0.15 s hidden and 0.15 s shown a round
  // takes 0.3 s, so a spell of 2 s is noticed at about 2.1 s, and enemy contacts come back
  // slightly after immotal is cleared.
  while (immotal) {
    Physics2D::IgnoreLayerCollision(kLayerHero, kLayerFallingBlock, true);
    Physics2D::IgnoreLayerCollision(kLayerHero, kLayerEnemy, true);
    SetBodyShown(false);
    co_await WaitForSeconds(seconds);
    SetBodyShown(true);
    co_await WaitForSeconds(seconds);
  }
  // If the shield is still up, contacts stay off and DeActiveShield turns them on when it ends.
  if (!GameData::playerHasSheild) {
    Physics2D::IgnoreLayerCollision(kLayerHero, kLayerEnemy, false);
    Physics2D::IgnoreLayerCollision(kLayerHero, kLayerFallingBlock, false);
  }
}

void TavloPlayerController::SetBodyShown(bool on) {
  // Switches the renderer and not the object, so the animator on the same child keeps running.
  if (Transform* body = transform().GetChild(1))
    if (auto* sr = body->gameObject()->GetComponent<SpriteRenderer>()) sr->SetEnabled(on);
}

// ---------------------------------------------------------------------------------------------
// Hit probes, cast every frame. Each check picks the first probe of its table that hit; what that
// does to an enemy or a boss is up to the HeroHitTarget components on the picked object.

namespace {
RaycastHit2D Cast(Vector2 from, Vector2 to, int mask) { return Physics2D::Linecast(from, to, mask); }
// The order of the list is the priority: the first probe with a collider wins and later ones are
// ignored. Returns null if none hit.
GameObject* FirstHit(std::initializer_list<const RaycastHit2D*> hits) {
  for (const RaycastHit2D* h : hits)
    if (h->collider) return h->gameObject();
  return nullptr;
}
}  // namespace

void TavloPlayerController::CheckHitDown() {
  const Vector2 p = transform().position();
  const float s = RootScaleX();
  const float d = IsBig() ? 0.52f : 0.40f;
  // The centre ray is first in the table, so an enemy straight below is preferred to one under his
  // front or back edge. The depths are those of Grounded.
  hitEnemy1 = Cast(p, {p.x, p.y - d}, lmEnemy);
  hitEnemy2 = Cast(p, {p.x + 0.24f * s, p.y - d}, lmEnemy);
  hitEnemy3 = Cast(p, {p.x - 0.3f * s, p.y - d}, lmEnemy);
  hitEnemy4 = Cast(p, {p.x + 0.1f * s, p.y - d}, lmEnemy);
  hitEnemy5 = Cast(p, {p.x - 0.13f * s, p.y - d}, lmEnemy);
  if (GameObject* g = FirstHit({&hitEnemy1, &hitEnemy2, &hitEnemy3, &hitEnemy4, &hitEnemy5})) CheckDownEnemy(g);
}

void TavloPlayerController::CheckHitUp() {
  const Vector2 p = transform().position();
  const float s = RootScaleX();
  const bool big = IsBig();
  const float left = big ? 0.32f : 0.26f, right = big ? 0.26f : 0.22f;
  const float h2 = big ? 0.40f : 0.20f, h3 = big ? 0.20f : 0.10f, up = big ? 0.52f : 0.30f;
  // These three run level across his whole width, and their ends are not mirrored with the facing:
  // a big hero is covered from 0.32 left to 0.26 right either way. The upward rays below do follow
  // it.
  hitAH1 = Cast({p.x - left, p.y}, {p.x + right, p.y}, lmEnemy);
  hitAH2 = Cast({p.x - left, p.y + h2}, {p.x + right, p.y + h2}, lmEnemy);
  hitAH3 = Cast({p.x - left, p.y + h3}, {p.x + right, p.y + h3}, lmEnemy);
  hitUP1 = Cast(p, {p.x, p.y + up}, lmEnemy);
  hitUP2 = Cast(p, {p.x + 0.17f * s, p.y + up}, lmEnemy);
  hitUP3 = Cast(p, {p.x - posXL_ * s, p.y + up}, lmEnemy);
  pickedHead_ = FirstHit({&hitAH1, &hitAH2, &hitAH3, &hitUP1, &hitUP2, &hitUP3});
  if (GameObject* g = pickedHead_.get()) HeroHitTarget::HeadHit(*g, *this);
}

void TavloPlayerController::CheckHitAhead() {
  const Vector2 p = transform().position();
  const float s = RootScaleX();
  const bool big = IsBig();
  const float h2 = big ? 0.40f : 0.20f, h3 = big ? 0.20f : 0.10f, up = big ? 0.52f : 0.30f;
  // The rays start at his centre and end 0.27 ahead in the facing direction, at five heights. They
  // reuse the hitAH and hitUP fields of CheckHitUp; UpdateAction runs only one of the two methods
  // in a frame.
  const float ax = p.x + 0.27f * s;
  hitAH1 = Cast(p, {ax, p.y}, lmEnemy);
  hitAH2 = Cast(p, {ax, p.y + h2}, lmEnemy);
  hitAH3 = Cast(p, {ax, p.y + h3}, lmEnemy);
  hitAH4 = Cast(p, {ax, p.y - h2}, lmEnemy);
  hitAH5 = Cast(p, {ax, p.y - h3}, lmEnemy);
  hitUP1 = Cast(p, {p.x, p.y + up}, lmEnemy);
  hitUP2 = Cast(p, {p.x + 0.17f * s, p.y + up}, lmEnemy);
  hitUP3 = Cast(p, {p.x - posXL_ * s, p.y + up}, lmEnemy);
  pickedSide_ = FirstHit({&hitAH1, &hitAH2, &hitAH3, &hitAH4, &hitAH5, &hitUP1, &hitUP2, &hitUP3});
  // An immortal hero gets no side hit, and pickedSide reports none.
  if (!pickedSide_ || immotal) pickedSide_ = nullptr;
  if (GameObject* g = pickedSide_.get()) HeroHitTarget::SideHit(*g, *this);
}

void TavloPlayerController::CheckDownEnemy(GameObject* gEnemy) {
  // Reset before the checks, so a refused stomp leaves no earlier pick behind.
  pickedStomp_ = nullptr;
  if (!gEnemy || (playerDie && playerDie->die)) return;
  pickedStomp_ = gEnemy;
  HeroHitTarget::Stomp(*gEnemy, *this);
}

// ---------------------------------------------------------------------------------------------
// Operations for buttons and animation events

// A dead hero takes no orders: his state stays DIE.
void TavloPlayerController::PlayerMoveLeft() {
  // Changes the state only and gives no speed; UpdateAction compares this state with facingRight
  // to decide on a flip.
  if (playerState != PlayerState::MOVE_TO_CASTE && playerState != PlayerState::DIE)
    playerState = PlayerState::MOVE_LEFT;
}
void TavloPlayerController::PlayerMoveRight() {
  if (playerState != PlayerState::MOVE_TO_CASTE && playerState != PlayerState::DIE)
    playerState = PlayerState::MOVE_RIGHT;
}
void TavloPlayerController::PlayerSit(bool isSitdown) {
  if (playerState == PlayerState::DIE) return;
  // Unlike Sit_ButtonDown this leaves isSit alone, so MovePlayer can still give him speed.
  if (isAnimNormal()) anim->SetBool("hasSitdown", isSitdown);
  playerState = isSitdown ? PlayerState::SIT_DOWN : PlayerState::NORMAL;
}
void TavloPlayerController::ResetPlayerPos() { transform().SetPosition(GameData::vPosStart); }
void TavloPlayerController::Jump() { jumpBookkeeping_ = true; }
void TavloPlayerController::JumpAction() { jumpBookkeeping_ = true; }
void TavloPlayerController::JumpHigh() { jumpBookkeeping_ = true; }
void TavloPlayerController::MrMouseDrag() { jumpBookkeeping_ = true; }
void TavloPlayerController::MrMouseUp() { jumpBookkeeping_ = false; }

namespace {
const char* StateName(TavloPlayerController::PlayerState s) {
  // Indexed by the enum's value, so the order must match PlayerState from NORMAL at 0 to DIE at 6;
  // a new state needs its name here too.
  static const char* names[] = {"NORMAL", "MOVE_LEFT", "MOVE_RIGHT", "SIT_DOWN", "MOVE_TO_CASTE", "MOVE_DOWN", "DIE"};
  return names[static_cast<int>(s)];
}
// `--report` section "hero": where he is and what he is, at the end of the run.
RunnerReportRegistrar heroReport("hero", [] {
  TavloPlayerController* h = TavloPlayerController::Instance.get();
  // A run that ends without a hero yields an empty section instead of reading through a null
  // handle.
  if (!h) return Json();
  const Vector3 p = h->transform().position();
  const Vector2 v = h->rig2d ? h->rig2d->velocity() : Vector2{};
  return Json{{"position", {p.x, p.y}},
              {"velocity", {v.x, v.y}},
              {"playerState", StateName(h->playerState)},
              {"grounded", h->grounded},
              {"size", GameData::playerCanShoot ? "fire" : (GameData::playerHasMush ? "big" : "small")},
              {"immotal", h->immotal},
              {"shield", GameData::playerHasSheild},
              {"facing", h->RootScaleX() < 0 ? "left" : "right"}};
});
}  // namespace

TAVLO_OPERATION(TavloPlayerController, JumpTrampoline);
TAVLO_OPERATION(TavloPlayerController, JumpEnemy);
TAVLO_OPERATION(TavloPlayerController, JumpEnemyStone);
TAVLO_OPERATION(TavloPlayerController, PlayerMoveLeft);
TAVLO_OPERATION(TavloPlayerController, PlayerMoveRight);
TAVLO_OPERATION(TavloPlayerController, ResetPlayerPos);
TAVLO_OPERATION(TavloPlayerController, Shoot);
TAVLO_OPERATION(TavloPlayerController, ChangeShootStatus);
TAVLO_OPERATION(TavloPlayerController, MrOnPointerDown);
TAVLO_OPERATION(TavloPlayerController, MrOnPointerUp);
TAVLO_OPERATION(TavloPlayerController, Sit_ButtonDown);
TAVLO_OPERATION(TavloPlayerController, Sit_ButtonUp);

}  // namespace tavlo
