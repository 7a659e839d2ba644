#pragma once
// The frame loop and the world's object store.
//
// Frame order: input -> for each due physics step: FixedUpdate of all, the step systems (physics:
// Box2D Step and contact dispatch), fixed-update routines -> Update -> routines -> tweens -> animators
// -> LateUpdate -> render -> end-of-frame routines -> deferred destroys and scene swap.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class Component;

enum class FramePhase {
  Input,         // after scripted/real input is applied for the frame
  FixedStep,     // once per physics step, after FixedUpdate of all
  Tweens,        // after routines
  Animators,
  AfterLateUpdate,
  Render,
  EndOfFrame,    // after end-of-frame routines, before destroys
  SceneLoaded,   // after a scene was built
  Reset,         // Engine::Reset: drop all state
};

class Engine {
 public:
  static Engine& Get();

  // One logic frame of Time::kFrameStep.
  void RunFrame();
  // Destroys every object and template, clears routines, time and input. For tests and the runner.
  void Reset();

  // Subsystems hook into the frame here; registering the same name twice replaces the old hook.
  void AddSystem(FramePhase phase, const std::string& name, std::function<void()> fn);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t liveObjectCount() const;

  bool headless = true;
  bool quitRequested = false;
  void Quit() { quitRequested = true; }
  // The app went to the background (true) or came back (false).
  void ApplicationPause(bool paused);
  void ApplicationQuit();

  // --- used by GameObject, Component and the routine scheduler ---
  GameObject* NewObject(const std::string& name, bool templateSpace);
  void QueueStart(Component* c);
  void RequestDestroy(GameObject* go, double at);
  void RequestDestroy(Component* c, double at);
  bool batching() const { return batchDepth_ > 0; }
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  void AddToBatch(GameObject* go) { batch_.push_back(go); }
  void WakeComponents(GameObject* go);
  void DestroyNow(GameObject* go);  // scene swaps and Reset
  void ProcessDestroys(bool all);
  // Who gets Update / FixedUpdate / LateUpdate changed: the flat call lists are rebuilt before the next pass.
  void MarkListsDirty() { listsDirty_ = true; }
  void DropTemplates(GameObject* root);

  // Routines.
  CoroutineHandle StartRoutine(Coroutine::Handle h, GameObject* owner, const Component* starter, int starterId = 0);
  CoroutineHandle StartNested(Coroutine::Handle child, uint64_t parentId);
  void StopRoutine(uint64_t id);
  void StopRoutinesOf(const GameObject* owner, const Component* starter = nullptr);
  bool RoutineAlive(uint64_t id) const;
  size_t routineCount() const;

 private:
  Engine();
  void RunSystems(FramePhase p);
  void RunStarts();
  void RebuildLists();
  template <int Which>
  void RunPass(std::vector<Component*>& list);
  void ResumeRoutines(int phase);
  void CompactRoutines();

  struct System { FramePhase phase; std::string name; std::function<void()> fn; };
  struct Routine {
    uint64_t id;
    Coroutine::Handle handle;
    GameObject* owner;
    std::weak_ptr<char> ownerLife;
    int starterId;
    bool running = false;
    bool stopped = false;
  };

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<System> systems_;
  std::vector<Component*> updateList_, fixedList_, lateList_;
  bool listsDirty_ = true;
  std::vector<std::pair<Component*, std::weak_ptr<char>>> pendingStarts_;
  std::vector<GameObject*> batch_;
  int batchDepth_ = 0;
  bool destroysPending_ = false;
  std::vector<Routine> routines_;
  bool routinesDirty_ = false;
  int resumeDepth_ = 0;
  uint64_t nextRoutineId_ = 1;
  double accumulator_ = 0;
  friend struct RoutineAccess;
};

}  // namespace tavlo
