/*
 * Runs the game binary as a command-line program and checks its exit codes and report, then tests
 * the input script parser directly. RunTavlo yields the exit code and the printed output as a
 * pair. ParseScript fills a list of events and returns an error text that is empty on success,
 * while LoadScriptFile returns false and sets the message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "TavloRun.h"
#include "engine/core/Input.h"

namespace tavlo::test {
namespace {

// Removes leftovers of the same name before creating the directory, so a run never starts from old
// saved data.
std::string TempDir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() / ("tavlo-runner-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d.string();
}

TEST(Runner, TwoRunsWithTheSameInputPrintTheSameReport) {
  // Each run gets its own data directory; values saved by the first could otherwise change the
  // report of the second.
  std::string d1 = TempDir("a"), d2 = TempDir("b");
  std::string input = d1 + "/walk.input";
  std::ofstream(input) << "1 key Right down\n30 key Space down\n45 key Space up\n90 key Right up\n";
  auto a = RunTavlo("--headless --report --frames 200 --seed 3 --input " + input + " --data-dir " + d1);
  auto b = RunTavlo("--headless --report --frames 200 --seed 3 --input " + input + " --data-dir " + d2);
  EXPECT_EQ(a.first, 0);
  EXPECT_EQ(a.second, b.second);
  EXPECT_NE(a.second.find("\"frames\": 200"), std::string::npos) << a.second;
  std::filesystem::remove_all(d1);
  std::filesystem::remove_all(d2);
}

TEST(Runner, BadOptionsExitWithCodeTwo) {
  // Covers unknown options, missing, negative and non-numeric values, a file and a scene that do
  // not exist, and a value given to a plain switch.
  for (const char* args : {"--bogus", "--headless --frames", "--headless --frames -3", "--headless --frames ten",
                           "--headless --seed x", "--headless --input /no/such/file", "--headless --screenshot out.bmp",
                           "--headless --scene NoSuchScene", "--report=yes"}) {
    EXPECT_EQ(RunTavlo(args).first, 2) << args;
  }
}

TEST(ScriptedInput, BadLinesAreReportedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* expect;
  };
  // Each text is paired with a part of the message it must cause. 1e39 is refused as too large for
  // a float, whose limit is about 3.4e38. In the last case CR LF has to count as one line end:
  // counted separately, the bad line would be reported as 5 instead of 3.
  for (Case c :
       {Case{"1 key Left down\nfoo key Left down\n", "line 2"}, Case{"5 key Left down\n3 key Left up\n", "line 2"},
        Case{"1 key Jump down\n", "unknown key"}, Case{"1 key Left sideways\n", "line 1"},
        Case{"1 wiggle\n", "unknown event kind"}, Case{"# comment\n\n2 tap\n", "line 3"},
        Case{"1 app sleep\n", "line 1"}, Case{"1 pointer down nan 20\n", "line 1: pointer coordinates must be numbers"},
        Case{"1 key Left down\n2 pointer down 10 inf\n", "line 2: pointer coordinates"},
        Case{"1 pointer down 12abc 20\n", "line 1: pointer coordinates"},
        Case{"1 pointer down 1e39 20\n", "line 1: pointer coordinates"},
        Case{"1 pointer down -5 20\n", "line 1: pointer coordinates"},
        Case{"1 pointer down 10 721\n", "line 1: pointer coordinates"},
        // A lone CR ends a line like LF does.
        Case{"1 key Left down\r2 key Left up\r1 key Right down\r", "line 3: frames must not go backwards"},
        Case{"1 key Left down\r\n\r\n2 wiggle\r\n", "line 3: unknown event kind"}}) {
    std::vector<ScriptEvent> ev;
    std::string err = Input::ParseScript(c.text, ev);
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.text << " -> " << err;
  }
  std::vector<ScriptEvent> ev;
  EXPECT_EQ(Input::ParseScript("1 key Left down # run\n2 tap Button Play\n3 app pause\n4 pointer up 10 20\n", ev), "");
  ASSERT_EQ(ev.size(), 4u);
  // The target runs to the end of the line, so a name with a space in it stays whole.
  EXPECT_EQ(ev[1].target, "Button Play");
}

TEST(ScriptedInput, LineEndingsOfEveryKindReadTheSame) {
  for (const char* text : {"1 key Left down\n2 tap Button Play\n", "1 key Left down\r2 tap Button Play\r",
                           "1 key Left down\r\n2 tap Button Play\r\n", "1 key Left down\r\n2 tap Button Play"}) {
    // The last text has no final line end, and its second line must still be read and numbered 2.
    std::vector<ScriptEvent> ev;
    EXPECT_EQ(Input::ParseScript(text, ev), "");
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].target, "Button Play");
    EXPECT_EQ(ev[1].line, 2);
  }
}

// Files that are not scripts: an endless device, a directory, a file that cannot be read, one too
// large. Each is an error that names the file; none is read into memory whole.
TEST(ScriptedInput, FilesThatAreNotScriptsAreRefused) {
  std::string d = TempDir("files");
  std::string big = d + "/big.input", locked = d + "/locked.input";
  {
    // The inner scope closes the stream, so the whole file is on disk before it is loaded.
    std::ofstream f(big);
    std::string line = "1 key Left down\n";
    // Stops with the first line that takes the file past the limit; lines are 16 bytes long, so
    // the excess is at most 16 bytes.
    for (size_t n = 0; n <= Input::kMaxScriptBytes; n += line.size()) f << line;
  }
  std::ofstream(locked) << "1 key Left down\n";
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  struct Case {
    std::string path;
    const char* expect;
  };
  // /dev/zero never ends and reports no useful size, so the limit has to hold for the bytes
  // actually read.
  std::vector<Case> cases = {{"/dev/zero", "larger than 16 MB"}, {d, "is a directory"}, {big, "larger than 16 MB"}};
  if (::geteuid() != 0) cases.push_back({locked, "cannot read input file"});  // root reads anything
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(Input::LoadScriptFile(c.path, err)) << c.path;
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.path << " -> " << err;
    EXPECT_NE(err.find(c.path), std::string::npos) << err;
  }
  // The same refusal seen from outside: the program ends with the code for bad options instead of
  // reading on.
  EXPECT_EQ(RunTavlo("--headless --frames 1 --input /dev/zero").first, 2);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  std::filesystem::remove_all(d);
}

}  // namespace
}  // namespace tavlo::test
