// The sound model through the recording back-end: global volume, sources, one-shots, clips.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/media/Audio.h"
#include "engine/media/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/TempDir.h"

namespace {

class AudioTest : public ::testing::Test {
 protected:
  // Asked for anew on each call, so that it follows SetBackend. It dereferences the result, so the
  // current back-end must be a recording one.
  eng::RecordingAudioBackend& rec() { return *audio().recording(); }
  eng::AudioSystem& audio() { return engine.System<eng::AudioSystem>(); }
  void Seconds(float s) {
    // The cast cuts off fractions. Adding 0.5 rounds to the nearest frame, so a product that lands
    // just under a whole number loses none: 1.1 s is 66 frames.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Tick(1 / 60.f);
  }
  eng::AudioSource& Source(const std::string& clip, bool playOnAwake = false) {
    auto& o = engine.CreateObject("Speaker");
    o.SetActive(false);  // fields first, then the awake play
    auto& s = o.AddComponent<eng::AudioSource>();
    // Only the name is set and no clip is loaded; a recorded play needs no more than that.
    s.clip.name = clip;
    s.playOnAwake = playOnAwake;
    o.SetActive(true);
    return s;
  }
  eng::Engine engine;
};

TEST_F(AudioTest, RecordingBackendGetsPlaysWithTheGlobalVolume) {
  ASSERT_NE(audio().recording(), nullptr) << "the default back-end records";
  // Lets time pass first, so that the recorded time of 0.5 differs from a start at 0.
  Seconds(0.5f);
  audio().SetGlobalVolume(0.25f);
  EXPECT_EQ(rec().globalVolume, 0.25f);
  audio().PlayOneShot("Sound/Bell", 0.8f);
  audio().SetGlobalVolume(0);
  audio().PlayLooping("Music/Theme");
  ASSERT_EQ(rec().played.size(), 2u);
  const eng::PlayedClip& bell = rec().played[0];
  EXPECT_EQ(bell.clip, "Sound/Bell");
  EXPECT_NEAR(bell.t, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(bell.volume, 0.8f);
  // 0.8 * 0.25. The global volume is 0 by now, so this also shows that the value in force at the
  // time of the play is kept.
  EXPECT_FLOAT_EQ(bell.heardVolume(), 0.2f);
  EXPECT_FALSE(bell.loop);
  EXPECT_TRUE(rec().played[1].loop);
  EXPECT_EQ(rec().played[1].heardVolume(), 0) << "muted, but still recorded";

  struct Case {
    float set, expected;
  };
  // Values are limited to 0..1 and NaN becomes 0. The 0.5 comes last because the new back-end
  // below is expected to take it over.
  for (Case c : {Case{2, 1}, Case{-1, 0}, Case{NAN, 0}, Case{0.5f, 0.5f}}) {
    audio().SetGlobalVolume(c.set);
    EXPECT_EQ(audio().globalVolume(), c.expected);
    EXPECT_EQ(rec().globalVolume, c.expected);
  }
  // A new back-end takes the current global volume.
  audio().SetBackend(std::make_unique<eng::RecordingAudioBackend>());
  EXPECT_EQ(rec().globalVolume, 0.5f);
}

TEST_F(AudioTest, SourcesPlayStopAndLoop) {
  eng::AudioSource& bell = Source("Sound/Bell");
  bell.volume = 0.5f;
  EXPECT_TRUE(rec().played.empty()) << "playOnAwake off";
  eng::Registry::Get().Call(bell, "Play", {});
  ASSERT_EQ(rec().played.size(), 1u);
  EXPECT_FLOAT_EQ(rec().played[0].volume, 0.5f);
  EXPECT_TRUE(bell.isPlaying());
  Seconds(1.1f);
  EXPECT_FALSE(bell.isPlaying()) << "a recorded clip lasts a nominal second";

  bell.loop = true;
  bell.Play();
  // Three times the nominal length, which a clip that does not loop would not survive.
  Seconds(3);
  EXPECT_TRUE(bell.isPlaying());
  bell.PlayOneShot({"Sound/Ding", nullptr}, 0.5f);
  EXPECT_EQ(rec().played.back().clip, "Sound/Ding");
  EXPECT_FLOAT_EQ(rec().played.back().volume, 0.25f) << "source volume times the scale";
  EXPECT_TRUE(bell.isPlaying()) << "one-shots overlap";
  bell.gameObject().SetActive(false);
  EXPECT_FALSE(bell.isPlaying()) << "deactivating stops the source";

  const size_t count = rec().played.size();
  bell.Play();
  EXPECT_EQ(rec().played.size(), count) << "an inactive source stays silent";
  bell.gameObject().SetActive(true);
  // A muted play is still recorded, with volume 0, unlike the play on an inactive source, which
  // left the count unchanged.
  bell.mute = true;
  bell.Play();
  ASSERT_EQ(rec().played.size(), count + 1);
  EXPECT_EQ(rec().played.back().volume, 0);
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSourceIsEnabled) {
  // No tick is needed: the play happens when Source activates the object.
  Source("Music/Theme", true);
  ASSERT_EQ(rec().played.size(), 1u);
  EXPECT_EQ(rec().played[0].clip, "Music/Theme");
  Source("", true);
  EXPECT_EQ(rec().played.size(), 1u) << "no clip, nothing plays";
}

TEST_F(AudioTest, ClipsAreFoundUnderSounds) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir.path() / "sounds" / "Sound");
  // These few bytes are not playable sound. The lookups below must succeed without decoding the
  // files.
  test_support::WriteFile(dir.path() / "sounds" / "Sound" / "Bell.wav", "RIFF");
  test_support::WriteFile(dir.path() / "sounds" / "Sound" / "Rain.ogg", "OggS");
  audio().SetContentDir(dir.path());

  struct Case {
    const char* path;
    bool found;
  };
  // Names come without an extension, and both .wav and .ogg are found. "../sounds/Sound/Bell"
  // would lead to the real Bell file, yet it must not count as found, and neither may an absolute
  // or an empty path.
  for (Case c :
       {Case{"Sound/Bell", true}, Case{"Sound/Rain", true}, Case{"Sound/Missing", false},
        Case{"../sounds/Sound/Bell", false}, Case{"/etc/passwd", false}, Case{"", false}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(audio().ClipExists(c.path), c.found);
    EXPECT_EQ(static_cast<bool>(eng::LoadAudioClip(engine, c.path)), c.found);
  }

  // Scene references check the file too, and say which one is missing.
  eng::SceneAssets assets(dir.path(), nullptr);
  std::vector<eng::ContentError> errors;
  eng::LoadContext ctx;
  ctx.errors = &errors;
  ctx.assets = &assets;
  eng::Asset<eng::AudioClip> clip;
  eng::Codec<eng::Asset<eng::AudioClip>>::Read("clip:Sound/Bell", clip, ctx);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->path, "Sound/Bell");
  eng::Codec<eng::Asset<eng::AudioClip>>::Read("clip:Sound/Gone", clip, ctx);
  // Exactly one error, so reading Bell added none. For a missing clip the message names the .wav
  // file.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("sounds/Sound/Gone.wav"), std::string::npos)
      << errors[0].message;
}

}  // namespace
