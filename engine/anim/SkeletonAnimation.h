#pragma once
// Stand-in for skeletal animation: named animations with durations, drawn as frame sequences.
// Data in assets/anim/NAME.skeleton.json:
//
// {
//   "initial": {"animation": "idle", "loop": true},
//   "animations": {
//     "idle":   {"duration": 1.0, "frames": ["boss_idle1", "boss_idle2"]},
//     "attack": {"duration": 0.8, "frames": ["boss_attack"], "events": [{"time": 0.6, "name": "EndAttackEvent"}]}
//   }
// }
//
// Tracks 0 and 1 play independently; the higher track with frames is the one drawn. A new
// entry starts advancing on the frame after it was set. Time is scaled (frozen at time scale 0).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Visual.h"

namespace tavlo {

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<Sprite> frames;
  std::vector<std::pair<float, std::string>> events;  // time, operation
};

struct SkeletonData {
  std::string name;
  std::map<std::string, SkeletonAnimationData> animations;
  std::string initialAnimation;
  bool initialLoop = true;

  // Parsed once; a missing or broken file logs an error and gives data with no animations.
  static std::shared_ptr<const SkeletonData> Load(const std::string& name);
  static std::shared_ptr<SkeletonData> Parse(const std::string& name, const std::string& text);
  static void ClearCache();
};

struct TrackEntry {
  int trackIndex = 0;
  std::string animationName;
  float duration = 0;
  bool loop = false;
  float trackTime = 0;
  int completeCount = 0;  // loop ends passed (at most 1 without loop)
  // Called at each end of the animation (every loop for looping entries).
  std::function<void(TrackEntry&)> Complete;

  // A finished entry without loop stays current, holding its last frame.
  bool isComplete() const { return completeCount > 0; }
  float animationTime() const;

 private:
  friend class SkeletonAnimation;
  const SkeletonAnimationData* data = nullptr;
  int setFrame = -1;
};

class SkeletonAnimation : public ComponentOf<SkeletonAnimation, Drawable>, public Visual {
 public:
  static constexpr int kTracks = 2;

  SkeletonAnimation();
  explicit SkeletonAnimation(const std::string& skeletonName);
  SkeletonAnimation(const SkeletonAnimation& o);
  ~SkeletonAnimation() override;

  Color color = Color::white();  // the skeleton's tint, alpha included
  float timeScale = 1;
  // Called when any track's entry completes (after the entry's own handler).
  std::function<void(TrackEntry&)> Complete;

  void SetSkeleton(const std::string& skeletonName);
  const std::shared_ptr<const SkeletonData>& skeleton() const { return data_; }
  bool HasAnimation(const std::string& name) const;
  float AnimationDuration(const std::string& name) const;  // 0 when unknown

  // Replaces the track's entry at once and starts it from 0, even when the same animation plays.
  // An unknown name or track logs an error, leaves the track as it was and returns none.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  // The track's entry, or none.
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  // co_await skeleton->WaitForComplete(0): resumes once the entry now on the track completes,
  // is replaced or cleared, or the skeleton is gone.
  WaitUntil WaitForComplete(int track);

  void Awake() override;
  void Advance(float dt);
  void Draw(const DrawContext& ctx) override;
  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<TrackEntry> tracks_[kTracks];
  bool initialised_ = false;
  size_t slot_ = 0;
  friend struct SkeletonRegistry;
};

}  // namespace tavlo
