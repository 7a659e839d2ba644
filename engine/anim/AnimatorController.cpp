/*
 * Turns controller JSON into shared, read-only data for animators and keeps it by name. Parsing
 * goes through parameters, states, the default state and then transitions, because each part is
 * checked against those before it. A fault in the data rejects the whole controller: the error is
 * logged and a one-state replacement is returned, so callers get a usable object.
 * AnimCurve::Evaluate and StateIndex are the lookups used on the result.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"

namespace tavlo {
namespace {
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}

// The single state has no frames or curves, so playing it changes nothing on the object, and the
// default state index 0 is valid for it.
std::shared_ptr<AnimatorController> Empty(const std::string& name) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  AnimState s;
  s.name = "Empty";
  c->states.push_back(s);
  return c;
}
}  // namespace

// Holds the first and last values outside the keys. Between them it takes the first key at or
// after t, so keys must be in rising time order: [0, 1] and [1, 0] give 0.75 at t = 0.25.
float AnimCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first) {
      const auto& [t0, v0] = keys[i - 1];
      const auto& [t1, v1] = keys[i];
      return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
  return keys.back().second;
}

int AnimatorController::StateIndex(const std::string& state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& name, const std::string& text) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  auto fail = [&](const std::string& why) {
    Log::Error("animator controller '" + name + "': " + why);
    return Empty(name);
  };
  // Malformed text comes back as a discarded value here instead of an exception; the field reads
  // below do throw, hence the try.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  try {
    if (j.contains("parameters")) {
      for (auto& [pname, decl] : j["parameters"].items()) {
        AnimParamDecl d;
        d.name = pname;
        // A declaration is a bare type name or an object with "type" and "default"; an object
        // without a type is a float. Other JSON values throw and end in the catch.
        std::string type = decl.is_string() ? decl.get<std::string>() : decl.value("type", "float");
        if (decl.is_object() && decl.contains("default")) d.defaultValue = decl["default"].get<float>();
        if (type == "float") d.type = AnimParamType::Float;
        else if (type == "int") d.type = AnimParamType::Int;
        else if (type == "bool") d.type = AnimParamType::Bool;
        else if (type == "trigger") d.type = AnimParamType::Trigger;
        else return fail("parameter '" + pname + "' has unknown type '" + type + "'");
        // The order of these entries fixes the index by which an animator stores each value.
        c->parameters.push_back(d);
      }
    }
    for (auto& js : j.at("states")) {
      AnimState s;
      s.name = js.at("name").get<std::string>();
      for (auto& f : js.value("frames", Json::array())) s.frames.push_back(Sprites::Get(f.get<std::string>()));
      s.length = std::max(0.f, js.value("length", 1.f));
      s.loop = js.value("loop", true);
      s.speed = js.value("speed", 1.f);
      for (auto& e : js.value("events", Json::array()))
        s.events.emplace_back(e.at("time").get<float>(), e.at("function").get<std::string>());
      for (auto& jc : js.value("curves", Json::array())) {
        AnimCurve curve;
        curve.property = jc.at("property").get<std::string>();
        for (auto& k : jc.at("keys")) curve.keys.emplace_back(k.at(0).get<float>(), k.at(1).get<float>());
        // Checked at load because Animator::Apply passes over a property it does not know without
        // a word.
        if (curve.property != "alpha" && curve.property != "scale" && curve.property != "scaleX" &&
            curve.property != "scaleY" && curve.property != "x" && curve.property != "y")
          return fail("state '" + s.name + "' animates unknown property '" + curve.property + "'");
        s.curves.push_back(std::move(curve));
      }
      // Transitions, Play and the default state find states by name, so a second one of the same
      // name could not be reached.
      if (c->StateIndex(s.name) >= 0) return fail("state '" + s.name + "' defined twice");
      c->states.push_back(std::move(s));
    }
    if (c->states.empty()) return fail("no states");
    const std::string def = j.value("defaultState", c->states.front().name);
    c->defaultState = c->StateIndex(def);
    if (c->defaultState < 0) return fail("default state '" + def + "' does not exist");
    for (auto& jt : j.value("transitions", Json::array())) {
      AnimTransition t;
      const std::string from = jt.at("from").get<std::string>(), to = jt.at("to").get<std::string>();
      // StateIndex also gives -1 for a missing name, the same number that stands for any state.
      // The check below therefore looks at the text too, or a misspelt source would become an
      // any-state transition.
      t.from = from == "*" ? -1 : c->StateIndex(from);
      t.to = c->StateIndex(to);
      if ((from != "*" && t.from < 0) || t.to < 0) return fail("transition " + from + " -> " + to + " names a missing state");
      t.exitTime = jt.value("exitTime", -1.f);
      t.toSelf = jt.value("toSelf", false);
      for (auto& jw : jt.value("when", Json::array())) {
        AnimCondition cond;
        cond.parameter = jw.at(0).get<std::string>();
        // A condition is an array of one to three items: ["isShoot"] tests a trigger, ["die",
        // "true"] a bool, and ["speed", ">", 0.1] compares with a number.
        const std::string op = jw.size() > 1 ? jw.at(1).get<std::string>() : "trigger";
        if (op == "true") cond.op = AnimCondition::Op::True;
        else if (op == "false") cond.op = AnimCondition::Op::False;
        else if (op == ">") cond.op = AnimCondition::Op::Greater;
        else if (op == "<") cond.op = AnimCondition::Op::Less;
        else if (op == "==") cond.op = AnimCondition::Op::Equal;
        else if (op == "!=") cond.op = AnimCondition::Op::NotEqual;
        else if (op == "trigger") cond.op = AnimCondition::Op::Trigger;
        else return fail("unknown condition '" + op + "'");
        if (jw.size() > 2) cond.value = jw.at(2).get<float>();
        bool declared = false;
        for (auto& p : c->parameters) declared |= p.name == cond.parameter;
        // An undeclared name would make ConditionsHold fail each time, so it is reported here.
        if (!declared) return fail("condition on undeclared parameter '" + cond.parameter + "'");
        t.conditions.push_back(cond);
      }
      if (t.conditions.empty() && t.exitTime < 0) return fail("transition " + from + " -> " + to + " can never fire");
      c->transitions.push_back(std::move(t));
    }
  } catch (const std::exception& e) {
    // Missing required fields and values of the wrong type arrive here, and the half-built
    // controller is dropped.
    return fail(std::string("bad field: ") + e.what());
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
  auto it = Cache().find(name);
  if (it != Cache().end()) return it->second;
  std::shared_ptr<const AnimatorController> c;
  auto text = Resources::IsSafePath(name) ? Resources::LoadText("anim/" + name + ".controller.json") : std::nullopt;
  if (!text) {
    Log::Error("animator controller '" + name + "' not found");
    c = Empty(name);
  } else {
    c = Parse(name, *text);
  }
  // Failures are stored as well, so a missing or broken controller logs its error once and not on
  // each Load.
  Cache()[name] = c;
  return c;
}

// Animators hold their controller by shared pointer and go on with it; only later loads read the
// assets again.
void AnimatorController::ClearCache() { Cache().clear(); }

}  // namespace tavlo
