#pragma once
// Pictures from the web (avatars): fetched over http(s) only, with a size cap, and decoded only
// when the bytes are a PNG or JPEG whose stated size is within bounds, so a hostile server can
// neither make the game read local files nor blow up memory with a huge picture.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/PixelArt.h"

namespace tavlo {

class WebImage {
 public:
  static constexpr size_t kMaxBytes = 512 * 1024;
  static constexpr int kMaxSide = 1024;

  // The picture, or nullopt with `error` set.
  static std::optional<PixelImage> Decode(const std::string& bytes, const std::string& name, std::string& error);
  // Downloads and decodes; the callback gets the picture or nullopt (with the reason) from a later frame.
  using Callback = std::function<void(std::optional<PixelImage> picture, const std::string& error)>;
  static uint64_t Download(const std::string& url, Callback done);
};

}  // namespace tavlo
