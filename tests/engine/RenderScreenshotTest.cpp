// Drawing: a headless screenshot of a small scene, sorting, mirroring, letterboxing.
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "PresentTestUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace tavlo::test {
namespace {

// Packs one pixel as 0xRRGGBBAA, the form SolidSprite takes, so bytes ff 00 00 ff become
// 0xff0000ff. The surface must hold four bytes per pixel in R, G, B, A memory order, and x, y must
// lie inside it. Rows are stepped by pitch, not width * 4, because SDL may pad them.
uint32_t PixelOf(SDL_Surface* s, int x, int y) {
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Supplies the camera that the tests here draw through. While it stays at the origin, world point
// (x, y) lands on pixel (640 + 72x, 360 - 72y) of a 1280 x 720 image, so (3, 2) is at (856, 216).
// Its opaque blue background, 0x0000ffff, is what the tests expect wherever nothing is drawn.
class RenderTest : public PresentTest {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;  // 72 pixels per unit
    c->backgroundColor = Color{0, 0, 1, 1};
  }
  // With a default SolidSprite, 16 pixels at 16 per unit, the object covers one unit: 36 pixels to
  // each side of its centre.
  GameObject* Square(const char* name, Vector3 at, const char* sprite, int order = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    auto* sr = g->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    return g;
  }
  GameObject* cam = nullptr;
};

TEST_F(RenderTest, HeadlessScreenshotHasTheSceneColours) {
  SolidSprite("t_red", 0xff0000ff);
  SolidSprite("t_green", 0x00ff00ff);
  Square("red", {-2, 0, 0}, "t_red");      // 1 unit = 72 px, centred at pixel (496, 360)
  Square("green", {3, 2, 0}, "t_green");  // centred at (856, 216)
  GameObject* ui = GameObject::Create("Canvas");
  ui->AddComponent<Canvas>();
  GameObject* bar = GameObject::Create("bar", ui);
  // Anchor and pivot are both the top-left corner, so the bar covers x 0 to 200 and y 0 to 40 in
  // screen pixels, whatever the camera shows.
  bar->AddComponent<RectTransform>(Vector2{200, 40}, Vector2{0, 1})->pivot = {0, 1};  // top-left corner
  bar->AddComponent<Image>()->color = Color{1, 1, 0, 1};
  Frames(1);

  // The process id keeps test processes running at the same time from writing the same file.
  const auto path = std::filesystem::temp_directory_path() / ("tavlo_shot_" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(RenderSystem::RenderToPng(path.string()));
  SDL_Surface* raw = IMG_Load(path.string().c_str());
  ASSERT_NE(raw, nullptr);
  // The loaded image may have another pixel layout, while PixelOf needs four bytes in R, G, B, A
  // order. RGBA32 names that byte order on both little- and big-endian machines.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_EQ(s->w, 1280);
  ASSERT_EQ(s->h, 720);
  // Points just inside and outside each edge. The red square spans x 460 to 532, so 526 is red and
  // 536 is background. The bar ends at x 200, so 190 is yellow and 210 is blue.
  struct Probe {
    int x, y;
    uint32_t rgba;
  } probes[] = {
      {496, 360, 0xff0000ff}, {496 + 30, 360 - 30, 0xff0000ff}, {496 + 40, 360, 0x0000ffff},
      {856, 216, 0x00ff00ff}, {10, 10, 0xffff00ff},            {190, 35, 0xffff00ff},
      {210, 10, 0x0000ffff},  {1270, 710, 0x0000ffff},
  };
  for (const auto& p : probes) EXPECT_EQ(PixelOf(s, p.x, p.y), p.rgba) << p.x << "," << p.y;
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

TEST_F(RenderTest, SortingOrderAndLayersDecideWhatIsOnTop) {
  SolidSprite("t_r", 0xff0000ff);
  SolidSprite("t_g", 0x00ff00ff);
  GameObject* top = Square("top", {0, 0, 0}, "t_r", 5);
  Square("below", {0, 0, 0}, "t_g", 1);
  Renderer r;
  ASSERT_TRUE(r.OpenSoftware());
  RenderSystem::RenderFrame(r);
  EXPECT_EQ(r.PixelAt(640, 360), 0xff0000ffu);
  // The order stays 5 against 1, yet the green square must now win: the sorting layer is compared
  // before the order within it.
  top->GetComponent<SpriteRenderer>()->sortingLayerName = "Background";
  RenderSystem::RenderFrame(r);
  EXPECT_EQ(r.PixelAt(640, 360), 0x00ff00ffu);
  top->GetComponent<SpriteRenderer>()->sortingLayerName = "TavloPlayer";
  // The layer set above would bring the red square to the front again, so only its being inactive
  // can leave green visible. The drawn count of 1 shows that it was skipped, not merely covered.
  top->SetActive(false);
  RenderSystem::RenderFrame(r);
  EXPECT_EQ(r.PixelAt(640, 360), 0x00ff00ffu);
  EXPECT_EQ(RenderSystem::lastDrawnCount(), 1);
}

TEST_F(RenderTest, NegativeScaleMirrorsAboutThePivot) {
  // Left half red, right half green.
  PixelImage img;
  img.name = "t_half";
  img.width = 2;
  img.height = 1;
  img.pixelsPerUnit = 1;
  // At one pixel per unit the sprite is 2 units wide, 144 pixels on screen. Each half is 72 pixels
  // wide, so the probes at 36 pixels from the centre fall in the middle of a half.
  img.rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  Sprites::Register(img);
  GameObject* g = Square("walker", {0, 0, 0}, "t_half");
  Renderer r;
  ASSERT_TRUE(r.OpenSoftware());
  RenderSystem::RenderFrame(r);
  EXPECT_EQ(r.PixelAt(640 - 36, 360), 0xff0000ffu);
  EXPECT_EQ(r.PixelAt(640 + 36, 360), 0x00ff00ffu);
  g->transform().SetLocalScale({-1, 1, 1});
  RenderSystem::RenderFrame(r);
  EXPECT_EQ(r.PixelAt(640 - 36, 360), 0x00ff00ffu);
  EXPECT_EQ(r.PixelAt(640 + 36, 360), 0xff0000ffu);
  // The negative scale is still set. The two mirrorings cancel out, so red is on the left again.
  g->GetComponent<SpriteRenderer>()->flipX = true;  // flips back
  RenderSystem::RenderFrame(r);
  EXPECT_EQ(r.PixelAt(640 - 36, 360), 0xff0000ffu);
}

TEST_F(RenderTest, ReferenceImageIsLetterboxedIntoAnyOutputSize) {
  Renderer r;
  ASSERT_TRUE(r.OpenSoftware(1000, 1000));  // square: bars above and below
  RenderSystem::RenderFrame(r);
  // 1280x720 scaled to 1000x562.5, centred: bars of about 219 px.
  EXPECT_EQ(r.PixelAt(500, 100), 0x000000ffu);
  // The image covers rows 218.75 to 781.25. Row 500 therefore shows the camera's blue, while rows
  // 100 and 900 lie in the bars, which are opaque black and not the background colour.
  EXPECT_EQ(r.PixelAt(500, 500), 0x0000ffffu);
  EXPECT_EQ(r.PixelAt(500, 900), 0x000000ffu);
}

TEST_F(RenderTest, LineAndMissingSpriteDrawWithoutFailing) {
  GameObject* g = GameObject::Create("thread");
  auto* line = g->AddComponent<LineRenderer>();
  line->SetPosition(0, {0, 3, 0});
  line->SetPosition(1, {0, -3, 0});
  line->startWidth = line->endWidth = 0.2f;
  line->startColor = line->endColor = Color{1, 1, 1, 1};
  // No sprite is registered under this name, and the frame must still draw the line and a
  // placeholder.
  Square("ghost", {4, 0, 0}, "t_not_there");
  Renderer r;
  ASSERT_TRUE(r.OpenSoftware());
  RenderSystem::RenderFrame(r);
  EXPECT_EQ(r.PixelAt(640, 360), 0xffffffffu);
  // The placeholder is one unit wide around pixel (928, 360), with its top-left corner at (892,
  // 324). The probe at (894, 326) is two pixels inside that corner.
  EXPECT_EQ(r.PixelAt(640 + 4 * 72 - 34, 360 - 34), 0xff00ffffu);  // the placeholder's magenta corner
}

TEST_F(RenderTest, CameraConvertsBetweenScreenAndWorld) {
  cam->transform().SetPosition({10, 2, -10});
  Camera* c = Camera::main();
  ASSERT_EQ(c, cam->GetComponent<Camera>());
  // The view is 2 * 5 = 10 units high and 16:9, so about 17.78 wide. With the camera at (10, 2)
  // the left edge is at about x 1.11 and the top at y 7.
  EXPECT_NEAR(c->viewWidth(), 10.f * 16.f / 9.f, 1e-4f);
  // The top corners of the screen (y up), as the camera blockers use them.
  const Vector3 topLeft = c->ScreenToWorldPoint({0, 720, 0});
  const Vector3 topRight = c->ScreenToWorldPoint({1280, 720, 0});
  EXPECT_NEAR(topLeft.x, 10 - c->viewWidth() / 2, 1e-4f);
  EXPECT_NEAR(topLeft.y, 7.f, 1e-4f);
  EXPECT_NEAR(topRight.x, 10 + c->viewWidth() / 2, 1e-4f);
  // The round trip checks that the two conversions are inverses at a point that is not on any axis
  // of symmetry.
  const Vector3 back = c->WorldToScreenPoint(c->ScreenToWorldPoint({123, 456, 0}));
  EXPECT_NEAR(back.x, 123.f, 1e-3f);
  EXPECT_NEAR(back.y, 456.f, 1e-3f);
  const Vector2 p = c->PointerToWorld({640, 0});  // pointer pixels are y down
  EXPECT_NEAR(p.x, 10.f, 1e-4f);
  EXPECT_NEAR(p.y, 7.f, 1e-4f);
}

TEST_F(RenderTest, FilledImageShowsItsFillAmount) {
  GameObject* ui = GameObject::Create("Canvas");
  ui->AddComponent<Canvas>();
  GameObject* bar = GameObject::Create("imgHealth", ui);
  bar->AddComponent<RectTransform>(Vector2{400, 40});
  auto* img = bar->AddComponent<Image>();
  img->color = Color{1, 0, 0, 1};
  img->type = Image::Type::Filled;
  // The bar is 400 pixels wide and centred, x 440 to 840. A quarter is 100 pixels, so 440 to 540
  // is filled: 490 is red and 590 is not.
  img->SetFillAmount(0.25f);
  Renderer r;
  ASSERT_TRUE(r.OpenSoftware());
  RenderSystem::RenderFrame(r);
  EXPECT_EQ(r.PixelAt(440 + 50, 360), 0xff0000ffu);   // inside the first quarter
  EXPECT_EQ(r.PixelAt(440 + 150, 360), 0x0000ffffu);  // past it: the camera's blue
  // Origin 1 fills from the right end, so the same quarter now covers 740 to 840 and the left end
  // is empty.
  img->fillOrigin = 1;
  RenderSystem::RenderFrame(r);
  EXPECT_EQ(r.PixelAt(840 - 50, 360), 0xff0000ffu);
  EXPECT_EQ(r.PixelAt(440 + 50, 360), 0x0000ffffu);
}

#ifdef TAVLO_BINARY
// Runs the built program as a separate process, so it needs neither the fixture nor this process's
// engine. std::system waits for it to end, which means the file is complete before it is loaded,
// and the status 0 check covers a clean exit as well as the image.
TEST(RenderRunner, ScreenshotOptionWritesTheLastFrameHeadless) {
  const auto path = std::filesystem::temp_directory_path() / ("tavlo_run_" + std::to_string(getpid()) + ".png");
  const std::string cmd = std::string(TAVLO_BINARY) + " --headless --frames 3 --data-dir " +
                          std::filesystem::temp_directory_path().string() + " --screenshot " + path.string() +
                          " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  SDL_Surface* s = IMG_Load(path.string().c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}
#endif

}  // namespace
}  // namespace tavlo::test
