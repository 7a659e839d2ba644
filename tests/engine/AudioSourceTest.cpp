// Audio sources on the silent backend: the same state and timing as with a device.
#include "PresentTestUtil.h"
#include "engine/audio/AudioSource.h"

namespace tavlo::test {
namespace {

class AudioTest : public PresentTest {
 protected:
  void SetUp() override {
    PresentTest::SetUp();
    // False selects the silent backend, so the tests need no audio device and time is driven by
    // Frames alone.
    Audio::Init(false);
    go = GameObject::Create("sound");
    src = go->AddComponent<AudioSource>();
  }
  void TearDown() override {
    // Audio goes down before the base fixture, the reverse of SetUp.
    Audio::Shutdown();
    PresentTest::TearDown();
  }
  static std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    PcmClip pcm;
    // Only the number of samples matters for timing, so the clip is plain silence: 0.5 s is half
    // of kSampleRate samples.
    pcm.samples.assign(static_cast<size_t>(seconds * PcmClip::kSampleRate), 0);
    return AudioClip::Register(name, pcm);
  }
  GameObject* go = nullptr;
  AudioSource* src = nullptr;
};

TEST_F(AudioTest, IsPlayingCountsOverlappingOneShotsByLength) {
  ASSERT_EQ(Audio::GetBackend(), Audio::Backend::Silent);
  auto shortClip = Clip("t_short", 0.5f);
  auto longClip = Clip("t_long", 1.0f);
  src->PlayOneShot(longClip);
  Frames(30);  // 0.5 s
  src->PlayOneShot(shortClip);
  src->PlayOneShot(shortClip);
  EXPECT_EQ(Audio::LiveVoices(), 3);
  Frames(29);
  EXPECT_TRUE(src->isPlaying());
  Frames(2);  // the long one ended at 1.0 s, the short ones at 1.0 s too
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(Audio::LiveVoices(), 0);
}

TEST_F(AudioTest, PlayLoopPauseStopAndTimeScale) {
  src->clip = Clip("t_loop", 0.25f);
  src->loop = true;
  src->Play();
  Time::timeScale = 0;  // sound keeps its own clock
  // One second is four passes of the 0.25 s clip, so still playing proves the loop as well as the
  // separate clock.
  Frames(60);
  EXPECT_TRUE(src->isPlaying());
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->isPaused());
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  // A paused one-shot keeps its remaining time.
  src->PlayOneShot(Clip("t_shot", 0.5f));
  Frames(15);
  src->Pause();
  Frames(120);
  src->UnPause();
  // 15 + 14 frames have played, just under 0.5 s; the 120 paused frames do not count. Two more
  // pass the end.
  Frames(14);
  EXPECT_TRUE(src->isPlaying());
  Frames(2);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceSilencesIt) {
  src->clip = Clip("t_music", 5.f);
  src->Play();
  src->SetEnabled(false);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(Audio::LiveVoices(), 0);
  src->SetEnabled(true);
  // Destroying the object must have a live voice to silence, so the source plays again first.
  src->Play();
  Destroy(go);
  Frames(1);
  EXPECT_EQ(Audio::LiveVoices(), 0);
}

TEST_F(AudioTest, MissingClipPlaysNothingAndNeverCrashes) {
  src->clip = AudioClip::Get("t_missing_clip");
  // The placeholder clip has length 0, so Play leaves nothing sounding.
  src->Play();
  src->PlayOneShot(nullptr);
  EXPECT_FALSE(src->isPlaying());
}

}  // namespace
}  // namespace tavlo::test
