/*
 * Loads a Tiled JSON level map into LevelMapData and hands it to Build to fill the level's
 * template object. LoadTemplate, registered with Resources as the loader for level paths, picks
 * the file, reads it and calls Parse, which runs one Parser over the text. The map size is read
 * first, because layers and objects are checked against it; tilesets follow, then layers. A
 * serious fault stops the parse with an error naming the file and, when found, the line, while
 * lesser ones are logged and skipped. MergeSolidCells works apart from parsing and turns a tile
 * grid into rectangles.
 */
#include "core/LevelMap.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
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
constexpr long long kMaxGid = 0x1FFFFFFF;    // what is left of a 32-bit gid without its flags

// Lines count from 1: the newlines before the byte, plus one. A byte past the end is pulled back
// to the text's length and gives the last line.
int LineOfByte(const std::string& text, size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte), '\n'));
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The line of the first member `"key": value` whose value text starts with `value` (0 when none).
// A plain scan: map text is outside input, so no pattern engine runs over it.
int LineOfMember(const std::string& text, const std::string& key, const std::string& value = "") {
  // The quotes are part of the search, so looking for "id" does not stop at "gid".
  const std::string quoted = "\"" + key + "\"";
  for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
    size_t i = at + quoted.size();
    while (i < text.size() && IsSpace(text[i])) ++i;
    // The quoted text may also be a value, as in "name": "id"; a colon after it is what makes it a
    // key.
    if (i >= text.size() || text[i] != ':') continue;
    ++i;
    while (i < text.size() && IsSpace(text[i])) ++i;
    // An empty value matches here at once, so a search by key alone ends at the first member with
    // that key.
    if (text.compare(i, value.size(), value) != 0) continue;
    // A number must end where the value ends ("id": 1 is not "id": 12).
    size_t end = i + value.size();
    if (!value.empty() && std::isdigit(static_cast<unsigned char>(value.back())) && end < text.size() &&
        std::isdigit(static_cast<unsigned char>(text[end])))
      continue;
    return LineOfByte(text, at);
  }
  return 0;
}

