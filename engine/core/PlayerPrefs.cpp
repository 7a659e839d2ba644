/*
 * Keeps typed key-value settings in an SQLite file, with a copy in memory that answers the reads.
 * The store opens on first use: Open checks the directory, sets a foreign WAL file aside, verifies
 * the database and loads its rows into the cache. A write goes to the cache first and then to the
 * file if that is writable; when the file cannot be used, the run goes on in memory. The calls
 * share one Store that does no locking between threads, so they have to come from one thread at a
 * time.
 */
#include "engine/core/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "engine/core/Log.h"

namespace tavlo {

namespace {
namespace fs = std::filesystem;

constexpr int kBusyWaitMs = 2000;  // how long a store held by another program is waited for

// Only the field that fits type is used: i for Int, f for Float, s for String. i is 64 bits wide,
// so a stored number beyond int survives loading and GetInt can saturate it.
struct Value {
  PlayerPrefs::Type type;
  long long i = 0;
  double f = 0;
  std::string s;
};

// What went wrong with the store, from SQLite's code. Only real damage is ever moved aside.
enum class Trouble { None, Busy, ReadOnly, NoAccess, Damaged };

Trouble Classify(int rc) {
  // The low byte is the primary code and extended codes add detail above it: 517, a kind of busy,
  // gives 5, which is SQLITE_BUSY.
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Trouble::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Trouble::Busy;
    case SQLITE_READONLY:
      return Trouble::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Trouble::Damaged;
    default:
      return Trouble::NoAccess;  // permissions, a full disk, an I/O error: the file may be fine
  }
}

// Whole seconds since the epoch, the suffix for files set aside.
std::string Stamp() { return std::to_string(std::time(nullptr)); }

// The connection, its two prepared writes and the cache. An open db with writable false means the
// file is only read; a null db with tried set means memory only, because Open then returns at once
// until Forget runs.
struct Store {
  std::string dir;
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  std::map<std::string, Value> cache;
  bool tried = false;      // Open ran since the last Close: the state below holds
  bool writable = false;   // writes reach the file
  bool recovered = false;  // damage found after opening was handled once this run
  PlayerPrefs::Status status = PlayerPrefs::Status::Closed;
  std::string message;
  std::set<std::string> warned;  // keys whose stored value was already reported
  int lockFd = -1;
  std::string lockedDir;
  std::string lastError;  // SQLite's words for the last open that failed

  ~Store() { CloseDb(); }

  // Statements go first, since sqlite3_close refuses while one is left. Nulling the pointers lets
  // this run twice, and the cache is kept for the rest of the run.
  void CloseDb() {
    if (put) sqlite3_finalize(put);
    if (del) sqlite3_finalize(del);
    if (db) sqlite3_close(db);
    put = del = nullptr;
    db = nullptr;
    writable = false;
  }

  std::string Path() const { return dir + "/prefs.db"; }

  void Report(PlayerPrefs::Status s, const std::string& text) {
    status = s;
    message = text;
    Log::Error("preferences: " + text);
  }

  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // A -wal file is only ever this store's when the store itself is in WAL mode (older builds kept
  // it so); this build keeps a rollback journal. Anything else would be applied to the store as if
  // it were its own, so it goes aside first. False when it is there and cannot be moved.
  bool SetForeignWalAside() {
    const std::string path = Path(), wal = path + "-wal";
    std::error_code ec;
    if (!fs::exists(wal, ec)) return true;
    unsigned char header[20] = {};
    std::ifstream f(path, std::ios::binary);
    // Bytes 18 and 19 of an SQLite file are its write and read versions, 2 meaning WAL. A missing
    // or too short store fails the read, so a -wal beside it counts as foreign.
    bool walStore = f && f.read(reinterpret_cast<char*>(header), sizeof header) && header[18] == 2 && header[19] == 2 &&
                    std::memcmp(header, "SQLite format 3", 15) == 0;
    if (walStore) return true;
    const std::string aside = wal + ".foreign-" + Stamp();
    fs::rename(wal, aside, ec);
    if (ec) {
      Report(PlayerPrefs::Status::Unavailable, "'" + wal + "' does not belong to '" + path +
                                                   "' and cannot be moved aside (" + ec.message() +
                                                   "); the store is not opened, progress is kept in memory only");
      return false;
    }
    // The -shm file is the index of the log just moved, so it goes along; there may be none, and
    // the result is not looked at.
    fs::rename(path + "-shm", aside + "-shm", ec);
    Log::Error("preferences: '" + wal + "' does not belong to '" + path + "'; moved aside to '" + aside + "' unread");
    return true;
  }

