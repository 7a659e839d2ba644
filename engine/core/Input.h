#pragma once
// Keyboard state (held / pressed / released this frame), pointers, the back key (Escape), and the
// scripted input of headless runs and tests.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tavlo {

enum class KeyCode {
  None,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Space,
  X,
  Z,
  LeftShift,
  Escape,
  Return,
  P,
  J,
  Count
};

struct Pointer {
  Vector2 screen;     // pixels of the 1280x720 reference image
  bool down = false;  // pressed this frame
  bool held = false;
  bool up = false;  // released this frame
};

// One line of a scripted input file.
struct ScriptEvent {
  enum class Kind { Key, Tap, App, Pointer };
  int frame = 0;
  Kind kind = Kind::Key;
  KeyCode key = KeyCode::None;
  bool down = false;   // key down / app pause / pointer down
  std::string target;  // tap: object name
  Vector2 at;          // pointer position
  int line = 0;
};

class Input {
 public:
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static const Pointer& pointer() { return pointer_; }
  // Names of UI objects tapped by the script this frame (a pointer down and up on that button).
  static const std::vector<std::string>& taps() { return taps_; }
  // True when the app-pause notices of this frame were already handed out.
  static std::optional<bool> appPauseThisFrame() { return appPause_; }

  // Live input (window events) is queued and applied at the start of the next frame.
  static void QueueKey(KeyCode k, bool down);
  static void QueuePointer(Vector2 screen, bool down);
  static void QueuePointerMove(Vector2 screen);

  // Scripted input: "<frame> key <Name> down|up", "<frame> tap <objectName>",
  // "<frame> app pause|resume", "<frame> pointer down|up <x> <y>"; '#' starts a comment.
  // Returns an error naming the line, or empty when the whole script is valid.
  static std::string ParseScript(const std::string& text, std::vector<ScriptEvent>& out);
  static void SetScript(std::vector<ScriptEvent> events);
  static bool LoadScriptFile(const std::string& path, std::string& error);
  static constexpr size_t kMaxScriptBytes = 16u * 1024 * 1024;  // a script file larger than this is refused
  static int lastScriptFrame();

  static std::optional<KeyCode> KeyFromName(const std::string& name);
  static const char* KeyName(KeyCode k);

  static void BeginFrame(int frame);  // engine side
  static void Reset();

 private:
  static inline bool held_[static_cast<int>(KeyCode::Count)] = {};
  static inline bool pressed_[static_cast<int>(KeyCode::Count)] = {};
  static inline bool released_[static_cast<int>(KeyCode::Count)] = {};
  static inline Pointer pointer_;
  static inline std::vector<std::string> taps_;
  static inline std::optional<bool> appPause_;
};

}  // namespace tavlo