// Where the text nests arrays and objects deeper than `limit`, or npos. Copying and printing a
// parsed value recurse over its depth, so the depth is bounded before anything else happens.
size_t TooDeepAt(const std::string& text, int limit) {
  // Brackets are counted without being matched by kind; telling whether they pair up is left to
  // Json::parse.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets after it are still taken as text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, the text [[[ gives 2, the offset of the third bracket.
      if (++depth > limit) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

// Parses JSON text; on failure `error` says what and `line` where (0 when unknown).
bool ParseJson(const std::string& text, Json& out, std::string& what, int& line) {
  if (size_t deep = TooDeepAt(text, LevelMap::kMaxNesting); deep != std::string::npos) {
    what = Log::Cat("arrays and objects nest deeper than ", LevelMap::kMaxNesting);
    line = LineOfByte(text, deep);
    return false;
  }
  try {
    out = Json::parse(text);
    return true;
  } catch (const Json::parse_error& e) {
    what = "not valid JSON";
    // The error's byte counts from 1, so one is taken off to get an offset; a 0 stays 0 instead of
    // wrapping round.
    line = LineOfByte(text, e.byte > 0 ? e.byte - 1 : 0);
  } catch (const Json::exception& e) {
    // A number too large for a double (1e400): the message quotes it.
    std::string msg = e.what();
    what = "a number does not fit";
    line = 0;
    // The number stands between the first and last apostrophe of the message. Finding that token
    // in the map text gives the line; if it is not found, the line stays 0.
    size_t a = msg.find('\''), b = msg.rfind('\'');
    if (a != std::string::npos && b > a + 1) {
      std::string token = msg.substr(a + 1, b - a - 1);
      size_t at = text.find(token);
      if (at != std::string::npos) line = LineOfByte(text, at);
      what += " ('" + token.substr(0, 40) + "')";
    }
  }
  return false;
}

// A line of 0 means unknown, and then the file stands alone.
std::string At(const std::string& file, int line) { return line > 0 ? Log::Cat(file, ":", line) : file; }

// Keeps a long name from flooding a log line: 61 characters become the first 60 and three dots.
std::string Short(const std::string& s) { return s.size() <= 60 ? s : s.substr(0, 60) + "..."; }

// A finite number within [-limit, limit] (as Tiled writes positions and sizes: pixels).
bool FiniteIn(const Json& v, double limit, double& out) {
  // The type is tested first because get throws on a value that is not a number. A number out of
  // range is still written to out, so callers may use it only after a true result.
  if (!v.is_number()) return false;
  out = v.get<double>();
  return std::isfinite(out) && std::fabs(out) <= limit;
}

// A missing key and a value of another type both give the fallback. The contains test must come
// before j[key], since operator[] on a const Json does not handle a missing key.
std::string TextOr(const Json& j, const char* key, const std::string& fallback = "") {
  return (j.is_object() && j.contains(key) && j[key].is_string()) ? j[key].get<std::string>() : fallback;
}

// "tiles/ground_spring_top.png" -> "ground_spring_top"
std::string Stem(const std::string& path) {
  // The folder is cut off before the dot is looked for, so a dot in a folder name does no harm.
  // Only the last extension goes: "a.b.png" gives "a.b".
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

// Each character adds six bits and each full eight are written out. "AQ==" gives the values 0 and
// 16, twelve bits in all, whose top eight make the byte 1; the four left over are dropped. Bytes
// are appended to out, and those written before a bad character remain there on failure.
bool DecodeBase64(const std::string& in, std::vector<uint8_t>& out) {
  auto val = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    // Padding and line breaks are skipped wherever they stand. The length is not judged here;
    // TileLayer compares the byte count with the map size.
    if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
    int v = val(c);
    if (v < 0) return false;
    // At most six bits are left from the step before, so twelve are in use here and the mask drops
    // only bits already written.
    acc = ((acc << 6) | static_cast<uint32_t>(v)) & 0xFFFFFFu;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return true;
}

// The "properties" list of an object or tile: name -> value. Entries without a text name or a
// value are reported through `warn` and left out.
template <class Warn>
std::map<std::string, Json> ReadProperties(const Json& j, Warn warn) {
  std::map<std::string, Json> out;
  if (!j.contains("properties")) return out;
  if (!j["properties"].is_array()) {
    warn("\"properties\" is not a list; ignored");
    return out;
  }
  // Counted before anything is copied; a list over the limit is dropped whole, not cut short.
  if (j["properties"].size() > static_cast<size_t>(LevelMap::kMaxProperties)) {
    warn(Log::Cat("more than ", LevelMap::kMaxProperties, " properties; all ignored"));
    return out;
  }
  for (auto& p : j["properties"]) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
      warn("a property without a text \"name\" and a \"value\" is ignored");
      continue;
    }
    std::string name = p["name"].get<std::string>();
    if (name.size() > LevelMap::kMaxNameLength) {
      warn(Log::Cat("a property name longer than ", LevelMap::kMaxNameLength, " characters is ignored"));
      continue;
    }
    // When a name occurs twice, the later value replaces the earlier one.
    out[name] = p["value"];
  }
  return out;
}

// The state of one parse. The text, file name and result are references to the caller's objects,
// so a Parser must not outlive them. Steps return false after Fail, and their callers pass that
// straight up, so the message of the first serious fault is the one that reaches Parse.
struct Parser {
  const std::string& text;
  const std::string& file;
  LevelMapData& out;
  std::string error;
  LevelMapProblems problems;
  // This total and the next run over the whole map, not per layer, so many small layers still meet
  // the limits.
  size_t objectCount = 0;
  size_t tileCount = 0;

  // The constant false lets a step record its error and leave in one return statement.
  bool Fail(int line, const std::string& what) {
    error = Log::Cat("level map ", At(file, line), ": ", what);
    return false;
  }
  // A problem the map survives: logged (the first few in full), never silent.
  void Warn(int line, const std::string& what) { problems.Add(At(file, line), what); }
  // dump quotes and escapes the name as JSON text, so a name holding a quote mark is searched for
  // in its escaped form. With repeated names the line is that of the first one.
  int LayerLine(const std::string& name) { return LineOfMember(text, "name", Json(name).dump()); }
  int ObjectLine(long long id) { return LineOfMember(text, "id", std::to_string(id)); }

