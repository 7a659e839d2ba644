#pragma once
// Level templates from Tiled JSON maps (assets/levels/LevelN.tmj). The loader registered under
// "LevelObject/Level" turns a map into the template tree the play screen places (see
// assets/levels/README.md for the format).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace tavlo {

class GameObject;

// The parts of a Tiled map the game uses.
struct LevelMapData {
  struct TileLayer {
    std::string name;
    bool visible = true;
    std::vector<int> gids;  // width * height, row 0 at the top, 0 = empty (flip bits removed)
  };
  struct Object {
    int id = 0;
    std::string name;
    std::string type;                           // the object's class
    float x = 0, y = 0, width = 0, height = 0;  // pixels, as Tiled stores them
    bool point = false;
    int gid = 0;  // a tile object: (x, y) is its bottom-left corner
    std::map<std::string, Json> properties;

    std::string Text(const std::string& key, const std::string& fallback = "") const;
    bool Flag(const std::string& key, bool fallback = false) const;
  };
  struct ObjectLayer {
    std::string name;
    std::vector<Object> objects;
  };

  std::string file;
  int width = 0, height = 0;               // in tiles
  int tileWidth = 16, tileHeight = 16;     // pixels; one tile is one world unit
  std::map<int, std::string> tileSprites;  // gid -> sprite name (tile property "sprite")
  std::vector<TileLayer> tileLayers;
  std::vector<ObjectLayer> objectLayers;

  // World position of an object: its centre (a point object: the point). y grows upwards, the
  // map's bottom-left corner is the origin.
  Vector3 WorldPosition(const Object& o) const;
  Vector2 WorldSize(const Object& o) const;
  const TileLayer* FindTileLayer(const std::string& name) const;
};

// The problems a map survives, logged as they are found: the first kMaxLogged of a pass (the
// parse, the build) in full, then one line with how many more there were, so a broken map does
// not flood the log.
struct LevelMapProblems {
  static constexpr int kMaxLogged = 20;
  int count = 0;
  // `place`: the file, with its line where known.
  void Add(const std::string& place, const std::string& what);
  void Summary(const std::string& file) const;
};

class LevelMap {
 public:
  // Parses map text. On failure returns false and `error` names the file and, where it can, the line.
  static bool Parse(const std::string& text, const std::string& file, LevelMapData& out, std::string& error);

  // Fills a template root from a parsed map.
  static void Build(const LevelMapData& map, GameObject* root);

  // Solid cells merged into few rectangles (cells: x, y from the top-left, w, h).
  struct Rect {
    int x, y, w, h;
  };
  static std::vector<Rect> MergeSolidCells(const std::vector<int>& gids, int width, int height);

  // The resource path of a level ("LevelObject/Level12") and its map file ("levels/Level12.tmj").
  static std::string ResourcePath(int level);
  static std::string MapFile(int level);

  // A map file on disk read in place of the shipped map of one level (the runner's --map); the level
  // keeps every rule of its number. An empty path ends the override.
  static void SetMapOverride(int level, const std::string& path);

  // The loader behind Resources::Load("LevelObject/LevelN"); logs and returns none on any failure.
  static GameObject* LoadTemplate(const std::string& path);
  static void Register();

  // Where the hero stands at the start of a level template (its "start" marker), if it has one.
  static bool StartPosition(GameObject* levelRoot, Vector3& out);

  // What a map may hold (README: "Limits"). Anything beyond is refused with the file and line.
  static constexpr size_t kMaxFileBytes = 8u * 1024 * 1024;  // the map and each external tileset
  static constexpr int kMaxNesting = 32;                     // arrays and objects inside each other
  static constexpr int kMaxGroupDepth = 8;                   // group layers inside each other
  static constexpr int kMaxWidth = 4000;                     // tiles
  static constexpr int kMaxHeight = 500;                     // tiles
  static constexpr long long kMaxCells = 200000;             // width * height
  static constexpr long long kMaxTotalCells = 1000000;       // over all tile layers
  static constexpr int kMaxLayers = 64;                      // layers, and tilesets
  static constexpr int kMaxObjects = 20000;                  // over all object layers
  static constexpr int kMaxProperties = 64;                  // per object or tile
  static constexpr size_t kMaxNameLength = 256;              // layer, object and property names
  static constexpr int kMaxTilesPerSet = 65536;
  static constexpr int kMinTileSize = 8, kMaxTileSize = 256;  // pixels
  static constexpr int kObjectReach = 2;                      // object positions and sizes: at most this many map sizes

  // Names of the groups and holders in a built level.
  static constexpr const char* kEnemyHolder = "LoadTiledEnemy";
  static constexpr const char* kReviveHolder = "LoadRevivalPos";
  static constexpr const char* kBonusGroup = "BonusBlocks";
  static constexpr const char* kHiddenGroup = "HiddenBlocks";
  static constexpr const char* kBrickGroup = "Bricks";
  static constexpr const char* kStartMarker = "start";
};

}  // namespace tavlo
