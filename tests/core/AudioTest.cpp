// The sound players' rules, heard through the silent backend (same state as with a device).
#include "core/BGSounds.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "core/SoundBase.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "tests/core/GameTestUtil.h"

namespace tavlo::test {
namespace {

std::shared_ptr<AudioClip> ClipOf(const std::string& name, float seconds) {
  PcmClip pcm;
  pcm.samples.assign(static_cast<size_t>(seconds * PcmClip::kSampleRate), 1000);
  return AudioClip::Register(name, pcm);
}

// Puts the effects player and the music player on separate objects, each with its own source, so a
// test can ask one whether it sounds without hearing the other. The fixture's name hides the
// engine class of the same name, which is why the tests below spell out tavlo::Audio.
class Audio : public GameTest {
 protected:
  SoundBase* effects = nullptr;
  BGSounds* music = nullptr;
  std::shared_ptr<AudioClip> shortFx, longFx, tuneA, tuneB, water, clouds, underground;

  void SetUp() override {
    GameTest::SetUp();
    shortFx = ClipOf("test_short", 0.1f);
    longFx = ClipOf("test_long", 1.f);
    tuneA = ClipOf("test_tuneA", 1.f);
    tuneB = ClipOf("test_tuneB", 1.f);
    water = ClipOf("test_water", 5.f);
    clouds = ClipOf("test_clouds", 5.f);
    underground = ClipOf("test_underground", 5.f);
    auto* a = GameObject::Create("SoundBase");
    effects = a->AddComponent<SoundBase>();
    effects->audioSource = a->AddComponent<AudioSource>();
    auto* b = GameObject::Create("BGSounds");
    music = b->AddComponent<BGSounds>();
    music->audioSource = b->AddComponent<AudioSource>();
    music->world1_music = tuneA;
    music->levelclear = tuneB;
    // The three area clips are distinct objects, so a pointer comparison shows which one was
    // chosen.
    music->water_bonus = water;
    music->clouds_bonus = clouds;
    music->underground_bonus = underground;
    // One frame passes before the test body, so both players have been through their first frame
    // when a test uses them.
    Frames(1);
  }
};

TEST_F(Audio, NothingSoundsBeforeALevelOrWithItsSwitchOff) {
  struct Case {
    const char* what;
    int level;
    // These are the stored switch values, and they run backwards: 0 is on and 1 is off.
    int sound, effect;
    bool fxHeard, musicHeard;
  };
  // Level 0 silences both players whatever the switches say. From level 1 up, sound governs the
  // music and effect governs the effects: the row with effect 1 expects music but no effect.
  const std::vector<Case> cases = {
      {"no level yet, switches on", 0, 0, 0, false, false},
      {"no level yet, switches off", 0, 1, 1, false, false},
      {"level, both on", 3, 0, 0, true, true},
      {"level, effects off", 3, 0, 1, false, true},
      {"level, music off", 3, 1, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both sources are stopped first, or a sound left from the row before would make isPlaying
    // true for this one.
    effects->audioSource->Stop();
    music->audioSource->Stop();
    GameData::level = c.level;
    SoundBase::SetSound(c.sound);
    SoundBase::SetEffect(c.effect);
    effects->PlaySound(shortFx);
    EXPECT_EQ(effects->audioSource->isPlaying(), c.fxHeard);
    // PlaySoundEffect skips a busy source, so the first sound has to end here. Otherwise the next
    // check would still be hearing PlaySound.
    effects->audioSource->Stop();
    effects->PlaySoundEffect(shortFx);
    EXPECT_EQ(effects->audioSource->isPlaying(), c.fxHeard);
    music->PlayMusic(tuneA);
    EXPECT_EQ(music->audioSource->isPlaying(), c.musicHeard);
  }
}

TEST_F(Audio, SwitchesAreStoredAtOnceAndReadBack) {
  SoundBase::SetSound(1);
  SoundBase::SetEffect(1);
  // Reopening between the write and the read means the values must come from the store and not
  // from memory.
  Reopen();
  EXPECT_EQ(SoundBase::GetSound(), 1.f);
  EXPECT_EQ(SoundBase::GetEffect(), 1.f);
  // The switch is stored as a float although the setter is given a whole number; the type belongs
  // to the saved format.
  EXPECT_EQ(PlayerPrefs::Get("sound")->type, PlayerPrefs::Type::Float);
  SoundBase::SetSound(0);
  Reopen();
  EXPECT_EQ(SoundBase::GetSound(), 0.f);
}

// The two calls differ on a busy source: PlaySound adds a voice on top, PlaySoundEffect does
// nothing until the source is quiet.
TEST_F(Audio, EffectsOverlapButPlaySoundEffectWaitsForQuiet) {
  GameData::level = 1;
  // Despite its name, volumeMusic is the volume that the effects player uses.
  GameData::volumeMusic = 0.3f;
  effects->PlaySound(longFx);
  EXPECT_FLOAT_EQ(effects->audioSource->volume(), 0.3f);  // the effects volume
  // Voices are compared with a count taken just before each call, so the test does not depend on
  // how many were already sounding.
  int voices = tavlo::Audio::LiveVoices();
  effects->PlaySound(shortFx);  // on top
  EXPECT_EQ(tavlo::Audio::LiveVoices(), voices + 1);
  // 12 frames are 0.2 s at 60 frames a second: past the 0.1 s clip, well inside the 1 s clip.
  Frames(12);  // the short one is over, the long one still sounds
  voices = tavlo::Audio::LiveVoices();
  effects->PlaySoundEffect(shortFx);  // skipped: the source is busy
  EXPECT_EQ(tavlo::Audio::LiveVoices(), voices);
  // 72 frames have now passed since the long clip began, 1.2 s for a clip of 1 s.
  Frames(60);  // the long one is over too
  EXPECT_FALSE(effects->audioSource->isPlaying());
  effects->PlaySoundEffect(shortFx);
  EXPECT_TRUE(effects->audioSource->isPlaying());
}

TEST_F(Audio, MusicKeepsTheSameClipAndSwitchesToANewOne) {
  GameData::level = 2;
  // The first argument is the music volume and the second the effects volume; they differ so that
  // a mix-up would show.
  GameData::SaveSound(0.8f, 0.2f);
  music->PlayMusic(tuneA);
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.8f);  // the stored music volume
  Frames(30);                                            // 0.5 s into a 1 s tune
  music->PlayMusic(tuneA);                              // every frame of play: no restart
  // 66 frames in all are 1.1 s, just past the end of the tune. Had the second call restarted it at
  // 0.5 s, it would sound until 1.5 s and the next check would fail.
  Frames(36);
  EXPECT_FALSE(music->audioSource->isPlaying());  // it ended on time, so it was never restarted
  // The same clip is left alone only while it sounds. Once it has ended, the same call starts it
  // again.
  music->PlayMusic(tuneA);                         // the level music comes round again
  EXPECT_TRUE(music->audioSource->isPlaying());
  GameData::SaveSound(0.4f, 0.2f);
  music->PlayMusic(tuneB);  // the level-clear jingle replaces it and is heard
  EXPECT_EQ(music->audioSource->clip, tuneB);
  EXPECT_TRUE(music->audioSource->isPlaying());
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.4f);  // read again on every call
  music->Stop();
  EXPECT_FALSE(music->audioSource->isPlaying());
}

// SetSoundBGType is static and has to work with no SoundManager in the scene; the clip it picks
// then goes to the music player.
TEST_F(Audio, SecretAreaMusicWorksWithoutAMenu) {
  GameData::level = 4;
  EXPECT_FALSE(SoundManager::Instance);
  const std::vector<std::pair<int, std::shared_ptr<AudioClip>>> cases = {
      {Constants::UNDER_WATER_MAP, water},
      {Constants::SKY_MAP, clouds},
      {Constants::HIDDEN_MAP, underground},
  };
  for (auto& [kind, clip] : cases) {
    // Going back to the level tune first makes each kind prove its own switch, not one left by the
    // kind before.
    music->PlayMusic(tuneA);
    GameData::typeUnderMap = kind;
    SoundManager::SetSoundBGType();
    EXPECT_EQ(music->audioSource->clip, clip) << kind;
    EXPECT_TRUE(music->audioSource->isPlaying());
  }
  // These kinds have no music of their own, so the call must leave both the clip and its playing
  // alone.
  for (int kind : {Constants::UNDER_HIDDEN_MAP, Constants::NONE_MAP, 0}) {
    music->PlayMusic(tuneA);
    GameData::typeUnderMap = kind;
    SoundManager::SetSoundBGType();
    EXPECT_EQ(music->audioSource->clip, tuneA) << kind;  // the level music goes on
  }
}

// Adds a menu to the two players. The menu is built by MakeMenu and not in SetUp, so that a test
// can set the switches first; the four button pointers have no value until then.
class MenuSound : public Audio {
 protected:
  SoundManager* menu = nullptr;
  GameObject *onS, *offS, *onE, *offE;
  // With withSource false the menu has no audio source, which sends its sound switch to the music
  // player instead.
  void MakeMenu(bool withSource = true) {
    auto* go = GameObject::Create("SoundManager");
    menu = go->AddComponent<SoundManager>();
    if (withSource) menu->audioSource = go->AddComponent<AudioSource>();
    menu->btnOnSound = onS = GameObject::Create("btnOnSound");
    menu->btnOffSound = offS = GameObject::Create("btnOffSound");
    menu->btnOnEffect = onE = GameObject::Create("btnOnEffect");
    menu->btnOffEffect = offE = GameObject::Create("btnOffEffect");
    // During this frame the menu reads the switches, starts its music or stays silent, and shows
    // the matching buttons.
    Frames(1);
  }
};

TEST_F(MenuSound, MenuMusicPlaysEvenBeforeALevelAndTheButtonsFollowTheSwitches) {
  ASSERT_EQ(GameData::level, 0);
  MakeMenu();
  EXPECT_EQ(SoundManager::Instance.get(), menu);
  EXPECT_TRUE(menu->audioSource->isPlaying());
  // The test hands the menu no clip; the expected one is what the fixture set as underground_bonus
  // on the music player.
  EXPECT_EQ(menu->audioSource->clip, underground);
  EXPECT_TRUE(menu->audioSource->loop);
  EXPECT_TRUE(onS->activeSelf());
  EXPECT_FALSE(offS->activeSelf());
  EXPECT_TRUE(onE->activeSelf());
  EXPECT_FALSE(offE->activeSelf());

  // This switch is reached by its name as a string, so renaming the method alone would break the
  // call. The other switches are called directly.
  EXPECT_TRUE(menu->gameObject()->SendMessage("OffSound"));
  EXPECT_EQ(SoundBase::GetSound(), 1.f);
  EXPECT_TRUE(menu->audioSource->isPaused());  // paused, not stopped
  EXPECT_TRUE(offS->activeSelf());
  EXPECT_FALSE(onS->activeSelf());
  menu->OffEffect();
  EXPECT_EQ(SoundBase::GetEffect(), 1.f);
  EXPECT_TRUE(offE->activeSelf());
  EXPECT_FALSE(onE->activeSelf());
  Reopen();  // the switches are on disk at once (the back key ends the process)
  EXPECT_EQ(SoundBase::GetSound(), 1.f);
  EXPECT_EQ(SoundBase::GetEffect(), 1.f);

  menu->OnSound();
  EXPECT_TRUE(menu->audioSource->isPlaying());
  EXPECT_TRUE(onS->activeSelf());
  EXPECT_FALSE(offS->activeSelf());
  menu->OnEffect();
  EXPECT_EQ(SoundBase::GetEffect(), 0.f);
}

TEST_F(MenuSound, OffMenuStartsSilentAndWithoutItsSourceStopsTheMusicPlayer) {
  // The switches must be off before the menu is made, because it reads them as it starts.
  SoundBase::SetSound(1);
  SoundBase::SetEffect(1);
  MakeMenu();
  EXPECT_FALSE(menu->audioSource->isPlaying());
  EXPECT_TRUE(offS->activeSelf());
  EXPECT_FALSE(onS->activeSelf());
  EXPECT_TRUE(offE->activeSelf());
  EXPECT_FALSE(onE->activeSelf());
  Destroy(menu->gameObject());
  Frames(1);
  EXPECT_FALSE(SoundManager::Instance);  // no dangling menu once it is gone

  // Sound on and a level above 0 are both needed for the tune to play; without them the last check
  // would pass without OffSound doing anything.
  SoundBase::SetSound(0);
  GameData::level = 1;
  music->PlayMusic(tuneA);
  MakeMenu(/*withSource=*/false);
  menu->OffSound();
  EXPECT_FALSE(music->audioSource->isPlaying());
}

TEST_F(Audio, PlayersKeepTheFirstInstance) {
  Frames(1);
  EXPECT_EQ(SoundBase::Instance.get(), effects);
  EXPECT_EQ(BGSounds::Instance.get(), music);
  auto* second = GameObject::Create("SoundBase 2");
  second->AddComponent<SoundBase>();
  // The reference turns false once the object is destroyed, so it can be tested afterwards where
  // the plain pointer could not.
  Ref<GameObject> secondRef = second;
  Frames(2);
  // The whole second object goes, not just its component, and the first player stays the instance.
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(SoundBase::Instance.get(), effects);
  EXPECT_TRUE(effects->gameObject()->dontDestroyOnLoadFlag());
}

}  // namespace
}  // namespace tavlo::test
