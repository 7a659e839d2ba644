// Our art and sounds: the text formats, and that every asset the game names exists and loads clean.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/render/Assets.h"
#include "engine/render/PixelArt.h"
#include "engine/render/Sprites.h"

namespace tavlo::test {
namespace {

TEST(AssetsPixelArt, GridPaletteAndOptions) {
  // A colour of six hex digits is opaque and one of eight carries its own alpha. The dot is a
  // transparent pixel, and both colours are declared before the sprite that uses them.
  auto f = ParsePixelArt("color R ff0000\ncolor g 00ff0080\nsprite a ppu=8 pivot=0.25,0 border=1\nR.\n.g\nend\n", "t");
  ASSERT_TRUE(f.errors.empty());
  ASSERT_EQ(f.images.size(), 1u);
  const PixelImage& a = f.images[0];
  EXPECT_EQ(a.width, 2);
  EXPECT_EQ(a.height, 2);
  EXPECT_EQ(a.At(0, 0), 0xff0000ffu);
  EXPECT_EQ(a.At(1, 0), 0u);
  // Columns count from the left and rows from the first text line down, so g, the second character
  // of the second row, is at (1, 1).
  EXPECT_EQ(a.At(1, 1), 0x00ff0080u);
  EXPECT_FLOAT_EQ(a.pixelsPerUnit, 8.f);
  EXPECT_FLOAT_EQ(a.pivotX, 0.25f);
  EXPECT_FLOAT_EQ(a.pivotY, 0.f);
  EXPECT_EQ(a.border, 1);
}

TEST(AssetsPixelArt, RecolorByPrefixUsesThePaletteOfItsLine) {
  auto f = ParsePixelArt(
      "color R ff0000\nsprite hero_a\nR\nend\nsprite hero_b\nRR\nend\ncolor W ffffff\nrecolor hero_* fire_* R=W\n", "t");
  // The message is evaluated only on failure, so errors[0] is not read from an empty list.
  ASSERT_TRUE(f.errors.empty()) << f.errors[0];
  ASSERT_EQ(f.images.size(), 4u);
  for (auto& img : f.images) {
    // The two hero_ sprites stay red and each gains a white fire_ copy, four images in all. W is
    // declared after both sprites, so the copies can only get it from the palette as it stands at
    // the recolor line.
    const bool fire = img.name.rfind("fire_", 0) == 0;
    EXPECT_EQ(img.At(0, 0), fire ? 0xffffffffu : 0xff0000ffu) << img.name;
  }
}

// Broken art is reported with its line and still gives a drawable image.
TEST(AssetsPixelArt, ProblemsAreReportedNotFatal) {
  struct Case {
    const char* text;
    const char* expect;  // part of the first error
  } cases[] = {
      {"color R ff0000\nsprite a\nRR\nR\nend\n", "rows of different lengths"},
      {"sprite a\nQ\nend\n", "no colour"},
      {"color R ff0000\nsprite a\nR\n", "no 'end'"},
      {"color R f00\n", "bad colour"},
      {"sprite a ppu=zero\n.\nend\n", "bad ppu"},
      {"recolor nothing other R=W\n", "no sprite named"},
      {"paint a\n", "unknown line"},
  };
  for (const auto& c : cases) {
    auto f = ParsePixelArt(c.text, "t.txt");
    ASSERT_FALSE(f.errors.empty()) << c.text;
    EXPECT_NE(f.errors[0].find(c.expect), std::string::npos) << f.errors[0];
    // Each error starts with the name passed to the parser, which tells the reader which file to
    // open.
    EXPECT_EQ(f.errors[0].rfind("t.txt:", 0), 0u) << f.errors[0];
    // Four bytes per pixel: even a sprite with uneven rows or an unknown colour must have a buffer
    // that matches its stated size. Input that yields no image simply skips the loop.
    for (auto& img : f.images) EXPECT_EQ(img.rgba.size(), size_t(img.width) * img.height * 4);
  }
}

TEST(AssetsSprites, EveryFileParsesCleanAndTheGamesSpritesExist) {
  // Starts from an empty store, so the sprites found below come from this LoadAll and not from an
  // earlier test.
  Sprites::Clear();
  const int before = Log::errorCount;
  EXPECT_EQ(Sprites::LoadAll(), 0);
  EXPECT_EQ(Log::errorCount, before);
  const char* needed[] = {
      "hero_small_idle", "hero_small_run1", "hero_small_jump", "hero_small_crouch", "hero_small_swim1",
      "hero_small_die", "hero_big_idle", "hero_fire_throw", "block_bonus1", "block_empty", "brick",
      "block_hidden", "ground_spring_top", "pipe_top", "pipe_body", "coin_1", "mushroom", "item_fireflower",
      "item_star", "item_diamond", "item_balloon", "pole_segment", "flag", "castle", "checkpoint_on",
      "beetle_run1", "turtle_walk1", "turtle_shell", "spider_1", "bird_fly1", "vbird_fly1", "crab_walk1",
      "flower_fly1", "bee_fly1", "boss_idle1", "bg_spring_far", "bg_winter_near", "bg_desert_far",
      "bg_dungeon_far", "bg_boss", "bg_underground", "bg_underwater", "bg_sky", "ui_button", "ui_panel",
      "ui_star", "ui_coin", "ui_arrow_left", "ui_arrow_right"};
  for (const char* n : needed) EXPECT_TRUE(Sprites::Has(n)) << n;
}

TEST(AssetsSprites, MissingSpriteIsAMagentaCheckerAndOneError) {
  // A placeholder left by an earlier Get would be handed out without a new error, and the count
  // below would be off.
  Sprites::Clear();
  const int before = Log::errorCount;
  Sprite a = Sprites::Get("no_such_sprite");
  Sprite b = Sprites::Get("no_such_sprite");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->IsPlaceholder());
  EXPECT_EQ(a, b);
  // Two calls to Get but one error: the first logs and keeps the placeholder, the second returns
  // the same one.
  EXPECT_EQ(Log::errorCount, before + 1);
  EXPECT_EQ(a->image.At(0, 0), 0xff00ffffu);
  // The checker has changed from magenta to opaque black by the fifth pixel of the row.
  EXPECT_EQ(a->image.At(4, 0), 0x000000ffu);
  // Has still answers no after Get has made a placeholder, so it can be used to test for real art.
  EXPECT_FALSE(Sprites::Has("no_such_sprite"));
}

TEST(AssetsSynth, NotesAndTunesHaveTheirLength) {
  EXPECT_NEAR(NoteFrequency("A4"), 440.f, 0.01f);
  // Semitones are counted from A4: C#5 is 4 above, 440 * 2^(4/12) = 554.37, and Bb3 is 11 below,
  // 440 * 2^(-11/12) = 233.08. An unknown note letter gives 0.
  EXPECT_NEAR(NoteFrequency("C#5"), 554.37f, 0.05f);
  EXPECT_NEAR(NoteFrequency("Bb3"), 233.08f, 0.05f);
  EXPECT_EQ(NoteFrequency("H4"), 0.f);
  // 8 cells of half a beat at 120 bpm = 2 s, whatever the notes hold.
  auto r = SynthesizeTune("tempo = 120\nstep = 0.5\n[voice]\nwave = square\nnotes = C4 - - . | E4 F#4 . G4\n", "t");
  EXPECT_TRUE(r.errors.empty()) << r.errors[0];
  // The bar between the notes separates them and takes no cell: four cells stand on each side, and
  // 8 * 0.5 beats * 0.5 s = 2 s.
  EXPECT_NEAR(r.clip.Seconds(), 2.f, 0.001f);
  auto e = SynthesizeEffect("wave = noise\nlength = 0.25\n[layer]\nwave = sine\ndelay = 0.1\nlength = 0.3\n", "t");
  EXPECT_TRUE(e.errors.empty());
  // The clip lasts until its latest layer ends: the second one starts at 0.1 s and runs for 0.3 s,
  // which outlasts the 0.25 s of the first.
  EXPECT_NEAR(e.clip.Seconds(), 0.4f, 0.001f);
  auto bad = SynthesizeEffect("wave = organ\nlength = -1\nfoo = 1\n", "bad.sfx");
  // The unknown wave, the negative length and the unknown key are each reported; parsing does not
  // stop at the first problem.
  EXPECT_EQ(bad.errors.size(), 3u);
}

TEST(AssetsSounds, EveryClipOfTheGameSynthesisesCleanly) {
  AudioClip::ClearAll();
  const int before = Log::errorCount;
  const char* effects[] = {"acButtonClick", "acCoin", "acPlayerJump", "acEatMush", "acEatDiamond", "mushroom_appear",
                           "gameover", "high_score", "killed_by_bullet", "jump", "bird_stone", "shot",
                           "trampoline_jump", "pipe_enter", "player_decrease", "block_destroyed", "explosion",
                           "enemy_killed", "hit_block", "giant_snail_Shoot", "giant_snail_Laze", "giant_snail_Hurt",
                           "giant_snail_Die"};
  const char* music[] = {"castle_music", "clouds_bonus", "underground_bonus", "water_bonus", "world1_music",
                         "boss_music", "levelclear"};
  for (const char* n : effects) {
    auto c = AudioClip::Get(n);
    EXPECT_FALSE(c->isPlaceholder()) << n;
    // A placeholder has length 0, so the lower bound also rules out an effect that is practically
    // empty.
    EXPECT_GT(c->length(), 0.02f) << n;
    EXPECT_LT(c->length(), 2.f) << n;
  }
  for (const char* n : music) {
    auto c = AudioClip::Get(n);
    EXPECT_FALSE(c->isPlaceholder()) << n;
    EXPECT_GT(c->length(), 3.f) << n;
  }
  EXPECT_EQ(Log::errorCount, before);
  // The length known before synthesis is the length of the samples made later.
  for (const char* n : {"explosion", "levelclear"}) {
    auto c = AudioClip::Get(n);
    // Must be read before Pcm(), which makes the samples; afterwards the two lengths could no
    // longer disagree.
    const float declared = c->length();
    EXPECT_NEAR(c->Pcm().Seconds(), declared, 1e-3f) << n;
  }
}

TEST(AssetsSounds, MissingOrUnsafeClipNameIsSilentAndLogged) {
  AudioClip::ClearAll();
  // The bare name jump loads in the test above, so the second entry is refused for its path. Names
  // with a slash get the same silent placeholder as unknown ones.
  for (const char* n : {"no_such_clip", "../sounds/jump", "a/b"}) {
    const int before = Log::errorCount;
    auto c = AudioClip::Get(n);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isPlaceholder()) << n;
    EXPECT_EQ(c->length(), 0.f);
    EXPECT_EQ(Log::errorCount, before + 1) << n;
  }
}

}  // namespace
}  // namespace tavlo::test
