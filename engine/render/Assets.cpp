/*
 * Finds asset files by folder and name ending, and loads a file whole into a string. ListFiles
 * returns paths that already include the resolved asset directory, while ReadText opens its path
 * exactly as given, so a listed path can be passed straight on.
 */
#include "engine/render/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Resources.h"

namespace tavlo::Assets {

std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension) {
  std::vector<std::string> files;
  const std::string dir = Resources::AssetPath(folder);
  if (dir.empty()) return files;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string p = it->path().string();
    if (p.size() >= extension.size() && p.compare(p.size() - extension.size(), extension.size(), extension) == 0)
      files.push_back(p);
  }
  // Directory iteration has no specified order, so the sort is what makes the result repeatable.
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

}  // namespace tavlo::Assets
