#pragma once
// The editor settings a level map gives one placed object: its properties beyond the common ones
// (tag, layer, template, sprite, ...), by name, as written. The object's components read them when
// they wake; `where` names the map and object for error lines.
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace tavlo {

class MapSettings : public ComponentOf<MapSettings> {
 public:
  std::map<std::string, std::string> values;
  std::string where;

  // The setting as a number / a flag ("true", "false", "1", "0"), else `fallback`; a value that is
  // neither is logged with the place and the fallback is kept.
  float Float(const std::string& key, float fallback) const;
  bool Bool(const std::string& key, bool fallback) const;
  std::string Text(const std::string& key, const std::string& fallback) const;
};

}  // namespace tavlo
