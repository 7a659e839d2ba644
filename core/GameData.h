#pragma once
// The running game's shared state (static fields, read and written directly by every screen) and the
// stored progress in the preferences store. One GameData component also sits in the play screen and
// pushes score changes to the HUD once a frame.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/EnemyJSon.h"
#include "core/RevivePoint.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class GameObject;
class Text;

class GameData : public ComponentOf<GameData> {
 public:
  // ---- Level and map ----
  static inline int level = 0;  // 0 until a level is chosen: sound stays silent while it is 0
  static inline int curLevel = 1;
  static inline int levelComplete = 0;
  static inline int maxLevel = 70;
  static inline int typeMap = 0;       // Constants: MAP_WINTER, MAP_SPRING, BOSS_MAP, MAP_DUNGOEN, MAP_DESERT
  static inline int typeUnderMap = 0;  // Constants: UNDER_WATER_MAP, UNDER_HIDDEN_MAP, SKY_MAP, HIDDEN_MAP, NONE_MAP
  static inline int mapScrollIndex = 0;
  static inline bool isDebugGame = false;

  // ---- Score, coins and power-ups ----
  static inline float scores = 0;
  static inline float curScore = 0;   // what the HUD shows
  static inline int totalCoinx2 = 0;  // coins picked up in the running level
  static inline bool playerHasMush = false;
  static inline bool playerCanShoot = false;
  static inline bool playerHasSheild = false;
  static inline bool curHaveMush = false;
  static inline bool curHaveShots = false;
  static inline bool hasBuyItem = false;
  static inline bool buyShowHidden = false;
  static inline int itemBombUse = 0;
  static inline int itemMushUse = 0;

  // ---- Timer, death and revive ----
  static inline float totalTime = 360;
  static inline float timeCurrentAfterRevive = 0;
  static inline bool hasUseRevival = false;
  static inline Vector3 vPlayerDie;
  static inline bool isReplayClick = false;
  // A replay of a completed level: the next start of the play screen keeps the powers held at the
  // finish instead of starting small. Read and cleared by that start.
  static inline bool replayKeepsPowers = false;
  static inline std::vector<RevivePoint> lstRevival;
  static inline Vector2 vtFinish;
  static inline int totalTimesDie = 0;

  // ---- Checkpoint ----
  static inline bool isCheckPoint = false;
  static inline Vector3 vCheckPointPos;
  static inline int curM1 = 0;
  static inline int curM2 = 0;

  // ---- Missions ----
  static inline std::map<int, EnemyJSon> dicEnemy;  // empty until the level map first reads the table
  static inline int totalLevelMission = 0;
  static inline int totalM1 = 0;
  static inline int totalM2 = 0;

  // ---- Secret area, camera limits and level geometry ----
  static inline bool inSecretMap = false;
  static inline Vector3 fallDownPos;
  static inline Vector3 spawnPos;
  static inline Vector3 enterPos;
  static inline Vector3 balloonPos;
  static inline float maxX = 0;
  static inline float minX = 0;
  static inline Ref<Transform> trMaxX;

  // ---- Tuning values and enemy latches ----
  static inline float playerSpeed = 3;
  static inline float flySpeed = 1.6f;
  static inline float timeShootAgain = 0.25f;
  static inline Vector3 vPosStart;
  static inline bool shootFireHasRespawn = false;
  static inline bool hasDetectDragon = false;
  static inline bool hasDetectDropMush = false;
  static inline bool isPauseGame = false;

  // ---- Settings (the names are crossed: volumeSound is the music, volumeMusic the effects) ----
  static inline float volumeSound = 0;
  static inline float volumeMusic = 0;

  // ---- Tallies the screens keep ----
  static inline int lose_count = 0;
  static inline int countToShowAds = 0;
  static inline int startCoin = 0;
  static inline int totalEnemy = 0;
  static inline int totalBrick = 0;
  static inline int totalBonus = 0;
  static inline int totalCoin = 0;
  static inline float curMinX = 0;
  static inline bool canShowPopupMission = false;

