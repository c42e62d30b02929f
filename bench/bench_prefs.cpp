// One frame of preference traffic on the SQLite store: 20 writes (ints, floats, strings) and the
// commit that puts them on disk. Goal: at most 0.2 ms per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/SqlitePrefs.h"

namespace {

class ScratchDir {
 public:
  ScratchDir()
      : path_(std::filesystem::temp_directory_path() /
              ("deskbell-bench-prefs-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_FrameOfWritesAndCommit(benchmark::State& state) {
  ScratchDir dir;
  eng::SqlitePrefs prefs(dir.path());
  // A store the size a real save has: a few hundred keys already present.
  for (int i = 0; i < 300; ++i) prefs.SetString("save/entry" + std::to_string(i), "value");
  prefs.Commit();

  std::string keys[20];
  for (int i = 0; i < 20; ++i) keys[i] = "frame/key" + std::to_string(i);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 7; ++i) prefs.SetInt(keys[i], frame + i);
    for (int i = 7; i < 14; ++i) prefs.SetFloat(keys[i], frame * 0.5f + i);
    for (int i = 14; i < 20; ++i) prefs.SetString(keys[i], "progress " + std::to_string(frame));
    prefs.Commit();
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_FrameOfWritesAndCommit)->Unit(benchmark::kMicrosecond);

// The checkpoint run at a scene change after a scene's worth of frames (600).
void BM_CheckpointAfterScene(benchmark::State& state) {
  ScratchDir dir;
  eng::SqlitePrefs prefs(dir.path());
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int f = 0; f < 600; ++f, ++frame) {
      for (int i = 0; i < 20; ++i) prefs.SetInt("frame/key" + std::to_string(i), frame);
      prefs.Commit();
    }
    state.ResumeTiming();
    prefs.Checkpoint();
  }
}
BENCHMARK(BM_CheckpointAfterScene)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
