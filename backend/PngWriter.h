#pragma once
// A small PNG writer (RGBA, stored deflate blocks): the local backend draws its avatar pictures
// with it, without an image library.
#include <cstdint>
#include <string>
#include <vector>

namespace tavlo::backend {

// rgba: width*height*4 bytes, top row first.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace tavlo::backend
