#pragma once
// Key-value preferences over SQLite, write-through: every set is durable when it returns.
// Reading a key stored with another type gives the default.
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
  struct Entry { std::string key; Type type; std::string text; };
  // Every stored key (for the report and tools).
  static std::vector<Entry> All();
  static std::optional<Entry> Get(const std::string& key);

  // Where the store lives: <dir>/prefs.db. Default: $XDG_DATA_HOME/tavlo (or ~/.local/share/tavlo).
  static void SetDirectory(const std::string& dir);
  static std::string Directory();
  static std::string FilePath();
  static void Close();  // reopened on next use
};

}  // namespace tavlo
