#include "engine/core/PlayerPrefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"

namespace tavlo {

namespace {
struct Value {
  PlayerPrefs::Type type;
  long long i = 0;
  double f = 0;
  std::string s;
};

struct Store {
  std::string dir;
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  std::map<std::string, Value> cache;
  bool failed = false;  // no store could be opened: keep values in memory only

  ~Store() { CloseDb(); }

  void CloseDb() {
    if (put) sqlite3_finalize(put);
    if (del) sqlite3_finalize(del);
    if (db) sqlite3_close(db);
    put = del = nullptr;
    db = nullptr;
  }

  bool Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      Log::Error(std::string("preferences: ") + (err ? err : "error") + " in: " + sql);
      sqlite3_free(err);
      return false;
    }
    return true;
  }

  bool TryOpen(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      CloseDb();
      return false;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with full sync: a set that returned survives a kill or a power cut.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) { CloseDb(); return false; }
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) { CloseDb(); return false; }
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) {
      CloseDb();
      return false;
    }
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
      CloseDb();
      return false;
    }
    cache.clear();
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
      const unsigned char* k = sqlite3_column_text(all, 0);
      if (!k) continue;
      Value v;
      int t = sqlite3_column_int(all, 1);
      if (t == 1) { v.type = PlayerPrefs::Type::Int; v.i = sqlite3_column_int64(all, 2); }
      else if (t == 2) { v.type = PlayerPrefs::Type::Float; v.f = sqlite3_column_double(all, 2); }
      else if (t == 3) {
        v.type = PlayerPrefs::Type::String;
        const unsigned char* s = sqlite3_column_text(all, 2);
        v.s = s ? reinterpret_cast<const char*>(s) : "";
      } else continue;
      cache[reinterpret_cast<const char*>(k)] = v;
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) { CloseDb(); return false; }
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &put,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr) != SQLITE_OK) {
      CloseDb();
      return false;
    }
    return true;
  }

  void Open() {
    if (db || failed) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string path = dir + "/prefs.db";
    if (TryOpen(path)) return;
    // Unreadable or damaged: move it aside (never delete a player's data) and start on defaults.
    std::string aside = path + ".broken-" + std::to_string(std::time(nullptr));
    Log::Error("preferences: '" + path + "' is damaged or unreadable; moved aside to '" + aside +
               "', starting with defaults");
    for (const char* ext : {"", "-wal", "-shm"}) {
      std::filesystem::rename(path + ext, aside + ext, ec);
    }
    if (TryOpen(path)) return;
    Log::Error("preferences: cannot open '" + path + "'; progress is kept in memory only");
    failed = true;
  }

  void Write(const std::string& key, const Value& v) {
    Open();  // first: opening reloads the cache from disk
    cache[key] = v;
    if (!db) return;
    sqlite3_reset(put);
    sqlite3_bind_text(put, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put, 2, static_cast<int>(v.type));
    if (v.type == PlayerPrefs::Type::Int) sqlite3_bind_int64(put, 3, v.i);
    else if (v.type == PlayerPrefs::Type::Float) sqlite3_bind_double(put, 3, v.f);
    else sqlite3_bind_text(put, 3, v.s.c_str(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(put) != SQLITE_DONE) Log::Error("preferences: cannot save '" + key + "': " + sqlite3_errmsg(db));
    sqlite3_reset(put);
  }

  void Remove(const std::string& key) {
    Open();
    cache.erase(key);
    if (!db) return;
    sqlite3_reset(del);
    sqlite3_bind_text(del, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(del);
    sqlite3_reset(del);
  }

  const Value* Find(const std::string& key) {
    Open();
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : &it->second;
  }
};

Store& S() {
  static Store s;
  return s;
}

std::string DefaultDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/tavlo";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/tavlo";
  return ".tavlo";
}
}  // namespace

void PlayerPrefs::SetDirectory(const std::string& dir) {
  S().CloseDb();
  S().cache.clear();
  S().failed = false;
  S().dir = dir;
}
std::string PlayerPrefs::Directory() {
  if (S().dir.empty()) S().dir = DefaultDir();
  return S().dir;
}
std::string PlayerPrefs::FilePath() { return Directory() + "/prefs.db"; }
void PlayerPrefs::Close() {
  S().CloseDb();
  S().cache.clear();
  S().failed = false;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Directory();
  Value v{Type::Int, 0, 0, {}};
  v.i = value;
  S().Write(key, v);
}
int PlayerPrefs::GetInt(const std::string& key, int def) {
  Directory();
  const Value* v = S().Find(key);
  return v && v->type == Type::Int ? static_cast<int>(v->i) : def;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Directory();
  Value v{Type::Float, 0, 0, {}};
  v.f = value;
  S().Write(key, v);
}
float PlayerPrefs::GetFloat(const std::string& key, float def) {
  Directory();
  const Value* v = S().Find(key);
  return v && v->type == Type::Float ? static_cast<float>(v->f) : def;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Directory();
  Value v{Type::String, 0, 0, {}};
  v.s = value;
  S().Write(key, v);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  Directory();
  const Value* v = S().Find(key);
  return v && v->type == Type::String ? v->s : def;
}
bool PlayerPrefs::HasKey(const std::string& key) {
  Directory();
  return S().Find(key) != nullptr;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
  Directory();
  S().Remove(key);
}
void PlayerPrefs::DeleteAll() {
  Directory();
  S().Open();
  S().cache.clear();
  if (S().db) S().Exec("DELETE FROM prefs");
}

std::optional<PlayerPrefs::Entry> PlayerPrefs::Get(const std::string& key) {
  Directory();
  const Value* v = S().Find(key);
  if (!v) return std::nullopt;
  Entry e{key, v->type, {}};
  if (v->type == Type::Int) e.text = std::to_string(v->i);
  else if (v->type == Type::Float) e.text = std::to_string(v->f);
  else e.text = v->s;
  return e;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
  Directory();
  S().Open();
  std::vector<Entry> out;
  for (auto& [k, v] : S().cache) out.push_back(*Get(k));
  return out;
}

}  // namespace tavlo
