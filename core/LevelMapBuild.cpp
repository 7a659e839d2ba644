// LevelMap::Build: a parsed map becomes the level's template tree.
#include <set>

#include "core/LevelMap.h"
#include "core/LevelMapTiles.h"
#include "core/LoadBonusBlocks.h"
#include "core/LoadRevivalPos.h"
#include "core/LoadTiledEnemy.h"
#include "core/MapObject.h"
#include "core/MapSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "level/BonusBlock.h"
#include "level/DestroyableBlock.h"
#include "level/DestroyableBlockParent.h"

namespace tavlo {

namespace {

// A brick's sprite kind "0": its own brick sprite. Assigned from a std::string, because assigning the
// one-character literal trips GCC 12's false -Wrestrict inside std::string at -O3.
const std::string kBrickSpriteKind = "0";

// One build pass over one map: Run turns the tile layers and then the objects into children of
// root. The group pointers start null and are filled on first use, so a level without bricks gets
// no "Bricks" group. map is held by reference and must outlive the Builder.
struct Builder {
  const LevelMapData& map;
  GameObject* root;
  GameObject* enemies = nullptr;
  GameObject* revive = nullptr;
  GameObject* groups[3] = {nullptr, nullptr, nullptr};  // bonus, hidden, bricks
  std::set<std::string> missingSprites;

  std::string Where(const LevelMapData::Object& o) const { return Log::Cat(map.file, " object ", o.id); }

  // Counts only missing sprites and tiles without a sprite name; template, layer and collider
  // errors go straight to the log and do not use up its limit.
  LevelMapProblems problems;

  void Problem(const std::string& what) { problems.Add(map.file, what); }

  Sprite FindSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    Sprite s = Sprites::Find(name);
    // insert().second is true only for a name not seen before in this build, so a missing sprite
    // used by 500 tiles counts as one problem, not 500.
    if (!s && missingSprites.insert(name).second) Problem(Log::Cat("no sprite named '", name, "'"));
    return s;
  }

  // A layer by number or by name ("Map", "Enemy", ...); -1 when neither.
  int LayerOf(const std::string& text) {
    int n = 0;
    // Text that parses as a number is never tried as a name: out of range it gives -1, and the
    // caller keeps the object's present layer.
    if (LoadTiledEnemy::ParseWholeNumber(text, n)) return (n >= 0 && n < Physics2D::kLayerCount) ? n : -1;
    return Physics2D::NameToLayer(text);
  }

