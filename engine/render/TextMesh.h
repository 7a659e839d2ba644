#pragma once
// Text placed in the world (the "+ N" score labels), centred on its object.
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/TextImage.h"

namespace tavlo {

class TextMesh : public ComponentOf<TextMesh, Drawable> {
 public:
  std::string text;
  float characterSize = 0.4f;  // world height of one line
  bool bold = true;
  Color color = Color::white();

  void Draw(const DrawContext& ctx) override;

 private:
  TextImage image;
};

}  // namespace tavlo
