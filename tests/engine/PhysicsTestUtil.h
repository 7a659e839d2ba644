#pragma once
// Shared helpers for the physics tests: a contact recorder and a few body builders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tavlo::test {

inline int StepIndex() { return static_cast<int>(std::lround(Time::fixedTime / Time::kFixedStep)); }

struct ContactEvent {
  std::string kind;  // CE CS CX TE TS TX
  std::string other;
  int step;
};

// Records every contact callback its object receives.
class ContactLog : public ComponentOf<ContactLog> {
 public:
  std::vector<ContactEvent> events;
  Collision2D lastCollision;
  void OnCollisionEnter2D(const Collision2D& c) override { Add("CE", c.collider); lastCollision = c; }
  void OnCollisionStay2D(const Collision2D& c) override { Add("CS", c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("CX", c.collider); }
  void OnTriggerEnter2D(Collider2D* o) override { Add("TE", o); }
  void OnTriggerStay2D(Collider2D* o) override { Add("TS", o); }
  void OnTriggerExit2D(Collider2D* o) override { Add("TX", o); }
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& e : events) n += e.kind == kind;
    return n;
  }
  // The kinds in order with repeats folded: "CE CS* CX".
  std::string Sequence() const {
    std::string out;
    for (size_t i = 0; i < events.size(); ++i) {
      if (i > 0 && events[i].kind == events[i - 1].kind) {
        if (out.back() != '*') out += '*';
        continue;
      }
      if (!out.empty()) out += ' ';
      out += events[i].kind;
    }
    return out;
  }
  int FirstStep(const std::string& kind) const {
    for (auto& e : events)
      if (e.kind == kind) return e.step;
    return -1;
  }

 private:
  void Add(const char* k, Collider2D* o) { events.push_back({k, o ? o->gameObject()->name : "?", StepIndex()}); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Get().Reset(); }
  void TearDown() override { Engine::Get().Reset(); }

  // Runs logic frames until `n` more physics steps have happened (a 60 Hz frame holds at most one 0.02 s step).
  static void Steps(int n) {
    int target = StepIndex() + n;
    while (StepIndex() < target) Engine::Get().RunFrame();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().RunFrame();
  }
  // A collider without a body: static.
  static GameObject* StaticBox(const std::string& name, Vector2 center, Vector2 size, int layer = 0, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition({center.x, center.y, 0});
    auto* box = go->AddComponent<BoxCollider2D>(size);
    box->SetIsTrigger(trigger);
    return go;
  }
  static GameObject* BodyBox(const std::string& name, Vector2 center, Vector2 size, int layer = 0,
                             RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition({center.x, center.y, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    go->AddComponent<BoxCollider2D>(size);
    return go;
  }
};

}  // namespace tavlo::test
