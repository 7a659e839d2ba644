/*
 * Runs a beam between its own object and an end point, testing for the hero and the map along it
 * in each Update. Awake has to settle the end point first, since Update and ResetPos do nothing
 * without it. A frame tests the line to the current end, shortens it to the map hit, draws it, and
 * only then moves the end for the next frame.
 */
#include "enemies/LaserBeam.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void LaserBeam::Awake() {
  if (Transform* end = transform().GetChild(0)) trEndPoint = end;
  if (trEndPoint) startEndPoint = trEndPoint->localPosition();
  desPoint = startEndPoint + Vector3{5, 5, 0};
}

void LaserBeam::Start() {
  _lineRenderer = GetComponent<LineRenderer>();
  if (_lineRenderer) {
    _lineRenderer->startWidth = 0.5f;
    _lineRenderer->endWidth = 0.5f;
  }
}

void LaserBeam::Update() {
  Transform* end = trEndPoint.get();
  if (!end) return;
  const Vector3 from = transform().position();
  if (_lineRenderer) _lineRenderer->SetPosition(0, from);
  Vector3 to = end->position();
  hitPlayer = Physics2D::Linecast(from, to, lmPlayer);
  hitMap = Physics2D::Linecast(from, to, lmMap);
  if (hitPlayer) {
    GameObject* g = hitPlayer.gameObject();
    TavloPlayerController* hero = g ? g->GetComponent<TavloPlayerController>() : nullptr;
    // The collider that was hit may sit on an object without the controller; the level's hero is
    // then taken instead.
    if (!hero) hero = objects::HeroController();
    if (hero && !hero->immotal && hero->playerState != TavloPlayerController::PlayerState::DIE) {
      if (GameData::playerHasMush || GameData::playerCanShoot)
        objects::ShrinkHero(hero);
      else
        objects::KillHero(hero);
    }
  }
  if (hitMap) {
    to = {hitMap.point.x, hitMap.point.y, to.z};
    end->SetPosition(to);
  }
  if (_lineRenderer) _lineRenderer->SetPosition(1, to);
  if (trVFXEnd) trVFXEnd->SetPosition(to);
  // At speed 3.5 and a 0.02 s frame the end moves 0.07 left; the target 3 units away also caps one
  // step at 3.
  end->SetPosition(Vector3::MoveTowards(to, to - Vector3{3, 0, 0}, speed * Time::deltaTime));
}

void LaserBeam::ResetPos() {
  Transform* end = trEndPoint.get();
  if (!end) return;
  end->SetLocalPosition(startEndPoint);
  if (_lineRenderer) _lineRenderer->SetPosition(1, end->position());
}

}  // namespace tavlo
