/*
 * Runs the frame and manages the lifetime of objects, components and routines. RunFrame advances
 * time by a constant step, then goes through starts, fixed steps, updates, routines and systems in
 * a set order. A destroy request for something in the world marks it, and ProcessDestroys near the
 * end of the frame frees it, so pointers in the update lists stay valid during a pass. Changes in
 * who gets updated set listsDirty_, and the next pass rebuilds the lists. Callbacks may add
 * objects or components, hence the index loops.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace tavlo {

Engine::Engine() = default;

Engine& Engine::Get() {
  static Engine* engine = new Engine();  // never destroyed: objects may outlive static destruction order
  return *engine;
}

size_t Engine::liveObjectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->dead_; }));
}

// Names are unique: registering one again replaces its function and phase but keeps its place.
// Systems of one phase run in list order.
void Engine::AddSystem(FramePhase phase, const std::string& name, std::function<void()> fn) {
  for (auto& s : systems_) {
    if (s.name == name) {
      s.phase = phase;
      s.fn = std::move(fn);
      return;
    }
  }
  systems_.push_back({phase, name, std::move(fn)});
}

void Engine::RunSystems(FramePhase p) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].phase == p) {
      auto fn = systems_[i].fn;  // a system may register others while running
      fn();
    }
  }
}

GameObject* Engine::NewObject(const std::string& name, bool templateSpace) {
  auto go = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* raw = go.get();
  // Templates live in a separate list, so the update passes and the pause and quit notices never
  // visit them.
  if (templateSpace) {
    raw->isTemplate_ = true;
    templates_.push_back(std::move(go));
  } else {
    raw->inWorld_ = true;
    objects_.push_back(std::move(go));
  }
  return raw;
}

void Engine::QueueStart(Component* c) { pendingStarts_.emplace_back(c, c->lifeToken()); }

// Batches nest, and only the outermost end wakes objects. The list is swapped out first, so
// objects batched by an Awake go to a fresh one, and the life tokens are taken before any callback
// can free an object.
void Engine::EndBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<GameObject*> list;
  list.swap(batch_);
  std::vector<std::weak_ptr<char>> lives;
  lives.reserve(list.size());
  for (auto* g : list) lives.push_back(g->lifeToken());
  for (size_t i = 0; i < list.size(); ++i) {
    if (lives[i].expired()) continue;
    if (list[i]->activeInHierarchy_ && !list[i]->dead_) WakeComponents(list[i]);
  }
}

// Each flag is set before its callback, so a nested call does not run Awake or OnEnable twice.
// After a callback the object may be gone or inactive, and the loop stops; components not reached
// keep their flags clear for the next wake.
void Engine::WakeComponents(GameObject* go) {
  auto life = go->lifeToken();
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
      if (life.expired() || !go->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->onEnableCalled_ && !c->destroyed_) {
      c->onEnableCalled_ = true;
      c->OnEnable();
      if (!c->started_) QueueStart(c);
      if (life.expired() || !go->activeInHierarchy_) return;
    }
  }
}

void Engine::RunStarts() {
  // Starts can create objects whose Starts must also run before the first Update.
  for (int guard = 0; guard < 64 && !pendingStarts_.empty(); ++guard) {
    // Starts queued by a Start go to the emptied list and run in the next round. A component that
    // was disabled and enabled again can be queued twice; started_ drops the second entry.
    auto list = std::move(pendingStarts_);
    pendingStarts_.clear();
    std::vector<std::pair<Component*, std::weak_ptr<char>>> keep;
    for (auto& [c, life] : list) {
      // The token is tested first, since the pointer may no longer be valid.
      if (life.expired() || c->started_ || c->destroyed_) continue;
      GameObject* go = c->gameObject_;
      if (!go || go->dead_) continue;
      if (!c->enabled_ || !go->activeInHierarchy_) {
        keep.emplace_back(c, life);  // starts once it is enabled and active
        continue;
      }
      c->started_ = true;
      listsDirty_ = true;
      c->Start();
    }
    if (pendingStarts_.empty()) {
      pendingStarts_ = std::move(keep);
      break;
    }
    pendingStarts_.insert(pendingStarts_.begin(), keep.begin(), keep.end());
    // Entries that are waiting to be enabled must not keep the loop turning. The 64 rounds limit
    // Starts that keep creating more.
    bool anyRunnable = std::any_of(pendingStarts_.begin(), pendingStarts_.end(), [](auto& e) {
      return !e.second.expired() && !e.first->started_ && e.first->enabled_ && e.first->gameObject_ &&
             e.first->gameObject_->activeInHierarchy_;
    });
    if (!anyRunnable) break;
  }
}

void Engine::RebuildLists() {
  updateList_.clear();
  fixedList_.clear();
  lateList_.clear();
  for (auto& o : objects_) {
    GameObject* go = o.get();
    if (!go->activeInHierarchy_ || go->dead_) continue;
    for (auto& cp : go->components_) {
      Component* c = cp.get();
      if (!c->enabled_ || !c->started_ || c->destroyed_) continue;
      // The base class callbacks set these flags, so a component that does not override Update is
      // called once and then left out. An override that calls the base version is left out too.
      if (!c->skipUpdate_) updateList_.push_back(c);
      if (!c->skipFixedUpdate_) fixedList_.push_back(c);
      if (!c->skipLateUpdate_) lateList_.push_back(c);
    }
  }
  listsDirty_ = false;
}

// One flat pass in creation order. Entries that stopped qualifying during the pass are skipped;
// the list is rebuilt before the next pass.
template <int Which>
void Engine::RunPass(std::vector<Component*>& list) {
  if (listsDirty_) RebuildLists();
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (!c->enabled_ || c->destroyed_ || !c->gameObject_->activeInHierarchy_) continue;
    if constexpr (Which == 0) {
      c->Update();
      if (c->skipUpdate_) listsDirty_ = true;
    } else if constexpr (Which == 1) {
      c->FixedUpdate();
      if (c->skipFixedUpdate_) listsDirty_ = true;
    } else {
      c->LateUpdate();
      if (c->skipLateUpdate_) listsDirty_ = true;
    }
    // A callback may have rebuilt nothing but changed membership; the vector itself is untouched.
  }
}

void Engine::RunFrame() {
  ++Time::frameCount;
  Time::unscaledDeltaTime = static_cast<float>(Time::kFrameStep);
  Time::deltaTime = static_cast<float>(Time::kFrameStep * Time::timeScale);
  Time::unscaledTime += Time::kFrameStep;
  Time::realtimeSinceStartup += Time::kFrameStep;
  Time::time += Time::kFrameStep * Time::timeScale;

  Input::BeginFrame(Time::frameCount);
  RunSystems(FramePhase::Input);
  RunStarts();

  // Scaled time is saved up and spent in whole fixed steps, so a frame may run none or several;
  // time scale 0 adds nothing. The 1e-9 keeps a rounding error from putting off a step that is
  // due.
  accumulator_ += Time::kFrameStep * Time::timeScale;
  while (accumulator_ >= Time::kFixedStep - 1e-9) {
    accumulator_ -= Time::kFixedStep;
    Time::fixedTime += Time::kFixedStep;
    Time::inFixedTimeStep = true;
    float frameDelta = Time::deltaTime;
    // Fixed callbacks see the fixed step as deltaTime; the frame's own value is put back before
    // Update.
    Time::deltaTime = static_cast<float>(Time::kFixedStep);
    RunPass<1>(fixedList_);
    RunSystems(FramePhase::FixedStep);
    ResumeRoutines(2);
    Time::deltaTime = frameDelta;
    Time::inFixedTimeStep = false;
    // Objects created in this step get their Start before the next step's FixedUpdate.
    RunStarts();
  }

  RunStarts();
  RunPass<0>(updateList_);
  ResumeRoutines(0);
  RunSystems(FramePhase::Tweens);
  RunSystems(FramePhase::Animators);
  RunPass<2>(lateList_);
  RunSystems(FramePhase::AfterLateUpdate);
  RunSystems(FramePhase::Render);
  ResumeRoutines(1);
  RunSystems(FramePhase::EndOfFrame);
  // Comes after rendering, so an object marked this frame is still there for the systems and
  // routines above.
  ProcessDestroys(false);
  if (SceneManager::ProcessPending()) RunSystems(FramePhase::SceneLoaded);
  CompactRoutines();
}

void Engine::RequestDestroy(GameObject* go, double at) {
  if (!go || go->dead_) return;
  if (go->isTemplate_) {
    DropTemplates(go);
    return;
  }
  // The earliest time wins: with 5 pending, a request for 8 is ignored and one for 3 replaces it.
  if (go->destroyPending_ && go->destroyAt_ <= at) return;
  go->destroyPending_ = true;
  go->destroyAt_ = at;
  destroysPending_ = true;
}

void Engine::RequestDestroy(Component* c, double at) {
  if (!c || c->destroyed_) return;
  GameObject* go = c->gameObject_;
  if (at > Time::time + 1e-9) {
    // A delayed component destroy: run it through a tiny routine on the owner's behalf.
    auto life = c->lifeToken();
    // A static function and not a capturing lambda: its arguments are copied into the coroutine
    // frame and live as long as the routine.
    struct Later {
      static Coroutine Run(Component* target, std::weak_ptr<char> life, double at) {
        co_await WaitUntil([at] { return Time::time >= at - 1e-9; });
        if (!life.expired()) Engine::Get().RequestDestroy(target, 0);
      }
    };
    if (go && go->activeInHierarchy_) {
      Coroutine r = Later::Run(c, life, at);
      StartRoutine(r.Release(), go, nullptr, 0);
      return;
    }
  }
  // The passes skip it from now on; OnDisable and OnDestroy follow in ProcessDestroys.
  c->destroyed_ = true;
  destroysPending_ = true;
}

// Runs the callbacks and unlinks the subtree but frees nothing; ProcessDestroys or Reset erases
// the dead objects later.
void Engine::DestroyNow(GameObject* go) {
  if (go->dead_) return;
  // Children first in the list, so the whole subtree goes.
  std::vector<GameObject*> subtree;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    subtree.push_back(g);
    for (Transform* ch : g->transform_.children()) collect(ch->gameObject());
  };
  collect(go);
  go->activeSelf_ = false;
  go->RefreshActive();  // OnDisable for the subtree
  for (GameObject* g : subtree) {
    StopRoutinesOf(g);
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->awoken_) c->OnDestroy();
    }
  }
  // Marked after the callbacks, so an OnDestroy does not yet see the rest of the subtree as dead.
  for (GameObject* g : subtree) g->dead_ = true;
  listsDirty_ = true;
  if (go->transform_.parent()) {
    auto& sib = go->transform_.parent()->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &go->transform_), sib.end());
    go->transform_.parent_ = nullptr;
  }
  destroysPending_ = true;
}

void Engine::ProcessDestroys(bool all) {
  if (!destroysPending_ && !all) return;
  // An OnDestroy can request further destroys, so the scan repeats until a round finds nothing, at
  // most 16 times.
  for (int guard = 0; guard < 16; ++guard) {
    bool did = false;
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* go = objects_[i].get();
      if (go->dead_) continue;
      if (go->destroyPending_ && (all || go->destroyAt_ <= Time::time + 1e-9)) {
        DestroyNow(go);
        did = true;
        continue;
      }
      bool anyComp = false;
      for (size_t k = 0; k < go->components_.size(); ++k) {
        Component* c = go->components_[k].get();
        if (!c->destroyed_ || c->gameObject_ == nullptr) continue;
        if (c->onEnableCalled_) {
          c->onEnableCalled_ = false;
          c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        c->gameObject_ = nullptr;  // callbacks done; erased below
        listsDirty_ = true;
        anyComp = did = true;
      }
      if (anyComp) {
        auto& comps = go->components_;
        for (auto& c : comps)
          if (c->destroyed_ && !c->gameObject_ && c->HostsColliders()) --go->colliderHosts_;
        comps.erase(
            std::remove_if(comps.begin(), comps.end(), [](auto& c) { return c->destroyed_ && !c->gameObject_; }),
            comps.end());
      }
    }
    if (std::any_of(objects_.begin(), objects_.end(), [](auto& o) { return o->dead_; })) {
      // A stable partition keeps creation order, which the update passes follow. Dead objects
      // leave objects_ before they are freed, so their destructors do not run while the list is
      // being changed.
      auto mid = std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) { return !o->dead_; });
      std::vector<std::unique_ptr<GameObject>> dead(std::make_move_iterator(mid),
                                                    std::make_move_iterator(objects_.end()));
      objects_.erase(mid, objects_.end());
      for (auto& d : dead) d->transform_.children_.clear();  // owners go away in any order
      dead.clear();
    }
    if (!did) break;
  }
  destroysPending_ = std::any_of(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyPending_; });
}

// Templates go at once and without callbacks; pointers into the subtree are invalid afterwards.
void Engine::DropTemplates(GameObject* root) {
  std::vector<GameObject*> subtree;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    subtree.push_back(g);
    for (Transform* ch : g->transform_.children()) collect(ch->gameObject());
  };
  collect(root);
  if (root->transform_.parent()) {
    auto& sib = root->transform_.parent()->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &root->transform_), sib.end());
    root->transform_.parent_ = nullptr;
  }
  for (auto* g : subtree) g->dead_ = true;
  auto mid = std::stable_partition(templates_.begin(), templates_.end(), [](auto& o) { return !o->dead_; });
  for (auto it = mid; it != templates_.end(); ++it) (*it)->transform_.children_.clear();
  templates_.erase(mid, templates_.end());
}

void Engine::ApplicationPause(bool paused) {
  size_t n = objects_.size();
  for (size_t i = 0; i < n; ++i) {
    GameObject* go = objects_[i].get();
    if (!go->activeInHierarchy_ || go->dead_) continue;
    for (size_t k = 0; k < go->components_.size(); ++k) {
      Component* c = go->components_[k].get();
      if (c->enabled_ && c->awoken_ && !c->destroyed_) c->OnApplicationPause(paused);
    }
  }
}

// Unlike the pause notice, this also reaches inactive objects and disabled components, provided
// they have had Awake. The size is taken once, so objects created by a callback are not told.
void Engine::ApplicationQuit() {
  size_t n = objects_.size();
  for (size_t i = 0; i < n; ++i) {
    GameObject* go = objects_[i].get();
    if (go->dead_) continue;
    for (size_t k = 0; k < go->components_.size(); ++k) {
      Component* c = go->components_[k].get();
      if (c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
    }
  }
}

// Systems run their Reset phase first, while the objects still exist, and stay registered.
// Routines go next, so locals in suspended frames are destroyed before the objects are. A running
// routine is left alone, because destroying a frame that is not suspended is undefined.
void Engine::Reset() {
  RunSystems(FramePhase::Reset);
  for (auto& r : routines_)
    if (r.handle && !r.running) {
      r.handle.destroy();
      r.handle = {};
    }
  routines_.clear();
  // Roots are enough, since DestroyNow takes their children along. The size is read each time, so
  // root objects created by an OnDestroy are reached too.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* go = objects_[i].get();
    if (!go->dead_ && !go->transform_.parent()) DestroyNow(go);
  }
  for (auto& o : objects_) o->transform_.children_.clear();
  objects_.clear();
  for (auto& o : templates_) o->transform_.children_.clear();
  templates_.clear();
  pendingStarts_.clear();
  updateList_.clear();
  fixedList_.clear();
  lateList_.clear();
  listsDirty_ = true;
  batch_.clear();
  batchDepth_ = 0;
  destroysPending_ = false;
  accumulator_ = 0;
  quitRequested = false;
  Time::deltaTime = 0;
  Time::unscaledDeltaTime = 0;
  Time::time = 0;
  Time::unscaledTime = 0;
  Time::fixedTime = 0;
  Time::realtimeSinceStartup = 0;
  Time::frameCount = 0;
  Time::timeScale = 1;
  Time::inFixedTimeStep = false;
  Input::Reset();
  SceneManager::ResetState();
  Resources::ResetState();
}

}  // namespace tavlo
