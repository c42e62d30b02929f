/*
 * Plays sound clips on SDL_mixer channels and hands out integer handles for them. Open brings up
 * the audio device, falls back to SDL's silent driver and, when that fails too, still returns an
 * object whose Play gives -1. Play finds the clip through Clip, takes a channel from FreeChannel,
 * starts it and records the pair twice, handle to channel and channel to latest handle; Stop halts
 * a channel only when both records agree. The process-wide g_mixerAlive is set by Open and cleared
 * by the destructor, so one instance must be gone before the next can open.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <system_error>

namespace eng {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;
bool g_mixerAlive = false;

// Maps 0..1 to SDL_mixer's integer scale, whose top is 128: 0.5 gives 64 and 1.7 is clamped to
// 128. NaN and infinity count as full volume, because lround has no usable result for them.
int MixVolume(float volume) {
  float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

// "Sound/MoneyCollect" passes, while "", "/x" and "a/../b" are refused. Absolute names must go
// because joining one to a folder with operator/ discards the folder.
bool SafeRelativeName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  std::filesystem::path p(name);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool OpenDevice() {
  return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

// ALSA prints its own errors straight to standard error ("ALSA lib conf.c:...", a handful
// for a machine without a sound card) while SDL probes it. Its handler hook sends them to us
// instead: kept while the device opens, for the log's detail lines, and dropped afterwards
// (they would come from the audio thread).
std::mutex g_alsaMutex;
std::vector<std::string>* g_alsaLines = nullptr;  // while opening, under g_alsaMutex

extern "C" void AlsaMessage(const char* file, int line, const char* function, int err,
                            const char* fmt, ...) {
  std::lock_guard lock(g_alsaMutex);
  if (!g_alsaLines || !fmt) return;
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string where = file ? std::string(file) + ":" + std::to_string(line) : "";
  if (function) where += std::string(where.empty() ? "" : " ") + "(" + function + ")";
  g_alsaLines->push_back("ALSA " + where + " " + text);
  (void)err;
}

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);

// Installs the hook in the ALSA library that SDL will load (the same loaded copy); false when
// there is no ALSA here.
bool RouteAlsaMessages() {
  // Static, so the library is looked up once and its handle is kept for the life of the process.
  static void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!library) return false;
  using SetHandler = int (*)(AlsaHandler);
  auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
  return set && set(&AlsaMessage) == 0;
}

}  // namespace

void MixerAudio::ChunkFree::operator()(Mix_Chunk* c) const {
  Mix_FreeChunk(c);
}

std::unique_ptr<MixerAudio> MixerAudio::Open(const std::filesystem::path& contentDir,
                                             std::string* error) {
  if (g_mixerAlive) {
    if (error) *error = "the sound mixer is already open";
    return nullptr;
  }
  std::unique_ptr<MixerAudio> audio(new MixerAudio());
  audio->contentDir_ = contentDir;
  {
    std::lock_guard lock(g_alsaMutex);
    g_alsaLines = &audio->deviceMessages_;
  }
  // Ends the collecting on every way out of Open. It is declared after `audio`, so it is destroyed
  // first and the hook cannot write into a freed vector.
  struct StopCollecting {
    ~StopCollecting() {
      std::lock_guard lock(g_alsaMutex);
      g_alsaLines = nullptr;
    }
  } stopCollecting;
  RouteAlsaMessages();
  bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  bool opened = subsystem && OpenDevice();
  // Copied now, because the second attempt below can overwrite SDL's error text.
  std::string firstFailure = opened ? "" : SDL_GetError();
  if (!opened) {
    // No sound card: SDL's silent driver keeps the mixer (and the game's timing) running.
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL picks its driver when the audio subsystem starts, so the hint has to come after the
    // shutdown and before the new start.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    opened = subsystem && OpenDevice();
  }
  if (!opened) {
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio->status_ = "sound off: " + firstFailure + "; silent driver: " + SDL_GetError();
    // Set even without a device: the object exists and its destructor will clear the flag.
    g_mixerAlive = true;
    return audio;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    audio->warnings_.push_back(std::string("no Ogg Vorbis support: ") + Mix_GetError());
  const char* driver = SDL_GetCurrentAudioDriver();
  audio->open_ = true;
  audio->muted_ = !driver || std::string(driver) == "dummy";
  audio->status_ = !audio->muted_         ? std::string("sound on ") + driver
                   : firstFailure.empty() ? std::string("sound muted (silent driver)")
                                          : "sound muted (no sound device: " + firstFailure + ")";
  Mix_AllocateChannels(kInitialChannels);
  audio->channelHandle_.assign(kInitialChannels, 0);
  Mix_MasterVolume(MIX_MAX_VOLUME);
  g_mixerAlive = true;
  return audio;
}

MixerAudio::~MixerAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    // Chunks are freed after the channels halt and before the mixer closes. Left to the member's
    // own destructor, they would be freed after Mix_CloseAudio.
    clips_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // frees SDL's process-wide state
  }
  g_mixerAlive = false;
}

Mix_Chunk* MixerAudio::Clip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
  // The entry is created before loading, so a failed clip leaves a null behind. Later calls find
  // that null and return it without searching the disk or warning again.
  auto& slot = clips_[path];
  auto missing = [&](const std::string& why) -> Mix_Chunk* {
    missing_.push_back(path);
    warnings_.push_back("sound '" + path + "': " + why);
    return nullptr;
  };
  if (!SafeRelativeName(path)) return missing("not a name inside the sounds folder");
  std::filesystem::path base = contentDir_ / "sounds" / path;
  std::filesystem::path file;
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path candidate = base;
    // Appends instead of replacing an extension, so "door.open" becomes "door.open.wav". The .wav
    // file wins when both exist.
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) {
      file = candidate;
      break;
    }
  }
  if (file.empty()) return missing(base.string() + ".wav/.ogg not found");
  slot.reset(Mix_LoadWAV(file.c_str()));
  if (!slot) return missing("cannot read " + file.string() + ": " + Mix_GetError());
  return slot.get();
}

// Grows the pool when no channel is idle. With 16 busy channels it allocates 32 and returns 16,
// the first new index; at 64 it gives up with -1. channelHandle_ grows in step, since Play indexes
// it by channel.
int MixerAudio::FreeChannel() {
  int channel = Mix_GroupAvailable(-1);
  if (channel >= 0) return channel;
  int allocated = Mix_AllocateChannels(-1);
  if (allocated >= kMaxChannels) return -1;
  int grown = std::min(kMaxChannels, allocated + kInitialChannels);
  Mix_AllocateChannels(grown);
  channelHandle_.resize(grown, 0);
  return allocated;
}

int MixerAudio::Play(const std::string& path, float volume, bool loop) {
  if (!open_) return -1;
  Mix_Chunk* clip = Clip(path);
  if (!clip) return -1;
  int channel = FreeChannel();
  if (channel < 0) {
    const std::string full = "every sound channel is busy; dropped sounds";
    if (std::find(warnings_.begin(), warnings_.end(), full) == warnings_.end())
      warnings_.push_back(full);
    return -1;
  }
  // Set the volume before the channel starts so no sample plays at the old level.
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, clip, loop ? -1 : 0) < 0) return -1;
  // The channel's earlier sound has ended, so its handle is forgotten here; this keeps handles_
  // from growing with every sound played.
  if (int previous = channelHandle_[channel]; previous != 0) handles_.erase(previous);
  int handle = nextHandle_++;
  handles_[handle] = channel;
  channelHandle_[channel] = handle;
  return handle;
}

void MixerAudio::Stop(int handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return;
  int channel = it->second;
  // Only the channel's latest sound may be halted through its handle.
  if (channelHandle_[channel] == handle) {
    Mix_HaltChannel(channel);
    channelHandle_[channel] = 0;
  }
  handles_.erase(it);
}

bool MixerAudio::IsPlaying(int handle) const {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return false;
  return channelHandle_[it->second] == handle && Mix_Playing(it->second) != 0;
}

void MixerAudio::SetGlobalVolume(float volume) {
  // Stored even when no mixer is open, so GlobalVolume still reports the value set.
  globalVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  if (open_) Mix_MasterVolume(MixVolume(globalVolume_));
}

}  // namespace eng
