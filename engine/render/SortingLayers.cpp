/*
 * Keeps one shared, ordered list of layer names and turns a name into its position there, which is
 * its place in the draw order.
 */
#include "engine/render/SortingLayers.h"

#include <set>

#include "engine/core/Log.h"

namespace tavlo::SortingLayers {
namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names = {"Background", "Default", "Map", "TavloPlayer", "Foreground"};
  return names;
}
}  // namespace

void Set(std::vector<std::string> names) { List() = std::move(names); }
const std::vector<std::string>& Names() { return List(); }

int IndexOf(const std::string& name) {
  const auto& l = List();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return static_cast<int>(i);
  static std::set<std::string> reported;
  // The insert succeeds only the first time, so a bad name looked up every frame logs once.
  if (reported.insert(name).second) Log::Error("sorting layer '" + name + "' does not exist; drawn as Default");
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == "Default") return static_cast<int>(i);
  // Reached when the list set by Set() has no "Default", or is empty.
  return 0;
}

}  // namespace tavlo::SortingLayers
