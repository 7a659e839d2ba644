#include "core/GameData.h"

#include <algorithm>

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
// Every counter changes the same way: the stored value (or its default) plus the delta.
void AddInt(const char* key, int delta, int defaultValue = 0) {
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, defaultValue) + delta);
  PlayerPrefs::Save();
}
std::string ScoreKey(int level) { return std::string(GameData::KEY_SCORE_PREFIX) + std::to_string(level); }
}  // namespace

int GameData::GetCoin() { return PlayerPrefs::GetInt(KEY_COINS, 0); }
void GameData::SetCoin(int delta) { AddInt(KEY_COINS, delta); }

int GameData::GetLevelUnlock() { return PlayerPrefs::GetInt(KEY_GAME_LEVEL, 1); }
void GameData::SetLevelUnlock(int delta) { AddInt(KEY_GAME_LEVEL, delta, 1); }

int GameData::LevelStars(int lv) { return PlayerPrefs::GetInt(std::to_string(lv), 0); }
void GameData::SetLevelStars(int lv, int stars) {
  PlayerPrefs::SetInt(std::to_string(lv), std::max(LevelStars(lv), stars));
  PlayerPrefs::Save();
}

void GameData::SetScore(float score, int lv) {
  PlayerPrefs::SetFloat(ScoreKey(lv), std::max(GetHighScore(lv), score));
  PlayerPrefs::Save();
}
float GameData::GetHighScore(int lv) { return PlayerPrefs::GetFloat(ScoreKey(lv), 0); }

int GameData::GetTotalItem(bool isBomb) { return PlayerPrefs::GetInt(isBomb ? BMKEY : PWKEY, 0); }
void GameData::SetPowerItem(int delta, bool isBomb) {
  int sum = GetTotalItem(isBomb) + delta;
  PlayerPrefs::SetInt(isBomb ? BMKEY : PWKEY, sum < 1 ? 0 : sum);
  PlayerPrefs::Save();
}

void GameData::SetCoinAddReward(int delta) { AddInt(KEY_COIN_ADD_REWARD, delta); }
int GameData::GetCoinAddReward() { return PlayerPrefs::GetInt(KEY_COIN_ADD_REWARD, 0); }

void GameData::SetEnemiesKilled(int delta) { AddInt(aKilledEnemies, delta); }
void GameData::SetHiddenFound(int delta) { AddInt(aFoundHiddenBlock, delta); }
void GameData::SetDestroyableBlock(int delta) { AddInt(lDestroyableBlock, delta); }
void GameData::SetTotalScore(int delta) { AddInt(lTotalScores, delta); }
void GameData::SetCoinCollected(int delta) { AddInt(aCoinsCollect, delta); }
int GameData::GetEnemiesKilled() { return PlayerPrefs::GetInt(aKilledEnemies, 0); }
int GameData::GetHiddenFound() { return PlayerPrefs::GetInt(aFoundHiddenBlock, 0); }
int GameData::GetDestroyableBlock() { return PlayerPrefs::GetInt(lDestroyableBlock, 0); }
int GameData::GetTotalScores() { return PlayerPrefs::GetInt(lTotalScores, 0); }
int GameData::GetCoinCollected() { return PlayerPrefs::GetInt(aCoinsCollect, 0); }

void GameData::SaveSound(float sound, float music) {
  PlayerPrefs::SetFloat(KEY_VOLUME_SOUND, sound);
  PlayerPrefs::SetFloat(KEY_VOLUME_MUSIC, music);
  PlayerPrefs::Save();
}
float GameData::GetSound(bool isSound) { return PlayerPrefs::GetFloat(isSound ? KEY_VOLUME_SOUND : KEY_VOLUME_MUSIC, 0.5f); }

void GameData::CheckFirstTime() {
  // A damaged stamp reads as absent (logged) and is replaced, so the day count starts again from now.
  if (PlayerPrefs::HasKey(KEY_FIRST_TIME) && DateTimeUtils::FromText(PlayerPrefs::GetString(KEY_FIRST_TIME))) return;
  DateTimeUtils::PutDateTime(Clock::Now(), KEY_FIRST_TIME);
}
int GameData::GetTimeByDay() {
  return static_cast<int>(DateTimeUtils::GetDurationDays(PlayerPrefs::GetString(KEY_FIRST_TIME)));
}
float GameData::GetTimeByHours() { return DateTimeUtils::GetDurationHours(PlayerPrefs::GetString(KEY_FIRST_TIME)); }
bool GameData::HasKeyNoelEvent() {
  return PlayerPrefs::HasKey(KEY_CLAIM_GIFT) && DateTimeUtils::FromText(PlayerPrefs::GetString(KEY_CLAIM_GIFT));
}
void GameData::SetClaim() { DateTimeUtils::PutDateTime(Clock::Now(), KEY_CLAIM_GIFT); }
float GameData::GetTimeByDay_EventNoel() {
  return DateTimeUtils::GetDurationDays(PlayerPrefs::GetString(KEY_CLAIM_GIFT));
}
int GameData::GetTime(const DateTime& date) {
  return static_cast<int>((Clock::Now().ToSeconds() - date.ToSeconds()) / 60);
}

std::string GameData::RECoin(int n) {
  if (n >= 100000 && n <= 999999) return std::to_string(n / 1000) + "k";
  if (n >= 1000000 && n <= 999999999) return std::to_string(n / 1000000) + "m";
  if (n >= 1000000000) return std::to_string(n / 1000000000) + "b";
  return std::to_string(n);
}

Sprite GameData::NameByIMG(const std::string& name, const std::vector<Sprite>& sprites) {
  Log::Info(Log::Cat("img_ ", name.find("worm") != std::string::npos ? "True" : "False"));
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
  const float from = text->color.a;
  for (float t = 0; t < 1; t += seconds > 0 ? Time::deltaTime / seconds : 1.f) {
    if (!text) co_return;
    text->color.a = Mathf::Lerp(from, alpha, t);
    co_await NextFrame{};
  }
  if (text) text->gameObject()->SetActive(false);
}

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
    curScore = scores;
    if (onShowScore) onShowScore();
  }
}

}  // namespace tavlo
