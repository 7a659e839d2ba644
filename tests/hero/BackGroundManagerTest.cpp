// The parallax scenery: when it scrolls, how its tiles jump ahead, and that the view never sees past
// them; the backdrop of boss levels and secret areas.
#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "hero/BackGroundManager.h"
#include "hero/MapBackGround.h"
#include "hero/TavloActionWorld.h"

namespace tavlo::test {
namespace {

class BackGroundWorld : public TavloActionWorld {
 protected:
  CameraFollow* cam = nullptr;
  BackGroundManager* bg = nullptr;
  void Level(int typeMap = 6, int typeUnderMap = 8, float right = 300) {
    GameData::typeMap = typeMap;
    GameData::typeUnderMap = typeUnderMap;
    Ground(-20, right + 20);
    Place("LimitPosX", 0);
    Place("LimitPosXMax", right);
    Hero(6);
    cam = Camera(10);
    bg = BackGroundManager::Create(10, 7.5f)->GetComponent<BackGroundManager>();
    Frames(20);
  }
  float CamX() const { return cam->transform().position().x; }
  void Hold(const char* key, int frames) {
    const int f = Time::frameCount + 1;
    Keys(std::to_string(f) + " key " + key + " down\n" + std::to_string(f + frames) + " key " + key + " up\n");
  }
  static Transform* Tile(Transform* layer, int i) { return layer->GetChild(i); }
  void ScrollToTheEnd(int typeUnderMap);
  static float LayerX(Transform* layer) { return layer->position().x; }
  // The stretch of x that a layer's two tiles cover, and the height.
  static void Cover(Transform* layer, float& left, float& right, float& bottom, float& top) {
    left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (int i = 0; i < 2; ++i) {
      auto* r = Tile(layer, i)->gameObject()->GetComponent<SpriteRenderer>();
      const Vector2 size = r->size();
      const Vector3 p = Tile(layer, i)->position();
      left = std::min(left, p.x - size.x / 2);
      right = std::max(right, p.x + size.x / 2);
      bottom = std::min(bottom, p.y - size.y / 2);
      top = std::max(top, p.y + size.y / 2);
    }
  }
};

TEST_F(BackGroundWorld, ScrollsOnlyWhileTheCameraFollowsARunToTheRight) {
  Level();
  const float x1 = LayerX(bg->layer1.get()), x2 = LayerX(bg->layer2.get());
  // Standing still, walking left, and walking right in the left half of the view: nothing.
  Frames(60);
  Hold("Left", 30);
  Frames(31);
  EXPECT_FLOAT_EQ(LayerX(bg->layer1.get()), x1);
  Hold("Right", 20);  // back towards the centre, still left of it
  Frames(21);
  ASSERT_LT(Pos().x, CamX());
  EXPECT_FLOAT_EQ(LayerX(bg->layer1.get()), x1);
  EXPECT_FLOAT_EQ(LayerX(bg->layer2.get()), x2);
  // Running right with the camera: both layers drift right, slower than the camera, the far one
  // faster than the near one.
  const float cam0 = CamX();
  Hold("Right", 240);
  Frames(241);
  const float camMoved = CamX() - cam0;
  const float moved1 = LayerX(bg->layer1.get()) - x1, moved2 = LayerX(bg->layer2.get()) - x2;
  EXPECT_GT(camMoved, 5);
  EXPECT_GT(moved1, 0);
  EXPECT_GT(moved2, 0);
  EXPECT_LT(moved1, camMoved);
  EXPECT_LT(moved2, moved1);
}

TEST_F(BackGroundWorld, ATilePassedByTheHeroJumpsOneTileWidthBeyondItsPartner) {
  Level();
  Transform* layer = bg->layer2.get();
  Transform* first = Tile(layer, 0);
  Transform* second = Tile(layer, 1);
  Hold("Right", 60 * 20);
  bool jumped = false;
  for (int i = 0; i < 60 * 20 && !jumped; ++i) {
    const float partnerX = second->position().x;
    Frames(1);
    if (Tile(layer, 1) == first) {
      jumped = true;
      EXPECT_GT(Pos().x, partnerX);
      // Moved to its partner's x + 26 (plus this frame's drift of the layer), and now the last child.
      EXPECT_NEAR(first->position().x - second->position().x, BackGroundManager::kTileWidth, 1e-3f);
      EXPECT_EQ(Tile(layer, 0), second);
    }
  }
  EXPECT_TRUE(jumped);
}

// Scrolling scenery (a hidden area's level) and scenery that stays put (underwater, underground).
TEST_F(BackGroundWorld, TheViewNeverSeesPastTheTilesFromTheLevelsStartToItsEnd) {
  for (int under : {8, 2, 3}) {
    SCOPED_TRACE(under);
    SetUp();
    ScrollToTheEnd(under);
    TearDown();
  }
  SetUp();
}

void BackGroundWorld::ScrollToTheEnd(int typeUnderMap) {
  Level(6, typeUnderMap, 120);
  Hold("Right", 60 * 50);
  for (int i = 0; i < 60 * 50; ++i) {
    if (i % 90 == 5) HoldButton("jump", Time::frameCount + 1, Time::frameCount + 15);
    Frames(1);
    const float camX = CamX(), camY = cam->transform().position().y;
    for (Transform* layer : {bg->layer1.get(), bg->layer2.get()}) {
      float l, r, b, t;
      Cover(layer, l, r, b, t);
      ASSERT_LE(l, camX - cam->width / 2) << "frame " << i;
      ASSERT_GE(r, camX + cam->width / 2) << "frame " << i;
      ASSERT_LE(b, camY - 7.5f) << "frame " << i;
      ASSERT_GE(t, camY + 7.5f) << "frame " << i;
    }
  }
  EXPECT_GT(Pos().x, 120);  // he walked to the level's end and past it
}

TEST_F(BackGroundWorld, EachMapKindShowsItsOwnSetAndBossLevelsShowNoTiles) {
  struct Case {
    int typeMap;
    const char* far;
  };
  for (Case c :
       {Case{6, "bg_spring_far"}, Case{5, "bg_winter_far"}, Case{10, "bg_desert_far"}, Case{9, "bg_dungeon_far"}}) {
    SCOPED_TRACE(c.far);
    SetUp();
    Level(c.typeMap);
    auto* r = Tile(bg->layer1.get(), 0)->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(r->spriteName(), c.far);
    EXPECT_TRUE(r->enabled());
    TearDown();
  }
  SetUp();
  Level(7);
  for (Transform* layer : {bg->layer1.get(), bg->layer2.get()})
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Tile(layer, i)->gameObject()->GetComponent<SpriteRenderer>()->enabled());
}

TEST_F(BackGroundWorld, UnderwaterAndUndergroundLevelsKeepTheirScenery) {
  for (int under : {2, 3}) {
    SCOPED_TRACE(under);
    SetUp();
    Level(6, under);
    const Vector3 root = bg->transform().position();
    const float x1 = LayerX(bg->layer1.get());
    Hold("Right", 240);
    Frames(241);
    EXPECT_FLOAT_EQ(LayerX(bg->layer1.get()), x1);
    bg->MoveBgRevive();
    bg->MoveBgCheckPoint();
    EXPECT_EQ(bg->transform().position(), root);
    TearDown();
  }
  // Elsewhere a revive or a checkpoint start brings the scenery to the hero.
  SetUp();
  Level();
  hero->transform().SetPosition({80, 0.3f, 0});
  bg->MoveBgRevive();
  EXPECT_FLOAT_EQ(bg->transform().position().x, 80);
  EXPECT_FLOAT_EQ(bg->transform().position().y, 7.5f);
}

TEST_F(BackGroundWorld, TheBackdropShowsOnBossLevelsAndInSecretAreas) {
  struct Case {
    const char* what;
    int typeMap, typeUnderMap;
    bool startsShown;
    const char* onHidden;  // after ShowBgHiddenMap, or "" when it shows nothing
  };
  for (Case c : {Case{"boss level", 7, 8, true, "bg_underground"}, Case{"hidden area", 6, 8, false, "bg_underground"},
                 Case{"underwater", 6, 2, false, "bg_underwater"}, Case{"underground", 6, 3, false, "bg_underground"},
                 Case{"sky", 6, 4, false, ""}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    Level(c.typeMap, c.typeUnderMap);
    auto* back = MapBackGround::Create(&cam->transform())->GetComponent<MapBackGround>();
    Frames(1);
    EXPECT_EQ(back->img->enabled(), c.startsShown);
    if (c.startsShown) {
      EXPECT_EQ(back->img->spriteName(), "bg_boss");
    }
    back->ShowBgHiddenMap();
    if (*c.onHidden) {
      EXPECT_TRUE(back->img->enabled());
      EXPECT_EQ(back->img->spriteName(), c.onHidden);
    } else {
      EXPECT_EQ(back->img->enabled(), c.startsShown);
    }
    TearDown();
  }
}

}  // namespace
}  // namespace tavlo::test
