#pragma once
// The hero: his state, his per-frame work (ground test, hit probes, shield and immortality timers,
// collision switches, facing) and the movement orders of the controls (run, jump, swim, crouch,
// throw). Everyone reaches him through TavloPlayerController::Instance.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"

namespace tavlo {

class Animator;
class BoxCollider2D;
class CircleCollider2D;
class CloundMap;
class FunctionItem;
class GameObject;
class MapHidden;
class ParticleSystem;
class PlayerDie;
class Rigidbody2D;
class TestControllEditor;
class TextMesh;
class Transform;
struct PhysicsMaterial2D;

// A companion the hero finds on his own object when he wakes. A copy of the hero finds its own, so
// the handle itself is never copied (which also lets companions of later issues stay declared only).
template <class T>
class Companion : public Ref<T> {
 public:
  Companion() = default;
  Companion(const Companion&) : Ref<T>() {}
  Companion& operator=(const Companion&) = delete;
  Companion& operator=(T* p) {
    Ref<T>::operator=(p);
    return *this;
  }
};

class TavloPlayerController : public Component {
 public:
  enum class PlayerState {
    NORMAL = 0,
    MOVE_LEFT = 1,
    MOVE_RIGHT = 2,
    SIT_DOWN = 3,
    MOVE_TO_CASTE = 4,
    MOVE_DOWN = 5,
    DIE = 6
  };

  // Physics layers the hero's code names by number.
  static constexpr int kLayerHero = 8;
  static constexpr int kLayerOldBoss = 11;
  static constexpr int kLayerEnemy = 12;
  static constexpr int kLayerCastle = 17;
  static constexpr int kLayerCactus = 18;
  static constexpr int kLayerBalloonLift = 19;
  static constexpr int kLayerWaterHazard = 20;
  static constexpr int kLayerRolling = 22;
  static constexpr int kLayerAirborne = 25;
  static constexpr int kLayerFallingBlock = 26;

  // The foot circle he stands on, in root units: its radius and its centre's offset for each size.
  static constexpr float kFootRadius = 0.16f;
  static constexpr float kFootOffsetSmall = -0.31f;
  static constexpr float kFootOffsetBig = -0.28f;
  // How high his centre is above the ground he stands on, for each size.
  static float StandCentre(bool big);

  PlayerState playerState = PlayerState::NORMAL;
  static inline Ref<TavloPlayerController> Instance;
  Companion<TestControllEditor> testControll;
  Companion<MapHidden> hiddenMap;
  Companion<CloundMap> cloundMap;
  Companion<FunctionItem> item;
  Companion<PlayerDie> playerDie;
  float jumpTrampoline_ = 14;
  float jumpForce = 10;
  float jumpTime = 0.35f;
  float jumpTimeCounter = 0;
  std::shared_ptr<PhysicsMaterial2D> pmStayMotor, pmCurmaterial;
  float speed = 1.5f;
  Ref<GameObject> brokenBlock, gCoin, gMush, gDiamond, gBomb, gStar;
  Ref<GameObject> gBullet;
  Ref<Transform> ShootPos;
  Ref<GameObject> ShieldImage;
  Vector3 vPos;
  bool grounded = false;
  int lmEnemy = 0;
  int lmPlatform = 0;
  bool immotal = false;
  Ref<TextMesh> txtScoreBonus;
  Ref<Animator> anim;
  bool chekHitBoss = false;
  Ref<Rigidbody2D> rig2d;
  Ref<CircleCollider2D> circle2D;
  Ref<ParticleSystem> ps_;
  bool isAutoMove = false;
  bool isMoveToCastle = false;
  RaycastHit2D hitDownPlatform;
  RaycastHit2D hitEnemy1, hitEnemy2, hitEnemy3, hitEnemy4, hitEnemy5;
  RaycastHit2D hitAH1, hitAH2, hitAH3, hitAH4, hitAH5;
  RaycastHit2D hitUP1, hitUP2, hitUP3;
  bool isHaveImmortal = false;
  Ref<BoxCollider2D> _boxCollision;
  float curGravity = 0;
  bool isFly = false;
  float timeImmotal = 0;
  float timeShieldCountDown = 0;
  bool isCanMove = false;
  float posXL_ = 0.23f;
  int scoreBonus = 0;
  bool isCanEarnBonus = false;
  bool isJump = false;
  bool isSit = false;
  bool isRight = true;
  bool isMove = false;
  bool isShootAgain = true;
  bool facingRight = false;
  std::string _strMinus;
  bool isBlink = false;

  TavloPlayerController();
  TavloPlayerController(const TavloPlayerController&);
  ~TavloPlayerController() override;
  std::unique_ptr<Component> Clone() const override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- Movement orders ----
  void MovePlayer(float dirX);
  void Sit_ButtonDown();
  void Sit_ButtonUp();
  void MrOnPointerDown();
  void MrOnPointerUp();
  Coroutine CheckShootAgain();
  void JumpTrampoline();

  // ---- Queries and helpers used by others ----
  void JumpEnemy();
  bool isGrounded() const;
  // A hero in DIE; a missing hero is not dead (contact handlers skip only a dead one).
  static bool IsDead(const TavloPlayerController* hero) { return hero && hero->playerState == PlayerState::DIE; }
  bool isAnimNormal() const;
  bool InUnderWaterMap() const;
  void CheckWhereToFace(float dirX);
  void PlayerFly();
  void DeActiveShield();
  void DeActiveImmotalState(int time);
  Coroutine Wait(float seconds);
  Coroutine CheckImmortalState();
  void CheckHitDown();
  void CheckHitUp();
  void CheckHitAhead();
  void CheckDownEnemy(GameObject* gEnemy);

  // ---- Operations for the screen's buttons and animation events ----
  void PlayerMoveLeft();
  void PlayerMoveRight();
  void PlayerSit(bool isSitdown);
  void JumpEnemyStone();
  void ResetPlayerPos();
  void Shoot();
  void ChangeShootStatus();
  // Bookkeeping only: nothing reads what these change.
  void Jump();
  void JumpAction();
  void JumpHigh();
  void MrMouseDrag();
  void MrMouseUp();

  // The per-frame work, once per logic frame.
  void UpdateAction();
  bool Grounded() const;

  // The frame rate the hero asks for when he wakes; the engine's logic frame stays at 60 Hz.
  static inline int requestedFrameRate = 0;
  static constexpr float kShieldSeconds = 15;

  // What this frame's stomp, head and side checks picked (none when nothing was hit).
  GameObject* pickedStomp() const { return pickedStomp_.get(); }
  GameObject* pickedHead() const { return pickedHead_.get(); }
  GameObject* pickedSide() const { return pickedSide_.get(); }

  // Size of the hero as the run state says: small or big (fire is big too).
  static bool IsBig();
  // The hero's root x scale (its sign is the facing).
  float RootScaleX() const;
  // The HUD's pressed-button highlights, when the HUD is there.
  enum class Highlight { Left, Right, Down, Jump, Shoot };
  static void ShowHighlight(Highlight which, bool on);

 private:
  void JumpAndSwimStep();
  void StartJump();
  void SwimStroke();
  void ApplyCollisionSwitches();
  void SetBodyShown(bool on);
  int BodySortingOrder() const;
  float shootAgainWait_ = 0.25f;
  bool shieldWas_ = false;
  bool jumpBookkeeping_ = false;
  Ref<GameObject> pickedStomp_, pickedHead_, pickedSide_;
};

}  // namespace tavlo
