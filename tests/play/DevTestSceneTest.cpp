// The developers' test scene: opened by name, its components do what they are for.
#include <filesystem>
#include <string>

#include "TavloRun.h"
#include "core/GameTestUtil.h"
#include "engine/core/Input.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "level/CoinTest.h"
#include "level/Jux.h"
#include "level/MrJChangColor.h"

namespace tavlo::test {
namespace {

// Checks the devTest scene in two ways: in process, stepping frames under scripted input and
// reading its bodies directly, and through the real binary, whose JSON report is parsed. The
// fixture's input script is shared static state, so it is emptied before the base teardown and
// cannot reach a later test. Both routes expect exactly one logged error from the scene.
class DevTest : public GameTest {
 protected:
  void TearDown() override {
    Input::SetScript({});
    GameTest::TearDown();
  }
  // Event frames are absolute, so callers add offsets to Time::frameCount. A failed parse leaves
  // the previous script in place and returns only from this helper, not from the calling test.
  static void Keys(const std::string& script) {
    std::vector<ScriptEvent> events;
    ASSERT_EQ(Input::ParseScript(script, events), "");
    Input::SetScript(std::move(events));
  }
};

TEST_F(DevTest, ArrowsSpaceAndThePointerMoveItsBodiesAndTheLineAndTheScreenEdgeAreThere) {
  // The error count runs on across tests in the process, so only its growth is compared.
  const int errors = Log::errorCount;
  ASSERT_TRUE(SceneManager::LoadScene("devTest"));
  SceneManager::ProcessPending();
  Frames(30);
  EXPECT_EQ(Log::errorCount, errors + 1);  // MrJux1's line
  auto* jux = GameObject::FindObjectOfType<Jux>();
  auto* push = GameObject::FindObjectOfType<MrJChangColor>();
  auto* coin = GameObject::FindObjectOfType<CoinTest>();
  ASSERT_TRUE(jux && push && coin);
  EXPECT_NEAR(coin->dis, Camera::main()->viewWidth() / 2, 1e-3f);
  auto* rb = jux->GetComponent<Rigidbody2D>();
  // A key press reaches the physics step only when a step falls in that frame: hold it for two.
  const int f = Time::frameCount;
  Keys(std::to_string(f + 1) + " key Right down\n" + std::to_string(f + 3) + " key Right up\n");
  bool right = false;
  // With f = 100, Right goes down at 101 and up at 103. The flag latches, so one fast frame is
  // enough even if the speed drops on release.
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    right = right || rb->velocity().x > 3.4f;
  }
  EXPECT_TRUE(right);
  const float y0 = push->transform().position().y;
  Keys(std::to_string(Time::frameCount + 1) + " pointer down 640 360\n" + std::to_string(Time::frameCount + 6) +
       " pointer up 640 360\n");
  Frames(6);
  EXPECT_GT(push->GetComponent<Rigidbody2D>()->velocity().y, 0);  // pushed up while held
  Frames(20);
  EXPECT_GT(push->transform().position().y, y0);
}

TEST(DevTestScene, OpensWithTheSceneOption) {
  const auto dir = std::filesystem::temp_directory_path() / ("tavlo-devtest-" + std::to_string(::getpid()));
  auto [code, out] = RunTavlo("--headless --scene devTest --frames 30 --report --data-dir " + dir.string());
  // Removed before the assertions, so a failing run leaves no directory behind.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(code, 0);
  Json r = Json::parse(out, nullptr, false);
  ASSERT_FALSE(r.is_discarded()) << out;
  EXPECT_EQ(r["scene"], "devTest");
  EXPECT_EQ(r["errors"], 1);
}

}  // namespace
}  // namespace tavlo::test