  // A whole-number member; missing gives `fallback`, a wrong type or range fails.
  bool Whole(const Json& j, const char* key, long long lo, long long hi, long long fallback, long long& v, int line,
             const std::string& what) {
    // Set before the test, so a missing member gives the fallback without a range check.
    v = fallback;
    if (!j.contains(key)) return true;
    if (JsonWholeIn(j[key], lo, hi, v)) return true;
    // A caller without a line passes 0, and the first member with this key is pointed at instead.
    return Fail(line ? line : LineOfMember(text, key),
                Log::Cat(what, " \"", key, "\" must be a whole number from ", lo, " to ", hi));
  }

  // Adds sprite names to out.tileSprites under map-wide tile numbers, the set's firstgid plus the
  // tile's own id: with a firstgid of 101, tile 4 is stored as 105. A bad tile entry is skipped
  // with a warning, while a bad set fails the whole map.
  bool Tileset(const Json& ts) {
    const int line = LineOfMember(text, "tilesets");
    long long first = 0;
    // Numbering starts at 1 because 0 in a layer stands for an empty cell.
    if (!ts.is_object() || !ts.contains("firstgid") || !JsonWholeIn(ts["firstgid"], 1, kMaxGid, first))
      return Fail(LineOfMember(text, "firstgid"),
                  Log::Cat("a tileset needs \"firstgid\", a whole number from 1 to ", kMaxGid));
    Json body;
    std::string where = "tileset";
    if (ts.contains("source")) {
      // An external tileset saved as JSON next to the maps.
      if (!ts["source"].is_string()) return Fail(LineOfMember(text, "source"), "a tileset \"source\" must be text");
      std::string src = ts["source"].get<std::string>();
      std::string rel = "levels/" + src;
      int srcLine = LineOfMember(text, "source");
      // The path is tested before the file is opened. The length test must precede the substr
      // calls: on a shorter name, size() - 5 would wrap round and substr would throw.
      if (!Resources::IsSafePath(rel) ||
          (src.size() < 5 || (src.substr(src.size() - 4) != ".tsj" && src.substr(src.size() - 5) != ".json")))
        return Fail(srcLine, "tileset '" + Short(src) + "' must be a JSON tileset (.tsj) in the levels folder");
      std::string readError;
      auto t = Resources::LoadText(rel, LevelMap::kMaxFileBytes, readError);
      if (!t) return Fail(srcLine, "tileset '" + src + "': " + readError);
      std::string what;
      int at = 0;
      // srcLine is where the map names the tileset, while the other line number belongs to the
      // tileset's own text.
      if (!ParseJson(*t, body, what, at) || !body.is_object())
        return Fail(srcLine,
                    Log::Cat("tileset '", src, "' (line ", at, "): ", body.is_object() ? what : "not a tileset"));
      where = "tileset '" + src + "'";
    } else {
      body = ts;
    }
    // A set without entries for single tiles is accepted; it just adds no sprite names.
    if (!body.contains("tiles")) return true;
    if (!body["tiles"].is_array()) return Fail(line, where + ": \"tiles\" is not a list");
    if (body["tiles"].size() > static_cast<size_t>(LevelMap::kMaxTilesPerSet))
      return Fail(line, Log::Cat(where, " holds more than ", LevelMap::kMaxTilesPerSet, " tiles"));
    for (auto& tile : body["tiles"]) {
      long long id = 0;
      if (!tile.is_object() || !tile.contains("id") || !JsonWholeIn(tile["id"], 0, LevelMap::kMaxTilesPerSet - 1, id)) {
        Warn(line, Log::Cat(where, ": a tile without a whole-number \"id\" from 0 to ", LevelMap::kMaxTilesPerSet - 1,
                            " is ignored"));
        continue;
      }
      // The sum is made in long long and tested here, before it is narrowed to int for the map key
      // below.
      if (first + id > kMaxGid)
        return Fail(line, Log::Cat(where, ": tile ", id, " lies beyond the largest tile number"));
      auto props = ReadProperties(tile, [&](const std::string& w) { Warn(line, where + ": " + w); });
      std::string sprite;
      // A "sprite" property wins over the image file's name, so a tile can show a sprite named
      // differently from its picture.
      if (props.count("sprite") && props["sprite"].is_string())
        sprite = props["sprite"].get<std::string>();
      else if (tile.contains("image") && tile["image"].is_string())
        sprite = Stem(tile["image"].get<std::string>());
      // A tile with neither source gets no entry at all, not an empty name.
      if (!sprite.empty()) out.tileSprites[static_cast<int>(first + id)] = sprite;
    }
    return true;
  }