  // Opens and reads the store. Returns what kept it from opening for writing; on Busy or ReadOnly
  // after a good read the store stays open for reading.
  Trouble Failed(int rc) {
    // The message belongs to the connection, so it is copied before CloseDb.
    lastError = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    CloseDb();
    return Classify(rc);
  }

  // Returns None only with both writes prepared and writable set. When just the write probe
  // failed, or readOnly was asked for, the rows are loaded and db stays open; after Failed db is
  // null. Open tells the cases apart by that.
  Trouble TryOpen(bool readOnly) {
    const std::string path = Path();
    int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return Failed(rc);
    sqlite3_busy_timeout(db, kBusyWaitMs);
    // Reading first: a busy or unreadable store is told apart from a damaged one before anything
    // is written.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    bool ok = false;
    if (rc == SQLITE_OK) {
      // quick_check gives the single row "ok" for a sound file and describes problems otherwise.
      // Such a row is turned into SQLITE_CORRUPT, while a busy or I/O code passes through as it
      // is, so the file is not taken for damaged.
      rc = sqlite3_step(check);
      const unsigned char* t = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
      ok = t && std::strcmp(reinterpret_cast<const char*>(t), "ok") == 0;
      if (rc == SQLITE_ROW && !ok) rc = SQLITE_CORRUPT;
    }
    sqlite3_finalize(check);
    if (!ok) return Failed(rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
    Trouble writeTrouble = Trouble::None;
    if (!readOnly) {
      // A rollback journal with full sync: a set that returned survives a kill or a power cut.
      rc = Exec("PRAGMA journal_mode=DELETE");
      if (rc == SQLITE_OK) rc = Exec("PRAGMA synchronous=FULL");
      if (rc == SQLITE_OK)
        rc = Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
      // Can this run write? Another program may hold the write lock.
      if (rc == SQLITE_OK) rc = Exec("BEGIN IMMEDIATE");
      if (rc == SQLITE_OK) rc = Exec("COMMIT");
      writeTrouble = Classify(rc);
      if (writeTrouble == Trouble::Damaged) return Failed(rc);
      // Ends the transaction in case COMMIT was the step that failed; with none open it does
      // nothing of use, and its result is ignored.
      if (writeTrouble != Trouble::None) Exec("ROLLBACK");
    }
    // Done even when the write probe failed, so saved values can still be read in this run.
    rc = Load();
    if (Classify(rc) != Trouble::None) return Failed(rc);
    if (!readOnly && writeTrouble == Trouble::None) {
      if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &put,
                             nullptr) != SQLITE_OK ||
          sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr) != SQLITE_OK) {
        int code = sqlite3_errcode(db);
        return Failed(code == SQLITE_OK ? SQLITE_ERROR : code);
      }
      writable = true;
      return Trouble::None;
    }
    return readOnly ? Trouble::ReadOnly : writeTrouble;
  }

  // Rows into the cache; a row whose value is not of its stored type is reported and left out.
  int Load() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) {
      // A fresh store opened read-only has no table: nothing stored.
      bool noTable = std::strstr(sqlite3_errmsg(db), "no such table") != nullptr;
      return noTable ? SQLITE_OK : rc;
    }
    // Rows are gathered apart and swapped in only after the last one was read, so an error halfway
    // leaves the cache untouched.
    std::map<std::string, Value> rows;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
      const unsigned char* k = sqlite3_column_text(all, 0);
      if (!k) continue;
      std::string key = reinterpret_cast<const char*>(k);
      Value v;
      int t = sqlite3_column_int(all, 1), col = sqlite3_column_type(all, 2);
      bool fits = false;
      // These numbers are the PlayerPrefs::Type values that Bind stores, so renumbering that enum
      // would make existing rows unreadable. A Float row may hold an integer: 3 reads as 3.0.
      if (t == 1 && col == SQLITE_INTEGER) {
        v.type = PlayerPrefs::Type::Int;
        v.i = sqlite3_column_int64(all, 2);
        fits = true;
      } else if (t == 2 && (col == SQLITE_FLOAT || col == SQLITE_INTEGER)) {
        v.type = PlayerPrefs::Type::Float;
        v.f = sqlite3_column_double(all, 2);
        fits = true;
      } else if (t == 3 && col == SQLITE_TEXT) {
        v.type = PlayerPrefs::Type::String;
        const unsigned char* s = sqlite3_column_text(all, 2);
        v.s = s ? reinterpret_cast<const char*>(s) : "";
        fits = true;
      }
      if (!fits) {
        Log::Error("preferences: '" + key.substr(0, 64) +
                   "' holds a value that is not of its stored type; read as absent");
        continue;
      }
      rows[key] = v;
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) return rc;
    // What this run set before the store opened wins over what was stored.
    for (auto& [k, v] : cache) rows[k] = v;
    cache = std::move(rows);
    return SQLITE_OK;
  }

  // Moves a damaged store aside; true only when the store file itself moved.
  bool MoveAside(std::string& aside, std::string& why) {
    const std::string path = Path();
    aside = path + ".broken-" + Stamp();
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
      why = ec.message();
      return false;
    }
    // SQLite finds these files by name: a journal left behind would be taken for the fresh store's
    // own and rolled back into it.
    for (const char* ext : {"-journal", "-wal", "-shm"}) {
      std::error_code e2;
      if (fs::exists(path + ext, e2)) fs::rename(path + ext, aside + ext, e2);
    }
    return true;
  }

  bool DirectoryUsable() {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
      Report(PlayerPrefs::Status::Unavailable, "the data directory '" + dir + "' cannot be made" +
                                                   (ec ? " (" + ec.message() + ")" : "") +
                                                   "; progress is kept in memory only");
      return false;
    }
    return true;
  }

  // One attempt per run: tried is set before any work, so after a failure later calls return here
  // instead of waiting again for a busy store.
  void Open() {
    if (db || tried) return;
    tried = true;
    status = PlayerPrefs::Status::Open;
    message.clear();
    if (!DirectoryUsable() || !SetForeignWalAside()) return;
    const std::string path = Path();
    std::error_code ec;
    // Writing needs the directory as well as the file, because SQLite creates its journal beside
    // it. A file that does not exist yet is left for TryOpen to create.
    const bool exists = fs::exists(path, ec);
    // A file we may read but not write is read as it is.
    bool readOnly = exists && ::access(path.c_str(), R_OK) == 0 &&
                    (::access(path.c_str(), W_OK) != 0 || ::access(dir.c_str(), W_OK) != 0);
    if (exists && ::access(path.c_str(), R_OK) != 0) {
      Report(PlayerPrefs::Status::Unavailable, "'" + path + "' cannot be read (" + std::strerror(errno) +
                                                   "); it is left as it is and progress is kept in memory only");
      return;
    }
    Trouble t = TryOpen(readOnly);
    switch (t) {
      case Trouble::None:
        return;
      case Trouble::ReadOnly:
        // A null db means that not even reading worked on the writable connection, so a read-only
        // one is tried. Its result replaces t, so damage found this way still reaches the branch
        // below.
        if (!db) t = TryOpen(true);
        if (db) {
          Report(PlayerPrefs::Status::ReadOnly,
                 "'" + path + "' cannot be written; it is read, and this run's changes are kept in memory only");
          return;
        }
        break;
      case Trouble::Busy:
        // With db set only writing was refused and the saved values are loaded, hence ReadOnly;
        // without it nothing could be read, hence Busy.
        if (db) {
          Report(PlayerPrefs::Status::ReadOnly, "'" + path + "' is held by another program (waited " +
                                                    std::to_string(kBusyWaitMs / 1000) +
                                                    " s); it is read, and this run's changes are kept in memory only");
          return;
        }
        Report(PlayerPrefs::Status::Busy, "'" + path + "' is locked by another program (waited " +
                                              std::to_string(kBusyWaitMs / 1000) +
                                              " s); it is left as it is and progress is kept in memory only");
        return;
      case Trouble::Damaged:
        break;
      case Trouble::NoAccess:
        break;
    }
    if (t == Trouble::Damaged) {
      std::string aside, why;
      if (!MoveAside(aside, why)) {
        Report(PlayerPrefs::Status::Unavailable,
               "'" + path + "' is damaged and could not be moved aside (" + why + "); progress is kept in memory only");
        return;
      }
      Log::Error("preferences: '" + path + "' is damaged; moved aside to '" + aside + "', starting with defaults");
      // The old file is out of the way, so this creates an empty store, and status stays Open as
      // set above.
      if (TryOpen(false) == Trouble::None) return;
    }
    Report(PlayerPrefs::Status::Unavailable,
           "cannot open '" + path + "' (" + lastError + "); it is left as it is and progress is kept in memory only");
    // A write probe that failed on a full disk, for instance, gets here with db open and the rows
    // loaded; closing it leaves those rows in the cache.
    CloseDb();
  }

  // Runs the prepared insert and returns SQLITE_DONE on success. The statement is reset before
  // binding, which SQLite requires after a step, and again afterwards so that it does not stay
  // active. Outside a transaction each call commits by itself.
  int Bind(const std::string& key, const Value& v) {
    sqlite3_reset(put);
    sqlite3_bind_text(put, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(put, 2, static_cast<int>(v.type));
    if (v.type == PlayerPrefs::Type::Int)
      sqlite3_bind_int64(put, 3, v.i);
    else if (v.type == PlayerPrefs::Type::Float)
      sqlite3_bind_double(put, 3, v.f);
    else
      sqlite3_bind_text(put, 3, v.s.c_str(), static_cast<int>(v.s.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(put);
    sqlite3_reset(put);
    return rc;
  }

  // Damage found while running: the store goes aside once and a fresh one gets everything this run
  // holds, so nothing earned is lost.
  void RecoverFromDamage() {
    const std::string path = Path();
    // Closed before the rename, since an open connection would go on using the moved file.
    CloseDb();
    if (recovered) {
      Report(PlayerPrefs::Status::Unavailable,
             "'" + path + "' is damaged again; progress is kept in memory only for this run");
      return;
    }
    recovered = true;
    std::string aside, why;
    if (!MoveAside(aside, why)) {
      Report(PlayerPrefs::Status::Unavailable,
             "'" + path + "' is damaged and could not be moved aside (" + why + "); progress is kept in memory only");
      return;
    }
    // TryOpen merges its rows into the cache, so this run's values are held apart and put back
    // whether or not the fresh store opens.
    auto keep = cache;
    cache.clear();
    if (TryOpen(false) != Trouble::None) {
      cache = keep;
      Report(PlayerPrefs::Status::Unavailable,
             "'" + path + "' was damaged (moved aside to '" + aside +
                 "') and no fresh store could be made; progress is kept in memory only");
      CloseDb();
      return;
    }
    cache = keep;
    // One transaction for all values, so the full sync is paid at the commit and not once per
    // value.
    Exec("BEGIN");
    for (auto& [k, v] : cache) Bind(k, v);
    int rc = Exec("COMMIT");
    Log::Error("preferences: '" + path + "' was damaged; moved aside to '" + aside + "', and this run's " +
               std::to_string(cache.size()) + " values were written to a fresh store" +
               (rc == SQLITE_OK ? "" : " (that write failed too; they are kept in memory)"));
  }

  void WriteFailed(const std::string& key, int rc) {
    Trouble t = Classify(rc);
    if (t == Trouble::Damaged) {
      RecoverFromDamage();
      return;
    }
    // Busy beyond the wait, read-only, or a full disk: keep going in memory, and say so once.
    std::string why = db ? sqlite3_errmsg(db) : "error";
    // With db closed and tried still set, later writes stop at the writable test, so this is
    // reported once. The cache already holds the change that could not be saved.
    CloseDb();
    Report(t == Trouble::Busy ? PlayerPrefs::Status::ReadOnly : PlayerPrefs::Status::Unavailable,
           "cannot save '" + key.substr(0, 64) + "' to '" + Path() + "' (" + why +
               "); this run's changes are kept in memory only");
  }

  void Write(const std::string& key, const Value& v) {
    Open();  // first: opening reloads the cache from disk
    // Cached before the file is touched, so a recovery started by WriteFailed writes this value to
    // the fresh store too.
    cache[key] = v;
    if (!writable) return;
    int rc = Bind(key, v);
    if (rc != SQLITE_DONE) WriteFailed(key, rc);
  }

  void Remove(const std::string& key) {
    Open();
    // Erased first, so a recovery started by WriteFailed does not write the key back.
    cache.erase(key);
    if (!writable) return;
    sqlite3_reset(del);
    sqlite3_bind_text(del, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(del);
    sqlite3_reset(del);
    if (rc != SQLITE_DONE) WriteFailed(key, rc);
  }

  // The pointer leads into the cache and holds only until the key is erased or the cache is
  // cleared or replaced; callers use it at once and do not keep it.
  const Value* Find(const std::string& key) {
    Open();
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : &it->second;
  }

  // Once per key and run: a stored value the game cannot use as it is.
  void Warn(const std::string& key, const std::string& what) {
    // second is true only when the key was not in the set, so a key gets one message even if a
    // different problem turns up later.
    if (warned.insert(key).second) Log::Error("preferences: '" + key.substr(0, 64) + "' " + what);
  }

  // Back to the state before the first Open, which lets the next call try again. The directory and
  // its lock are kept.
  void Forget() {
    CloseDb();
    cache.clear();
    warned.clear();
    tried = false;
    recovered = false;
    status = PlayerPrefs::Status::Closed;
    message.clear();
  }
};

Store& S() {
  static Store s;
  return s;
}

// An empty variable counts as unset. With neither set the path is relative, so it depends on where
// the program was started.
std::string DefaultDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/tavlo";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/tavlo";
  return ".tavlo";
}

const char* TypeName(PlayerPrefs::Type t) {
  return t == PlayerPrefs::Type::Int ? "a whole number" : t == PlayerPrefs::Type::Float ? "a number" : "text";
}
}  // namespace

// Forget goes first: Load lets cached values win over stored ones, so values left from the old
// directory would override those of the new one. The directory lock is not moved; ClaimDirectory
// does that.
void PlayerPrefs::SetDirectory(const std::string& dir) {
  S().Forget();
  S().dir = dir;
}
// Store builds its paths straight from dir, so the public calls run this first to fill in the
// default; an empty dir would turn the path into "/prefs.db".
std::string PlayerPrefs::Directory() {
  if (S().dir.empty()) S().dir = DefaultDir();
  return S().dir;
}
std::string PlayerPrefs::FilePath() { return Directory() + "/prefs.db"; }
void PlayerPrefs::Close() { S().Forget(); }

// Returns empty text for a usable directory, otherwise words that ClaimDirectory puts after "the
// data directory ". The directory is created along the way if it does not exist.
std::string PlayerPrefs::CheckDirectory(const std::string& dir) {
  if (dir.empty()) return "needs a directory";
  std::error_code ec;
  fs::path p = fs::absolute(dir, ec);
  if (ec) return "'" + dir + "' is not a usable path";
  // Normalising first shows what the path comes to: "/a/.." becomes "/" and is refused like the
  // root itself.
  p = p.lexically_normal();
  if (p == p.root_path() || p.relative_path().empty() || p == fs::path(p.root_path().string() + "."))
    return "'" + dir + "' is the root directory; give a directory of its own";
  fs::create_directories(p, ec);
  if (!fs::is_directory(p, ec))
    return "'" + dir + "' cannot be made" + (ec ? " (" + ec.message() + ")" : " (a file of that name is in the way)");
  return {};
}

bool PlayerPrefs::ClaimDirectory(std::string& error) {
  const std::string dir = Directory();
  std::string bad = CheckDirectory(dir);
  if (!bad.empty()) {
    error = "the data directory " + bad;
    return false;
  }
  // Claiming the same directory again keeps the lock. For another one the old lock is dropped
  // first, so a failure further down leaves none held.
  if (S().lockFd >= 0 && S().lockedDir == dir) return true;
  if (S().lockFd >= 0) {
    ::close(S().lockFd);
    S().lockFd = -1;
  }
  const std::string lockPath = dir + "/tavlo.lock";
  // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which would hold
  // the lock after this process ends.
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot use the data directory '" + dir + "' (" + std::strerror(errno) + ")";
    return false;
  }
  // Held until the process ends: the system drops it even after a crash.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    error = "another game is running on the data directory '" + dir + "'; close it first";
    return false;
  }
  S().lockFd = fd;
  S().lockedDir = dir;
  return true;
}

