#include "engine/render/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::string& RootOverride() {
  static std::string root;
  return root;
}
}  // namespace

namespace Assets {

std::string Root() {
  if (!RootOverride().empty()) return RootOverride();
  if (const char* env = std::getenv("TAVLO_ASSETS"); env && *env) return env;
#ifdef TAVLO_SOURCE_ASSETS
  return TAVLO_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

void SetRoot(const std::string& root) { RootOverride() = root; }

std::string Path(const std::string& relative) { return Root() + "/" + relative; }

std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension) {
  std::vector<std::string> files;
  std::error_code ec;
  std::filesystem::directory_iterator it(Path(folder), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string p = it->path().string();
    if (p.size() >= extension.size() && p.compare(p.size() - extension.size(), extension.size(), extension) == 0)
      files.push_back(p);
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool ReadText(const std::string& path, std::string& out) {
  out.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace Assets
