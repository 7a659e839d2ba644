/*
 * Reads the mission table, a JSON array that gives a level two pairs of name and quantity, into
 * GameData::dicEnemy. Parse does the checking without changing GameData and returns the usable
 * entries with one text of the problems it found. LoadMissionTable feeds it the "Mission"
 * resource, logs that text and copies the entries over. ForLevel and SetCountersForLevel read the
 * copied map, so the load has to come first.
 */
#include "core/EnemyJSon.h"

#include <set>
#include <vector>

#include "core/GameData.h"
#include "core/LoadTiledEnemy.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace tavlo {

namespace {
// Names a mission can count: the level's pickups and the enemy kinds as the level loader names them
// (the placeholder kinds the levels and the table use, whether or not their enemy is built yet).
constexpr const char* kKnownNames[] = {"coin", "diamond",    "worm",    "turtle",     "spider",   "vbird", "bird",
                                       "crab", "flower_fly", "mummies", "shoot_fire", "sea_bomb", "bat",   "fish"};

bool Known(const std::string& name) {
  for (const char* k : kKnownNames)
    if (name == k) return true;
  // An enemy kind the game has a template for counts too.
  return LoadTiledEnemy::IsPlainName(name) && Resources::HasTemplate("Prefabs/Enemies/" + name);
}

// A whole number of the JSON value within [lo, hi] (no doubles, nothing narrowed).
bool WholeIn(const Json& v, long long lo, long long hi, int& out) {
  long long n = 0;
  if (!JsonWholeIn(v, lo, hi, n)) return false;
  out = static_cast<int>(n);
  return true;
}

// [name, quantity] with a text name and a whole-number quantity in range; `why` says what is wrong.
bool ReadPair(const Json& j, std::string& name, int& quantity, std::string& why) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_string()) {
    why = "a mission is not [name, quantity]";
    return false;
  }
  name = j[0].get<std::string>();
  if (name.empty() || name.size() > 64) {
    why = "a mission name must be 1 to 64 characters";
    return false;
  }
  if (!WholeIn(j[1], EnemyJSon::kMinQuantity, EnemyJSon::kMaxQuantity, quantity)) {
    why = Log::Cat("the quantity of '", name, "' is not a whole number from ", EnemyJSon::kMinQuantity, " to ",
                   EnemyJSon::kMaxQuantity);
    return false;
  }
  return true;
}

// "2, 3, 6-70"
std::string Ranges(const std::vector<int>& levels) {
  // Two neighbours are listed, three or more become a range: {2, 3, 6, 7, 8} gives "2, 3, 6-8".
  // Only rising neighbours join, so 7, 6 stays as it is.
  std::string out;
  for (size_t i = 0; i < levels.size();) {
    size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(levels[i]);
    if (j > i + 1)
      out += "-" + std::to_string(levels[j]);
    else if (j == i + 1)
      out += ", " + std::to_string(levels[j]);
    i = j + 1;
  }
  return out;
}
}  // namespace

EnemyJSon::Table EnemyJSon::Parse(const std::string& text, const std::string& source) {
  Table t;
  // The last argument turns exceptions off: malformed text gives a discarded value, tested next.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    t.problems = Log::Cat(source, ": not a JSON array of mission entries; no level has missions");
    return t;
  }
  if (doc.size() > static_cast<size_t>(kMaxEntries)) {
    t.problems = Log::Cat(source, ": more than ", kMaxEntries, " entries; no level has missions");
    return t;
  }
  // Counts every entry of the array, also those skipped below, so it can be larger than
  // entries.size().
  t.count = static_cast<int>(doc.size());
  std::vector<std::string> issues;
  std::set<int> duplicates;
  std::map<std::string, std::vector<int>> unknown;  // name -> levels
  for (size_t i = 0; i < doc.size(); ++i) {
    const Json& e = doc[i];
    EnemyJSon m;
    std::string why;
    // Each test guards the next one; reading "level" from a const object that lacks it would be
    // undefined.
    bool ok = e.is_array() && e.size() == 3 && e[0].is_object() && e[0].contains("level");
    if (!ok) {
      why = "it is not [{\"level\": n}, [name, quantity], [name, quantity]]";
    } else if (!WholeIn(e[0]["level"], 1, GameData::maxLevel, m.level)) {
      ok = false;
      why = Log::Cat("its level is not a whole number from 1 to ", GameData::maxLevel);
    } else {
      // The second pair is read only if the first is good, so `why` describes the first failure.
      ok = ReadPair(e[1], m.nameM1, m.quantityM1, why) && ReadPair(e[2], m.nameM2, m.quantityM2, why);
    }
    if (!ok) {
      std::string which = m.level > 0 ? Log::Cat("entry ", i, " (level ", m.level, ")") : Log::Cat("entry ", i);
      issues.push_back(which + " is skipped: " + why);
      continue;
    }
    // emplace leaves an existing entry alone, so the first one for a level wins. The set reports a
    // level once, however often it is repeated.
    if (!t.entries.emplace(m.level, m).second) {
      duplicates.insert(m.level);
      continue;
    }
    // An unknown name is only reported; its entry stays in the table.
    for (const std::string* name : {&m.nameM1, &m.nameM2})
      if (!Known(*name)) unknown[*name].push_back(m.level);
  }
  for (int level : duplicates)
    issues.push_back(Log::Cat("level ", level, " appears more than once (the first entry is used)"));
  for (auto& [name, levels] : unknown)
    issues.push_back(Log::Cat("unknown mission '", name.substr(0, 64), "' (level ", Ranges(levels),
                              "): nothing the game counts has that name"));
  if (t.entries.empty()) {
    issues.push_back("the table has no usable entry; no level has missions");
  } else {
    std::vector<int> gaps;
    for (int level = 1; level <= GameData::maxLevel; ++level)
      if (!t.entries.count(level)) gaps.push_back(level);
    if (!gaps.empty()) issues.push_back("no entry for level " + Ranges(gaps) + " (those levels have no missions)");
  }
  // The source is named once, before the first issue; later ones follow after "; ".
  for (auto& s : issues) t.problems += (t.problems.empty() ? source + ": " : "; ") + s;
  return t;
}

bool EnemyJSon::LoadMissionTable(bool setTotalLevelMission) {
  // Cleared before anything can fail, so a failed load does not leave the missions of an earlier
  // one.
  GameData::dicEnemy.clear();
  auto text = Resources::LoadText("Mission");
  if (!text) {
    Log::Error("Mission: the mission table is missing; levels have no missions");
    if (setTotalLevelMission) GameData::totalLevelMission = 0;
    return false;
  }
  Table t = Parse(*text);
  if (!t.problems.empty()) Log::Error(t.problems);
  for (auto& [level, m] : t.entries) GameData::dicEnemy[level] = m;
  if (setTotalLevelMission) GameData::totalLevelMission = t.count;
  // False means that some problem was reported, not that nothing was loaded: the usable entries
  // are in dicEnemy by now.
  return t.problems.empty();
}

// The pointer leads into dicEnemy and dies when LoadMissionTable clears the map, so it should not
// be kept. Null means the level has no missions.
const EnemyJSon* EnemyJSon::ForLevel(int level) {
  auto it = GameData::dicEnemy.find(level);
  return it == GameData::dicEnemy.end() ? nullptr : &it->second;
}

void EnemyJSon::SetCountersForLevel(int level) {
  const EnemyJSon* m = ForLevel(level);
  // A level without missions sets zeros, so the totals of the level before do not linger.
  GameData::totalM1 = m ? m->quantityM1 : 0;
  GameData::totalM2 = m ? m->quantityM2 : 0;
}

}  // namespace tavlo
