#include "core/EnemyJSon.h"

#include <set>

#include "core/GameData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace tavlo {

namespace {
// [name, quantity] with a text name and a whole-number quantity.
bool ReadPair(const Json& j, std::string& name, int& quantity) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_string() || !j[1].is_number_integer()) return false;
  name = j[0].get<std::string>();
  quantity = j[1].get<int>();
  return true;
}
}  // namespace

EnemyJSon::Table EnemyJSon::Parse(const std::string& text, const std::string& source) {
  Table t;
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    t.problems = Log::Cat(source, ": not a JSON array of mission entries");
    return t;
  }
  t.count = static_cast<int>(doc.size());
  std::vector<std::string> issues;
  std::set<int> duplicates;
  for (size_t i = 0; i < doc.size(); ++i) {
    const Json& e = doc[i];
    EnemyJSon m;
    bool ok = e.is_array() && e.size() >= 3 && e[0].is_object() && e[0].contains("level") &&
              e[0]["level"].is_number_integer();
    if (ok) {
      m.level = e[0]["level"].get<int>();
      ok = ReadPair(e[1], m.nameM1, m.quantityM1) && ReadPair(e[2], m.nameM2, m.quantityM2);
    }
    if (!ok) {
      issues.push_back(Log::Cat("entry ", i, " is not [{\"level\": n}, [name, quantity], [name, quantity]]"));
      continue;
    }
    if (!t.entries.emplace(m.level, m).second) duplicates.insert(m.level);
  }
  for (int level : duplicates) issues.push_back(Log::Cat("level ", level, " appears more than once (the first entry is used)"));
  std::string gaps;
  for (int level = 1; level <= t.count; ++level)
    if (!t.entries.count(level)) gaps += (gaps.empty() ? "" : ", ") + std::to_string(level);
  if (!gaps.empty()) issues.push_back("no entry for level " + gaps + " (those levels have no missions)");
  for (auto& s : issues) t.problems += (t.problems.empty() ? source + ": " : "; ") + s;
  return t;
}

bool EnemyJSon::LoadMissionTable(bool setTotalLevelMission) {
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
  return t.problems.empty();
}

const EnemyJSon* EnemyJSon::ForLevel(int level) {
  auto it = GameData::dicEnemy.find(level);
  return it == GameData::dicEnemy.end() ? nullptr : &it->second;
}

void EnemyJSon::SetCountersForLevel(int level) {
  const EnemyJSon* m = ForLevel(level);
  GameData::totalM1 = m ? m->quantityM1 : 0;
  GameData::totalM2 = m ? m->quantityM2 : 0;
}

}  // namespace tavlo
