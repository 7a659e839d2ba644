// The stored progress: every helper's change rule, the defaults, and that each change is on disk.
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/DateTimeUtils.h"
#include "core/GameData.h"
#include "core/GameDataController.h"
#include "core/TimeUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "tests/core/GameTestUtil.h"

namespace tavlo::test {
namespace {

using Type = PlayerPrefs::Type;

// One row of the table test. The loop empties the store, runs seed and then op, and compares the
// entry under key with type and expected twice, once in the open store and once after reopening
// it.
struct PrefCase {
  const char* what;
  std::function<void()> seed;  // what is stored before; empty: nothing
  std::function<void()> op;
  // The entry to check, which need not be the one op writes: the row "power does not touch bombs"
  // changes the power count and checks that ITEM_BOMB is still 4.
  std::string key;
  Type type;
  // A double holds each 32-bit int exactly, so 2147483647 survives the cast back to int. Float
  // rows are narrowed to float before the comparison.
  double expected;
};

class GameDataPrefs : public GameTest {};

TEST_F(GameDataPrefs, EveryHelperStoresItsRuleAndSurvivesReopening) {
  // The returned lambda keeps only the pointer k, so the key has to outlive the table. The string
  // literals passed here do.
  auto seedInt = [](const char* k, int v) { return [k, v] { PlayerPrefs::SetInt(k, v); }; };
  auto seedFloat = [](std::string k, float v) { return [k, v] { PlayerPrefs::SetFloat(k, v); }; };
  // Three kinds of rule are covered. Counters add a delta and clamp: 2147483600 + 100 would pass
  // the int limit, so 2147483647 is stored. Records keep the larger value: 250 stays when 100
  // arrives. Stored values outside their range are corrected before the rule applies: level 0
  // reads as 1, so unlocking one more gives 2, and 99 stars read as 3.
  const std::vector<PrefCase> cases = {
      {"coins from absent", {}, [] { GameData::SetCoin(5); }, "Coins", Type::Int, 5},
      // A balance never goes below 0, and never wraps past the largest int.
      {"coins stop at 0", seedInt("Coins", 300), [] { GameData::SetCoin(-500); }, "Coins", Type::Int, 0},
      {"coins saturate", seedInt("Coins", 2147483600), [] { GameData::SetCoin(100); }, "Coins", Type::Int, 2147483647},
      {"a negative stored balance reads as 0", seedInt("Coins", -50), [] { GameData::SetCoin(20); }, "Coins", Type::Int,
       20},
      {"unlock stops at the last level", seedInt("GameLevel", 70), [] { GameData::SetLevelUnlock(1); }, "GameLevel",
       Type::Int, 70},
      {"unlock from a stored 0", seedInt("GameLevel", 0), [] { GameData::SetLevelUnlock(1); }, "GameLevel", Type::Int,
       2},
      {"stars from a stored 99", seedInt("5", 99), [] { GameData::SetLevelStars(5, 1); }, "5", Type::Int, 3},
      {"stars from a stored -1", seedInt("5", -1), [] { GameData::SetLevelStars(5, 0); }, "5", Type::Int, 0},
      {"statistics saturate", seedInt("yIvo-KilledEnemies", 2147483647), [] { GameData::SetEnemiesKilled(1); },
       "yIvo-KilledEnemies", Type::Int, 2147483647},
      {"total score saturates", seedInt("yIvo-TotalScore", 2147483000), [] { GameData::SetTotalScore(5000); },
       "yIvo-TotalScore", Type::Int, 2147483647},
      {"boosters saturate", seedInt("ITEM-POWER", 2147483647), [] { GameData::SetPowerItem(3, false); }, "ITEM-POWER",
       Type::Int, 2147483647},
      {"star total saturates", seedInt("StarTotal", 2147483646), [] { GameDataController::SetStar(3); }, "StarTotal",
       Type::Int, 2147483647},
      {"unlock from absent starts at 1", {}, [] { GameData::SetLevelUnlock(1); }, "GameLevel", Type::Int, 2},
      {"unlock adds", seedInt("GameLevel", 7), [] { GameData::SetLevelUnlock(1); }, "GameLevel", Type::Int, 8},
      {"stars keep the larger", seedInt("5", 3), [] { GameData::SetLevelStars(5, 1); }, "5", Type::Int, 3},
      {"stars rise", seedInt("5", 1), [] { GameData::SetLevelStars(5, 2); }, "5", Type::Int, 2},
      {"stars from absent", {}, [] { GameData::SetLevelStars(70, 1); }, "70", Type::Int, 1},
      {"best score keeps the larger", seedFloat("MrJux-Score-5", 250), [] { GameData::SetScore(100, 5); },
       "MrJux-Score-5", Type::Float, 250},
      {"best score rises", seedFloat("MrJux-Score-5", 250), [] { GameData::SetScore(300.5f, 5); }, "MrJux-Score-5",
       Type::Float, 300.5},
      {"bomb below 1 stores 0", {}, [] { GameData::SetPowerItem(-1, true); }, "ITEM_BOMB", Type::Int, 0},
      // A stored count below 0 is out of range: it reads as 0 before the delta.
      {"bomb from a negative store", seedInt("ITEM_BOMB", -3), [] { GameData::SetPowerItem(2, true); }, "ITEM_BOMB",
       Type::Int, 2},
      {"bomb adds", seedInt("ITEM_BOMB", 1), [] { GameData::SetPowerItem(2, true); }, "ITEM_BOMB", Type::Int, 3},
      {"sum of exactly 1 is kept", seedInt("ITEM-POWER", 2), [] { GameData::SetPowerItem(-1, false); }, "ITEM-POWER",
       Type::Int, 1},
      {"power spends to 0", seedInt("ITEM-POWER", 1), [] { GameData::SetPowerItem(-1, false); }, "ITEM-POWER",
       Type::Int, 0},
      {"power does not touch bombs", seedInt("ITEM_BOMB", 4), [] { GameData::SetPowerItem(3, false); }, "ITEM_BOMB",
       Type::Int, 4},
      {"reward coins", seedInt("add_coins_ads", 50), [] { GameData::SetCoinAddReward(37); }, "add_coins_ads", Type::Int,
       87},
      {"kills", seedInt("yIvo-KilledEnemies", 9), [] { GameData::SetEnemiesKilled(1); }, "yIvo-KilledEnemies",
       Type::Int, 10},
      {"hidden found", {}, [] { GameData::SetHiddenFound(1); }, "yIvo-FoundHiddenBlock", Type::Int, 1},
      {"bricks", {}, [] { GameData::SetDestroyableBlock(2); }, "yIvo-DestroyableBlock", Type::Int, 2},
      {"total score", seedInt("yIvo-TotalScore", 100), [] { GameData::SetTotalScore(1234); }, "yIvo-TotalScore",
       Type::Int, 1334},
      {"coins collected", {}, [] { GameData::SetCoinCollected(3); }, "yIvo-CoinCollect", Type::Int, 3},
      // The names are crossed: the first argument (volumeSound, the music) goes to "Yivo2.Sound".
      {"music volume", {}, [] { GameData::SaveSound(0.25f, 0.75f); }, "Yivo2.Sound", Type::Float, 0.25},
      {"effects volume", {}, [] { GameData::SaveSound(0.25f, 0.75f); }, "Yivo2.Music", Type::Float, 0.75},
      {"star total", seedInt("StarTotal", 10), [] { GameDataController::SetStar(2); }, "StarTotal", Type::Int, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows reuse keys such as "Coins", "5" and "GameLevel", so without this wipe the "from absent"
    // rows would start from what an earlier row left.
    PlayerPrefs::DeleteAll();
    // Calling an empty std::function throws, and rows that start from an absent key have no seed.
    if (c.seed) c.seed();
    c.op();
    // Pass 0 reads the store that op has just changed, and pass 1 reads it after a close and
    // reopen. A value held only in memory would therefore pass the first round and fail the
    // second.
    for (int pass = 0; pass < 2; ++pass) {
      auto e = PlayerPrefs::Get(c.key);
      // An assertion, because the next check dereferences e. A missing entry ends the whole test,
      // so later rows do not run.
      ASSERT_TRUE(e.has_value()) << "pass " << pass;
      EXPECT_EQ(e->type, c.type) << "pass " << pass;
      // No row expects -999, so a getter that falls back to its default cannot pass for one that
      // found the stored value.
      if (c.type == Type::Int)
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -999), static_cast<int>(c.expected));
      else
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.key, -999), static_cast<float>(c.expected));
      // The reopen after pass 1 is not checked by this row. It just hands an open store to the
      // next one.
      Reopen();
    }
  }
}

