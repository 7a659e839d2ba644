/*
 * Start records the gap to the player and LateUpdate keeps its x part, holding still while the
 * player is missing or inactive.
 */
#include "hero/FollowPlayer.h"

#include "engine/core/GameObject.h"

namespace tavlo {

void FollowPlayer::Start() {
  if (player) offset = transform().position() - player->position();
}

void FollowPlayer::LateUpdate() {
  if (!player || !player->gameObject()->activeInHierarchy()) return;
  Vector3 p = transform().position();
  transform().SetPosition({player->position().x + offset.x, p.y, p.z});
}

}  // namespace tavlo