// Later calls do not open again but return the status and message as they stand, which a failed
// write may have changed since.
PlayerPrefs::Status PlayerPrefs::Open(std::string* message) {
  Directory();
  S().Open();
  if (message) *message = S().message;
  return S().status;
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
  if (!v) return def;
  // Types are not converted: a key set with SetFloat gives def here even if it holds 3.0, and the
  // stored value is left alone.
  if (v->type != Type::Int) {
    S().Warn(key, std::string("holds ") + TypeName(v->type) + ", not a whole number; read as the default");
    return def;
  }
  // Wider than an int: saturate rather than wrap, so a large balance never reads as a debt.
  if (v->i > INT_MAX || v->i < INT_MIN) {
    S().Warn(key, "holds " + std::to_string(v->i) + ", beyond a whole number of 32 bits; read as the nearest end");
    // 5000000000 reads as 2147483647, while the cache and the file keep the full number.
    return v->i > INT_MAX ? INT_MAX : INT_MIN;
  }
  return static_cast<int>(v->i);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Directory();
  // Nothing is written, so the key keeps the value it had before.
  if (!std::isfinite(value)) {
    S().Warn(key, "was given a number that is not finite; not stored");
    return;
  }
  Value v{Type::Float, 0, 0, {}};
  v.f = value;
  S().Write(key, v);
}
float PlayerPrefs::GetFloat(const std::string& key, float def) {
  Directory();
  const Value* v = S().Find(key);
  if (!v) return def;
  if (v->type != Type::Float) {
    S().Warn(key, std::string("holds ") + TypeName(v->type) + ", not a number; read as the default");
    return def;
  }
  // Tested before the cast, because a double beyond the range of float has no defined conversion:
  // 1e300 reads as def.
  if (!std::isfinite(v->f) || std::fabs(v->f) > std::numeric_limits<float>::max()) {
    S().Warn(key, "holds a number beyond what the game keeps; read as the default");
    return def;
  }
  return static_cast<float>(v->f);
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
  if (!v) return def;
  if (v->type != Type::String) {
    S().Warn(key, std::string("holds ") + TypeName(v->type) + ", not text; read as the default");
    return def;
  }
  return v->s;
}
bool PlayerPrefs::HasKey(const std::string& key) {
  Directory();
  // True for a value of any type, so a key can exist and still read as the default through a
  // getter of another type.
  return S().Find(key) != nullptr;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
  Directory();
  S().Remove(key);
}
void PlayerPrefs::DeleteAll() {
  Directory();
  S().Open();
  // Emptied before the file, so if WriteFailed has to build a fresh store, that one starts empty
  // too. The "*" below only fills the place of a key in the message.
  S().cache.clear();
  if (S().writable && S().Exec("DELETE FROM prefs") != SQLITE_OK) S().WriteFailed("*", sqlite3_errcode(S().db));
}

std::optional<PlayerPrefs::Entry> PlayerPrefs::Get(const std::string& key) {
  Directory();
  const Value* v = S().Find(key);
  if (!v) return std::nullopt;
  // The text shows the value as held, without the limits of GetInt and GetFloat. to_string writes
  // a Float with six decimals, so 0.5 becomes "0.500000".
  Entry e{key, v->type, {}};
  if (v->type == Type::Int)
    e.text = std::to_string(v->i);
  else if (v->type == Type::Float)
    e.text = std::to_string(v->f);
  else
    e.text = v->s;
  return e;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
  Directory();
  // Opened before the loop, because an Open inside Get would replace the map being walked. The
  // keys come from that same map, so Get finds each one and its result can be dereferenced;
  // entries come out in key order.
  S().Open();
  std::vector<Entry> out;
  for (auto& [k, v] : S().cache) out.push_back(*Get(k));
  return out;
}

}  // namespace tavlo
