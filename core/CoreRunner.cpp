// The game core's runner parts: the clock option and the report sections of the stored progress and
// the run state.
#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/core/Clock.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runner.h"

namespace tavlo {

namespace {
Json StoredValue(const std::string& key) {
  auto e = PlayerPrefs::Get(key);
  if (!e) return nullptr;
  switch (e->type) {
    case PlayerPrefs::Type::Int: return PlayerPrefs::GetInt(key);
    case PlayerPrefs::Type::Float: return PlayerPrefs::GetFloat(key);
    default: return e->text;
  }
}

Json PrefsSection() {
  Json j = Json::object();
  const std::vector<std::string> keys = {
      GameData::KEY_COINS,          GameData::KEY_GAME_LEVEL,    GameData::PWKEY,
      GameData::BMKEY,              GameData::KEY_COIN_ADD_REWARD, GameData::aKilledEnemies,
      GameData::aFoundHiddenBlock,  GameData::lDestroyableBlock, GameData::lTotalScores,
      GameData::aCoinsCollect,      GameData::KEY_VOLUME_SOUND,  GameData::KEY_VOLUME_MUSIC,
      GameData::KEY_SOUND,          GameData::KEY_EFFECT,        GameData::KEY_STAR_TOTAL,
      GameData::KEY_FIRST_TIME,     GameData::KEY_CLAIM_GIFT,
  };
  for (auto& k : keys) j[k] = StoredValue(k);
  // Per-level stars and best scores: only the levels that have one.
  for (int lv = 1; lv <= GameData::maxLevel; ++lv)
    if (PlayerPrefs::HasKey(std::to_string(lv))) j[std::to_string(lv)] = StoredValue(std::to_string(lv));
  for (int lv = 1; lv <= GameData::maxLevel; ++lv) {
    std::string k = GameData::KEY_SCORE_PREFIX + std::to_string(lv);
    if (PlayerPrefs::HasKey(k)) j[k] = StoredValue(k);
  }
  return j;
}

Json GameDataSection() {
  return Json{
      {"level", GameData::level},
      {"curLevel", GameData::curLevel},
      {"scores", GameData::scores},
      {"curScore", GameData::curScore},
      {"totalCoinx2", GameData::totalCoinx2},
      {"playerHasMush", GameData::playerHasMush},
      {"playerCanShoot", GameData::playerCanShoot},
      {"playerHasSheild", GameData::playerHasSheild},
      {"typeMap", GameData::typeMap},
      {"typeUnderMap", GameData::typeUnderMap},
  };
}

// Timestamps and the holiday gift read the local clock. Headless runs start from a fixed moment
// unless told otherwise, so that a run stays a pure function of its options and input.
constexpr const char* kHeadlessDate = "2026-06-01T12:00:00";
bool dateGiven = false;

RunnerOptionRegistrar dateOption({"--clock", "YYYY-MM-DDTHH:MM:SS",
                                  "the local clock starts at this moment (headless default " +
                                      std::string(kHeadlessDate) + ")",
                                  [](const std::string& v) {
                                    auto t = DateTime::Parse(v);
                                    if (!t) return std::string("--clock needs a date and time like 2026-12-20T10:00:00");
                                    Clock::SetOverride(*t);
                                    dateGiven = true;
                                    return std::string();
                                  }});

struct StartHook {
  StartHook() {
    Runner::AddStartHook("core-clock", [] {
      if (Runner::headless() && !dateGiven) Clock::SetOverride(DateTime::Parse(kHeadlessDate));
    });
  }
} startHook;

RunnerReportRegistrar prefsSection("prefs", PrefsSection);
RunnerReportRegistrar gameDataSection("gameData", GameDataSection);
}  // namespace

}  // namespace tavlo
