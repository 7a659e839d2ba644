/*
 * Checks the way from Tiled map JSON to the object tree of a level. LevelMap::Parse turns text
 * into a LevelMapData or returns false with a message, and LevelMap::Build then fills a template
 * root from that data, so the tests of the tree run both in that order. Broken input is covered by
 * a table of texts with the message each must give, while problems that a map survives are judged
 * by how far the running Log::errorCount rises. The last tests go through Resources instead, where
 * templates and levels are loaded by path.
 */
#include <gtest/gtest.h>

#include "GameTestUtil.h"
#include "core/LevelMap.h"
#include "core/LevelMapTiles.h"
#include "core/LoadBonusBlocks.h"
#include "core/LoadRevivalPos.h"
#include "core/LoadTiledEnemy.h"
#include "core/MapObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace tavlo::test {
namespace {

// 6 x 4 tiles: ground on the two bottom rows with a one-tile gap at column 2, a platform tile.
const char* kSmallMap = R"({
 "type": "map", "orientation": "orthogonal", "width": 6, "height": 4, "tilewidth": 16, "tileheight": 16,
 "tilesets": [{"firstgid": 1, "name": "t", "tiles": [
   {"id": 0, "image": "tiles/ground_spring_top.png"},
   {"id": 1, "properties": [{"name": "sprite", "type": "string", "value": "ground_spring_fill"}]}]}],
 "layers": [
  {"type": "tilelayer", "name": "Map", "width": 6, "height": 4, "data": [
    0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0,
    1, 1, 0, 1, 1, 1,
    2, 2, 0, 2, 2, 2]},
  {"type": "tilelayer", "name": "Platform", "width": 6, "height": 4, "data": [
    0, 0, 0, 0, 0, 0,
    0, 0, 2147483649, 0, 0, 0,
    0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0]},
  {"type": "objectgroup", "name": "Enemies", "objects": [
    {"id": 1, "type": "worm", "x": 40, "y": 24, "point": true},
    {"id": 2, "name": "big", "type": "skeleton", "x": 72, "y": 24, "point": true,
     "properties": [{"name": "mapObjHealth", "type": "int", "value": 6}]}]},
  {"type": "objectgroup", "name": "Markers", "objects": [
    {"id": 3, "name": "start", "type": "start", "x": 8, "y": 24, "point": true},
    {"id": 4, "type": "bonus", "x": 16, "y": 0, "width": 16, "height": 16},
    {"id": 5, "type": "hidden", "x": 32, "y": 0, "width": 16, "height": 16},
    {"id": 6, "type": "brick", "x": 48, "y": 0, "width": 16, "height": 16,
     "properties": [{"name": "mapObjType", "type": "string", "value": "0"},
                    {"name": "mapObjHealth", "type": "string", "value": "coin"}]},
    {"id": 7, "type": "revive", "x": 64, "y": 24, "point": true},
    {"id": 8, "name": "finish", "type": "finish", "x": 88, "y": 32, "point": true,
     "properties": [{"name": "tag", "type": "string", "value": "finish"}]},
    {"id": 9, "name": "pit", "type": "trap", "x": 0, "y": 64, "width": 96, "height": 16,
     "properties": [{"name": "tag", "type": "string", "value": "Trap"},
                    {"name": "collider", "type": "string", "value": "trigger"},
                    {"name": "layer", "type": "string", "value": "Map"}]}]}
 ]
})";

class LevelMapTest : public GameTest {
 protected:
  // Parse is checked with EXPECT because a gtest ASSERT returns without a value and does not
  // compile in a function that returns a pointer. After a failed parse the build therefore still
  // goes on, with whatever the data then holds.
  GameObject* BuildSmall() {
    LevelMapData map;
    std::string error;
    EXPECT_TRUE(LevelMap::Parse(kSmallMap, "levels/Small.tmj", map, error)) << error;
    GameObject* root = Resources::CreateTemplateRoot("Small");
    LevelMap::Build(map, root);
    return root;
  }
  // A path that leads nowhere comes back as null, so a test can report the missing object with
  // ASSERT_NE before it uses it.
  static GameObject* Child(GameObject* g, const char* path) {
    Transform* t = g->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  }
};

