/*
 * Gives a debris piece its look and flies it sideways along an arc. Start picks the sprite from
 * index and starts Hop, which sets the position directly frame by frame, while Update keeps asking
 * for the destruction that ends the piece.
 */
#include "level/BrokenBlock.h"

#include <cmath>

#include "core/GameData.h"
#include "core/SoundBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void BrokenBlock::Start() {
  if (auto* sr = GetComponent<SpriteRenderer>()) {
    if (index >= 0 && index < static_cast<int>(spr.size())) {
      sr->sprite = spr[index];
    } else {
      Log::Error(Log::Cat("brick debris: look ", index, " is outside its ", spr.size(), " looks; shown empty"));
      sr->sprite = nullptr;
    }
  }
  const Vector3 p = transform().position();
  StartCoroutine(Hop({p.x + dir * kReach, p.y, p.z}, isUp ? kHighTime : kLowTime));
}

// Asked again every frame; the earliest deadline stands, and the whole debris usually goes first.
void BrokenBlock::Update() { Destroy(gameObject(), kLife); }

Coroutine BrokenBlock::Hop(Vector3 destination, float time) {
  // A second hop during the first, or in the 0.4 s after it, is dropped, so two coroutines don't
  // both write the position.
  if (hopping) co_return;
  hopping = true;
  const Vector3 start = transform().position();
  const float arc = isUp ? kHighArc : kLowArc;
  float t = 0;
  while (t <= 1) {
    Vector3 p = start + (destination - start) * t;
    // The sine is 0 at both ends and 1 at t = 0.5, so a high piece peaks 1.55 above its start
    // after about 0.475 s.
    p.y += std::sin(t * Mathf::PI) * arc;
    transform().SetPosition(p);
    t += Time::deltaTime / time;
    co_await NextFrame{};
  }
  co_await WaitForSeconds(0.4f);
  hopping = false;
}

Coroutine BrokenBlock::Disapear() {
  SoundBase::Play(&SoundBase::block_destroyed);
  if (auto* body = GetComponent<Rigidbody2D>()) body->AddForce({dir * 50.f, isUp ? 150.f : 250.f});
  co_await WaitForSeconds(0.5f);
  Destroy(gameObject());
}

}  // namespace tavlo
