/*
 * Runs the program from the command line: options, report sections and hooks collect in one shared
 * State, which may be filled by static initialisers before Main starts. Main adds the common
 * options, parses the whole command line before applying any of it, opens the preferences and the
 * window, builds the first scene and steps the engine until the frame count, a quit request or a
 * closed window. End hooks, engine shutdown, the report and the closing of the window follow in
 * that order.
 */
#include "engine/core/Runner.h"

#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"

namespace tavlo {

namespace {
struct State {
  std::vector<Runner::Option> options;
  std::vector<std::pair<std::string, std::function<Json()>>> sections;
  std::vector<std::pair<std::string, std::function<void()>>> startHooks;
  std::vector<std::pair<std::string, std::function<void()>>> endHooks;
  bool headless = false;
  bool report = false;
  int frames = 0;
  std::string scene;
  std::optional<std::string> screenshot;
  bool inputGiven = false;
};
// Built on first use, so a registrar in another source file can add to it during static
// initialisation, whatever order the files are initialised in.
State& S() {
  static State s;
  return s;
}

// stol throws on text without a number and on overflow, and the catch turns both into false.
// Comparing used with the length rejects trailing characters: "12x" stops at 2 of 3. out is
// written only on success.
bool ParseInt(const std::string& v, long lo, long hi, long& out) {
  try {
    size_t used = 0;
    long n = std::stol(v, &used);
    if (used != v.size() || n < lo || n > hi) return false;
    out = n;
    return true;
  } catch (...) {
    return false;
  }
}

void DeclareCommonOptions() {
  static bool done = false;
  if (done) return;
  done = true;
  // Declared first so they lead the help text.
  std::vector<Runner::Option> common = {
      {"--headless", "", "run without a window or sound device",
       [](const std::string&) {
         S().headless = true;
         return std::string();
       }},
      {"--report", "", "print the final state as one JSON object on standard output",
       [](const std::string&) {
         S().report = true;
         return std::string();
       }},
      {"--frames", "N", "run N logic frames of 1/60 s, then stop",
       [](const std::string& v) {
         long n;
         if (!ParseInt(v, 1, 100000000, n)) return std::string("--frames needs a whole number of 1 or more");
         S().frames = static_cast<int>(n);
         return std::string();
       }},
      {"--scene", "NAME", "start in the scene NAME instead of the first scene",
       [](const std::string& v) {
         S().scene = v;
         return std::string();
       }},
      {"--input", "FILE", "play the scripted input FILE (lines: <frame> key <Name> down|up, <frame> tap <object>)",
       [](const std::string& v) {
         std::string err;
         if (!Input::LoadScriptFile(v, err)) return err;
         S().inputGiven = true;
         return std::string();
       }},
      {"--data-dir", "DIR", "keep the preferences in DIR (default: $XDG_DATA_HOME/tavlo)",
       [](const std::string& v) {
         if (std::string bad = PlayerPrefs::CheckDirectory(v); !bad.empty()) return "--data-dir: " + bad;
         PlayerPrefs::SetDirectory(v);
         return std::string();
       }},
      {"--seed", "N", "seed the random numbers",
       [](const std::string& v) {
         long n;
         if (!ParseInt(v, 0, 2147483647L, n)) return std::string("--seed needs a whole number from 0");
         Random::InitState(static_cast<uint64_t>(n));
         return std::string();
       }},
      {"--screenshot", "FILE.png", "write the last frame of the run to FILE.png",
       [](const std::string& v) {
         // The length test demands at least one character before the extension and also keeps
         // size() - 4 from wrapping below zero. The match is case-sensitive.
         if (v.size() < 5 || v.substr(v.size() - 4) != ".png")
           return std::string("--screenshot needs a .png file name");
         S().screenshot = v;
         return std::string();
       }},
  };
  auto& opts = S().options;
  opts.insert(opts.begin(), common.begin(), common.end());
}
}  // namespace

void Runner::DeclareOption(Option option) {
  auto& opts = S().options;
  // A repeated name replaces the earlier option in its place, so the help order stays put.
  for (auto& o : opts)
    if (o.name == option.name) {
      o = std::move(option);
      return;
    }
  opts.push_back(std::move(option));
}

void Runner::AddReportSection(const std::string& key, std::function<Json()> fill) {
  for (auto& s : S().sections)
    if (s.first == key) {
      s.second = std::move(fill);
      return;
    }
  S().sections.emplace_back(key, std::move(fill));
}

void Runner::AddStartHook(const std::string& name, std::function<void()> hook) {
  for (auto& h : S().startHooks)
    if (h.first == name) {
      h.second = std::move(hook);
      return;
    }
  S().startHooks.emplace_back(name, std::move(hook));
}

void Runner::AddEndHook(const std::string& name, std::function<void()> hook) {
  for (auto& h : S().endHooks)
    if (h.first == name) {
      h.second = std::move(hook);
      return;
    }
  S().endHooks.emplace_back(name, std::move(hook));
}

Json Runner::BuildReport() {
  Json r;
  r["frames"] = Time::frameCount;
  r["scene"] = SceneManager::GetActiveSceneName();
  // Rounded to milliseconds: 1.23456 becomes 1.235.
  r["time"] = std::round(Time::time * 1000.0) / 1000.0;
  r["timeScale"] = Time::timeScale;
  r["errors"] = Log::errorCount;
  for (auto& [key, fill] : S().sections) r[key] = fill();
  return r;
}

bool Runner::headless() { return S().headless; }
std::optional<std::string> Runner::screenshotPath() { return S().screenshot; }
int Runner::framesRequested() { return S().frames; }

std::string Runner::Usage() {
  DeclareCommonOptions();
  std::string u = "usage: tavlo [options]\n";
  for (auto& o : S().options) {
    std::string left = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
    // Pads short entries so the help column lines up; a longer one is left whole and gets just the
    // space added below.
    if (left.size() < 26) left.resize(26, ' ');
    u += left + " " + o.help + "\n";
  }
  u += "  --help                   show this text\n";
  return u;
}

int Runner::Main(int argc, char** argv) {
  DeclareCommonOptions();
  std::vector<std::string> args(argv + 1, argv + argc);
  // Flags first (so --data-dir etc. apply in order given), each checked.
  std::vector<std::pair<const Option*, std::string>> chosen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << Usage();
      return 0;
    }
    std::string name = a, value;
    bool inlineValue = false;
    // Splits "--frames=10" at the first '=' into "--frames" and "10"; later '=' signs stay in the
    // value.
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    const Option* opt = nullptr;
    // No break, so the last match wins: an option a subsystem declared under a common name
    // overrides the common one, which sits ahead of it.
    for (auto& o : S().options)
      if (o.name == name) opt = &o;
    if (!opt) {
      std::cerr << "tavlo: unknown option '" << a << "'\n" << Usage();
      return 2;
    }
    if (!opt->valueName.empty() && !inlineValue) {
      if (i + 1 >= args.size()) {
        std::cerr << "tavlo: " << name << " needs a value (" << opt->valueName << ")\n";
        return 2;
      }
      value = args[++i];
    } else if (opt->valueName.empty() && inlineValue) {
      std::cerr << "tavlo: " << name << " takes no value\n";
      return 2;
    }
    // Stores pointers into the options vector, so no option may be declared until the apply loop
    // ends: a reallocation would leave them dangling.
    chosen.emplace_back(opt, value);
  }
  // --headless decides how others behave, so it goes first.
  for (auto& [o, v] : chosen)
    if (o->name == "--headless") o->apply(v);
  for (auto& [o, v] : chosen) {
    if (o->name == "--headless") continue;
    std::string err = o->apply(v);
    if (!err.empty()) {
      std::cerr << "tavlo: " << err << "\n";
      return 2;
    }
  }

  // One game per data directory, and a store this run can read: else no start at all, rather than
  // a run whose progress would be lost or would overwrite another's.
  std::string why;
  if (!PlayerPrefs::ClaimDirectory(why)) {
    std::cerr << "tavlo: " << why << "\n";
    return 1;
  }
  // Comes after the options because --data-dir decides which directory is read. Only these two
  // states end the run; any other status goes on.
  if (auto st = PlayerPrefs::Open(&why); st == PlayerPrefs::Status::Busy || st == PlayerPrefs::Status::Unavailable) {
    std::cerr << "tavlo: the preferences cannot be read: " << why << "\n";
    return 1;
  }

  Engine& engine = Engine::Get();
  engine.headless = S().headless;
  if (!S().headless) {
    if (!Window::Open("Tavlo")) {
      std::cerr << "tavlo: no window could be opened; try --headless\n";
      return 1;
    }
  }

  std::string first = S().scene.empty() ? SceneManager::NameOfIndex(0) : S().scene;
  if (first.empty() || !SceneManager::IsRegistered(first)) {
    std::cerr << "tavlo: no scene named '" << first << "'\n";
    return 2;
  }
  SceneManager::LoadScene(first);
  // LoadScene only queues; this builds the scene at once, so the start hooks and the first frame
  // already find it.
  SceneManager::ProcessPending();
  for (auto& [n, hook] : S().startHooks) hook();

  int frames = S().frames;
  // Without --frames a headless run still has to end: 60 frames after the last scripted input, so
  // 180 for a script ending at frame 120, or 600 without a script. With a window, 0 means run
  // until quit.
  if (frames == 0 && S().headless) frames = S().inputGiven ? Input::lastScriptFrame() + 60 : 600;
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 next = SDL_GetPerformanceCounter();
  for (int f = 0; frames == 0 || f < frames; ++f) {
    // Events are pumped first so the input they queue is there when the frame runs. A headless run
    // opens no window, so it skips both this and the pacing below.
    if (Window::isOpen() && !Window::PumpEvents()) break;
    engine.RunFrame();
    if (Window::isOpen()) {
      Window::Present();
      // next is a deadline in counter ticks and advances from the previous deadline, not from now,
      // so small overruns are made up by shorter waits. At 1,000,000 ticks a second a frame is
      // 16,666 ticks, and being 10,000 early means a delay of 10 ms.
      next += static_cast<Uint64>(freq * Time::kFrameStep);
      Uint64 now = SDL_GetPerformanceCounter();
      if (now < next)
        SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
      else if (now - next > freq / 4)
        next = now;  // far behind (debugger, suspend): do not race to catch up
    }
    if (engine.quitRequested) break;
  }
  for (auto& [n, hook] : S().endHooks) hook();
  engine.ApplicationQuit();
  if (S().report) std::cout << BuildReport().dump(2) << std::endl;
  Window::Close();
  return 0;
}

}  // namespace tavlo