TEST_F(LevelMapTest, SolidCellsMergeIntoFewBoxes) {
  // Two ground strips either side of a gap, and a tower standing on the right strip.
  std::vector<int> cells = {
      0, 0, 0, 0, 1, 0,  //
      1, 1, 0, 1, 1, 1,  //
      1, 1, 0, 1, 1, 1,  //
  };
  // Width comes before height. The four boxes are the tower column at 1 x 3, the left strip at 2 x
  // 2, and columns 3 and 5 at 1 x 2 each: 3 + 4 + 2 + 2 = 11.
  auto rects = LevelMap::MergeSolidCells(cells, 6, 3);
  int area = 0;
  for (auto& r : rects) area += r.w * r.h;
  EXPECT_EQ(area, 11) << "every solid cell is covered once";
  EXPECT_EQ(rects.size(), 4u);  // tower column, left strip, and the right strip split by the tower
  // Full rows must merge downward as well as sideways: one box per cell would make 400 here, one
  // per row still 2.
  std::vector<int> flat(200 * 2, 1);
  EXPECT_EQ(LevelMap::MergeSolidCells(flat, 200, 2).size(), 1u);
}

// World units are tiles, and y runs upward from the lower edge of the map, so a pixel position
// becomes x / 16 and 4 - y / 16. The worm at pixel (40, 24) therefore stands at (2.5, 2.5).
TEST_F(LevelMapTest, MapBecomesTheTemplateTreeThePlayScreenExpects) {
  GameObject* root = BuildSmall();
  // Ground: tiles drawn, one tag, the named layer, merged boxes.
  GameObject* ground = Child(root, "Map");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->tag, "TiledPhysic");
  EXPECT_EQ(ground->layer(), Physics2D::NameToLayer("Map"));
  auto boxes = ground->GetComponents<BoxCollider2D>();
  // ASSERT, since the next lines index the list. The gap at column 2 splits the ground: columns 0
  // and 1 give a 2 x 2 box centred at (1, 1), columns 3 to 5 a 3 x 2 box centred at (4.5, 1). The
  // order, left before right, is part of the check.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->size(), (Vector2{2, 2}));
  EXPECT_EQ(boxes[0]->offset(), (Vector2{1, 1}));
  EXPECT_EQ(boxes[1]->size(), (Vector2{3, 2}));
  EXPECT_EQ(boxes[1]->offset(), (Vector2{4.5f, 1}));
  auto* tiles = ground->GetComponent<LevelMapTiles>();
  ASSERT_NE(tiles, nullptr);
  // Five filled cells in each of the two bottom rows. At takes the column, then the row counted
  // from the top, so (0, 2) is the first cell of the third row. It holds gid 1, which is tile id 0
  // because the tileset starts at gid 1.
  EXPECT_EQ(tiles->CountTiles(), 10);
  EXPECT_EQ(tiles->At(0, 2)->Name(), "ground_spring_top") << "a tile's image names its sprite";
  GameObject* platform = Child(root, "Platform");
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->tag, "Platform");
  // The platform cell holds 2147483649, which is 2^31 + 1: gid 1 with the top bit set for a
  // horizontal flip. The bit has to come off before the number is looked up in a tileset.
  EXPECT_EQ(platform->GetComponents<BoxCollider2D>().size(), 1u) << "flip bits do not hide a tile";

  // Placeholders under the enemy loader, positions in world units with y up.
  GameObject* enemies = Child(root, LevelMap::kEnemyHolder);
  ASSERT_NE(enemies, nullptr);
  ASSERT_NE(enemies->GetComponent<LoadTiledEnemy>(), nullptr);
  ASSERT_EQ(enemies->transform().childCount(), 2);
  auto* worm = enemies->transform().GetChild(0)->gameObject();
  EXPECT_EQ(worm->GetComponent<MapObject>()->mapObjType, "worm");
  EXPECT_EQ(worm->transform().position(), (Vector3{2.5f, 2.5f, 0}));
  auto* boss = enemies->transform().GetChild(1)->gameObject();
  // The object's name goes to the game object and its type to mapObjType, so the two differ here.
  // The health is an int in the map but is kept as a string, since the same field holds words such
  // as "coin" for bricks.
  EXPECT_EQ(boss->name, "big");
  EXPECT_EQ(boss->GetComponent<MapObject>()->mapObjType, "skeleton");
  EXPECT_EQ(boss->GetComponent<MapObject>()->mapObjHealth, "6");

  // Block groups.
  for (auto [name, kind] : {std::pair{LevelMap::kBonusGroup, LoadBonusBlocks::OBJECT_TYPE::BONUS},
                            {LevelMap::kHiddenGroup, LoadBonusBlocks::OBJECT_TYPE::HIDDEN},
                            {LevelMap::kBrickGroup, LoadBonusBlocks::OBJECT_TYPE::DESTROYABLE}}) {
    // Blocks are gathered by type under one holder for each kind, and the holder carries the
    // loader with the matching objType. The map has one block of each type, hence the single
    // child.
    GameObject* g = Child(root, name);
    ASSERT_NE(g, nullptr) << name;
    ASSERT_NE(g->GetComponent<LoadBonusBlocks>(), nullptr);
    EXPECT_EQ(g->GetComponent<LoadBonusBlocks>()->objType, kind);
    ASSERT_EQ(g->transform().childCount(), 1) << name;
    EXPECT_GE(g->transform().GetChild(0)->childCount(), 1) << name << ": the block has its part as child 0";
  }
  auto* brick = Child(root, LevelMap::kBrickGroup)->transform().GetChild(0)->gameObject();
  EXPECT_EQ(brick->GetComponent<MapObject>()->mapObjHealth, "coin");
  // Rectangles are placed by their centre, unlike points. The brick starts at (48, 0) and is 16
  // wide and high, so its middle is pixel (56, 8), which gives 56 / 16 = 3.5 and 4 - 8 / 16 = 3.5.
  EXPECT_EQ(brick->transform().position(), (Vector3{3.5f, 3.5f, 0}));

  // Markers.
  GameObject* revive = Child(root, LevelMap::kReviveHolder);
  ASSERT_NE(revive, nullptr);
  EXPECT_NE(revive->GetComponent<LoadRevivalPos>(), nullptr);
  EXPECT_EQ(revive->transform().childCount(), 1);
  Vector3 start;
  // A map can lack a start, so the result is a bool and the position comes back through the
  // argument.
  ASSERT_TRUE(LevelMap::StartPosition(root, start));
  EXPECT_EQ(start, (Vector3{0.5f, 2.5f, 0}));
  GameObject* finish = Child(root, "finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->tag, "finish");
  GameObject* pit = Child(root, "pit");
  ASSERT_NE(pit, nullptr);
  // Tag, layer and trigger all come from the object's custom properties, not from its type "trap".
  EXPECT_EQ(pit->tag, "Trap");
  EXPECT_EQ(pit->layer(), Physics2D::NameToLayer("Map"));
  auto* pitBox = pit->GetComponent<BoxCollider2D>();
  ASSERT_NE(pitBox, nullptr);
  EXPECT_TRUE(pitBox->isTrigger());
  EXPECT_EQ(pitBox->size(), (Vector2{6, 1}));
  // The pit begins at y 64, just at the lower edge of a map 4 tiles high. Its middle, pixel (48,
  // 72), thus lies below zero: 4 - 72 / 16 = -0.5.
  EXPECT_EQ(pit->transform().position(), (Vector3{3, -0.5f, 0}));
}

