#include "level/CheckPoint.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

namespace tavlo {

void CheckPoint::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->CompareTag("TavloPlayer")) return;
  // Every pass counts, so a second pass after more kills keeps the newer counts.
  GameData::isCheckPoint = true;
  GameData::curM1 = GameData::totalM1;
  GameData::curM2 = GameData::totalM2;
  GameData::curScore = GameData::scores;
  GameData::vCheckPointPos = transform().position();
  // The post's flag turns green once it has been reached.
  if (auto* r = GetComponent<SpriteRenderer>())
    if (Sprites::Has("checkpoint_on")) r->SetSprite("checkpoint_on");
}

}  // namespace tavlo