  // A tile number of a layer: a whole number of 32 bits (Tiled keeps its flip flags in the top bits).
  static bool Gid(const Json& v, int& gid) {
    long long g = 0;
    if (!JsonWholeIn(v, 0, 0xFFFFFFFFLL, g)) return false;
    // The flags go and the plain number stays: 0x80000005 becomes 5. What is left is at most
    // 0x1FFFFFFF, so it fits an int. gid is written only on success.
    gid = static_cast<int>(static_cast<uint32_t>(g) & ~kFlipBits);
    return true;
  }

  bool TileLayer(const Json& l, const std::string& name) {
    LevelMapData::TileLayer layer;
    layer.name = name;
    int line = LayerLine(layer.name);
    if (l.contains("visible") && !l["visible"].is_boolean())
      Warn(line, "tile layer '" + Short(name) + "': \"visible\" is not true or false; the layer is drawn");
    // A missing or non-boolean value counts as visible; the type test must come before get, which
    // would throw on another type.
    layer.visible = !l.contains("visible") || !l["visible"].is_boolean() || l["visible"].get<bool>();
    long long w = 0, h = 0;
    // A layer without its own width or height takes the map's, so it passes the size comparison
    // below.
    if (!Whole(l, "width", 0, LevelMap::kMaxWidth, out.width, w, line, "tile layer '" + Short(name) + "':") ||
        !Whole(l, "height", 0, LevelMap::kMaxHeight, out.height, h, line, "tile layer '" + Short(name) + "':"))
      return false;
    if (w != out.width || h != out.height)
      return Fail(line, "tile layer '" + Short(name) + "' is not the size of the map");
    const size_t n = static_cast<size_t>(out.width) * out.height;
    // Added up before the data is looked at, so a map with too many cells stops before memory is
    // reserved for this layer.
    tileCount += n;
    if (tileCount > static_cast<size_t>(LevelMap::kMaxTotalCells))
      return Fail(line, Log::Cat("the tile layers hold more than ", LevelMap::kMaxTotalCells, " cells in all"));
    if (!l.contains("data")) return Fail(line, "tile layer '" + Short(name) + "' has no \"data\"");
    const Json& data = l["data"];
    if (data.is_array()) {
      // The count must be exact, since cells are found by row times width plus column; one tile
      // missing would shift the rest.
      if (data.size() != n)
        return Fail(line, Log::Cat("tile layer '", Short(name), "' has ", data.size(), " tiles, the map needs ", n));
      layer.gids.reserve(n);
      for (auto& v : data) {
        int gid = 0;
        if (!Gid(v, gid)) return Fail(line, "tile layer '" + Short(name) + "' holds a value that is not a tile number");
        layer.gids.push_back(gid);
      }
    } else if (data.is_string() && TextOr(l, "encoding") == "base64" && TextOr(l, "compression").empty()) {
      std::vector<uint8_t> bytes;
      // Each cell takes four bytes, so a 10 by 5 map needs exactly 200.
      if (!DecodeBase64(data.get<std::string>(), bytes) || bytes.size() != n * 4)
        return Fail(line, "tile layer '" + Short(name) + "' has broken base64 data");
      layer.gids.reserve(n);
      for (size_t i = 0; i < n; ++i) {
        // Lowest byte first: 5, 1, 0, 0 gives 5 + 256 = 261. The top byte is made unsigned before
        // its shift because a value from 128 up would reach the sign bit of an int.
        uint32_t g = bytes[i * 4] | (bytes[i * 4 + 1] << 8) | (bytes[i * 4 + 2] << 16) |
                     (static_cast<uint32_t>(bytes[i * 4 + 3]) << 24);
        layer.gids.push_back(static_cast<int>(g & ~kFlipBits));
      }
    } else {
      return Fail(line, "tile layer '" + Short(name) + "' must be saved as CSV (or uncompressed base64)");
    }
    // Added only once complete, so a layer that failed never shows up in the result.
    out.tileLayers.push_back(std::move(layer));
    return true;
  }

