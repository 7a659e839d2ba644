#include "core/LevelMap.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "core/LevelMapTiles.h"
#include "core/LoadBonusBlocks.h"
#include "core/LoadRevivalPos.h"
#include "core/LoadTiledEnemy.h"
#include "core/MapObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "level/BonusBlock.h"
#include "level/DestroyableBlock.h"
#include "level/DestroyableBlockParent.h"

namespace tavlo {

namespace {

constexpr uint32_t kFlipBits = 0xE0000000u;  // Tiled's flip / rotation flags on a gid

int LineOfByte(const std::string& text, size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

// The line of the first match of `pattern` (0 when none), so structural errors can point at the file.
int LineOfPattern(const std::string& text, const std::string& pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern))) return 0;
  return LineOfByte(text, static_cast<size_t>(m.position(0)));
}

std::string EscapeRegex(const std::string& s) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(s, special, R"(\$&)");
}

std::string At(const std::string& file, int line) { return line > 0 ? Log::Cat(file, ":", line) : file; }

std::map<std::string, Json> ReadProperties(const Json& j) {
  std::map<std::string, Json> out;
  if (!j.contains("properties") || !j["properties"].is_array()) return out;
  for (auto& p : j["properties"])
    if (p.is_object() && p.contains("name") && p["name"].is_string() && p.contains("value"))
      out[p["name"].get<std::string>()] = p["value"];
  return out;
}

int IntOr(const Json& j, const char* key, int fallback) {
  return (j.contains(key) && j[key].is_number_integer()) ? j[key].get<int>() : fallback;
}
float FloatOr(const Json& j, const char* key, float fallback) {
  return (j.contains(key) && j[key].is_number()) ? j[key].get<float>() : fallback;
}
std::string TextOr(const Json& j, const char* key, const std::string& fallback = "") {
  return (j.contains(key) && j[key].is_string()) ? j[key].get<std::string>() : fallback;
}

// "tiles/ground_spring_top.png" -> "ground_spring_top"
std::string Stem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