TEST_F(GameDataPrefs, DefaultsWhenAbsentOrStoredWithAnotherType) {
  EXPECT_EQ(GameData::GetCoin(), 0);
  EXPECT_EQ(GameData::GetLevelUnlock(), 1);
  EXPECT_EQ(GameData::LevelStars(3), 0);
  EXPECT_EQ(GameData::GetHighScore(3), 0);
  EXPECT_EQ(GameData::GetTotalItem(true), 0);
  EXPECT_FLOAT_EQ(GameData::GetSound(true), 0.5f);
  EXPECT_FLOAT_EQ(GameData::GetSound(false), 0.5f);
  EXPECT_EQ(GameDataController::GetStar(), 0);
  EXPECT_EQ(GameData::GetTimeByDay(), 0);
  EXPECT_FALSE(GameData::HasKeyNoelEvent());
  // A value of the wrong type reads as the default, and the delta rule starts from it.
  PlayerPrefs::SetString("GameLevel", "nine");
  // The key exists but holds text, so the int getter gives the default level 1. SetLevelUnlock(1)
  // then computes 1 + 1 and leaves a readable int 2 under the same key.
  EXPECT_EQ(GameData::GetLevelUnlock(), 1);
  GameData::SetLevelUnlock(1);
  EXPECT_EQ(PlayerPrefs::GetInt("GameLevel"), 2);
  // Getters read what the setters wrote, under the documented keys.
  GameData::SaveSound(0.1f, 0.9f);
  // Passing true selects the first argument of SaveSound. The two volumes differ, so a swap
  // between writing and reading would show here.
  EXPECT_FLOAT_EQ(GameData::GetSound(true), 0.1f);
  EXPECT_FLOAT_EQ(GameData::GetSound(false), 0.9f);
  GameData::SetPowerItem(2, false);
  // The flag picks the counter: false is the power count and true the bombs, which have to stay at
  // 0.
  EXPECT_EQ(GameData::GetTotalItem(false), 2);
  EXPECT_EQ(GameData::GetTotalItem(true), 0);
}

