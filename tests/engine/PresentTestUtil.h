#pragma once
// Shared set-up for the presentation tests: a clean engine, time scale 1, sprites made in code.
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "engine/core/Log.h"
#include "engine/render/PixelArt.h"
#include "engine/render/Sprites.h"

namespace tavlo::test {

class PresentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Time::timeScale = 1;
  }
  void TearDown() override {
    Time::timeScale = 1;
    EngineTest::TearDown();
  }
  // A one-colour sprite of w x h pixels (0xRRGGBBAA), 16 pixels per unit.
  static Sprite SolidSprite(const std::string& name, uint32_t rgba, int w = 16, int h = 16) {
    PixelImage img;
    img.name = name;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      img.rgba[i] = (rgba >> 24) & 0xFF;
      img.rgba[i + 1] = (rgba >> 16) & 0xFF;
      img.rgba[i + 2] = (rgba >> 8) & 0xFF;
      img.rgba[i + 3] = rgba & 0xFF;
    }
    return Sprites::Register(std::move(img));
  }
};

}  // namespace tavlo::test