bool DecodeBase64(const std::string& in, std::vector<uint8_t>& out) {
  auto val = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  int bits = 0, acc = 0;
  for (char c : in) {
    if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
    int v = val(c);
    if (v < 0) return false;
    acc = (acc << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return true;
}

struct Parser {
  const std::string& text;
  const std::string& file;
  LevelMapData& out;
  std::string error;

  bool Fail(int line, const std::string& what) {
    error = Log::Cat("level map ", At(file, line), ": ", what);
    return false;
  }
  int LayerLine(const std::string& name) {
    return LineOfPattern(text, "\"name\"\\s*:\\s*\"" + EscapeRegex(name) + "\"");
  }

  bool Tileset(const Json& ts) {
    if (!ts.is_object() || !ts.contains("firstgid") || !ts["firstgid"].is_number_integer())
      return Fail(LineOfPattern(text, "\"tilesets\""), "a tileset without \"firstgid\"");
    int first = ts["firstgid"].get<int>();
    Json body = ts;
    if (ts.contains("source")) {
      // An external tileset saved as JSON next to the maps.
      std::string src = TextOr(ts, "source");
      std::string rel = "levels/" + src;
      if (!Resources::IsSafePath(rel) ||
          (src.size() < 5 || (src.substr(src.size() - 4) != ".tsj" && src.substr(src.size() - 5) != ".json")))
        return Fail(LineOfPattern(text, "\"source\"\\s*:\\s*\"" + EscapeRegex(src) + "\""),
                    "tileset '" + src + "' must be a JSON tileset (.tsj) in the levels folder");
      auto t = Resources::LoadText(rel);
      if (!t) return Fail(LineOfPattern(text, EscapeRegex(src)), "tileset '" + src + "' is missing");
      body = Json::parse(*t, nullptr, false);
      if (body.is_discarded() || !body.is_object()) return Fail(0, "tileset '" + src + "' is not valid JSON");
    }
    if (body.contains("tiles") && body["tiles"].is_array()) {
      for (auto& tile : body["tiles"]) {
        if (!tile.is_object() || !tile.contains("id") || !tile["id"].is_number_integer()) continue;
        auto props = ReadProperties(tile);
        std::string sprite;
        if (props.count("sprite") && props["sprite"].is_string())
          sprite = props["sprite"].get<std::string>();
        else if (tile.contains("image") && tile["image"].is_string())
          sprite = Stem(tile["image"].get<std::string>());
        if (!sprite.empty()) out.tileSprites[first + tile["id"].get<int>()] = sprite;
      }
    }
    return true;
  }

  bool TileLayer(const Json& l) {
    LevelMapData::TileLayer layer;
    layer.name = TextOr(l, "name");
    layer.visible = !l.contains("visible") || !l["visible"].is_boolean() || l["visible"].get<bool>();
    int line = LayerLine(layer.name);
    if (IntOr(l, "width", out.width) != out.width || IntOr(l, "height", out.height) != out.height)
      return Fail(line, "tile layer '" + layer.name + "' is not the size of the map");
    const size_t n = static_cast<size_t>(out.width) * out.height;
    if (!l.contains("data")) return Fail(line, "tile layer '" + layer.name + "' has no \"data\"");
    const Json& data = l["data"];
    if (data.is_array()) {
      for (auto& v : data) {
        if (!v.is_number_unsigned() && !v.is_number_integer())
          return Fail(line, "tile layer '" + layer.name + "' holds a value that is not a tile number");
        layer.gids.push_back(static_cast<int>(v.get<uint32_t>() & ~kFlipBits));
      }
    } else if (data.is_string() && TextOr(l, "encoding") == "base64" && TextOr(l, "compression").empty()) {
      std::vector<uint8_t> bytes;
      if (!DecodeBase64(data.get<std::string>(), bytes) || bytes.size() != n * 4)
        return Fail(line, "tile layer '" + layer.name + "' has broken base64 data");
      for (size_t i = 0; i < n; ++i) {
        uint32_t g = bytes[i * 4] | (bytes[i * 4 + 1] << 8) | (bytes[i * 4 + 2] << 16) |
                     (static_cast<uint32_t>(bytes[i * 4 + 3]) << 24);
        layer.gids.push_back(static_cast<int>(g & ~kFlipBits));
      }
    } else {
      return Fail(line, "tile layer '" + layer.name + "' must be saved as CSV (or uncompressed base64)");
    }
    if (layer.gids.size() != n)
      return Fail(line, Log::Cat("tile layer '", layer.name, "' has ", layer.gids.size(), " tiles, the map needs ", n));
    out.tileLayers.push_back(std::move(layer));
    return true;
  }

  bool ObjectLayer(const Json& l) {
    LevelMapData::ObjectLayer layer;
    layer.name = TextOr(l, "name");
    if (!l.contains("objects") || !l["objects"].is_array())
      return Fail(LayerLine(layer.name), "object layer '" + layer.name + "' has no \"objects\" list");
    for (auto& o : l["objects"]) {
      LevelMapData::Object obj;
      obj.id = IntOr(o, "id", 0);
      if (!o.is_object() || !o.contains("x") || !o.contains("y") || !o["x"].is_number() || !o["y"].is_number())
        return Fail(LineOfPattern(text, "\"id\"\\s*:\\s*" + std::to_string(obj.id) + "\\b"),
                    Log::Cat("object ", obj.id, " of layer '", layer.name, "' has no position"));
      obj.name = TextOr(o, "name");
      obj.type = TextOr(o, "type", TextOr(o, "class"));
      obj.x = o["x"].get<float>();
      obj.y = o["y"].get<float>();
      obj.width = FloatOr(o, "width", 0);
      obj.height = FloatOr(o, "height", 0);
      obj.point = o.contains("point") && o["point"].is_boolean() && o["point"].get<bool>();
      if (o.contains("gid") && o["gid"].is_number()) obj.gid = static_cast<int>(o["gid"].get<uint32_t>() & ~kFlipBits);
      obj.properties = ReadProperties(o);
      layer.objects.push_back(std::move(obj));
    }
    out.objectLayers.push_back(std::move(layer));
    return true;
  }

  bool Layers(const Json& layers) {
    for (auto& l : layers) {
      std::string type = TextOr(l, "type");
      if (type == "tilelayer") {
        if (!TileLayer(l)) return false;
      } else if (type == "objectgroup") {
        if (!ObjectLayer(l)) return false;
      } else if (type == "group") {
        if (l.contains("layers") && l["layers"].is_array() && !Layers(l["layers"])) return false;
      }  // image layers are the editor's business
    }
    return true;
  }

  bool Run() {
    Json j;
    try {
      j = Json::parse(text);
    } catch (const Json::parse_error& e) {
      return Fail(LineOfByte(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON");
    }
    if (!j.is_object() || TextOr(j, "type", "map") != "map") return Fail(1, "not a map");
    if (TextOr(j, "orientation", "orthogonal") != "orthogonal")
      return Fail(LineOfPattern(text, "\"orientation\""), "only orthogonal maps are supported");
    if (j.contains("infinite") && j["infinite"].is_boolean() && j["infinite"].get<bool>())
      return Fail(LineOfPattern(text, "\"infinite\""), "infinite maps are not supported; give the map a fixed size");
    out.width = IntOr(j, "width", 0);
    out.height = IntOr(j, "height", 0);
    out.tileWidth = IntOr(j, "tilewidth", 0);
    out.tileHeight = IntOr(j, "tileheight", 0);
    if (out.width <= 0 || out.height <= 0 || out.width > 10000 || out.height > 1000)
      return Fail(LineOfPattern(text, "\"width\""), "the map needs a width and height in tiles");
    if (out.tileWidth <= 0 || out.tileHeight <= 0)
      return Fail(LineOfPattern(text, "\"tilewidth\""), "the map needs a tile width and height");
    if (j.contains("tilesets") && j["tilesets"].is_array())
      for (auto& ts : j["tilesets"])
        if (!Tileset(ts)) return false;
    if (!j.contains("layers") || !j["layers"].is_array()) return Fail(1, "the map has no \"layers\"");
    return Layers(j["layers"]);
  }
};

}  // namespace

// ---- data helpers ----

std::string LevelMapData::Object::Text(const std::string& key, const std::string& fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  const Json& v = it->second;
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}

bool LevelMapData::Object::Flag(const std::string& key, bool fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  if (it->second.is_boolean()) return it->second.get<bool>();
  if (it->second.is_string()) return it->second.get<std::string>() == "true";
  return fallback;
}

Vector3 LevelMapData::WorldPosition(const Object& o) const {
  const float tw = static_cast<float>(tileWidth), th = static_cast<float>(tileHeight);
  if (o.point) return {o.x / tw, height - o.y / th, 0};
  if (o.gid) return {(o.x + o.width * 0.5f) / tw, height - (o.y - o.height * 0.5f) / th, 0};
  return {(o.x + o.width * 0.5f) / tw, height - (o.y + o.height * 0.5f) / th, 0};
}

Vector2 LevelMapData::WorldSize(const Object& o) const {
  return {o.width / static_cast<float>(tileWidth), o.height / static_cast<float>(tileHeight)};
}

const LevelMapData::TileLayer* LevelMapData::FindTileLayer(const std::string& name) const {
  for (auto& l : tileLayers)
    if (l.name == name) return &l;
  return nullptr;
}

// ---- parsing ----

bool LevelMap::Parse(const std::string& text, const std::string& file, LevelMapData& out, std::string& error) {
  out = LevelMapData{};
  out.file = file;
  Parser p{text, file, out, {}};
  bool ok = p.Run();
  error = p.error;
  return ok;
}

std::vector<LevelMap::Rect> LevelMap::MergeSolidCells(const std::vector<int>& gids, int width, int height) {
  std::vector<Rect> rects;
  if (width <= 0 || height <= 0 || gids.size() != static_cast<size_t>(width) * height) return rects;
  std::vector<char> used(gids.size(), 0);
  auto free = [&](int x, int y) {
    size_t i = static_cast<size_t>(y) * width + x;
    return gids[i] != 0 && !used[i];
  };
  // Widest run first, then as many rows down as the run allows: ground strips become one box each.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!free(x, y)) continue;
      int w = 1;
      while (x + w < width && free(x + w, y)) ++w;
      int h = 1;
      for (bool grow = true; grow && y + h < height;) {
        for (int k = 0; k < w; ++k)
          if (!free(x + k, y + h)) {
            grow = false;
            break;
          }
        if (grow) ++h;
      }
      for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) used[static_cast<size_t>(yy) * width + xx] = 1;
      rects.push_back({x, y, w, h});
    }
  }
  return rects;
}