  bool ObjectLayer(const Json& l, const std::string& name) {
    LevelMapData::ObjectLayer layer;
    layer.name = name;
    if (!l.contains("objects") || !l["objects"].is_array())
      return Fail(LayerLine(layer.name), "object layer '" + Short(name) + "' has no \"objects\" list");
    // The longer side of the map in pixels serves both axes: 200 by 20 tiles of 32 pixels give
    // 6400, and an object may lie kObjectReach times that from the origin on x and on y.
    const double px = static_cast<double>(std::max(out.width * out.tileWidth, out.height * out.tileHeight));
    const double reach = px * LevelMap::kObjectReach;  // positions and sizes, in pixels
    for (auto& o : l["objects"]) {
      if (++objectCount > static_cast<size_t>(LevelMap::kMaxObjects))
        return Fail(LayerLine(layer.name), Log::Cat("the map holds more than ", LevelMap::kMaxObjects, " objects"));
      LevelMapData::Object obj;
      long long id = 0;
      if (!o.is_object())
        return Fail(LayerLine(layer.name), "object layer '" + Short(name) + "' holds an entry that is not an object");
      // An object without an id is accepted and keeps 0.
      if (o.contains("id") && !JsonWholeIn(o["id"], 0, 2147483647LL, id))
        return Fail(LineOfMember(text, "id", o["id"].is_number() ? o["id"].dump() : ""),
                    "object of layer '" + Short(name) + "' has an \"id\" that is not a whole number from 0");
      obj.id = static_cast<int>(id);
      const int line = ObjectLine(id);
      const std::string what = Log::Cat("object ", obj.id, " of layer '", Short(name), "'");
      // A position is required, while a missing width or height stays 0.
      if (!o.contains("x") || !o.contains("y") || !o["x"].is_number() || !o["y"].is_number())
        return Fail(line, what + " has no position");
      double x = 0, y = 0, w = 0, h = 0;
      if (!FiniteIn(o["x"], reach, x) || !FiniteIn(o["y"], reach, y))
        return Fail(line,
                    Log::Cat(what, " lies outside the map (more than ", LevelMap::kObjectReach, " map sizes away)"));
      for (const char* key : {"width", "height"}) {
        if (!o.contains(key)) continue;
        // The first letter of the key picks which of the two variables is filled.
        double& v = key[0] == 'w' ? w : h;
        if (!FiniteIn(o[key], reach, v) || v < 0)
          return Fail(
              line, Log::Cat(what, ": \"", key, "\" must be a size from 0 to ", LevelMap::kObjectReach, " map sizes"));
      }
      // Narrowed to float only after the range tests above were made in double.
      obj.x = static_cast<float>(x);
      obj.y = static_cast<float>(y);
      obj.width = static_cast<float>(w);
      obj.height = static_cast<float>(h);
      auto text_ = [&](const char* key) {
        if (!o.contains(key)) return std::string();
        if (o[key].is_string()) return o[key].get<std::string>();
        Warn(line, Log::Cat(what, ": \"", key, "\" is not text; ignored"));
        return std::string();
      };
      obj.name = text_("name");
      // "class" is read only when there is no "type" member at all; a "type" that is not text
      // gives an empty type, with a warning.
      obj.type = o.contains("type") ? text_("type") : text_("class");
      if (obj.name.size() > LevelMap::kMaxNameLength || obj.type.size() > LevelMap::kMaxNameLength)
        return Fail(line, Log::Cat(what, ": a name or class longer than ", LevelMap::kMaxNameLength, " characters"));
      if (o.contains("point")) {
        if (o["point"].is_boolean())
          obj.point = o["point"].get<bool>();
        else
          Warn(line, what + ": \"point\" is not true or false; ignored");
      }
      if (o.contains("gid") && !Gid(o["gid"], obj.gid)) {
        Warn(line, what + ": \"gid\" is not a tile number; ignored");
        // Zero means no tile, so WorldPosition then treats the object as a plain shape, with y at
        // its top edge.
        obj.gid = 0;
      }
      obj.properties = ReadProperties(o, [&](const std::string& p) { Warn(line, what + ": " + p); });
      layer.objects.push_back(std::move(obj));
    }
    out.objectLayers.push_back(std::move(layer));
    return true;
  }

