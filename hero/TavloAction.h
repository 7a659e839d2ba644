#pragma once
// The hero's contact handler: what touching traps, stars, fire items, camera borders, boss arenas,
// stone parts, sea mines and the castle does to him, and the level finish at the flag pole (the
// segment bonus, the slide down, the walk into the castle and the level's stars). It also makes the
// coins that blocks release.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class TavloPlayerController;
class ParticleSystem;
class GameObject;

// What the level finish did in this play screen (the runner's report reads it).
struct LevelFinishRecord {
  bool reached = false;
  int poleBonus = 0;
  int starsAwarded = 0;  // the stars this finish earned (the stored best keeps the larger)
  int starTotalGain = 0;
  bool dialogOpened = false;
  int dialogRequests = 0;  // castle entries that asked the play controller for the dialog
  bool leaderboardSent = false;
};

class TavloAction : public ComponentOf<TavloAction> {
 public:
  // A multicast event of one int. Listeners are bound to an owner and dropped once it is gone.
  class IntEvent {
   public:
    using Fn = std::function<void(int)>;
    // Returns a token for Remove.
    int Add(const Object* owner, Fn fn);
    void Remove(int token);
    void Raise(int value);
    int count() const { return static_cast<int>(listeners_.size()); }

   private:
    struct Listener {
      int token;
      std::weak_ptr<char> ownerLife;
      bool bound;
      Fn fn;
    };
    std::vector<Listener> listeners_;
    int next_ = 1;
  };

  static inline Ref<TavloAction> instance;
  Ref<TavloPlayerController> tavloController;
  Ref<ParticleSystem> particleWin;
  bool moveFinish = false;  // the castle walk is running
  bool check = false;       // the boss arena was entered
  IntEvent evAddCoin;       // raised with 1 for each coin a block releases

  // The stand height above the finish ground marker, small then big.
  static constexpr float kStandSmall = 0.45f;
  static constexpr float kStandBig = 0.70f;
  static constexpr float kSlideSpeed = 3.f;  // units per second down the pole
  static constexpr float kPoleReach = 0.3f;  // the pole cast, to the right of the hero
  static constexpr int kStarScore = 250;

  static inline LevelFinishRecord finishRecord;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnTriggerExit2D(Collider2D* other) override;

  void SetStarFinish();
  void MoveDown();
  void MoveFinish();
  void InitCoinFromBlock(Vector3 position);
  // A block's coin, through the hero's contact handler (or the scene's); logged and skipped without one.
  static void CoinFromBlock(TavloPlayerController* hero, Vector3 position);
  void Instance_evBuyCoin(int coins);

  // The points of a pole segment: its name as a whole number, 0 (logged) when it is not one.
  static int SegmentPoints(const std::string& name);

 private:
  bool HeroDead() const;
  bool HeroImmortal() const;
  void HurtByStone(GameObject* other, const char* deathLog);
  void Finish(GameObject* segment);
  void EnterCastle();
  static constexpr int kInsideCastleOrder = -3;  // under the castle's picture (order -2 on "Map")
  void SendLeaderboard();
  ParticleSystem* MakeWinBurst();
  int coinToken_ = 0;
  bool dialogRequested_ = false;
};

}  // namespace tavlo
