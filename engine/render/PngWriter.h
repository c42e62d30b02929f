#pragma once
// PNG files of captured screens. Encoding uses zlib's fastest setting with the "up" filter
// (a few ms for a 540 x 960 screen instead of ~30 with the image library's default). Files are
// written beside the target and renamed into place, so a reader never sees half a picture.
//
// A PngWriter encodes and writes on its own thread. Readers of a picture file that may still be
// on its way (the renderer's picture loads, LoadPictureSprite) call WaitForPicture first.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

// An 8-bit RGBA PNG of the image (rows top to bottom).
std::vector<std::uint8_t> EncodePng(const CapturedImage& image);

// Encodes and writes to path + ".partial", then renames it to `path`. False with a reason naming
// the file.
bool WritePngFile(const CapturedImage& image, const std::filesystem::path& path,
                  std::string* error = nullptr);

// Blocks until no PngWriter is writing `path`.
void WaitForPicture(const std::filesystem::path& path);

// Width and height of a picture this process wrote to `path` and that is still the file there
// (same size and time stamp), so a reader can skip decoding it again; nullopt otherwise.
std::optional<std::pair<int, int>> WrittenPictureSize(const std::filesystem::path& path);

class PngWriter {
 public:
  struct Result {
    std::filesystem::path path;
    bool written = false;
    std::string error;  // when not written
  };

  // Write blocks while `maxQueued` pictures (2 MB each at 540 x 960) wait.
  explicit PngWriter(size_t maxQueued = 4) : maxQueued_(maxQueued < 1 ? 1 : maxQueued) {}
  // Writes every file still queued, then stops the thread.
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Takes the picture; the file appears (atomically) once the thread has written it.
  void Write(CapturedImage image, std::filesystem::path path);
  // The pixel storage of a picture already written, for the next capture to read into (no
  // fresh 2 MB to fault in); empty when none is spare.
  std::vector<std::uint8_t> TakeSpareBuffer();
  // Files finished since the last call, without waiting.
  std::vector<Result> TakeResults();
  // Waits until every queued file is written, then returns what TakeResults would.
  std::vector<Result> Finish();
  bool idle() const;

 private:
  struct Job {
    CapturedImage image;
    std::filesystem::path path;
  };
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job arrived or the writer stops
  std::condition_variable done_;  // a job finished or left the queue
  std::deque<Job> jobs_;
  std::vector<Result> results_;
  std::vector<std::uint8_t> spare_;
  size_t maxQueued_;
  bool busy_ = false;  // the thread holds a job outside the queue
  bool stop_ = false;
  std::thread thread_;  // started by the first Write
};

}  // namespace eng