  // Layers in file order, groups opened in place; an explicit stack, so a deep file cannot recurse.
  bool Layers(const Json& top) {
    struct Open {
      const Json* list;
      size_t next;
    };
    // Each entry remembers a list and the next index in it, so a list goes on where it stopped
    // once an inner group is done: A, a group of B and C, then D are visited as A, B, C, D.
    std::vector<Open> stack{{&top, 0}};
    while (!stack.empty()) {
      Open& cur = stack.back();
      if (cur.next >= cur.list->size()) {
        stack.pop_back();
        continue;
      }
      // The index moves on before the layer is handled. This matters for groups: pushing onto the
      // stack may move its entries and leave cur dangling, so cur is not touched after the push.
      const Json& l = (*cur.list)[cur.next++];
      if (!l.is_object()) return Fail(LineOfMember(text, "layers"), "a layer that is not an object");
      if (l.contains("name") && !l["name"].is_string())
        return Fail(LineOfMember(text, "name", l["name"].dump().substr(0, 20)), "a layer whose \"name\" is not text");
      std::string name = TextOr(l, "name");
      if (name.size() > LevelMap::kMaxNameLength)
        return Fail(0, Log::Cat("a layer name longer than ", LevelMap::kMaxNameLength, " characters"));
      // Groups and image layers count too, at whatever depth they lie.
      if (++layerCount > LevelMap::kMaxLayers)
        return Fail(LayerLine(name), Log::Cat("the map has more than ", LevelMap::kMaxLayers, " layers"));
      std::string type = TextOr(l, "type");
      if (type == "tilelayer") {
        if (!TileLayer(l, name)) return false;
      } else if (type == "objectgroup") {
        if (!ObjectLayer(l, name)) return false;
      } else if (type == "group") {
        if (!l.contains("layers")) continue;
        if (!l["layers"].is_array())
          return Fail(LayerLine(name), "group '" + Short(name) + "': \"layers\" is not a list");
        // The stack already holds the top list, so its size here is the depth of the group being
        // opened. With a limit of 2, a group inside a group passes and a third one inside that
        // fails.
        if (static_cast<int>(stack.size()) > LevelMap::kMaxGroupDepth)
          return Fail(LayerLine(name),
                      Log::Cat("group '", Short(name), "' nests groups deeper than ", LevelMap::kMaxGroupDepth));
        stack.push_back({&l["layers"], 0});
      } else if (type != "imagelayer") {  // image layers are the editor's business
        Warn(LayerLine(name), "layer '" + Short(name) + "' has no known \"type\"; ignored");
      }
    }
    return true;
  }
  int layerCount = 0;

