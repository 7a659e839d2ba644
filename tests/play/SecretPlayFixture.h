#pragma once
// The real play screen on a shipped level with a secret area, the music player made as the first
// scene makes it (so the music can be heard changing), and scripted keys at the fixed frame step.
// No main menu is ever in the run.
#include <string>
#include <utility>
#include <vector>

#include "LevelEndFixture.h"
#include "core/BGSounds.h"
#include "core/SoundBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "hero/CameraFollow.h"
#include "hero/MapHidden.h"

namespace tavlo::test {

class SecretPlay : public LevelEndPlay {
 protected:
  BGSounds* music = nullptr;

  void SetUp() override {
    LevelEndPlay::SetUp();
    Log::enabled = false;
    GameObject* g = GameObject::Create("BGSounds");
    music = g->AddComponent<BGSounds>();
    music->audioSource = g->AddComponent<AudioSource>();
    music->LoadClips();
    Frames(1);  // it keeps itself across screens once started
  }
  void TearDown() override {
    LevelEndPlay::TearDown();
    Log::enabled = true;
  }

  // Level n as the level map opens it, loaded by the frame as a level map tap loads it (so the
  // screen gets its camera and scenery), with the mission popup closed.
  void OpenLevel(int n) {
    MainPlayScene::ChooseLevel(n);
    ASSERT_TRUE(SceneManager::LoadScene("mainPlay"));
    Frames(3);
    ASSERT_TRUE(GameController::Instance);
    ASSERT_TRUE(CameraFollow::Instance);
    Tap("btnStartMission");
    Frames(1);
    ASSERT_EQ(gc()->gameState, GameController::GAME_STATE::RUNNING);
  }

  static MapHidden* warp() { return hero()->hiddenMap.get(); }
  static Rigidbody2D* body() { return hero()->rig2d.get(); }
  static Vector3 Pos() { return hero()->transform().position(); }
  static float CamX() { return Camera::main()->transform().position().x; }
  bool MusicIs(const BGSounds::Clip& clip) const {
    return music->audioSource->clip == clip && music->audioSource->isPlaying();
  }

  static void Keys(const std::string& script) {
    std::vector<ScriptEvent> events;
    ASSERT_TRUE(Input::ParseScript(script, events).empty());
    Input::SetScript(std::move(events));
  }
  // Keys relative to the next frame: {0, "key Down down"} presses in the next frame.
  static void KeysFromNow(const std::vector<std::pair<int, std::string>>& lines) {
    std::string script;
    for (auto& [offset, what] : lines) script += std::to_string(Time::frameCount + 1 + offset) + " " + what + "\n";
    Keys(script);
  }

  // The hero put down at x on whatever is below him there, and left to settle.
  static void StandAt(float x, float y) {
    hero()->transform().SetPosition({x, y, 0});
    body()->SetVelocity({0, 0});
    Frames(40);
  }
};

}  // namespace tavlo::test