// Values another program (or an old build) wrote straight into the store: wider than 32 bits,
// beyond float range, or of a type the key never has. Each reads clamped or as the default, and
// what is written back is never wider than what was read.
TEST_F(GameDataPrefs, StoredValuesOutOfRangeReadClampedAndAreNeverWrittenBackWider) {
  // The store is closed first, so that the rows below are written through a separate connection
  // and PlayerPrefs meets them only when it opens again.
  PlayerPrefs::Close();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/prefs.db").c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite keeps each value as given, including text
    // in an int row. The second column is the type tag: 1 for int, 2 for float, 3 for string. The
    // table may already exist, because SetUp has opened this store, hence IF NOT EXISTS and OR
    // REPLACE.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                     "INSERT OR REPLACE INTO prefs VALUES ('Coins', 1, 1099511627776);"  // 2^40
                     "INSERT OR REPLACE INTO prefs VALUES ('yIvo-TotalScore', 1, -1099511627776);"
                     "INSERT OR REPLACE INTO prefs VALUES ('MrJux-Score-3', 2, 1e308);"
                     "INSERT OR REPLACE INTO prefs VALUES ('MrJux-Score-4', 2, -40.0);"
                     "INSERT OR REPLACE INTO prefs VALUES ('GameLevel', 1, 'nine');"  // int row, text value
                     "INSERT OR REPLACE INTO prefs VALUES ('ITEM_BOMB', 3, 'x');"
                     "INSERT OR REPLACE INTO prefs VALUES ('Yivo2.Sound', 2, 7.5);",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  OpenStore();
  // Output is muted because the errors are expected, while errorCount has to keep counting. The
  // checks before the restore are EXPECTs, which do not leave the test. An ASSERT among them could
  // leave logging off for later tests.
  bool was = Log::enabled;
  Log::enabled = false;
  const int errors = Log::errorCount;
  EXPECT_EQ(GameData::GetCoin(), 2147483647) << "saturated, never wrapped to a debt";
  EXPECT_EQ(GameData::GetTotalScores(), 0);
  // The largest float is about 3.4e38. Such a value counts as no score rather than being clamped,
  // since a record at the float limit could hardly be beaten.
  EXPECT_EQ(GameData::GetHighScore(3), 0) << "1e308 is no float score";
  EXPECT_EQ(GameData::GetHighScore(4), 0);
  EXPECT_EQ(GameData::GetLevelUnlock(), 1);
  EXPECT_EQ(GameData::GetTotalItem(true), 0);
  // Volumes are clamped to the top of their range, so 7.5 reads as 1 and not as the default 0.5.
  EXPECT_FLOAT_EQ(GameData::GetSound(true), 1.f);
  // The balance already reads as the largest int, so adding 1 has to leave it there.
  GameData::SetCoin(1);
  // The unusable record reads as 0, so 120 beats it and replaces the 1e308 row.
  GameData::SetScore(120, 3);
  // Infinity is larger than any stored score, so the keep-the-larger rule alone would accept it.
  GameData::SetScore(std::numeric_limits<float>::infinity(), 4);
  Log::enabled = was;
  // A lower bound, because the setters above read some of the same odd rows again and may log
  // more.
  EXPECT_GE(Log::errorCount - errors, 6) << "each odd value is logged";
  Reopen();
  // This compares the raw stored text. A clamping getter would give the same int even if a wider
  // number were still on disk.
  EXPECT_EQ(PlayerPrefs::Get("Coins")->text, "2147483647");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MrJux-Score-3"), 120);
  EXPECT_FALSE(std::isinf(PlayerPrefs::GetFloat("MrJux-Score-4", 0))) << "inf is never stored";
}

