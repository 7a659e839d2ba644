/*
 * Keeps a registry of scene builders and swaps the active scene on request. LoadScene and
 * LoadSceneAsync only record a resolved name; ProcessPending carries the swap out later, so a
 * scene's objects are not destroyed from inside the call that asks for the next one. Swap destroys
 * the old roots, updates the active name and then runs the new builder.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tavlo {

namespace {
struct SceneEntry {
  SceneManager::Builder builder;
  int index = -1;
};
struct State {
  std::map<std::string, SceneEntry> scenes;
  std::map<std::string, std::string> aliases;
  std::string active;
  int activeIndex = -1;
  std::string pending;
  std::shared_ptr<AsyncOperation> async;
  std::string asyncName;
  int loads = 0;
};
State& S() {
  static State s;
  return s;
}
// Follows one step only, and an alias hides a scene registered under the same name.
std::string Resolve(const std::string& name) {
  auto a = S().aliases.find(name);
  return a == S().aliases.end() ? name : a->second;
}

void Swap(const std::string& name) {
  auto it = S().scenes.find(name);
  if (it == S().scenes.end()) return;
  Engine& e = Engine::Get();
  // Everything not kept across scenes goes, with its callbacks.
  for (size_t i = 0; i < e.objects().size(); ++i) {
    // Only roots are tested, so the keep flag on a child has no say here.
    GameObject* go = e.objects()[i].get();
    if (!go->transform().parent() && !go->dontDestroyOnLoadFlag()) e.DestroyNow(go);
  }
  e.ProcessDestroys(false);
  // Set before the builder runs, so code it calls already sees the new scene as active.
  S().active = name;
  S().activeIndex = it->second.index;
  ++S().loads;
  ActivationBatch batch;
  it->second.builder();
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder, int buildIndex) {
  S().scenes[name] = {std::move(builder), buildIndex};
}
void SceneManager::RegisterAlias(const std::string& alias, const std::string& name) { S().aliases[alias] = name; }
bool SceneManager::IsRegistered(const std::string& name) { return S().scenes.count(Resolve(name)) > 0; }

std::string SceneManager::NameOfIndex(int buildIndex) {
  for (auto& [n, e] : S().scenes)
    if (e.index == buildIndex) return n;
  return {};
}

bool SceneManager::LoadScene(const std::string& rawName) {
  std::string name = Resolve(rawName);
  if (!S().scenes.count(name)) {
    Log::Error(Log::Cat("LoadScene: no scene named '", rawName, "'"));
    return false;
  }
  // A later call before the swap replaces this name.
  S().pending = name;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  std::string n = NameOfIndex(buildIndex);
  if (n.empty()) {
    Log::Error(Log::Cat("LoadScene: no scene with index ", buildIndex));
    return false;
  }
  return LoadScene(n);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& rawName) {
  std::string name = Resolve(rawName);
  if (!S().scenes.count(name)) {
    Log::Error(Log::Cat("LoadSceneAsync: no scene named '", rawName, "'"));
    return nullptr;
  }
  // A new request replaces a running one, whose handle then stops advancing.
  S().async = std::make_shared<AsyncOperation>();
  S().asyncName = name;
  return S().async;
}

const std::string& SceneManager::GetActiveSceneName() { return S().active; }
int SceneManager::GetActiveSceneIndex() { return S().activeIndex; }
int SceneManager::sceneLoadCount() { return S().loads; }

bool SceneManager::ProcessPending() {
  bool swapped = false;
  if (S().async) {
    auto op = S().async;
    // A background load takes a few frames; activation waits at 0.9.
    if (op->progress < 0.9f) op->progress = std::min(0.9f, op->progress + 0.3f);
    // A pending direct load goes first; the async one then waits for a later call.
    if (op->progress >= 0.9f && op->allowSceneActivation && S().pending.empty()) {
      std::string name = S().asyncName;
      S().async.reset();
      Swap(name);
      op->progress = 1.f;
      op->isDone = true;
      swapped = true;
    }
  }
  if (!S().pending.empty()) {
    // Copied and cleared before Swap, so a LoadScene made by the builder queues the next scene
    // instead of being wiped afterwards.
    std::string name = S().pending;
    S().pending.clear();
    Swap(name);
    swapped = true;
  }
  return swapped;
}

// Registered scenes and aliases stay.
void SceneManager::ResetState() {
  S().active.clear();
  S().activeIndex = -1;
  S().pending.clear();
  S().async.reset();
  S().loads = 0;
}

}  // namespace tavlo
