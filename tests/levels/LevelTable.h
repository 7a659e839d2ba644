#pragma once
// The shipped levels as the two level tables see them: every assets/levels/LevelN.tmj, and the
// solution input tests/levels/LevelN.input that plays it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tavlo::test {

inline std::filesystem::path SourceRoot() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

inline std::vector<int> ShippedLevels() {
  std::vector<int> levels;
  for (auto& e : std::filesystem::directory_iterator(SourceRoot() / "assets" / "levels")) {
    const std::string file = e.path().filename().string();
    const std::string digits = file.size() > 9 ? file.substr(5, file.size() - 9) : "";
    if (file.rfind("Level", 0) != 0 || e.path().extension() != ".tmj" || digits.empty() ||
        digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0')
      continue;
    levels.push_back(std::stoi(digits));
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

inline std::filesystem::path SolutionInput(int level) {
  return SourceRoot() / "tests" / "levels" / ("Level" + std::to_string(level) + ".input");
}

// The last frame an input's lines name (comments and blank lines aside).
inline int LastFrame(const std::filesystem::path& input) {
  std::ifstream in(input);
  int last = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    int frame = 0;
    if (line.empty() || line[0] == '#' || !(words >> frame)) continue;
    last = std::max(last, frame);
  }
  return last;
}

inline std::string LevelName(int level) { return "Level" + std::to_string(level); }

}  // namespace tavlo::test
