/*
 * Logs component callbacks as text in one process-wide list, so a test can check which ran and in
 * what order. Recorder appends its id plus the callback name, and Count and IndexOf search that
 * list by exact text. SetUp resets the engine before it clears the list, so whatever the reset
 * logs is gone when the test body starts.
 */
#pragma once
// Shared helpers for engine-core tests: a recorder component that logs its callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace tavlo::test {

inline std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

class Recorder : public ComponentOf<Recorder> {
 public:
  std::string id;
  explicit Recorder(std::string i = "") : id(std::move(i)) {}
  void Awake() override { Trace().push_back(id + ".Awake"); }
  void OnEnable() override { Trace().push_back(id + ".OnEnable"); }
  void Start() override { Trace().push_back(id + ".Start"); }
  void Update() override { Trace().push_back(id + ".Update"); }
  void OnDisable() override { Trace().push_back(id + ".OnDisable"); }
  void OnDestroy() override { Trace().push_back(id + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Trace().clear();
  }
  void TearDown() override { Engine::Get().Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().RunFrame();
  }
  static int Count(const std::string& entry) {
    int n = 0;
    for (auto& s : Trace()) n += s == entry;
    return n;
  }
  static int IndexOf(const std::string& entry) {
    for (size_t i = 0; i < Trace().size(); ++i)
      if (Trace()[i] == entry) return static_cast<int>(i);
    // Before comparing two indexes for order, check that both were found: -1 sorts ahead of each
    // real index.
    return -1;
  }
};

}  // namespace tavlo::test