  bool Run() {
    // Checked before the text is scanned or parsed, as both cost time and memory in step with its
    // size.
    if (text.size() > LevelMap::kMaxFileBytes)
      return Fail(0, Log::Cat("the file is larger than ", LevelMap::kMaxFileBytes / (1024 * 1024), " MB"));
    Json j;
    std::string what;
    int line = 0;
    if (!ParseJson(text, j, what, line)) return Fail(line, what);
    // A map without a "type" is let through, since the fallback is "map"; a tileset file, whose
    // type is "tileset", is turned away.
    if (!j.is_object() || TextOr(j, "type", "map") != "map") return Fail(1, "not a map");
    if (TextOr(j, "orientation", "orthogonal") != "orthogonal")
      return Fail(LineOfMember(text, "orientation"), "only orthogonal maps are supported");
    if (j.contains("infinite") && j["infinite"].is_boolean() && j["infinite"].get<bool>())
      return Fail(LineOfMember(text, "infinite"), "infinite maps are not supported; give the map a fixed size");
    long long w = 0, h = 0, tw = 0, th = 0;
    if (!j.contains("width") || !j.contains("height") || !JsonWholeIn(j["width"], 1, LevelMap::kMaxWidth, w) ||
        !JsonWholeIn(j["height"], 1, LevelMap::kMaxHeight, h))
      return Fail(LineOfMember(text, "width"), Log::Cat("the map needs a width of 1 to ", LevelMap::kMaxWidth,
                                                        " tiles and a height of 1 to ", LevelMap::kMaxHeight));
    // The product is a long long, so it cannot overflow. This limit is separate from those on each
    // side: a map may be long or tall, but not both beyond it.
    if (w * h > LevelMap::kMaxCells)
      return Fail(LineOfMember(text, "width"),
                  Log::Cat("the map has ", w * h, " cells; at most ", LevelMap::kMaxCells, " are allowed"));
    if (!j.contains("tilewidth") || !j.contains("tileheight") ||
        !JsonWholeIn(j["tilewidth"], LevelMap::kMinTileSize, LevelMap::kMaxTileSize, tw) ||
        !JsonWholeIn(j["tileheight"], LevelMap::kMinTileSize, LevelMap::kMaxTileSize, th))
      return Fail(LineOfMember(text, "tilewidth"),
                  Log::Cat("the map needs a tile width and height of ", LevelMap::kMinTileSize, " to ",
                           LevelMap::kMaxTileSize, " pixels"));
    // These must be set before the tilesets and layers are read, because TileLayer checks its size
    // and ObjectLayer its reach against them.
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.tileWidth = static_cast<int>(tw);
    out.tileHeight = static_cast<int>(th);
    if (j.contains("tilesets")) {
      if (!j["tilesets"].is_array()) return Fail(LineOfMember(text, "tilesets"), "\"tilesets\" is not a list");
      // The layer limit serves for tilesets as well, so changing it changes both.
      if (j["tilesets"].size() > static_cast<size_t>(LevelMap::kMaxLayers))
        return Fail(LineOfMember(text, "tilesets"), Log::Cat("more than ", LevelMap::kMaxLayers, " tilesets"));
      for (auto& ts : j["tilesets"])
        if (!Tileset(ts)) return false;
    }
    if (!j.contains("layers") || !j["layers"].is_array()) return Fail(1, "the map has no \"layers\"");
    if (!Layers(j["layers"])) return false;
    // Reached only when the map is accepted; a failed parse reports its error without this count.
    problems.Summary(file);
    return true;
  }
};

}  // namespace

void LevelMapProblems::Add(const std::string& place, const std::string& what) {
  // The count goes on past the logging limit, because Summary needs it: with a limit of 5, eight
  // problems give five lines and then "3 more".
  if (++count <= kMaxLogged) Log::Error(Log::Cat("level map ", place, ": ", what));
}

void LevelMapProblems::Summary(const std::string& file) const {
  if (count > kMaxLogged)
    Log::Error(Log::Cat("level map ", file, ": ", count - kMaxLogged, " more problems like these"));
}

// ---- data helpers ----

std::string LevelMapData::Object::Text(const std::string& key, const std::string& fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  const Json& v = it->second;
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Fractions, lists and objects come back as their JSON text.
  return v.dump();
}

bool LevelMapData::Object::Flag(const std::string& key, bool fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  if (it->second.is_boolean()) return it->second.get<bool>();
  // Only the exact text "true" counts; other text such as "True" or "1" gives false, not the
  // fallback.
  if (it->second.is_string()) return it->second.get<std::string>() == "true";
  return fallback;
}

// World units are tiles with y counted up from the map's bottom edge, while Tiled counts pixels
// down from the top, hence height minus y. Points are returned as they stand, other objects by
// their centre.
Vector3 LevelMapData::WorldPosition(const Object& o) const {
  const float tw = static_cast<float>(tileWidth), th = static_cast<float>(tileHeight);
  if (o.point) return {o.x / tw, height - o.y / th, 0};
  // Tiled places a tile object by its bottom left corner, so its centre lies above y. In a map 20
  // tiles high with 32 pixel tiles, a 32 by 32 object at (64, 320) lands at (2.5, 10.5); a plain
  // rectangle with the same numbers lands at (2.5, 9.5).
  if (o.gid) return {(o.x + o.width * 0.5f) / tw, height - (o.y - o.height * 0.5f) / th, 0};
  return {(o.x + o.width * 0.5f) / tw, height - (o.y + o.height * 0.5f) / th, 0};
}

Vector2 LevelMapData::WorldSize(const Object& o) const {
  return {o.width / static_cast<float>(tileWidth), o.height / static_cast<float>(tileHeight)};
}