TEST_F(LevelMapTest, ObjectsUseTheirTemplateWhenOneIsRegistered) {
  // The template brings a part of its own, which no stand-in ever has.
  Resources::RegisterTemplate("Prefabs/Level/finish", [](GameObject* root) {
    // Differs from the tag in the map, so the check below can tell that the map's properties are
    // applied after the template and win over it.
    root->tag = "fromTemplate";
    GameObject::Create("templatePart", root);
  });
  // The template must be registered before this call, because the build looks for it while placing
  // the object.
  GameObject* root = BuildSmall();
  GameObject* finish = Child(root, "finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_NE(Child(finish, "templatePart"), nullptr) << "the copy of the template was placed";
  EXPECT_EQ(finish->tag, "finish") << "the map's own tag still applies";
  // Neither this template nor the finish object's properties ask for a collider, so the copy must
  // not gain one.
  EXPECT_EQ(finish->GetComponent<BoxCollider2D>(), nullptr);
}

// The opening of a map of w x h tiles of the given size, without its closing brace.
std::string Header(const std::string& w = "4", const std::string& h = "2", const std::string& tile = "16") {
  // Sizes are passed as text so that a case can write a number that no int holds, or one such as
  // 10.5. The defaults make 4 x 2 tiles, so a complete layer needs 8 entries.
  return "{\"width\": " + w + ", \"height\": " + h + ", \"tilewidth\": " + tile + ", \"tileheight\": " + tile;
}
// n group layers inside each other around one empty object layer.
std::string Groups(int n) {
  std::string open, close;
  for (int i = 0; i < n; ++i) {
    // Each opener gets its closer in the same pass, so the brackets match for every n: Groups(2)
    // puts g0 around g1 around the object layer.
    open += "{\"type\": \"group\", \"name\": \"g" + std::to_string(i) + "\", \"layers\": [";
    close += "]}";
  }
  return open + "{\"type\": \"objectgroup\", \"name\": \"M\", \"objects\": []}" + close;
}

// The name ends up in the gtest test name, so it must be unique and made of letters, digits and
// underscores. The text is a std::string because some cases are joined together at run time.
struct BadMap {
  const char* name;
  std::string text;
  const char* expected;  // part of the message
};

class LevelMapErrors : public LevelMapTest, public ::testing::WithParamInterface<BadMap> {};

TEST_P(LevelMapErrors, NameTheFileAndLine) {
  LevelMapData map;
  std::string error;
  EXPECT_FALSE(LevelMap::Parse(GetParam().text, "levels/Bad.tmj", map, error));
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Some numbers would look valid once cut to 32 bits: 4294967297 is 2^32 + 1 and 8589934593 is 2^33
// + 1, so both would become 1. 1e400 is too large for a double, while 1e39 fits a double but not a
// float. 536870000 + 60000 = 536930000 passes 2^29. The name of 200 characters is within the limit
// of 256, so the tile count is what must fail, and the message has to keep its text after such a
// long name.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelMapErrors,
    ::testing::Values(
        BadMap{"syntax", "{\n \"width\": 4,\n \"height\": 2,,\n}", "levels/Bad.tmj:3: not valid JSON"},
        BadMap{"noLayers", "{\"width\": 2, \"height\": 1, \"tilewidth\": 16, \"tileheight\": 16}", "no \"layers\""},
        BadMap{"infinite", "{\n\"infinite\": true,\n\"width\": 2}", "levels/Bad.tmj:2: infinite maps"},
        BadMap{"shortLayer",
               "{\"width\": 2, \"height\": 1, \"tilewidth\": 16, \"tileheight\": 16, \"layers\": [\n"
               "{\"type\": \"tilelayer\",\n \"name\": \"Map\", \"width\": 2, \"height\": 1, \"data\": [1]}]}",
               "levels/Bad.tmj:3: tile layer 'Map' has 1 tiles, the map needs 2"},
        BadMap{"compressed",
               "{\"width\": 1, \"height\": 1, \"tilewidth\": 16, \"tileheight\": 16, \"layers\": [\n"
               "{\"type\": \"tilelayer\", \"name\": \"Map\", \"encoding\": \"base64\", \"compression\": \"zlib\", "
               "\"data\": \"eJw=\"}]}",
               "must be saved as CSV"},
        BadMap{"objectWithoutPosition",
               "{\"width\": 1, \"height\": 1, \"tilewidth\": 16, \"tileheight\": 16, \"layers\": [\n"
               "{\"type\": \"objectgroup\", \"name\": \"Markers\", \"objects\": [\n{\"id\": 7, \"name\": \"x\"}]}]}",
               "levels/Bad.tmj:3: object 7 of layer 'Markers' has no position"},
        // Numbers that do not fit, or that fit but make no sense, are refused where they stand.
        BadMap{"numberOverflow",
               Header() + ",\n \"layers\": [{\"type\": \"objectgroup\", \"name\": \"M\", \"objects\": [\n{\"id\": 1, "
                          "\"x\": 1e400, \"y\": 0}]}]}",
               "levels/Bad.tmj:3: a number does not fit ('1e400')"},
        BadMap{"absurdPosition",
               Header() + ",\n \"layers\": [{\"type\": \"objectgroup\", \"name\": \"M\", \"objects\": [\n{\"id\": 5, "
                          "\"x\": 1e39, \"y\": 0}]}]}",
               "levels/Bad.tmj:3: object 5 of layer 'M' lies outside the map"},
        BadMap{"negativeSize",
               Header() + ",\n \"layers\": [{\"type\": \"objectgroup\", \"name\": \"M\", \"objects\": [\n{\"id\": 5, "
                          "\"x\": 1, \"y\": 0, \"width\": -4}]}]}",
               "levels/Bad.tmj:3: object 5 of layer 'M': \"width\" must be a size"},
        BadMap{"tileSizeZero", Header("4", "2", "0") + "}", "tile width and height of 8 to 256 pixels"},
        BadMap{"tileSizeOne", Header("4", "2", "1") + "}", "tile width and height of 8 to 256 pixels"},
        BadMap{"tileSizeHuge", Header("4", "2", "1000000") + "}", "tile width and height of 8 to 256 pixels"},
        BadMap{"widthBeyondInt", Header("4294967297") + "}",
               "levels/Bad.tmj:1: the map needs a width of 1 to 4000 tiles"},
        BadMap{"widthNotWhole", Header("10.5") + "}", "the map needs a width of 1 to 4000 tiles"},
        BadMap{"tooManyCells", Header("4000", "100") + "}", "the map has 400000 cells; at most 200000"},
        BadMap{"gidBeyond32Bits",
               Header() + ", \"layers\": [\n{\"type\": \"tilelayer\", \"name\": \"Map\", \"data\": [0, 0, 0, "
                          "8589934593, 0, 0, 0, 0]}]}",
               "levels/Bad.tmj:2: tile layer 'Map' holds a value that is not a tile number"},
        BadMap{
            "gidNegative",
            Header() +
                ", \"layers\": [\n{\"type\": \"tilelayer\", \"name\": \"Map\", \"data\": [0, 0, 0, -1, 0, 0, 0, 0]}]}",
            "tile layer 'Map' holds a value that is not a tile number"},
        BadMap{
            "tileIdOverflow",
            Header() + ", \"tilesets\": [{\n\"firstgid\": 536870000, \"tiles\": [{\"id\": 60000}]}], \"layers\": []}",
            "tile 60000 lies beyond the largest tile number"},
        BadMap{"firstGidBeyondInt", Header() + ", \"tilesets\": [{\n\"firstgid\": 2147483648}], \"layers\": []}",
               "levels/Bad.tmj:2: a tileset needs \"firstgid\""},
        // Depth and size: bounded before anything recurses over the input.
        BadMap{"deepProperty",
               Header() +
                   ", \"layers\": [{\"type\": \"objectgroup\", \"name\": \"M\", \"objects\": [\n"
                   "{\"id\": 1, \"x\": 1, \"y\": 1, \"properties\": [{\"name\": \"p\", \"value\": " +
                   std::string(100000, '[') + "]}]}]}]}",
               "levels/Bad.tmj:2: arrays and objects nest deeper than 32"},
        BadMap{"deepGroups", Header() + ", \"layers\": [" + Groups(9) + "]}", "nests groups deeper than 8"},
        BadMap{"longName",
               Header() + ", \"layers\": [{\"type\": \"tilelayer\", \"name\": \"" + std::string(100000, 'n') +
                   "\", \"data\": [1]}]}",
               "a layer name longer than 256 characters"},
        BadMap{"longNameWrongSize",
               Header() + ", \"layers\": [{\"type\": \"tilelayer\", \"name\": \"" + std::string(200, '(') +
                   "\", \"data\": [1]}]}",
               "has 1 tiles, the map needs 8"},
        BadMap{"tooLarge", std::string(LevelMap::kMaxFileBytes + 1, ' '),
               "levels/Bad.tmj: the file is larger than 8 MB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelMapTest, Base64LayersReadLikeCsv) {
  // Two tiles, gid 1 and gid 2 with the horizontal-flip bit, little-endian.
  const char* text = R"({"width": 2, "height": 1, "tilewidth": 16, "tileheight": 16, "layers": [
    {"type": "tilelayer", "name": "Map", "encoding": "base64", "data": "AQAAAAIAAIA="}]})";
  LevelMapData map;
  std::string error;
  // Plain base64 is accepted, whereas the compressed case above, base64 with zlib, is refused. The
  // text has no tilesets, so Parse must not insist on them.
  ASSERT_TRUE(LevelMap::Parse(text, "b64.tmj", map, error)) << error;
  // The flip bit is gone from the second value, so gids can be used as tile numbers without
  // masking them again.
  EXPECT_EQ(map.tileLayers[0].gids, (std::vector<int>{1, 2}));
}

