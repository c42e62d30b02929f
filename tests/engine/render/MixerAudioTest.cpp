// Sound on SDL's silent driver: what loads, what plays, what is reported.
#include "engine/audio/MixerAudio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Half a second of a 440 Hz tone, 16-bit mono PCM.
void WriteWav(const fs::path& file) {
  fs::create_directories(file.parent_path());
  // 22050 / 2 = 11025 samples of two bytes each make 22050 bytes of sound.
  const std::uint32_t rate = 22050, samples = rate / 2, bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Writes the number as it lies in memory. WAV fields are little-endian, so this relies on a
  // little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own first 8 bytes: 36 of remaining header plus the data, 22086
  // here.
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
  out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  // A step of 0.1254 radians at 22050 samples a second is 0.1254 * 22050 / 6.2832, about 440 Hz.
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1254))));
}

class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The process id keeps test runs going on at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("deskbell-audio-" + std::to_string(getpid()));
    WriteWav(dir_ / "sounds" / "Sound" / "MoneyCollect.wav");
    std::string error;
    audio_ = MixerAudio::Open(dir_, &error);
    ASSERT_NE(audio_, nullptr) << error;
  }
  void TearDown() override {
    // The mixer goes before its files do, and the next test can open one only after this one is
    // gone.
    audio_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  std::unique_ptr<MixerAudio> audio_;
};

// ALSA's own complaints about a missing card (a handful of "ALSA lib ..." lines) go to the
// mixer's device messages, for the log, instead of straight to the terminal.
TEST(MixerAudioAlsa, ProbeErrorsStayOffTheTerminal) {
  const char* set = std::getenv("SDL_AUDIODRIVER");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = set ? set : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  std::string error;
  auto audio = MixerAudio::Open(fs::temp_directory_path(), &error);
  const std::string printed = testing::internal::GetCapturedStderr();
  // The variable is restored before the assertion, which leaves the test on failure. Otherwise
  // "alsa" would stay set for the fixture, whose setenv does not overwrite.
  if (set)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(audio, nullptr) << error;
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  for (const std::string& line : audio->DeviceMessages())
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST_F(MixerAudioTest, RunsMutedWithoutASoundCard) {
  EXPECT_TRUE(audio_->Muted()) << audio_->Status();
  std::string error;
  EXPECT_EQ(MixerAudio::Open(dir_, &error), nullptr);  // one mixer per process
  EXPECT_FALSE(error.empty());
}

TEST_F(MixerAudioTest, LoopsPlayUntilStoppedAndStaleHandlesDoNothing) {
  int loop = audio_->PlayLooping("Sound/MoneyCollect", 0.5f);
  ASSERT_GE(loop, 0) << (audio_->Warnings().empty() ? "" : audio_->Warnings()[0]);
  EXPECT_TRUE(audio_->IsPlaying(loop));
  audio_->Stop(loop);
  EXPECT_FALSE(audio_->IsPlaying(loop));
  int next = audio_->PlayLooping("Sound/MoneyCollect");
  EXPECT_NE(next, loop);
  audio_->Stop(loop);  // stale: must not stop the new loop on a reused channel
  EXPECT_TRUE(audio_->IsPlaying(next));
  // Far more sounds at once than SDL_mixer's 8 default channels; the loop must survive the growth.
  for (int i = 0; i < 40; ++i) audio_->PlayOneShot("Sound/MoneyCollect");  // grows channels
  EXPECT_TRUE(audio_->IsPlaying(next));
  EXPECT_TRUE(audio_->MissingClips().empty());
}

TEST_F(MixerAudioTest, MissingOrUnsafeClipsAreReportedOnce) {
  for (int i = 0; i < 3; ++i) {
    audio_->PlayOneShot("Sound/Nothing");
    EXPECT_EQ(audio_->PlayLooping("../../etc/passwd"), -1);
  }
  // Three rounds, yet each name is listed once, in the order first asked for.
  EXPECT_EQ(audio_->MissingClips(),
            (std::vector<std::string>{"Sound/Nothing", "../../etc/passwd"}));
  ASSERT_EQ(audio_->Warnings().size(), 2u);
  EXPECT_NE(audio_->Warnings()[0].find((dir_ / "sounds" / "Sound" / "Nothing").string()),
            std::string::npos);
}

TEST_F(MixerAudioTest, GlobalVolumeIsClamped) {
  // NaN compares false with everything, so an ordinary range check can let it through; full volume
  // is expected for it.
  for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {NAN, 1.0f}}) {
    audio_->SetGlobalVolume(in);
    EXPECT_FLOAT_EQ(audio_->GlobalVolume(), out);
  }
}

}  // namespace
}  // namespace eng
