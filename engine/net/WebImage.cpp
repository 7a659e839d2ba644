/*
 * Fetches a picture through WebClient and turns it into tightly packed RGBA pixels. Decode reads
 * the size from the header with PngSize or JpegSize, and only a size within kMaxSide goes on to
 * SDL_image. Download runs Decode inside the web callback, so decoding happens during WebClient's
 * Pump. Failures come back as nullopt with a text.
 */
#include "engine/net/WebImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/net/WebClient.h"

namespace tavlo {

namespace {

uint32_t Be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (p[2] << 8) | p[3]; }

// Width and height as the file states them, before anything is decoded.
bool PngSize(const std::string& b, int& w, int& h) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  // 33 bytes cover the signature (8) and the whole IHDR chunk: length 4, type 4, data 13, checksum
  // 4.
  if (b.size() < 33 || std::memcmp(b.data(), sig, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
  auto* p = reinterpret_cast<const unsigned char*>(b.data());
  // The cap keeps a huge unsigned value from turning negative as an int; Decode refuses it as too
  // large.
  w = static_cast<int>(std::min<uint32_t>(Be32(p + 16), 1u << 30));
  h = static_cast<int>(std::min<uint32_t>(Be32(p + 20), 1u << 30));
  return true;
}

// Steps from segment to segment until a frame header states the size. A length counts its own two
// bytes but not the marker's, so FF E0 00 10 moves i on by 18.
bool JpegSize(const std::string& b, int& w, int& h) {
  auto* p = reinterpret_cast<const unsigned char*>(b.data());
  const size_t n = b.size();
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  size_t i = 2;
  while (i + 4 <= n) {
    if (p[i] != 0xFF) return false;
    const unsigned char marker = p[i + 1];
    // Extra FF bytes may pad the front of a marker.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    const size_t len = (p[i + 2] << 8) | p[i + 3];
    if (len < 2) return false;
    // C4, C8 and CC lie in the frame range but do not start a frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > n) return false;
      h = (p[i + 5] << 8) | p[i + 6];
      w = (p[i + 7] << 8) | p[i + 8];
      return true;
    }
    i += 2 + len;
  }
  return false;
}

}  // namespace

std::optional<PixelImage> WebImage::Decode(const std::string& bytes, const std::string& name, std::string& error) {
  int w = 0, h = 0;
  const char* type = nullptr;
  if (PngSize(bytes, w, h))
    type = "PNG";
  else if (JpegSize(bytes, w, h))
    type = "JPG";
  if (!type) {
    error = "not a PNG or JPEG picture";
    return std::nullopt;
  }
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is out of bounds";
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close rw itself, on failure too.
  SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, type) : nullptr;
  if (!s) {
    error = std::string("the picture cannot be decoded: ") + IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) {
    error = "the picture cannot be converted";
    return std::nullopt;
  }
  // The bounds were checked on the header's numbers and the copy below uses them, so the decoded
  // surface has to agree.
  if (rgba->w != w || rgba->h != h) {
    SDL_FreeSurface(rgba);
    error = "the picture's size does not match its header";
    return std::nullopt;
  }
  PixelImage img;
  img.name = name;
  img.width = rgba->w;
  img.height = rgba->h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because the surface's pitch may be wider than w * 4 bytes.
  for (int y = 0; y < h; ++y)
    std::memcpy(img.rgba.data() + static_cast<size_t>(y) * w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}

uint64_t WebImage::Download(const std::string& url, Callback done) {
  WebRequest r;
  r.url = url;
  r.maxBytes = kMaxBytes;
  // The url is captured by copy since the reply comes on a later frame; it also becomes the
  // picture's name.
  return WebClient::Get().Send(std::move(r), [url, done = std::move(done)](const WebResponse& res) {
    if (!done) return;
    if (res.status != 200) {
      done(std::nullopt, res.error.empty() ? "status " + std::to_string(res.status) : res.error);
      return;
    }
    std::string error;
    auto img = Decode(res.body, url, error);
    done(std::move(img), error);
  });
}

}  // namespace tavlo
