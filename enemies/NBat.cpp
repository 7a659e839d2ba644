/*
 * Plays a bat's single attack: a wait for the hero, then one tween along three points, after which
 * the object is deactivated. Start records the perch and the facing, Update builds the path and
 * starts the tween, and meetPlayer then keeps Update from starting another. Die cuts the tween
 * short.
 */
#include "enemies/NBat.h"

#include <cmath>

#include "core/Constants.h"
#include "core/GameData.h"
#include "enemies/EnemyRules.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace tavlo {

void NBat::Start() {
  Transform* player = rules::PlayerTransform();
  posPlayer = player;
  startPos = transform().position();
  if (player) maxHeight = std::abs(startPos.y - player->position().y);
  box = GetComponent<BoxCollider2D>();
  anim = GetComponent<SkeletonAnimation>();
  if (Camera* cam = Camera::main()) posCamCheck = cam->orthographicSize + cam->transform().position().y;
  lstPos.push_back(startPos);
  checkLevelBoss = GameData::typeMap == Constants::BOSS_MAP;
  localStart = transform().localScale().x;
}

void NBat::Update() {
  if (meetPlayer || dieEnemy) return;
  Transform* player = rules::PlayerTransform();
  if (!player) return;
  const Vector3 heroAt = player->position();
  if (!(std::abs(transform().position().x - heroAt.x) < disTarget || checkLevelBoss)) return;
  CheckFlip();
  meetPlayer = true;
  if (anim) anim->SetAnimation(1, move, true);
  lstPos.resize(1);
  lstPos.push_back(heroAt);
  // The end point mirrors the perch across the hero, then lies 7 further left and 5 above the
  // perch: from x 10 with the hero at 5 it is 10 - 10 - 7 = -7. Only the x distance sets the time,
  // here 17 / 2 = 8.5 s.
  lstPos.push_back({startPos.x - 2 * (startPos.x - heroAt.x) - 7, startPos.y + 5, startPos.z});
  for (int i = 0; i < 3; ++i) vtPos[i] = lstPos[static_cast<size_t>(i)];
  const float seconds = std::abs(vtPos[2].x - vtPos[0].x) / speed;
  Ref<GameObject> self = gameObject();
  Tween::Path(gameObject(), {vtPos[0], vtPos[1], vtPos[2]}, seconds).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

void NBat::CheckFlip() {
  Transform* player = rules::PlayerTransform();
  if (!player) return;
  Vector3 s = transform().localScale();
  s.x = transform().position().x > player->position().x ? localStart : -localStart;
  transform().SetLocalScale(s);
}

void NBat::Die() {
  if (dieEnemy) return;
  EnemyBase::Die();
  Tween::Kill(gameObject());
  if (box) box->SetIsTrigger(true);
  gameObject()->SetLayer(0);
  if (anim) anim->SetAnimation(1, die, false);
  rules::Score(static_cast<float>(score));
}

void NBat::RotationBat() {
  const Vector3 p = transform().position();
  const Vector2 d{p.x - temp.x, p.y - temp.y};
  if (!check && p.y > temp.y) {
    check = true;
    flip = -1;
  }
  // The angle is measured from straight up. With flip at 90 a leftward move gives 0 and a downward
  // one -270, the same as 90, which suits art that faces left.
  const float angle = std::atan2(d.x, d.y) * 57.29578f;
  transform().SetLocalEulerZ(-angle - flip);
  temp = {p.x, p.y};
}

Coroutine NBat::ParabolMove(Vector3 dest, float seconds) {
  if (hopping) co_return;
  hopping = true;
  const Vector3 from = transform().position();
  float t = 0;
  // t reaches 1 after the given seconds, but the loop runs until t passes half of maxHeight: with
  // 3 that is 1.5. At t 0.5 the bat dips 4 below the straight line; beyond 1 the sine is negative
  // and lifts it.
  while (t <= maxHeight * 0.5f && transform().position().y < posCamCheck + 2 && !dieEnemy) {
    Vector3 p = Vector3::Lerp(from, dest, t);
    p.y -= std::sin(t * 3.14159265f) * (maxHeight + 1);
    transform().SetPosition(p);
    t += Time::deltaTime / seconds;
    co_await NextFrame{};
  }
  co_await WaitForSeconds(1);
  gameObject()->SetActive(false);
}

}  // namespace tavlo