// Tests the limit itself, the deepest nesting that still passes. The deepGroups case holds the
// other side, 9 groups against a limit of 8.
TEST_F(LevelMapTest, GroupsWithinTheDepthLimitAreRead) {
  LevelMapData map;
  std::string error;
  ASSERT_TRUE(
      LevelMap::Parse(Header() + ", \"layers\": [" + Groups(LevelMap::kMaxGroupDepth) + "]}", "g.tmj", map, error))
      << error;
  // Groups leave no trace in the result: the layer inside them is listed directly, under its own
  // name without g0 and the rest in front.
  ASSERT_EQ(map.objectLayers.size(), 1u);
  EXPECT_EQ(map.objectLayers[0].name, "M");
}

// Problems a map survives are logged, never dropped in silence: a map without ground or start, an
// object whose fields have the wrong type.
TEST_F(LevelMapTest, SurvivableProblemsAreLogged) {
  // The expected number of error lines is a lower bound, so extra messages do not break a case.
  struct Case {
    const char* name;
    std::string text;
    int atLeast;  // error lines
  };
  // Start and ground are kept apart so that a case can leave out just one of them. The ground has
  // 8 entries to match the default header, with only the lower row filled. In wrongTypes both are
  // present, so neither a missing start nor a missing ground adds to its count.
  const std::string start = R"({"id": 1, "name": "start", "x": 8, "y": 8, "point": true})";
  const std::string ground = R"({"type": "tilelayer", "name": "Map", "data": [0, 0, 0, 0, 1, 1, 1, 1]})";
  const Case cases[] = {
      {"noMapLayer", Header() + R"(, "layers": [{"type": "objectgroup", "name": "M", "objects": [)" + start + "]}]}",
       1},
      {"noStart", Header() + ", \"layers\": [" + ground + "]}", 1},
      {"wrongTypes",
       Header() + ", \"layers\": [" + ground + R"(, {"type": "objectgroup", "name": "M", "objects": [)" + start +
           R"(, {"id": 2, "name": 5, "type": ["x"], "x": 1, "y": 1, "point": "yes", "gid": "7",
                          "properties": [{"name": 3, "value": 1}, {"value": 2}]}]}]})",
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelMapData map;
    std::string error;
    // The counter runs on from case to case, so only the difference says anything about this map.
    const int before = Log::errorCount;
    bool was = Log::enabled;
    // Keeps the expected errors out of the test output. The counter has to rise even while logging
    // is off.
    Log::enabled = false;
    ASSERT_TRUE(LevelMap::Parse(c.text, "levels/Odd.tmj", map, error)) << error;
    // Build belongs inside the counted stretch, as a problem may be logged there and not in Parse.
    LevelMap::Build(map, Resources::CreateTemplateRoot("Odd"));
    // The switch is global, so the old value is put back for the code that runs next.
    Log::enabled = was;
    EXPECT_GE(Log::errorCount - before, c.atLeast);
  }
}