TEST(GameDataText, CompactCoinText) {
  // Amounts below 100000 are printed in full. From there on the number is divided and truncated,
  // so 999999 gives "999k" and does not round up to "1m". Negative amounts are not shortened,
  // however large.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "0"},           {99999, "99999"}, {100000, "100k"},     {123456, "123k"},
      {999999, "999k"},   {1000000, "1m"},  {999999999, "999m"},  {1000000000, "1b"},
      {2147483647, "2b"}, {-20, "-20"},     {-500000, "-500000"},
  };
  for (auto& [n, text] : cases) EXPECT_EQ(GameData::RECoin(n), text) << n;
}

TEST(GameDataText, MissionIconByName) {
  // Matching uses only the image name, so an asset without pixels is enough.
  auto sprite = [](const char* n) {
    auto a = std::make_shared<SpriteAsset>();
    a->image.name = n;
    return Sprite(a);
  };
  // "beetle_run1" also contains "bee": the list's order decides, as the screens expect.
  std::vector<Sprite> icons = {sprite("icon_coin"), sprite("beetle_run1"), sprite("icon_bee"), sprite("icon_turtle")};
  EXPECT_EQ(GameData::NameByIMG("worm", icons)->Name(), "beetle_run1");
  EXPECT_EQ(GameData::NameByIMG("turtle", icons)->Name(), "icon_turtle");
  // "beetle_run1" stands before "icon_bee" in the list, so the first match wins over the closer
  // one.
  EXPECT_EQ(GameData::NameByIMG("bee", icons)->Name(), "beetle_run1");
  EXPECT_EQ(GameData::NameByIMG("coin", icons)->Name(), "icon_coin");
  // No match gives null, so a caller has to check the result before using it.
  EXPECT_EQ(GameData::NameByIMG("dragon", icons), nullptr);
  EXPECT_EQ(GameData::NameByIMG("worm", {sprite("icon_worm")}), nullptr);  // only the beetle stands for it
}

