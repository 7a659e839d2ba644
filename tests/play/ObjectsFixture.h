#pragma once
// The real play screen on a test arena (tests/play/arenas/*.tmj), loaded in place of level 1 as the
// runner's --map loads it, with the mission popup closed.
#include <filesystem>
#include <string>

#include "SecretPlayFixture.h"
#include "core/LevelMap.h"
#include "engine/core/GameObject.h"
#include "level/LevelObjects.h"

namespace tavlo::test {

class ObjectsPlay : public SecretPlay {
 protected:
  static std::string ArenaPath(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "arenas" / (name + ".tmj")).string();
  }
  void OpenArena(const std::string& name) {
    objects::Stats::Reset();
    LevelMap::SetMapOverride(1, ArenaPath(name));
    OpenLevel(1);
  }
  void TearDown() override {
    LevelMap::SetMapOverride(1, "");
    objects::Stats::Reset();
    SecretPlay::TearDown();
  }
  // The placed object of that name (the map object's name, else its class).
  static GameObject* Placed(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    return g;
  }
  template <class T>
  static T* Part(const std::string& name) {
    GameObject* g = Placed(name);
    T* c = g ? g->GetComponentInChildren<T>() : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static Transform* HeroParent() { return hero()->transform().parent(); }
  // The hero dropped onto whatever is under (x, y) and left to settle for `frames`.
  static void DropOn(float x, float y, int frames = 30) {
    hero()->transform().SetParent(nullptr);
    hero()->transform().SetPosition({x, y, 0});
    body()->SetVelocity({0, 0});
    Frames(frames);
  }
};

}  // namespace tavlo::test