TEST_F(LevelMapTest, ALevelCannotHoldALevel) {
  // The map names a level, its own included, as an object's template: refused, a stand-in is placed.
  const std::string text = Header() + R"(, "layers": [{"type": "objectgroup", "name": "M", "objects": [
    {"id": 1, "name": "start", "x": 8, "y": 8, "point": true},
    {"id": 2, "name": "loop", "x": 8, "y": 8, "properties": [{"name": "template", "value": "LevelObject/Level1"}]}]}]})";
  LevelMapData map;
  std::string error;
  ASSERT_TRUE(LevelMap::Parse(text, "levels/Loop.tmj", map, error)) << error;
  GameObject* root = Resources::CreateTemplateRoot("Loop");
  const int before = Log::errorCount;
  bool was = Log::enabled;
  Log::enabled = false;
  // Parse has already accepted the template name. The refusal is expected from Build, so errors
  // are counted around this call alone.
  LevelMap::Build(map, root);
  Log::enabled = was;
  EXPECT_GT(Log::errorCount, before);
  GameObject* loop = Child(root, "loop");
  // A refused template does not cost the map its object, which must still be in the tree under its
  // own name.
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->transform().childCount(), 0) << "a stand-in, not a copy of a level";
}

TEST_F(LevelMapTest, ATemplateThatAsksForItselfIsRefused) {
  int calls = 0;
  bool innerRefused = false;
  Resources::RegisterTemplate("Prefabs/Level/Selfish", [&](GameObject*) {
    // Runs inside the outer Load and asks for the same path while that call is still busy. The
    // inner request has to return null without starting this builder again, otherwise the
    // recursion would not end.
    ++calls;
    innerRefused = Resources::Load("Prefabs/Level/Selfish") == nullptr;
  });
  bool was = Log::enabled;
  Log::enabled = false;
  // Only the nested request is refused. The outer one still delivers its template.
  EXPECT_NE(Resources::Load("Prefabs/Level/Selfish"), nullptr);
  Log::enabled = was;
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(innerRefused);
}

// The first path is well formed and fails for want of a level, while the other two already fail on
// the form of the number.
TEST_F(LevelMapTest, MissingOrMalformedLevelLoadsNothing) {
  EXPECT_EQ(Resources::Load("LevelObject/Level999"), nullptr);
  EXPECT_EQ(Resources::Load("LevelObject/Level01"), nullptr) << "levels are numbered without leading zeros";
  EXPECT_EQ(Resources::Load("LevelObject/Levelx"), nullptr);
}

}  // namespace
}  // namespace tavlo::test