class Fades : public GameTest {};

TEST_F(Fades, SpriteFadesToClearWhiteInGameTime) {
  auto* go = GameObject::Create("coin");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->color = Color{1, 0, 0, 1};
  GameData::FadeTo(0, 0.5f, go);
  Time::timeScale = 0;
  // A fade that ran on real frame time would be finished by now: 60 frames are about a second,
  // twice its length.
  Frames(60);
  EXPECT_FLOAT_EQ(sr->color.a, 1.f);  // frozen while paused
  Time::timeScale = 1;
  // Half a second is about 30 frames, and two more allow for the start and the final step.
  Frames(32);
  // The sprite began red, so the fade also drives green and blue to 1. It does not merely lower
  // the alpha.
  EXPECT_EQ(sr->color, (Color{1, 1, 1, 0}));
  int errors = Log::errorCount;
  GameData::FadeTo(0, 1, GameObject::Create("nothing drawn"));
  GameData::FadeTo(0, 1, nullptr);
  // An object without anything to fade and a null object each log one error and are otherwise
  // ignored.
  EXPECT_EQ(Log::errorCount, errors + 2);
}

TEST_F(Fades, TextFadesThenHides) {
  auto* go = GameObject::Create("txt");
  auto* text = go->AddComponent<Text>("hello");
  // A coroutine needs a component to run on, so a GameData is added to the text's own object.
  go->AddComponent<GameData>()->StartCoroutine(GameData::FadeText(0.f, 1.f, text));
  Frames(30);
  EXPECT_TRUE(go->activeSelf());
  // Halfway through the one-second fade. The tolerance of 0.05 equals about three frames of
  // progress.
  EXPECT_NEAR(text->color.a, 0.5f, 0.05f);
  Frames(32);
  // Once the fade ends, the whole object is switched off, not just made transparent.
  EXPECT_FALSE(go->activeSelf());
}

// ---- Timestamps ----

class Timestamps : public GameTest {};

TEST_F(Timestamps, TextRoundTripsWithoutLeadingZeros) {
  DateTime t{2026, 3, 5, 7, 4, 9};
  EXPECT_EQ(DateTimeUtils::ToText(t), "2026@3@5@7@4@9");
  EXPECT_EQ(DateTimeUtils::FromText("2026@3@5@7@4@9"), t);
  // Surrounding spaces and line breaks are accepted when reading.
  EXPECT_EQ(DateTimeUtils::FromText(" 2026@12@31@23@59@59 \n"), (DateTime{2026, 12, 31, 23, 59, 59}));
  DateTimeUtils::PutDateTime(t, "stamp");
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetString("stamp"), "2026@3@5@7@4@9");
}

TEST_F(Timestamps, DurationsAcrossTheYearEnd) {
  // Now is one second after the stamp, with second, minute, hour, day, month and year all rolling
  // over. Subtracting field by field would go wrong here.
  Clock::SetOverride(DateTime{2027, 1, 1, 0, 0, 0});
  const std::string stamp = "2026@12@31@23@59@59";
  EXPECT_NEAR(DateTimeUtils::GetDurationDays(stamp), 1.0 / 86400, 1e-9);
  EXPECT_NEAR(DateTimeUtils::GetDurationHours(stamp), 1.0 / 3600, 1e-8);
  EXPECT_NEAR(DateTimeUtils::GetDurationMinute(stamp), -1.0 / 60, 1e-7);  // the opposite sign
  // From noon on 30 December to midnight on 1 January is 36 hours, or 1.5 days.
  EXPECT_NEAR(DateTimeUtils::GetDurationDays("2026@12@30@12@0@0"), 1.5, 1e-6);
}

