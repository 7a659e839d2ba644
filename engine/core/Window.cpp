/*
 * Holds the one SDL window with its renderer and turns SDL events into engine input. Open creates
 * both, PumpEvents drains the event queue into Input and tells the Engine about pause and resume,
 * and Present shows the drawn frame. The shared pointers are null before Open and after Close,
 * which is what isOpen and Present test.
 */
#include "engine/core/Window.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace tavlo {

namespace {
SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
bool gFocused = true;

// Works on keycodes, so letters follow the keyboard layout, not the key's place. PumpEvents drops
// a key that maps to None.
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_x: return KeyCode::X;
    case SDLK_z: return KeyCode::Z;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_p: return KeyCode::P;
    case SDLK_j: return KeyCode::J;
    default: return KeyCode::None;
  }
}
}  // namespace

bool Window::Open(const char* title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
    return false;
  }
  gWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kReferenceWidth, kReferenceHeight,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!gWindow) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Falls back to software drawing where no accelerated renderer can be created.
  if (!gRenderer) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!gRenderer) {
    Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
    return false;
  }
  // Letterboxed scaling of the reference image; mouse coordinates come back in reference pixels.
  SDL_RenderSetLogicalSize(gRenderer, kReferenceWidth, kReferenceHeight);
  SDL_SetRenderDrawBlendMode(gRenderer, SDL_BLENDMODE_BLEND);
  return true;
}

void Window::Close() {
  // The renderer goes before its window. Clearing the pointers makes a second call, or one with
  // nothing open as in a headless run, do nothing.
  if (gRenderer) SDL_DestroyRenderer(gRenderer);
  if (gWindow) SDL_DestroyWindow(gWindow);
  gRenderer = nullptr;
  gWindow = nullptr;
}

bool Window::isOpen() { return gWindow != nullptr; }
SDL_Window* Window::window() { return gWindow; }
SDL_Renderer* Window::renderer() { return gRenderer; }

bool Window::PumpEvents() {
  SDL_Event e;
  bool keepOpen = true;
  // A quit event does not stop the loop: the rest of the queue is still handled before false is
  // returned.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: keepOpen = false; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeats of a held key are skipped, so holding it does not queue further presses.
        if (!e.key.repeat) {
          KeyCode k = MapKey(e.key.keysym.sym);
          if (k != KeyCode::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::QueuePointer({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                              e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEMOTION:
        Input::QueuePointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
        // SDL gives finger positions as fractions from 0 to 1, so 0.5 becomes half the reference
        // width.
        Input::QueuePointer({e.tfinger.x * kReferenceWidth, e.tfinger.y * kReferenceHeight}, e.type == SDL_FINGERDOWN);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          // Minimising can send both events; gFocused lets just the first one pause the engine.
          // Resuming works the same way, and as the flag starts true, the first focus gain does
          // nothing.
          if (gFocused) { gFocused = false; Engine::Get().ApplicationPause(true); }
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          if (!gFocused) { gFocused = true; Engine::Get().ApplicationPause(false); }
        }
        break;
      default: break;
    }
  }
  return keepOpen;
}

void Window::Present() {
  if (gRenderer) SDL_RenderPresent(gRenderer);
}

}  // namespace tavlo