  // ---- Preference keys ----
  static constexpr const char* KEY_FIRST_TIME = "quox2_KEY_FIRST_TIME_INSTALL_APP";
  static constexpr const char* KEY_CLAIM_GIFT = "quox2_KEY_CLAIM_GIFT";
  static constexpr const char* PWKEY = "ITEM-POWER";
  static constexpr const char* BMKEY = "ITEM_BOMB";
  static constexpr const char* aKilledEnemies = "yIvo-KilledEnemies";
  static constexpr const char* aFoundHiddenBlock = "yIvo-FoundHiddenBlock";
  static constexpr const char* lDestroyableBlock = "yIvo-DestroyableBlock";
  static constexpr const char* lTotalScores = "yIvo-TotalScore";
  static constexpr const char* aCoinsCollect = "yIvo-CoinCollect";
  static constexpr const char* KEY_COINS = "Coins";
  static constexpr const char* KEY_GAME_LEVEL = "GameLevel";
  static constexpr const char* KEY_SCORE_PREFIX = "MrJux-Score-";  // followed by the level number
  static constexpr const char* KEY_COIN_ADD_REWARD = "add_coins_ads";
  static constexpr const char* KEY_VOLUME_SOUND = "Yivo2.Sound";  // the music volume
  static constexpr const char* KEY_VOLUME_MUSIC = "Yivo2.Music";  // the effects volume
  static constexpr const char* KEY_SOUND = "sound";               // music switch: 0 on, 1 off
  static constexpr const char* KEY_EFFECT = "effect";             // effects switch: 0 on, 1 off
  static constexpr const char* KEY_STAR_TOTAL = "StarTotal";

  // ---- Store product ids ----
  static constexpr const char* PACK_200 = "200_coin";
  static constexpr const char* PACK_1k = "1000_coin";
  static constexpr const char* PACK_5k = "5000_coin";
  static constexpr const char* PACK_10k = "10000_coin";
  static constexpr const char* PACK_COMBO1 = "combo_1";
  static constexpr const char* PACK_COMBO2 = "combo_2";
  static constexpr const char* PACK_COMBO3 = "combo_3";
  static constexpr const char* PACK_NOEL = "combo_xmas";

  // ---- Stored progress (every change is durable at once) ----
  // A stored whole number read within [lo, hi] (outside: clamped, with a log line), and the same
  // plus a delta, saturated at the ends instead of overflowing.
  static int ReadCounter(const std::string& key, int defaultValue, int lo, int hi);
  static void AddCounter(const std::string& key, int delta, int defaultValue, int lo, int hi);
  static int GetCoin();
  static void SetCoin(int delta);  // callers compare the balance before spending; the sum stops at 0
  static int GetLevelUnlock();
  static void SetLevelUnlock(int delta);
  static int LevelStars(int level);
  static void SetLevelStars(int level, int stars);  // keeps the larger
  static void SetScore(float score, int level);     // keeps the larger
  static float GetHighScore(int level);
  static int GetTotalItem(bool isBomb);
  static void SetPowerItem(int delta, bool isBomb);  // a sum below 1 is stored as 0
  static void SetCoinAddReward(int delta);
  static int GetCoinAddReward();
  static void SetEnemiesKilled(int delta);
  static void SetHiddenFound(int delta);
  static void SetDestroyableBlock(int delta);
  static void SetTotalScore(int delta);
  static void SetCoinCollected(int delta);
  static int GetEnemiesKilled();
  static int GetHiddenFound();
  static int GetDestroyableBlock();
  static int GetTotalScores();
  static int GetCoinCollected();
  // Callers pass volumeSound (music) then volumeMusic (effects).
  static void SaveSound(float sound, float music);
  static float GetSound(bool isSound);  // true: "Yivo2.Sound" (music), false: "Yivo2.Music" (effects)

  // ---- Timestamps ----
  static void CheckFirstTime();  // stores the first-run time once
  static int GetTimeByDay();     // whole days since the first run; 0 when absent
  static float GetTimeByHours();
  static bool HasKeyNoelEvent();
  static void SetClaim();
  static float GetTimeByDay_EventNoel();     // days since the last gift claim
  static int GetTime(const DateTime& date);  // whole minutes from date to now

  // ---- Helpers ----
  static std::string RECoin(int coins);  // 123456 -> "123k"
  // The mission icon for a target name: "worm" shows the beetle; else the first sprite whose name
  // contains the target name; none when nothing matches.
  static Sprite NameByIMG(const std::string& name, const std::vector<Sprite>& sprites);
  // Fades the object's sprite to transparent white over `seconds` of game time (the first argument
  // is not used).
  static void FadeTo(float unused, float seconds, GameObject* obj);
  // A routine: the text's alpha goes to `alpha` over `seconds` of game time, then its object hides.
  static Coroutine FadeText(float alpha, float seconds, Ref<Text> text);

  // Defined with the revive and level-end code.
  static void ResetCacheData();
  static std::optional<RevivePoint> GetClosestPos(Vector3 position);

  // The HUD sets this to its ShowScore while it lives; the play screen's GameData calls it when the
  // score changed.
  static inline std::function<void()> onShowScore;

  // Every static field back to its value at program start (tests and fresh runs).
  static void ResetStatics();

  void Update() override;
};

}  // namespace tavlo