TEST_F(Timestamps, TextsWithoutAMomentGiveZeroAndMalformedOnesAreLoggedNotFatal) {
  Clock::SetOverride(DateTime{2027, 1, 1, 0, 0, 0});
  struct Case {
    const char* text;
    bool logged;
  };
  // All rows give a duration of 0, and they differ in whether an error is logged. Well-shaped
  // texts that name no real moment, such as 30 February or hour 24, count as malformed.
  const std::vector<Case> cases = {
      {"", false},
      {"abc", false},
      {"  12  ", false},
      {"a@b@c@d", false},
      {"2026@12@31", true},
      {"2026@x@31@1@1@1", true},
      {"2026@2@30@0@0@0", true},
      {"2026@12@31@24@0@0", true},
      {"garbage text", true},
  };
  for (auto& c : cases) {
    // Taken afresh for each row, so that a logged case has to add exactly one error.
    int before = Log::errorCount;
    EXPECT_EQ(DateTimeUtils::GetDurationDays(c.text), 0.f) << c.text;
    EXPECT_EQ(Log::errorCount - before, c.logged ? 1 : 0) << c.text;
  }
  // A damaged first-run stamp reads as absent: no day count, and the next start stores a fresh one.
  PlayerPrefs::SetString(GameData::KEY_FIRST_TIME, "2026@13@40@0@0@0");
  EXPECT_EQ(GameData::GetTimeByDay(), 0);
  // The key is present but unreadable, so the stamp is replaced with the current moment, still the
  // overridden 1 January 2027.
  GameData::CheckFirstTime();
  EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_FIRST_TIME), "2027@1@1@0@0@0");
  // A damaged claim reads as no claim.
  PlayerPrefs::SetString(GameData::KEY_CLAIM_GIFT, "2026@12@x@0@0@0");
  // Having the key is not enough: the stored text also has to parse.
  EXPECT_FALSE(GameData::HasKeyNoelEvent());
}

TEST_F(Timestamps, FirstRunIsStoredOnceAndCountsWholeDays) {
  Clock::SetOverride(DateTime{2026, 12, 20, 10, 0, 0});
  GameData::CheckFirstTime();
  EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_FIRST_TIME), "2026@12@20@10@0@0");
  // One second short of two full days after the first run.
  Clock::SetOverride(DateTime{2026, 12, 22, 9, 59, 59});
  // A readable stamp is already stored, so this second call must leave it alone. Otherwise the day
  // count would restart at each launch.
  GameData::CheckFirstTime();
  EXPECT_EQ(PlayerPrefs::GetString(GameData::KEY_FIRST_TIME), "2026@12@20@10@0@0");
  EXPECT_EQ(GameData::GetTimeByDay(), 1);  // 1.99 days, truncated
  // Unlike the day count, the hours keep their fraction: 47 h 59 min 59 s is about 47.9997.
  EXPECT_NEAR(GameData::GetTimeByHours(), 48 - 1.0 / 3600, 1e-3);
}

TEST_F(Timestamps, GiftClaimDurations) {
  Clock::SetOverride(DateTime{2026, 12, 20, 10, 0, 0});
  EXPECT_FALSE(GameData::HasKeyNoelEvent());
  // The claim is stamped with the current clock, here 10:00 on 20 December, and the later
  // durations are measured from it.
  GameData::SetClaim();
  EXPECT_TRUE(GameData::HasKeyNoelEvent());
  Clock::SetOverride(DateTime{2026, 12, 21, 9, 59, 0});
  EXPECT_EQ(static_cast<int>(GameData::GetTimeByDay_EventNoel()), 0);  // 23 h 59 m
  Clock::SetOverride(DateTime{2026, 12, 21, 10, 0, 0});
  // Exactly 24 hours has to reach 1. A result a hair below would be cut to 0 by the cast.
  EXPECT_EQ(static_cast<int>(GameData::GetTimeByDay_EventNoel()), 1);
  // From 9:00:30 to the overridden 10:00:00 is 59 min 30 s, and the half minute is dropped.
  EXPECT_EQ(GameData::GetTime(DateTime{2026, 12, 21, 9, 0, 30}), 59);
}

