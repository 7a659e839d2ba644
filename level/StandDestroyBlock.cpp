/*
 * Adds up the time the hero's standing probes report contact and swaps the block's sprite at set
 * totals, then switches the object off. FixedUpdate grows timeChange, and OnEnable reads the same
 * total to tell a block that has been stood on from a fresh one.
 */
#include "level/StandDestroyBlock.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelObjects.h"

namespace tavlo {

void StandDestroyBlock::OnEnable() {
  auto* sr = GetComponent<SpriteRenderer>();
  // A nonzero total means the block was used before, so the saved look comes back; with a zero
  // total the present sprite is saved.
  if (timeChange != 0) {
    timeChange = 0;
    if (sr) sr->sprite = sprCur;
  } else if (sr) {
    sprCur = sr->sprite;
  }
}

void StandDestroyBlock::FixedUpdate() {
  const Vector3 p = transform().position();
  const auto hits = objects::StandingProbes(p, lmPlayer);
  if (std::none_of(hits.begin(), hits.end(), [](bool hit) { return hit; })) return;
  timeChange += Time::deltaTime;
  auto* sr = GetComponent<SpriteRenderer>();
  // A total of 0.5 s shows sprs[0] and 1.0 s shows sprs[1]; a missing sprite leaves the look
  // unchanged but not the timing.
  if (timeChange > 0.25f && timeChange <= 0.8f) {
    if (sr && !sprs.empty()) sr->sprite = sprs[0];
  } else if (timeChange > 0.8f && timeChange < 1.3f) {
    if (sr && sprs.size() > 1) sr->sprite = sprs[1];
  } else if (timeChange >= 1.3f) {
    gameObject()->SetActive(false);
  }
}

}  // namespace tavlo
