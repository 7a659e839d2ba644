// The game's scenes. Each screen's own files fill its scene in; these are the names the game loads.
// A screen registers its real builder unconditionally from its own static registrar (RegisterScene
// replaces an entry), and the shells below only fill names nobody registered, so the real builder
// wins whichever translation unit is initialised first. "Loading" is core/LoadingScene.cpp's.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace tavlo {
namespace {
struct Scenes {
  Scenes() {
    auto shell = [](const char* name) { return [name] { GameObject::Create(std::string(name) + " root"); }; };
    if (!SceneManager::IsRegistered("Loading")) SceneManager::RegisterScene("Loading", shell("Loading"), 0);
    if (!SceneManager::IsRegistered("mainMenu")) SceneManager::RegisterScene("mainMenu", shell("mainMenu"), 1);
    if (!SceneManager::IsRegistered("mapMenu")) SceneManager::RegisterScene("mapMenu", shell("mapMenu"), 2);
    if (!SceneManager::IsRegistered("mainPlay")) SceneManager::RegisterScene("mainPlay", shell("mainPlay"), 3);
    SceneManager::RegisterAlias("MainPlay", "mainPlay");
  }
} scenes;
}  // namespace
}  // namespace tavlo
