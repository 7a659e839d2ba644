/*
 * Keeps the player's stored progress and a few helpers for the screens on top of the game's shared
 * static state. Whole-number progress goes through one reader that forces a value into its range
 * and one writer that adds a change to what the reader returns, then saves at once. Scores and
 * volumes are floats with checks of their own, and times are kept as text stamps from which
 * durations are worked out. The running state lives apart from this in static fields: resetting
 * those leaves the stored progress alone, and the per-frame update only tells the HUD when the
 * score has changed.
 */
#include "core/GameData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "core/DateTimeUtils.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Visual.h"
#include "engine/ui/Text.h"

namespace tavlo {

namespace {
constexpr int kIntMax = 2147483647;
// Level 12 gives "MrJux-Score-12".
std::string ScoreKey(int level) { return std::string(GameData::KEY_SCORE_PREFIX) + std::to_string(level); }
}  // namespace

// An out-of-range value is corrected only in the result, not in the store: a stored GameLevel of
// 90 with maxLevel 70 reads as 70 and stays 90 until the next write.
int GameData::ReadCounter(const std::string& key, int defaultValue, int lo, int hi) {
  int v = PlayerPrefs::GetInt(key, defaultValue);
  if (v >= lo && v <= hi) return v;
  // Remembers each pair of key and bad value, so repeated reads log it once, while a different bad
  // value under the same key is logged again.
  static std::set<std::string> reported;
  if (reported.insert(key + "=" + std::to_string(v)).second)
    Log::Error(Log::Cat("progress: stored '", key, "' is ", v, ", outside ", lo, "..", hi, "; read as ",
                        std::clamp(v, lo, hi)));
  return std::clamp(v, lo, hi);
}

// Every counter changes the same way: the stored value (or its default) plus the delta, saturated
// and kept in the counter's range.
void GameData::AddCounter(const std::string& key, int delta, int defaultValue, int lo, int hi) {
  // 300 coins with a delta of -500 sum to -200 and are stored as 0; a sum above the int range
  // stays at the top instead of wrapping to a negative number.
  PlayerPrefs::SetInt(key, std::clamp(AddSaturated(ReadCounter(key, defaultValue, lo, hi), delta), lo, hi));
  PlayerPrefs::Save();
}

int GameData::GetCoin() { return ReadCounter(KEY_COINS, 0, 0, kIntMax); }
void GameData::SetCoin(int delta) { AddCounter(KEY_COINS, delta, 0, 0, kIntMax); }

// The upper limit is maxLevel at the time of the call. A new player reads 1, and raising the level
// at the limit leaves it there.
int GameData::GetLevelUnlock() { return ReadCounter(KEY_GAME_LEVEL, 1, 1, maxLevel); }
void GameData::SetLevelUnlock(int delta) { AddCounter(KEY_GAME_LEVEL, delta, 1, 1, maxLevel); }

// The key is the bare level number, so no other preference may be named by a plain number.
int GameData::LevelStars(int lv) { return ReadCounter(std::to_string(lv), 0, 0, 3); }
void GameData::SetLevelStars(int lv, int stars) {
  PlayerPrefs::SetInt(std::to_string(lv), std::clamp(std::max(LevelStars(lv), stars), 0, 3));
  PlayerPrefs::Save();
}

void GameData::SetScore(float score, int lv) {
  // An infinite score would win every later comparison and could never be beaten, so it is refused
  // here.
  if (!std::isfinite(score)) return;
  PlayerPrefs::SetFloat(ScoreKey(lv), std::max(GetHighScore(lv), score));
  PlayerPrefs::Save();
}
float GameData::GetHighScore(int lv) {
  float v = PlayerPrefs::GetFloat(ScoreKey(lv), 0);
  // NaN fails this comparison too, so it is also logged and read as 0.
  if (v >= 0) return v;
  Log::Error(Log::Cat("progress: stored '", ScoreKey(lv), "' is ", v, ", below 0; read as 0"));
  return 0;
}

int GameData::GetTotalItem(bool isBomb) { return ReadCounter(isBomb ? BMKEY : PWKEY, 0, 0, kIntMax); }
void GameData::SetPowerItem(int delta, bool isBomb) {
  int sum = AddSaturated(GetTotalItem(isBomb), delta);
  PlayerPrefs::SetInt(isBomb ? BMKEY : PWKEY, sum < 1 ? 0 : sum);
  PlayerPrefs::Save();
}

void GameData::SetCoinAddReward(int delta) { AddCounter(KEY_COIN_ADD_REWARD, delta, 0, 0, kIntMax); }
int GameData::GetCoinAddReward() { return ReadCounter(KEY_COIN_ADD_REWARD, 0, 0, kIntMax); }

void GameData::SetEnemiesKilled(int delta) { AddCounter(aKilledEnemies, delta, 0, 0, kIntMax); }
void GameData::SetHiddenFound(int delta) { AddCounter(aFoundHiddenBlock, delta, 0, 0, kIntMax); }
void GameData::SetDestroyableBlock(int delta) { AddCounter(lDestroyableBlock, delta, 0, 0, kIntMax); }
void GameData::SetTotalScore(int delta) { AddCounter(lTotalScores, delta, 0, 0, kIntMax); }
void GameData::SetCoinCollected(int delta) { AddCounter(aCoinsCollect, delta, 0, 0, kIntMax); }
int GameData::GetEnemiesKilled() { return ReadCounter(aKilledEnemies, 0, 0, kIntMax); }
int GameData::GetHiddenFound() { return ReadCounter(aFoundHiddenBlock, 0, 0, kIntMax); }
int GameData::GetDestroyableBlock() { return ReadCounter(lDestroyableBlock, 0, 0, kIntMax); }
int GameData::GetTotalScores() { return ReadCounter(lTotalScores, 0, 0, kIntMax); }
int GameData::GetCoinCollected() { return ReadCounter(aCoinsCollect, 0, 0, kIntMax); }

void GameData::SaveSound(float sound, float music) {
  PlayerPrefs::SetFloat(KEY_VOLUME_SOUND, sound);
  PlayerPrefs::SetFloat(KEY_VOLUME_MUSIC, music);
  PlayerPrefs::Save();
}
float GameData::GetSound(bool isSound) {
  // A volume never saved reads as 0.5; stored values outside 0 to 1 are clamped.
  return std::clamp(PlayerPrefs::GetFloat(isSound ? KEY_VOLUME_SOUND : KEY_VOLUME_MUSIC, 0.5f), 0.f, 1.f);
}

void GameData::CheckFirstTime() {
  // A damaged stamp reads as absent (logged) and is replaced, so the day count starts again from now.
  if (PlayerPrefs::HasKey(KEY_FIRST_TIME) && DateTimeUtils::FromText(PlayerPrefs::GetString(KEY_FIRST_TIME))) return;
  DateTimeUtils::PutDateTime(Clock::Now(), KEY_FIRST_TIME);
}
int GameData::GetTimeByDay() {
  // The cast cuts off the fraction: 2.9 days count as 2.
  return static_cast<int>(DateTimeUtils::GetDurationDays(PlayerPrefs::GetString(KEY_FIRST_TIME)));
}
float GameData::GetTimeByHours() { return DateTimeUtils::GetDurationHours(PlayerPrefs::GetString(KEY_FIRST_TIME)); }
bool GameData::HasKeyNoelEvent() {
  // A damaged stamp counts as no claim, the same as a missing one.
  return PlayerPrefs::HasKey(KEY_CLAIM_GIFT) && DateTimeUtils::FromText(PlayerPrefs::GetString(KEY_CLAIM_GIFT));
}
void GameData::SetClaim() { DateTimeUtils::PutDateTime(Clock::Now(), KEY_CLAIM_GIFT); }
float GameData::GetTimeByDay_EventNoel() {
  return DateTimeUtils::GetDurationDays(PlayerPrefs::GetString(KEY_CLAIM_GIFT));
}
int GameData::GetTime(const DateTime& date) {
  // 150 seconds give 2 minutes. A date in the future gives a negative result, cut toward zero.
  return static_cast<int>((Clock::Now().ToSeconds() - date.ToSeconds()) / 60);
}

std::string GameData::RECoin(int n) {
  // Shortening starts at 100000, so 99999 is printed in full. The division cuts and does not
  // round: 1999999 becomes "1m".
  if (n >= 100000 && n <= 999999) return std::to_string(n / 1000) + "k";
  if (n >= 1000000 && n <= 999999999) return std::to_string(n / 1000000) + "m";
  if (n >= 1000000000) return std::to_string(n / 1000000000) + "b";
  return std::to_string(n);
}

Sprite GameData::NameByIMG(const std::string& name, const std::vector<Sprite>& sprites) {
  Log::Info(Log::Cat("img_ ", name.find("worm") != std::string::npos ? "True" : "False"));
  // Only the exact name "worm" is swapped. The search is for a part of the sprite's name, so with
  // several matches the order of the list decides.
  const std::string wanted = name == "worm" ? "beetle_run1" : name;
  for (const Sprite& s : sprites)
    if (s && s->Name().find(wanted) != std::string::npos) return s;
  return nullptr;
}

void GameData::FadeTo(float, float seconds, GameObject* obj) {
  if (!obj) {
    Log::Error("GameData.FadeTo: no object to fade");
    return;
  }
  // A sprite renderer is preferred; without one the first drawable component of any kind is faded.
  Component* visual = obj->GetComponent<SpriteRenderer>();
  if (!visual)
    for (auto& c : obj->components())
      if (dynamic_cast<Visual*>(c.get())) {
        visual = c.get();
        break;
      }
  if (!visual) {
    Log::Error(Log::Cat("GameData.FadeTo: '", obj->name, "' has nothing drawn to fade"));
    return;
  }
  Tween::Fade(visual, Color{1, 1, 1, 0}, seconds);
}

Coroutine GameData::FadeText(float alpha, float seconds, Ref<Text> text) {
  if (!text) co_return;
  // The fade starts from the text's present alpha, so a half-transparent text does not jump.
  const float from = text->color.a;
  // At 0.02 s a frame, a fade of 0.5 s moves t by 0.04 each time. A duration of 0 or less uses a
  // step of 1, so the body runs once and the text is hidden on the next frame.
  for (float t = 0; t<1; t += seconds> 0 ? Time::deltaTime / seconds : 1.f) {
    // Checked again after each wait, because the text may be gone by the time the routine resumes.
    if (!text) co_return;
    text->color.a = Mathf::Lerp(from, alpha, t);
    co_await NextFrame{};
  }
  if (text) text->gameObject()->SetActive(false);
}

// The values repeat the initialisers in the header; a changed default or a new field has to be
// entered in both places.
void GameData::ResetStatics() {
  level = 0;
  curLevel = 1;
  levelComplete = 0;
  maxLevel = 70;
  typeMap = 0;
  typeUnderMap = 0;
  mapScrollIndex = 0;
  isDebugGame = false;
  scores = 0;
  curScore = 0;
  totalCoinx2 = 0;
  playerHasMush = playerCanShoot = playerHasSheild = false;
  curHaveMush = curHaveShots = hasBuyItem = buyShowHidden = false;
  itemBombUse = itemMushUse = 0;
  totalTime = 360;
  timeCurrentAfterRevive = 0;
  hasUseRevival = false;
  vPlayerDie = {};
  isReplayClick = false;
  replayKeepsPowers = false;
  lstRevival.clear();
  vtFinish = {};
  totalTimesDie = 0;
  isCheckPoint = false;
  vCheckPointPos = {};
  curM1 = curM2 = 0;
  dicEnemy.clear();
  totalLevelMission = 0;
  totalM1 = totalM2 = 0;
  inSecretMap = false;
  fallDownPos = spawnPos = enterPos = balloonPos = {};
  maxX = minX = 0;
  trMaxX = nullptr;
  playerSpeed = 3;
  flySpeed = 1.6f;
  timeShootAgain = 0.25f;
  vPosStart = {};
  shootFireHasRespawn = hasDetectDragon = hasDetectDropMush = isPauseGame = false;
  volumeSound = volumeMusic = 0;
  lose_count = countToShowAds = startCoin = 0;
  totalEnemy = totalBrick = totalBonus = totalCoin = 0;
  curMinX = 0;
  canShowPopupMission = false;
}

void GameData::Update() {
  if (scores != curScore) {
    // Stored before the call, so the HUD can read the new value from curScore. With no HUD
    // attached the change still counts as handled and is not announced later.
    curScore = scores;
    if (onShowScore) onShowScore();
  }
}

}  // namespace tavlo
