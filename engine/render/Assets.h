#pragma once
// Listing and reading the art and sound files under the asset root (Resources::AssetRoot()).
#include <string>
#include <vector>

namespace tavlo::Assets {

// Files directly inside <asset root>/folder ending in `extension` (".txt"), sorted by name.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension);
// Whole file as text; false (and `out` empty) when it cannot be read.
bool ReadText(const std::string& path, std::string& out);

}  // namespace tavlo::Assets