// Names need not be unique, and the first layer in file order wins. The pointer leads into
// tileLayers, so it ends with the data and must not be kept across changes to that list.
const LevelMapData::TileLayer* LevelMapData::FindTileLayer(const std::string& name) const {
  for (auto& l : tileLayers)
    if (l.name == name) return &l;
  return nullptr;
}

// ---- parsing ----

bool LevelMap::Parse(const std::string& text, const std::string& file, LevelMapData& out, std::string& error) {
  // Cleared first, so nothing from an earlier map is mixed in. After a failure out may hold part
  // of the map and should not be used.
  out = LevelMapData{};
  out.file = file;
  // The two empty braces fill error and problems; the counters after them take their own starting
  // values.
  Parser p{text, file, out, {}, {}};
  bool ok = p.Run();
  error = p.error;
  return ok;
}

// Covers the non-empty cells with rectangles that do not overlap, in cell units with y counted in
// rows from the start of the list. With rows 1 1 0 and 1 1 1, the first run is two wide and grows
// to two rows, giving {0, 0, 2, 2}; the cell left over gives {2, 1, 1, 1}. A list that does not
// match the size gives no rectangles.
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
        // A row is added only if it is free under the whole run; one empty or used cell ends the
        // growth.
        for (int k = 0; k < w; ++k)
          if (!free(x + k, y + h)) {
            grow = false;
            break;
          }
        if (grow) ++h;
      }
      // Marked at once, so the scan passes over these cells and no later rectangle can take them.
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
// 0 means no override, which works because LoadTemplate accepts only levels from 1 up.
int overrideLevel = 0;
std::string overridePath;
}  // namespace

void LevelMap::SetMapOverride(int level, const std::string& path) {
  overrideLevel = path.empty() ? 0 : level;
  overridePath = path;
}

// False when the root is null or has no marker; out is then left as it was, so a caller can set
// its default beforehand.
bool LevelMap::StartPosition(GameObject* levelRoot, Vector3& out) {
  if (!levelRoot) return false;
  Transform* t = levelRoot->transform().Find(kStartMarker);
  if (!t) return false;
  out = t->position();
  return true;
}

// Returns null after logging when the path, the file or the map is bad.
GameObject* LevelMap::LoadTemplate(const std::string& path) {
  static const std::string prefix = "LevelObject/Level";
  // The min keeps substr from throwing on a path shorter than the prefix; whether the prefix
  // matches is tested below.
  std::string number = path.substr(std::min(path.size(), prefix.size()));
  int level = 0;
  // Turning the number back into text must give the same digits, so "07" is refused and each level
  // has just one path.
  if (path.rfind(prefix, 0) != 0 || !LoadTiledEnemy::ParseWholeNumber(number, level) || level <= 0 ||
      std::to_string(level) != number) {
    Log::Error(Log::Cat("level map: '", path, "' is not a level resource"));
    return nullptr;
  }
  const bool own = level == overrideLevel && !overridePath.empty();
  const std::string file = own ? overridePath : MapFile(level);
  std::string readError;
  // A map file outside the assets keeps the size limit of the shipped ones.
  auto text =
      own ? Resources::ReadFile(file, kMaxFileBytes, readError) : Resources::LoadText(file, kMaxFileBytes, readError);
  if (!text) {
    Log::Error(Log::Cat("level map ", file, ": ", readError));
    return nullptr;
  }
  LevelMapData map;
  std::string error;
  if (!Parse(*text, file, map, error)) {
    Log::Error(error);
    return nullptr;
  }
  // Made only after the parse succeeded, so a bad map leaves no half-filled template behind.
  GameObject* root = Resources::CreateTemplateRoot("Level" + std::to_string(level));
  Build(map, root);
  return root;
}

void LevelMap::Register() {
  // Register is public and also called by the static object below; the flag keeps the loader from
  // being added twice.
  static bool done = false;
  if (done) return;
  done = true;
  Resources::RegisterLoader("LevelObject/Level", LoadTemplate);
}

namespace {
struct Registrar {
  // Runs while static objects are set up, so no caller has to register the loader by hand.
  // RegisterLoader must therefore not depend on anything that is prepared later in main.
  Registrar() { LevelMap::Register(); }
} registrar;
}  // namespace

}  // namespace tavlo