std::string LevelMap::ResourcePath(int level) { return "LevelObject/Level" + std::to_string(level); }
std::string LevelMap::MapFile(int level) { return "levels/Level" + std::to_string(level) + ".tmj"; }

namespace {
int overrideLevel = 0;
std::string overridePath;

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}
}  // namespace

void LevelMap::SetMapOverride(int level, const std::string& path) {
  overrideLevel = path.empty() ? 0 : level;
  overridePath = path;
}

bool LevelMap::StartPosition(GameObject* levelRoot, Vector3& out) {
  if (!levelRoot) return false;
  Transform* t = levelRoot->transform().Find(kStartMarker);
  if (!t) return false;
  out = t->position();
  return true;
}

GameObject* LevelMap::LoadTemplate(const std::string& path) {
  static const std::string prefix = "LevelObject/Level";
  std::string number = path.substr(std::min(path.size(), prefix.size()));
  int level = 0;
  if (path.rfind(prefix, 0) != 0 || !LoadTiledEnemy::ParseWholeNumber(number, level) || level <= 0 ||
      std::to_string(level) != number) {
    Log::Error(Log::Cat("level map: '", path, "' is not a level resource"));
    return nullptr;
  }
  const bool own = level == overrideLevel && !overridePath.empty();
  const std::string file = own ? overridePath : MapFile(level);
  auto text = own ? ReadFile(file) : Resources::LoadText(file);
  if (!text) {
    Log::Error(Log::Cat("level map ", file, ": missing"));
    return nullptr;
  }
  LevelMapData map;
  std::string error;
  if (!Parse(*text, file, map, error)) {
    Log::Error(error);
    return nullptr;
  }
  GameObject* root = Resources::CreateTemplateRoot("Level" + std::to_string(level));
  Build(map, root);
  return root;
}

void LevelMap::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  Resources::RegisterLoader("LevelObject/Level", LoadTemplate);
}

namespace {
struct Registrar {
  Registrar() { LevelMap::Register(); }
} registrar;
}  // namespace

}  // namespace tavlo
