/*
 * Collects live key and pointer events and the events of a text script, and applies both at the
 * start of a frame, so readers see one steady state while the frame runs. The Queue calls only
 * append to the live list; SetScript replaces the script list, and a cursor remembers how far it
 * was played. BeginFrame clears the one-frame state, applies the live list, then the script events
 * that are due, through the same edge logic. Reset forgets the script as well, so a script has to
 * be set after it.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"

namespace tavlo {

namespace {
// One live event. Pointer and Move leave key at None, Key leaves the position at zero, and down
// means nothing for Move.
struct Queued {
  enum class Kind { Key, Pointer, Move } kind;
  KeyCode key;
  bool down;
  Vector2 at;
};
std::vector<Queued>& Live() {
  static std::vector<Queued> q;
  return q;
}
std::vector<ScriptEvent>& Script() {
  static std::vector<ScriptEvent> s;
  return s;
}
// Index of the next script event to apply; those before it were already played. SetScript and
// Reset return it to 0 along with the list.
size_t& ScriptPos() {
  static size_t p = 0;
  return p;
}
struct KeyNameEntry {
  const char* name;
  KeyCode key;
};
// Read in both directions by linear search, matching case exactly. A key missing here cannot be
// named in a script, and KeyName gives "None" for it.
constexpr KeyNameEntry kKeyNames[] = {
    {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow},
    {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},
    {"Space", KeyCode::Space},
    {"X", KeyCode::X},
    {"Z", KeyCode::Z},
    {"Shift", KeyCode::LeftShift},
    {"Escape", KeyCode::Escape},
    {"Return", KeyCode::Return},
    {"P", KeyCode::P},
    {"J", KeyCode::J},
};
int Idx(KeyCode k) { return static_cast<int>(k); }

constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

// A whole coordinate text ("12", "3.5"), finite and within [0, limit].
bool ParseCoordinate(const std::string& text, float limit, float& out) {
  char* end = nullptr;
  // strtof reports overflow through errno but does not clear it on success, so an old value has to
  // go first.
  errno = 0;
  float v = std::strtof(text.c_str(), &end);
  // NaN fails neither range comparison, so isfinite is what refuses it; the end test refuses
  // leftovers such as "12px".
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v) || v < 0 || v > limit) return false;
  out = v;
  return true;
}
}  // namespace

bool Input::GetKey(KeyCode k) { return held_[Idx(k)]; }
// Pressed and released are edges that last one frame, and both can be true when a key went down
// and up between two frames.
bool Input::GetKeyDown(KeyCode k) { return pressed_[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return released_[Idx(k)]; }

std::optional<KeyCode> Input::KeyFromName(const std::string& name) {
  for (auto& e : kKeyNames)
    if (name == e.name) return e.key;
  return std::nullopt;
}
const char* Input::KeyName(KeyCode k) {
  for (auto& e : kKeyNames)
    if (e.key == k) return e.name;
  return "None";
}

void Input::QueueKey(KeyCode k, bool down) { Live().push_back({Queued::Kind::Key, k, down, {}}); }
void Input::QueuePointer(Vector2 screen, bool down) {
  Live().push_back({Queued::Kind::Pointer, KeyCode::None, down, screen});
}
void Input::QueuePointerMove(Vector2 screen) { Live().push_back({Queued::Kind::Move, KeyCode::None, false, screen}); }

std::string Input::ParseScript(const std::string& text, std::vector<ScriptEvent>& out) {
  std::string line;
  int lineNo = 0;
  int lastFrame = 0;
  auto bad = [&](const std::string& why) {
    std::string shown = line.size() > 80 ? line.substr(0, 80) + "..." : line;
    return "input line " + std::to_string(lineNo) + ": " + why + ": \"" + shown + "\"";
  };
  // Lines end at LF, CR LF or a lone CR (files saved by old editors).
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    line = text.substr(pos, end - pos);
    pos = end + 1;
    // For "5 key X down" ended by CR LF, end is 12 and pos goes from 13 to 14, past the LF;
    // otherwise the LF would count as an empty line and shift the line numbers.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
    ++lineNo;
    // Without a '#' find gives npos, which keeps the whole line. A tap name therefore ends at a
    // '#'.
    std::string body = line.substr(0, line.find('#'));
    std::istringstream ls(body);
    std::vector<std::string> w;
    for (std::string t; ls >> t;) w.push_back(t);
    if (w.empty()) continue;
    ScriptEvent e;
    e.line = lineNo;
    try {
      size_t used = 0;
      long f = std::stol(w[0], &used);
      // stol stops at the first character that is no digit, so "12x" gives 12 with used 2 of 3 and
      // is refused. The upper bound also keeps the cast to int in range.
      if (used != w[0].size() || f < 1 || f > 100000000) return bad("the frame must be a number of 1 or more");
      e.frame = static_cast<int>(f);
    } catch (...) {
      return bad("the frame must be a number of 1 or more");
    }
    // BeginFrame stops at the first event still ahead and lastScriptFrame reads the last one, so
    // the list has to be in frame order; equal frames are fine.
    if (e.frame < lastFrame) return bad("frames must not go backwards");
    lastFrame = e.frame;
    if (w.size() < 2) return bad("missing the event kind (key, tap, app or pointer)");
    if (w[1] == "key") {
      if (w.size() != 4) return bad("expected <frame> key <Name> down|up");
      auto k = KeyFromName(w[2]);
      if (!k) return bad("unknown key '" + w[2] + "' (Left, Right, Up, Down, Space, X, Z, Shift, Escape, Return, P)");
      if (w[3] != "down" && w[3] != "up") return bad("expected down or up");
      e.kind = ScriptEvent::Kind::Key;
      e.key = *k;
      e.down = w[3] == "down";
    } else if (w[1] == "tap") {
      if (w.size() < 3) return bad("expected <frame> tap <objectName>");
      e.kind = ScriptEvent::Kind::Tap;
      // Object names may hold spaces: the rest of the line is the name.
      std::string rest = body.substr(body.find("tap") + 3);
      rest.erase(0, rest.find_first_not_of(" \t"));
      rest.erase(rest.find_last_not_of(" \t\r") + 1);
      e.target = rest;
    } else if (w[1] == "app") {
      if (w.size() != 3 || (w[2] != "pause" && w[2] != "resume")) return bad("expected <frame> app pause|resume");
      e.kind = ScriptEvent::Kind::App;
      e.down = w[2] == "pause";
    } else if (w[1] == "pointer") {
      if (w.size() != 5 || (w[2] != "down" && w[2] != "up")) return bad("expected <frame> pointer down|up <x> <y>");
      e.kind = ScriptEvent::Kind::Pointer;
      e.down = w[2] == "down";
      float x = 0, y = 0;
      if (!ParseCoordinate(w[3], kReferenceWidth, x) || !ParseCoordinate(w[4], kReferenceHeight, y))
        return bad("pointer coordinates must be numbers of 0 to 1280 (x) and 0 to 720 (y)");
      e.at = {x, y};
    } else {
      return bad("unknown event kind '" + w[1] + "'");
    }
    // Events go out as they are read, so after an error out still holds those before the bad line.
    out.push_back(e);
  }
  return {};
}

void Input::SetScript(std::vector<ScriptEvent> events) {
  Script() = std::move(events);
  ScriptPos() = 0;
}

bool Input::LoadScriptFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "input file '" + path + "' is a directory";
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read input file '" + path + "'";
    return false;
  }
  // Read at most one byte past the limit, so an endless file (/dev/zero) stops here.
  std::string text(kMaxScriptBytes + 1, '\0');
  f.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read early, which sets eof and fail but not bad;
  // gcount then gives the real length.
  if (f.bad()) {
    error = "cannot read input file '" + path + "'";
    return false;
  }
  text.resize(static_cast<size_t>(f.gcount()));
  if (text.size() > kMaxScriptBytes) {
    error = "input file '" + path + "' is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB";
    return false;
  }
  if (text.find('\0') != std::string::npos) {
    error = "input file '" + path + "' is not text";
    return false;
  }
  // Parsed into a local list, so a bad file leaves the current script as it was.
  std::vector<ScriptEvent> ev;
  error = ParseScript(text, ev);
  if (!error.empty()) {
    error = path + ": " + error;
    return false;
  }
  SetScript(std::move(ev));
  return true;
}

int Input::lastScriptFrame() { return Script().empty() ? 0 : Script().back().frame; }

void Input::BeginFrame(int frame) {
  // Edges, taps and the pause notice belong to one frame and are cleared first; held state carries
  // over.
  std::fill(std::begin(pressed_), std::end(pressed_), false);
  std::fill(std::begin(released_), std::end(released_), false);
  pointer_.down = pointer_.up = false;
  taps_.clear();
  appPause_.reset();
  auto key = [](KeyCode k, bool down) {
    int i = Idx(k);
    // An edge needs a change of state: a repeated down while held sets nothing, while a down and
    // an up in one frame set both edges and leave the key up.
    if (down && !held_[i]) pressed_[i] = true;
    if (!down && held_[i]) released_[i] = true;
    held_[i] = down;
  };
  auto ptr = [](Vector2 at, bool down) {
    pointer_.screen = at;
    if (down && !pointer_.held) pointer_.down = true;
    if (!down && pointer_.held) pointer_.up = true;
    pointer_.held = down;
  };
  for (auto& q : Live()) {
    if (q.kind == Queued::Kind::Key)
      key(q.key, q.down);
    else if (q.kind == Queued::Kind::Pointer)
      ptr(q.at, q.down);
    else
      pointer_.screen = q.at;
  }
  Live().clear();
  auto& s = Script();
  size_t& pos = ScriptPos();
  // The <= also catches up on frames that were skipped; the cursor outlives the call, so an event
  // is not played twice.
  while (pos < s.size() && s[pos].frame <= frame) {
    const ScriptEvent& e = s[pos++];
    switch (e.kind) {
      case ScriptEvent::Kind::Key:
        key(e.key, e.down);
        break;
      case ScriptEvent::Kind::Tap:
        taps_.push_back(e.target);
        break;
      case ScriptEvent::Kind::Pointer:
        ptr(e.at, e.down);
        break;
      case ScriptEvent::Kind::App:
        // Set before the call, so code run by ApplicationPause can already see this frame's
        // notice.
        appPause_ = e.down;
        Engine::Get().ApplicationPause(e.down);
        break;
    }
  }
}

void Input::Reset() {
  std::fill(std::begin(held_), std::end(held_), false);
  std::fill(std::begin(pressed_), std::end(pressed_), false);
  std::fill(std::begin(released_), std::end(released_), false);
  pointer_ = {};
  taps_.clear();
  appPause_.reset();
  Live().clear();
  Script().clear();
  ScriptPos() = 0;
}

}  // namespace tavlo