  // Checks each part between slashes on its own, so "Prefabs/Level/Spring" is tested as three
  // names. The loop runs while start <= size, so a trailing slash yields an empty last part that
  // is tested too.
  static bool PlainPath(const std::string& path) {
    if (!Resources::IsSafePath(path)) return false;
    size_t start = 0;
    while (start <= path.size()) {
      size_t slash = path.find('/', start);
      std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (!LoadTiledEnemy::IsPlainName(part)) return false;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return true;
  }

  // The template an object names, or none: its "template" property, else "Prefabs/Level/<class>"
  // when one is registered.
  GameObject* TemplateFor(const LevelMapData::Object& o) {
    std::string path = o.Text("template");
    if (!path.empty()) {
      // Tested before any load, because loading a level path from here would call for another
      // level's build in the middle of this one.
      if (path.rfind("LevelObject/", 0) == 0) {
        Log::Error(Log::Cat(Where(o), ": template '", path, "' is a level; a level cannot hold a level"));
        return nullptr;
      }
      if (!PlainPath(path)) {
        Log::Error(Log::Cat(Where(o), ": template '", path, "' is not a plain resource name; a stand-in is used"));
        return nullptr;
      }
      GameObject* t = Resources::Load(path);
      if (!t) Log::Error(Log::Cat(Where(o), ": no template '", path, "'; a stand-in is used"));
      return t;
    }
    if (o.type.empty() || !LoadTiledEnemy::IsPlainName(o.type)) return nullptr;
    std::string byClass = "Prefabs/Level/" + o.type;
    return Resources::HasTemplate(byClass) ? Resources::Load(byClass) : nullptr;
  }

  // slot refers to the Builder's own pointer, so the first call creates the object under root and
  // later calls return that same one.
  GameObject* Holder(GameObject*& slot, const char* name) {
    if (!slot) slot = GameObject::Create(name, root);
    return slot;
  }

  // Name, tag, layer, sprite, collider and map values that the map gives an object.
  void ApplyCommon(const LevelMapData::Object& o, GameObject* g, bool standIn) {
    if (auto tag = o.Text("tag"); !tag.empty()) g->tag = tag;
    if (auto layer = o.Text("layer"); !layer.empty()) {
      int n = LayerOf(layer);
      if (n < 0)
        Log::Error(Log::Cat(Where(o), ": unknown layer '", layer, "'"));
      else
        g->SetLayer(n);
    }
    // count() tells an absent property from an empty one: an absent property leaves the value that
    // the template or Block has already set, while an empty one overwrites it.
    if (o.properties.count("mapObjType") || o.properties.count("mapObjHealth")) {
      auto* mo = g->GetComponent<MapObject>();
      if (!mo) mo = g->AddComponent<MapObject>();
      if (o.properties.count("mapObjType")) mo->mapObjType = o.Text("mapObjType");
      if (o.properties.count("mapObjHealth")) mo->mapObjHealth = o.Text("mapObjHealth");
    }
    // A template copy keeps its own sprite and collider; only an object without a template takes
    // them from the map.
    if (!standIn) return;
    if (auto sprite = o.Text("sprite"); !sprite.empty()) {
      auto* sr = g->AddComponent<SpriteRenderer>();
      sr->sprite = FindSprite(sprite);
      sr->sortingLayerName = o.Text("sortingLayer", "Default");
      LoadTiledEnemy::ParseWholeNumber(o.Text("sortingOrder", "0"), sr->sortingOrder);
    }
    std::string collider = o.Text("collider");
    if (collider == "box" || collider == "trigger") {
      Vector2 size = map.WorldSize(o);
      // A marker drawn without an area would give an empty box, so it gets one tile, 1 x 1 world
      // units.
      if (size.x <= 0 || size.y <= 0) size = {1, 1};
      auto* box = g->AddComponent<BoxCollider2D>(size);
      if (collider == "trigger") box->SetIsTrigger(true);
    } else if (!collider.empty()) {
      Log::Error(Log::Cat(Where(o), ": collider '", collider, "' is not \"box\" or \"trigger\""));
    }
  }

  // A copy of the object's template, or a plain stand-in carrying what the map gives it.
  GameObject* Place(const LevelMapData::Object& o, GameObject* parent, const std::string& fallbackName) {
    std::string name = !o.name.empty() ? o.name : (!o.type.empty() ? o.type : fallbackName);
    GameObject* tmpl = TemplateFor(o);
    GameObject* g = tmpl ? Instantiate(tmpl, std::nullopt, parent) : GameObject::Create(name, parent);
    // Set again after Instantiate so that a template copy carries the map's name, by which the
    // start marker, for one, is looked up.
    g->name = name;
    g->transform().SetPosition(map.WorldPosition(o));
    ApplyCommon(o, g, tmpl == nullptr);
    if (tmpl) ApplySettings(o, g);
    return g;
  }

  // The object's other properties are settings of its template's components (a platform's range,
  // a block's distance, ...), read when they wake.
  void ApplySettings(const LevelMapData::Object& o, GameObject* g) {
    // Keys that TemplateFor and ApplyCommon deal with; they are kept out of the settings even
    // where a template copy makes no use of them.
    static const std::set<std::string> common = {
        "template", "tag", "layer", "mapObjType", "mapObjHealth", "sprite", "sortingLayer", "sortingOrder", "collider"};
    MapSettings* settings = nullptr;
    for (auto& [key, value] : o.properties) {
      if (common.count(key)) continue;
      if (!settings) {
        settings = g->AddComponent<MapSettings>();
        settings->where = Where(o);
      }
      settings->values[key] = o.Text(key);
    }
  }

  void Placeholder(const LevelMapData::Object& o) {
    GameObject* holder = Holder(enemies, LevelMap::kEnemyHolder);
    // The type is the mapObjType property if present, else the class, else the object's name. An
    // object named "e1" with class "crab" and no property gets type "crab" but keeps the name
    // "e1".
    std::string type = o.properties.count("mapObjType") ? o.Text("mapObjType") : (!o.type.empty() ? o.type : o.name);
    GameObject* ph = GameObject::Create(o.name.empty() ? type : o.name, holder);
    ph->transform().SetPosition(map.WorldPosition(o));
    auto* mo = ph->AddComponent<MapObject>();
    mo->mapObjType = type;
    mo->mapObjHealth = o.Text("mapObjHealth");
  }

  // Blocks: the block object with its bonus part (or, for a brick, its bumped part) as child 0.
  void Block(const LevelMapData::Object& o, int kind) {
    static const char* names[3] = {LevelMap::kBonusGroup, LevelMap::kHiddenGroup, LevelMap::kBrickGroup};
    GameObject* group = Holder(groups[kind], names[kind]);
    if (!group->GetComponent<LoadBonusBlocks>())
      group->AddComponent<LoadBonusBlocks>()->objType = static_cast<LoadBonusBlocks::OBJECT_TYPE>(kind);
    // If the template cannot be loaded, the code falls through and builds the default block below,
    // so the map still gets a working block at that place.
    if (TemplateFor(o)) {
      GameObject* g = Place(o, group, o.type);
      if (kind == 2 && !g->GetComponent<MapObject>()) g->AddComponent<MapObject>()->mapObjType = kBrickSpriteKind;
      return;
    }
    std::string name = !o.name.empty() ? o.name : o.type;
    GameObject* block = GameObject::Create(name, group);
    block->transform().SetPosition(map.WorldPosition(o));
    // Created before anything else under the block, because LoadBonusBlocks takes child 0 as the
    // part.
    GameObject* part = GameObject::Create(kind == 2 ? "brick" : "bonus", block);
    block->AddComponent<BoxCollider2D>(Vector2{1, 1});
    auto* sr = block->AddComponent<SpriteRenderer>();
    sr->sortingLayerName = "Map";
    if (kind == 2) {
      auto* parent = block->AddComponent<DestroyableBlockParent>();
      parent->mySpr = {FindSprite("brick")};
      parent->spr = {FindSprite("block_empty")};
      sr->sprite = parent->mySpr[0];
      // Added before ApplyCommon, which then finds this component and changes only what the map
      // gives. A brick with just mapObjHealth "coin" ends with type "0" and health "coin".
      block->AddComponent<MapObject>()->mapObjType = kBrickSpriteKind;
      part->AddComponent<DestroyableBlock>();
    } else {
      // A hidden block shows nothing until it is found.
      sr->sprite = kind == 1 ? nullptr : FindSprite("block_bonus1");
      part->AddComponent<BonusBlock>();
      part->AddComponent<BoxCollider2D>(Vector2{1, 1});
    }
    ApplyCommon(o, block, false);
  }

  void TileLayer(const LevelMapData::TileLayer& layer) {
    GameObject* g = GameObject::Create(layer.name, root);
    const bool ground = layer.name == "Map";
    const bool platform = layer.name == "Platform";
    // Visibility governs drawing only: a hidden "Map" or "Platform" layer still gets its tag and
    // colliders below.
    if (layer.visible) {
      auto* tiles = g->AddComponent<LevelMapTiles>();
      tiles->width = map.width;
      tiles->height = map.height;
      tiles->sortingLayerName = "Map";
      tiles->cells.resize(layer.gids.size());
      // Local to the layer, so a tile without a sprite name is reported once for each layer that
      // uses it.
      std::set<int> unknown;
      for (size_t i = 0; i < layer.gids.size(); ++i) {
        int gid = layer.gids[i];
        if (!gid) continue;
        auto it = map.tileSprites.find(gid);
        if (it == map.tileSprites.end()) {
          if (unknown.insert(gid).second)
            Problem(Log::Cat("tile ", gid, " of layer '", layer.name, "' names no sprite"));
          continue;
        }
        // cells keeps the order of gids, row 0 at the top; a skipped tile leaves its cell empty
        // and does not shift the rest.
        tiles->cells[i] = FindSprite(it->second);
      }
    }
    if (!ground && !platform) return;
    // Solid ground: merged boxes, so the hero runs over one surface instead of a seam per tile.
    g->tag = ground ? "TiledPhysic" : "Platform";
    int layerNumber = Physics2D::NameToLayer(layer.name);
    if (layerNumber >= 0) g->SetLayer(layerNumber);
    for (auto& r : LevelMap::MergeSolidCells(layer.gids, map.width, map.height)) {
      Vector2 size{static_cast<float>(r.w), static_cast<float>(r.h)};
      // Rows count down from the top but world y grows upwards, so y is flipped. With a map 15
      // high, x 4, y 10, w 3, h 2 gives size 3 x 2 and centre (5.5, 4), covering y 3 to 5.
      Vector2 centre{r.x + r.w * 0.5f, map.height - (r.y + r.h * 0.5f)};
      g->AddComponent<BoxCollider2D>(size, centre);
    }
  }

  void Run() {
    for (auto& layer : map.tileLayers) TileLayer(layer);
    // Both holders are made even when the map has no enemies or revive points. The revive holder
    // must exist before the loop, since Place is handed the pointer as it is.
    Holder(enemies, LevelMap::kEnemyHolder)->AddComponent<LoadTiledEnemy>();
    Holder(revive, LevelMap::kReviveHolder)->AddComponent<LoadRevivalPos>();
    for (auto& layer : map.objectLayers) {
      for (auto& o : layer.objects) {
        // The layer name wins over the class: a "brick" in the "Enemies" layer becomes an enemy
        // placeholder, not a block.
        if (layer.name == "Enemies")
          Placeholder(o);
        else if (o.type == "bonus")
          Block(o, 0);
        else if (o.type == "hidden")
          Block(o, 1);
        else if (o.type == "brick")
          Block(o, 2);
        else if (o.type == "revive")
          Place(o, revive, "revive");
        else
          Place(o, root, "object");
      }
    }
    problems.Summary(map.file);
    // Playable, but not as meant: say so rather than leave a level without ground or a start.
    if (!map.FindTileLayer("Map"))
      Log::Error(Log::Cat("level map ", map.file, ": no \"Map\" tile layer; the level has no ground"));
    // Looks under root, where the last branch above puts objects; a marker in the "Enemies" layer
    // would sit under the enemy holder instead.
    if (!root->transform().Find(LevelMap::kStartMarker))
      Log::Error(Log::Cat("level map ", map.file, ": no start marker (an object named \"", LevelMap::kStartMarker,
                          "\"); the hero starts where the screen puts him"));
  }
};

}  // namespace

void LevelMap::Build(const LevelMapData& map, GameObject* root) {
  // The values follow the order of Builder's fields; the last 0 is the starting count of problems.
  Builder b{map, root, nullptr, nullptr, {nullptr, nullptr, nullptr}, {}, 0};
  b.Run();
}

}  // namespace tavlo
