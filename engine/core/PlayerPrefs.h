#pragma once
// Key-value preferences over SQLite, write-through: every set is durable when it returns.
// Reading a key stored with another type gives the default (logged once); an int stored wider than
// 32 bits reads saturated, a float beyond float range as the default, and a non-finite float is
// never stored.
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save() {}  // every set is already on disk

  enum class Type { Int = 1, Float = 2, String = 3 };
  struct Entry {
    std::string key;
    Type type;
    std::string text;
  };
  // Every stored key (for the report and tools).
  static std::vector<Entry> All();
  static std::optional<Entry> Get(const std::string& key);

  // Where the store lives: <dir>/prefs.db. Default: $XDG_DATA_HOME/tavlo (or ~/.local/share/tavlo).
  static void SetDirectory(const std::string& dir);
  static std::string Directory();
  static std::string FilePath();
  static void Close();  // reopened on next use

  // How the store is doing. A store held by another program or that cannot be written is read and
  // the run's changes stay in memory (ReadOnly); one that cannot be read at all leaves the game on
  // defaults in memory (Busy, Unavailable). Only real damage moves a store aside.
  enum class Status { Closed, Open, ReadOnly, Busy, Unavailable };
  // Opens the store now (it opens on first use otherwise); `message` gets the reason when it is not Open.
  static Status Open(std::string* message = nullptr);

  // Empty when `dir` can hold the preferences (made if missing), else why not: never the root
  // directory, never a path a file is in the way of.
  static std::string CheckDirectory(const std::string& dir);
  // One game per data directory: takes the directory's lock (<dir>/tavlo.lock) for the life of the
  // process. False, with the reason, when another process holds it or the directory is unusable.
  static bool ClaimDirectory(std::string& error);
};

}  // namespace tavlo