TEST(TimeText, HolidayWindowAndDurationText) {
  // Both ends are tested to the second: the window opens at midnight on 15 December and is still
  // open at 23:59:59 on the 30th. The November row has a day number inside that range, so it shows
  // that the month counts too.
  const std::vector<std::pair<DateTime, bool>> days = {
      {{2026, 12, 14, 23, 59, 59}, false}, {{2026, 12, 15, 0, 0, 0}, true},  {{2026, 12, 30, 23, 59, 59}, true},
      {{2026, 12, 31, 0, 0, 0}, false},    {{2026, 11, 20, 0, 0, 0}, false},
  };
  for (auto& [d, on] : days) EXPECT_EQ(TimeUtils::isNoelEvent(d), on) << d.ToIso();
  // The argument is in minutes, so the .5 in 90.5 becomes 30 seconds.
  EXPECT_EQ(DateTimeUtils::GetStringDateTime(90.5f), "1h 30m 30s");
  EXPECT_EQ(DateTimeUtils::GetStringDateTime(1500.f), "1d 0s");
  EXPECT_EQ(TimeUtils::GetStringDateTime(0.75f), "45s");
  EXPECT_EQ(TimeUtils::GetStringDateTime(61.f), "1h 1m 0s");
  // Every part is truncated, never rounded up into the next one.
  const std::vector<std::pair<float, std::string>> truncated = {
      {0.999f, "59s"}, {1.999f, "1m 59s"}, {59.999f, "59m 59s"}, {1439.999f, "23h 59m 59s"}, {0.7f, "42s"}};
  // For 59.999 the fraction gives 59.94 seconds, shown as 59, since rounding would produce 60. The
  // 0.7f row guards the other side: 0.7f lies slightly below 0.7, so 60 times it is 41.9999993 in
  // double precision, which plain truncation would turn into 41.
  for (auto& [m, text] : truncated) EXPECT_EQ(DateTimeUtils::GetStringDateTime(m), text) << m << " minutes";
}

// ---- The play screen's score push and the kept item holder ----

TEST_F(GameDataPrefs, ScorePushCallsTheHudOnlyOnChange) {
  int shown = 0;
  // The hook is static and holds a reference to the local counter, so it is cleared before the
  // test returns.
  GameData::onShowScore = [&] { ++shown; };
  GameObject::Create("GameData")->AddComponent<GameData>();
  Frames(3);
  EXPECT_EQ(shown, 0);
  GameData::scores = 100;
  Frames(3);
  // Three frames give one call, because curScore catches up with scores when the change is pushed
  // and later frames see no difference.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(GameData::curScore, 100);
  GameData::onShowScore = nullptr;
}

TEST_F(GameDataPrefs, ItemHolderKeepsTheFirstInstanceAcrossScenes) {
  // The builder runs on each load of this scene, so loading it again creates a second controller
  // that competes with the kept one.
  SceneManager::RegisterScene("core-test-first", [] {
    auto* go = GameObject::Create("GameDataController");
    auto* c = go->AddComponent<GameDataController>();
    c->item = go->AddComponent<ItemInfo>();
  });
  SceneManager::RegisterScene("core-test-other", [] {});
  SceneManager::LoadScene("core-test-first");
  Frames(2);
  // The address identifies the first instance, and the later checks compare against it.
  GameDataController* first = GameDataController::Instance.get();
  ASSERT_NE(first, nullptr);
  // An empty scene: the controller can still be there afterwards only if it outlives the scene
  // that made it.
  SceneManager::LoadScene("core-test-other");
  Frames(2);
  EXPECT_EQ(GameDataController::Instance.get(), first);
  SceneManager::LoadScene("core-test-first");  // the first scene again: its new copy goes
  Frames(2);
  EXPECT_EQ(GameDataController::Instance.get(), first);
  // Instance alone would not reveal a leftover duplicate, so the engine's objects are counted.
  // Objects already marked destroyed may still be listed and are skipped.
  int copies = 0;
  for (auto& o : Engine::Get().objects())
    if (!o->isDestroyed() && o->GetComponent<GameDataController>()) ++copies;
  EXPECT_EQ(copies, 1);
  // The item component sits on the kept object, so the reference set by the first load has to
  // remain valid after the scene changes.
  ASSERT_TRUE(first->item);
}

}  // namespace
}  // namespace tavlo::test
