/*
 * Plays named animations on numbered tracks and draws the frame of one of them. Skeleton data is
 * loaded from JSON once per name and shared; a component keeps a TrackEntry per busy track, and
 * its time, completion count and handlers belong to that entry. One engine system advances the
 * components in the animator phase, sending events first and completions after them. Handlers may
 * replace tracks or destroy the component, so the stepping code holds references and checks them
 * between calls.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"

namespace tavlo {

struct SkeletonRegistry {
  std::vector<SkeletonAnimation*> list;
  bool installed = false;
  static SkeletonRegistry& Get() {
    static SkeletonRegistry* r = new SkeletonRegistry();
    return *r;
  }
  void Add(SkeletonAnimation* s) {
    s->slot_ = list.size();
    list.push_back(s);
    if (!installed) {
      installed = true;
      Engine::Get().AddSystem(FramePhase::Animators, "skeletons", [] { Get().Step(); });
    }
  }
  void Remove(SkeletonAnimation* s) {
    // The slot test makes removal harmless for a component that is not listed; later slots are
    // then renumbered to match their positions.
    if (s->slot_ < list.size() && list[s->slot_] == s) {
      list.erase(list.begin() + static_cast<ptrdiff_t>(s->slot_));
      for (size_t i = s->slot_; i < list.size(); ++i) list[i]->slot_ = i;
    }
  }
  void Step() {
    // Stepping a copy of Refs lets handlers add or remove skeletons without disturbing the loop.
    std::vector<Ref<SkeletonAnimation>> now(list.begin(), list.end());
    for (auto& r : now) {
      SkeletonAnimation* s = r.get();
      if (!s || !s->gameObject() || s->gameObject()->isTemplate() || !s->isActiveAndEnabled()) continue;
      s->Advance(Time::deltaTime);
    }
  }
};

namespace {
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}
}  // namespace

// Never returns null: text that cannot be read gives a skeleton without animations, on which
// SetAnimation logs an error and returns null.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& name, const std::string& text) {
  auto d = std::make_shared<SkeletonData>();
  d->name = name;
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("skeleton '" + name + "': not a JSON object");
    return d;
  }
  try {
    for (auto& [an, ja] : j.at("animations").items()) {
      SkeletonAnimationData a;
      a.name = an;
      a.duration = std::max(0.f, ja.at("duration").get<float>());
      for (auto& f : ja.value("frames", Json::array())) a.frames.push_back(Sprites::Get(f.get<std::string>()));
      for (auto& e : ja.value("events", Json::array()))
        a.events.emplace_back(e.at("time").get<float>(), e.at("name").get<std::string>());
      d->animations[an] = std::move(a);
    }
    if (j.contains("initial")) {
      d->initialAnimation = j["initial"].value("animation", "");
      d->initialLoop = j["initial"].value("loop", true);
      // A wrong initial name costs only the automatic start; the animations stay usable.
      if (!d->initialAnimation.empty() && !d->animations.count(d->initialAnimation)) {
        Log::Error("skeleton '" + name + "': initial animation '" + d->initialAnimation + "' does not exist");
        d->initialAnimation.clear();
      }
    }
  } catch (const std::exception& e) {
    Log::Error("skeleton '" + name + "': bad field: " + e.what());
    // Clears what was read before the bad field, so a skeleton is not left with part of its
    // animations.
    d->animations.clear();
    d->initialAnimation.clear();
  }
  return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
  auto it = Cache().find(name);
  if (it != Cache().end()) return it->second;
  std::shared_ptr<const SkeletonData> d;
  auto text = Resources::IsSafePath(name) ? Resources::LoadText("anim/" + name + ".skeleton.json") : std::nullopt;
  if (!text) {
    Log::Error("skeleton '" + name + "' not found");
    auto empty = std::make_shared<SkeletonData>();
    empty->name = name;
    d = empty;
  } else {
    d = Parse(name, *text);
  }
  // The empty result of a failed load is kept too, so the error is logged once until ClearCache.
  Cache()[name] = d;
  return d;
}

void SkeletonData::ClearCache() { Cache().clear(); }

// At 2.5 s with a duration of 1, a loop gives 0.5 and a one-shot gives 1, its held end. trackTime
// itself is not wrapped.
float TrackEntry::animationTime() const {
  if (duration <= 0) return 0;
  return loop ? std::fmod(trackTime, duration) : std::min(trackTime, duration);
}

SkeletonAnimation::SkeletonAnimation() { SkeletonRegistry::Get().Add(this); }

SkeletonAnimation::SkeletonAnimation(const std::string& skeletonName) : SkeletonAnimation() {
  SetSkeleton(skeletonName);
}

// Tracks are not copied, since an entry's time and completion count belong to the original's
// playback. The Complete handler is copied.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : ComponentOf<SkeletonAnimation, Drawable>(o), color(o.color), timeScale(o.timeScale), Complete(o.Complete),
      data_(o.data_) {
  SkeletonRegistry::Get().Add(this);  // a copy starts from the initial animation
}

SkeletonAnimation::~SkeletonAnimation() { SkeletonRegistry::Get().Remove(this); }

void SkeletonAnimation::SetSkeleton(const std::string& skeletonName) {
  data_ = SkeletonData::Load(skeletonName);
  // Entries point into the old skeleton's data, so they must go when it is replaced.
  ClearTracks();
  initialised_ = false;
  if (gameObject()) Awake();
}

void SkeletonAnimation::Awake() {
  // SetAnimation sets this flag too, so an animation chosen before Awake is not overwritten by the
  // initial one.
  if (initialised_ || !data_) return;
  initialised_ = true;
  if (!data_->initialAnimation.empty()) {
    SetAnimation(0, data_->initialAnimation, data_->initialLoop);
    // Removes the frame stamp made by SetAnimation, which would make Advance skip this entry
    // during the current frame.
    if (tracks_[0]) tracks_[0]->setFrame = -1;  // the template's pose runs from its first frame
  }
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
  return data_ && data_->animations.count(name) > 0;
}

// A missing animation and one without length both give 0; HasAnimation tells them apart.
float SkeletonAnimation::AnimationDuration(const std::string& name) const {
  if (!data_) return 0;
  auto it = data_->animations.find(name);
  return it == data_->animations.end() ? 0.f : it->second.duration;
}

// Replaces whatever the track was playing, without a blend. On a bad track or name it returns null
// and leaves the track as it was.
std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  const std::string who = gameObject() ? gameObject()->name : std::string("?");
  if (track < 0 || track >= kTracks) {
    Log::Error(Log::Cat("skeleton on '", who, "': no track ", track));
    return nullptr;
  }
  auto it = data_ ? data_->animations.find(name) : decltype(data_->animations.end()){};
  if (!data_ || it == data_->animations.end()) {
    Log::Error("skeleton on '" + who + "': no animation '" + name + "'");
    return nullptr;
  }
  initialised_ = true;
  auto e = std::make_shared<TrackEntry>();
  e->trackIndex = track;
  e->animationName = name;
  e->duration = it->second.duration;
  e->loop = loop;
  e->data = &it->second;
  // Advance skips an entry in the frame it was set, so its first pose is shown at time 0 before it
  // moves.
  e->setFrame = Time::frameCount;
  tracks_[track] = e;
  return e;
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
  return (track >= 0 && track < kTracks) ? tracks_[track].get() : nullptr;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track >= 0 && track < kTracks) tracks_[track].reset();
}

void SkeletonAnimation::ClearTracks() {
  for (auto& t : tracks_) t.reset();
}

// The wait ends at the next completion after this call: a loop that has completed 3 times ends it
// at the fourth. It also ends when the track is empty, replaced or cleared, or the component is
// gone, so a coroutine does not hang on it.
WaitUntil SkeletonAnimation::WaitForComplete(int track) {
  std::weak_ptr<TrackEntry> entry = (track >= 0 && track < kTracks) ? tracks_[track] : nullptr;
  const int startCount = entry.lock() ? entry.lock()->completeCount : 0;
  // A finished one-shot gains no further completions, so waiting for its count to rise would last
  // until the track changed.
  const bool doneAlready = entry.lock() && !entry.lock()->loop && entry.lock()->isComplete();
  Ref<SkeletonAnimation> self(this);
  return WaitUntil([self, entry, track, startCount, doneAlready] {
    auto e = entry.lock();
    if (!self || !e || doneAlready) return true;
    if (self->GetCurrent(track) != e.get()) return true;  // replaced or cleared
    return e->completeCount > startCount;
  });
}

void SkeletonAnimation::Advance(float dt) {
  const float step = dt * timeScale;
  if (step <= 0) return;
  Ref<SkeletonAnimation> self(this);
  for (int t = 0; t < kTracks; ++t) {
    // The shared pointer keeps this entry alive to the end of its turn even if a handler replaces
    // the track.
    std::shared_ptr<TrackEntry> e = tracks_[t];  // handlers may replace it
    if (!e || e->setFrame == Time::frameCount) continue;
    if (!e->loop && e->isComplete()) continue;  // holds its last pose
    const float from = e->trackTime;
    e->trackTime += step;
    int ends = 0;
    if (e->duration <= 0) {
      ends = 1;
    } else if (e->loop) {
      // Counts the loop ends passed in this step: duration 0.5 from 0.4 to 1.1 gives floor(2.2) -
      // floor(0.8) = 2, so a long frame reports both.
      ends = static_cast<int>(std::floor(e->trackTime / e->duration)) - static_cast<int>(std::floor(from / e->duration));
    } else if (e->trackTime >= e->duration) {
      ends = 1;
    }
    if (e->data)
      for (const auto& [at, op] : e->data->events) {
        int fires = 0;
        // The same count shifted by the event's time: an event at 0.2 with duration 0.5 fires once
        // between 0.4 and 0.8, as floor(1.2) - floor(0.4) = 1.
        if (e->loop && e->duration > 0)
          fires = static_cast<int>(std::floor((e->trackTime - at) / e->duration)) -
                  static_cast<int>(std::floor((from - at) / e->duration));
        else
          fires = (from < at && at <= e->trackTime) ? 1 : 0;
        for (int k = 0; k < fires && self && gameObject(); ++k) gameObject()->SendMessage(op);
      }
    for (int k = 0; k < ends; ++k) {
      if (!self) return;
      // Raised before the handlers run, so they and WaitForComplete see the new count. The entry's
      // own handler goes first, then the component's, with a check between them because the first
      // may destroy the component.
      e->completeCount++;
      if (e->Complete) e->Complete(*e);
      if (!self) return;
      if (Complete) Complete(*e);
    }
    // An event may have destroyed the component in a step without completions, so this is tested
    // before the next track is read.
    if (!self) return;
  }
}

void SkeletonAnimation::Draw(const DrawContext& ctx) {
  const TrackEntry* shown = nullptr;
  // The highest track whose animation has frames is drawn alone; a track with only events lets a
  // lower one show through.
  for (int t = kTracks - 1; t >= 0 && !shown; --t)
    if (tracks_[t] && tracks_[t]->data && !tracks_[t]->data->frames.empty()) shown = tracks_[t].get();
  if (!shown) return;
  const auto& frames = shown->data->frames;
  size_t i = 0;
  // With 4 frames over 2 s, 1.5 s shows frame 3. A one-shot held at 2 s computes 4, and the clamp
  // below brings it back to 3.
  if (shown->duration > 0) i = static_cast<size_t>(shown->animationTime() / shown->duration * frames.size());
  const Sprite& s = frames[std::min(i, frames.size() - 1)];
  if (s) DrawSpriteAt(ctx, *s, transform().worldMatrix(), false, false, color);
}

}  // namespace tavlo
