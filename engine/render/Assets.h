#pragma once
// Where the game's own art, sounds and data files live. The build points this at the
// source tree's assets/ folder; TAVLO_ASSETS in the environment overrides it (tests, installs).
#include <string>
#include <vector>

namespace Assets {

// Root folder, without a trailing slash.
std::string Root();
// Replaces the root for the rest of the run (tests point it at a temporary folder).
void SetRoot(const std::string& root);
// Root() + "/" + relative.
std::string Path(const std::string& relative);
// Files directly inside Root()/folder ending in `extension` (".txt"), sorted by name.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension);
// Whole file as text; false (and `out` empty) when it cannot be read.
bool ReadText(const std::string& path, std::string& out);

}  // namespace Assets
