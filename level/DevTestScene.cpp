// "devTest": the developers' scene for trying out movement, forces and screen measures. No level
// places these components; open it with --scene devTest.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "level/CoinTest.h"
#include "level/Jux.h"
#include "level/MrJChangColor.h"
#include "level/MrJux1.h"

namespace tavlo {

namespace {

// Gives the object a picture and a place only. Whatever must collide or move gets its body and
// shape from the caller, through the returned pointer.
GameObject* Sprite(const char* name, const char* sprite, Vector3 at) {
  GameObject* g = GameObject::Create(name);
  g->transform().SetPosition(at);
  g->AddComponent<SpriteRenderer>(sprite)->sortingLayerName = "Map";
  return g;
}

void BuildDevTest() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  GameObject* ground = Sprite("ground", "platform", {0, -3, 0});
  // Only x is stretched, so the box below keeps its height of 0.375 and the floor's upper edge
  // lies at -3 + 0.1875 = -2.8125.
  ground->transform().SetLocalScale({5, 1, 1});
  ground->SetLayer(Physics2D::NameToLayer("Map"));
  ground->AddComponent<BoxCollider2D>(Vector2{3, 0.375f});

  // Made before the Jux object because that component is handed a pointer to it.
  GameObject* g1 = Sprite("g1", "block_stone", {1, -2.3f, 0});
  GameObject* jux = Sprite("Jux", "shuttle_box", {-2, 0, 0});
  // With rotation frozen the square box stays upright when it lands or is pushed off centre.
  jux->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
  jux->AddComponent<BoxCollider2D>(Vector2{1, 1});
  jux->AddComponent<Jux>()->g1 = g1;

  GameObject::Create("MrJux1")->AddComponent<MrJux1>();

  GameObject* push = Sprite("MrJChangColor", "snowball", {3, 0, 0});
  // Rotation is not frozen here, so the round body can roll.
  push->AddComponent<Rigidbody2D>();
  push->AddComponent<CircleCollider2D>(0.45f);
  push->AddComponent<MrJChangColor>();

  // The coin gets no body or collider here; its picture is driven by the animator and its own
  // component.
  GameObject* coin = Sprite("CoinTest", "coin_1", {0, 2, 0});
  coin->AddComponent<Animator>("coin");
  coin->AddComponent<CoinTest>();
}

// Constructing this namespace-scope object at program start registers the builder under its scene
// name, so no other code has to call into here.
struct Registrar {
  Registrar() { SceneManager::RegisterScene("devTest", BuildDevTest); }
} registrar;

}  // namespace
}  // namespace tavlo
