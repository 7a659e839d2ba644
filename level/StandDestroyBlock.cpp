#include "level/StandDestroyBlock.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tavlo {

void StandDestroyBlock::OnEnable() {
  auto* sr = GetComponent<SpriteRenderer>();
  if (timeChange != 0) {
    timeChange = 0;
    if (sr) sr->sprite = sprCur;
  } else if (sr) {
    sprCur = sr->sprite;
  }
}

void StandDestroyBlock::FixedUpdate() {
  const Vector3 p = transform().position();
  bool stood = false;
  for (float d : {0.f, 0.15f, -0.15f, 0.3f, -0.3f})
    if (Physics2D::Linecast({p.x + d, p.y}, {p.x + d, p.y + 0.35f}, lmPlayer)) stood = true;
  if (!stood) return;
  timeChange += Time::deltaTime;
  auto* sr = GetComponent<SpriteRenderer>();
  if (timeChange > 0.25f && timeChange <= 0.8f) {
    if (sr && !sprs.empty()) sr->sprite = sprs[0];
  } else if (timeChange > 0.8f && timeChange < 1.3f) {
    if (sr && sprs.size() > 1) sr->sprite = sprs[1];
  } else if (timeChange >= 1.3f) {
    gameObject()->SetActive(false);
  }
}

}  // namespace tavlo
