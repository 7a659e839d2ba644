#pragma once
// The desktop window: a 1280x720 reference image scaled (letterboxed) to any size, input events
// turned into Input, focus changes into the app's background pause.
struct SDL_Window;
struct SDL_Renderer;

namespace tavlo {

class Window {
 public:
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;
  static bool Open(const char* title);
  static void Close();
  static bool isOpen();
  // Feeds events to Input; returns false when the window was closed.
  static bool PumpEvents();
  static void Present();
  static SDL_Window* window();
  static SDL_Renderer* renderer();
};

}  // namespace tavlo
