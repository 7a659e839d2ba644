#pragma once
// A frame animator's controller, kept as data in assets/anim/NAME.controller.json:
//
// {
//   "parameters": {"speed": "float", "die": "bool", "shots": "int", "isShoot": "trigger"},
//   "defaultState": "idle",
//   "states": [
//     {"name": "idle", "frames": ["hero_small_idle"], "length": 0.5, "loop": true},
//     {"name": "grow", "frames": ["a", "b"], "length": 1.0, "loop": false,
//      "events": [{"time": 1.0, "function": "ResumeGame"}],
//      "curves": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}]}
//   ],
//   "transitions": [
//     {"from": "idle", "to": "run", "when": [["speed", ">", 0.1]]},
//     {"from": "*", "to": "die", "when": [["die", "true"]]},
//     {"from": "grow", "to": "idle", "exitTime": 1.0}
//   ]
// }
//
// Frames share the state's length evenly. Conditions: "true"/"false" for bools, ">"/"<" for
// floats and ints, "=="/"!=" for ints, and a lone name for a trigger. "*" is any state (checked
// first; never into the state itself unless "toSelf": true). `exitTime` is in normalised time.
// Events call the object's operation of that name; curves set "alpha", "scale", "scaleX",
// "scaleY", "x" or "y" (local) over the state's time, linearly between keys (time in seconds).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/Sprite.h"

namespace tavlo {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimCondition {
  std::string parameter;
  enum class Op { True, False, Greater, Less, Equal, NotEqual, Trigger } op = Op::True;
  float value = 0;
};

struct AnimTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  float exitTime = -1;  // < 0: none
  bool toSelf = false;
};

struct AnimCurve {
  std::string property;
  std::vector<std::pair<float, float>> keys;
  float Evaluate(float t) const;
};

struct AnimState {
  std::string name;
  std::vector<Sprite> frames;
  float length = 1;
  bool loop = true;
  float speed = 1;
  std::vector<std::pair<float, std::string>> events;  // time in seconds, operation
  std::vector<AnimCurve> curves;
};

struct AnimParamDecl {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  float defaultValue = 0;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimParamDecl> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  int defaultState = 0;

  int StateIndex(const std::string& state) const;  // -1 when missing

  // assets/anim/NAME.controller.json, parsed once. A missing or broken file logs an error and
  // gives an empty controller (one state "Empty"), never none.
  static std::shared_ptr<const AnimatorController> Load(const std::string& name);
  // From JSON text (tests, tools); errors are logged with `name`.
  static std::shared_ptr<AnimatorController> Parse(const std::string& name, const std::string& text);
  static void ClearCache();
};

}  // namespace tavlo
