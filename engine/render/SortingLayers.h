#pragma once
// Sorting layers by name, drawn in list order (later layers on top).
#include <string>
#include <vector>

namespace tavlo::SortingLayers {

// Default order: "Background", "Default", "Map", "TavloPlayer", "Foreground".
void Set(std::vector<std::string> names);
const std::vector<std::string>& Names();
// Index of a layer; an unknown name logs one error and sorts as "Default".
int IndexOf(const std::string& name);

}  // namespace tavlo::SortingLayers
