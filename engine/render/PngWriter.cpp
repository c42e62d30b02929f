/*
 * Encodes captured RGBA pixels as PNG and puts them on disk, either on the calling thread or on a
 * writer thread behind a bounded queue. Write counts the path as pending in a process-wide
 * registry, queues the job and wakes Run, which writes the file, lowers the count and stores a
 * result. The registry has a mutex of its own, apart from each writer's, so a reader can wait for
 * a path without knowing which writer has it.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <system_error>

namespace eng {

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  const std::uint8_t b[4] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                             std::uint8_t(v)};
  out.insert(out.end(), b, b + 4);
}

// A chunk whose data is out[start + 8 ...]: fills in the length before and the CRC after.
void CloseChunk(std::vector<std::uint8_t>& out, size_t start) {
  // The 8 bytes taken off are the length and type fields, so a chunk closed right after OpenChunk,
  // as IEND is, gets length 0.
  const size_t length = out.size() - start - 8;
  const std::uint32_t n = std::uint32_t(length);
  const std::uint8_t len[4] = {std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8),
                               std::uint8_t(n)};
  std::memcpy(out.data() + start, len, 4);
  // The checksum covers the type and the data but not the length field, so it starts 4 bytes in
  // and runs 4 bytes past the data length.
  const uLong crc = crc32(0, out.data() + start + 4, uInt(length + 4));
  Put32(out, std::uint32_t(crc));
}

// Writes four zero bytes where CloseChunk later puts the length. It returns an offset and not a
// pointer, because the vector may move while the chunk's data is added.
size_t OpenChunk(std::vector<std::uint8_t>& out, const char* type) {
  const size_t start = out.size();
  out.insert(out.end(), 4, 0);
  out.insert(out.end(), type, type + 4);
  return start;
}

// Makes "a/./b.png" and "a/b.png" the same key. It works on the text alone, so a relative and an
// absolute path to one file remain two keys.
std::string Key(const std::filesystem::path& path) {
  return path.lexically_normal().string();
}

// Files on their way through a PngWriter, and the pictures written, for every writer.
struct Registry {
  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, int> pending;
  struct Written {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type stamp;
    int width = 0, height = 0;
  };
  std::map<std::string, Written> written;

  static Registry& Get() {
    static Registry registry;
    return registry;
  }
};

void NoteWritten(const std::filesystem::path& path, const CapturedImage& image) {
  std::error_code ec;
  Registry::Written w;
  w.size = std::filesystem::file_size(path, ec);
  if (ec) return;
  w.stamp = std::filesystem::last_write_time(path, ec);
  if (ec) return;
  w.width = image.width;
  w.height = image.height;
  Registry& r = Registry::Get();
  std::lock_guard lock(r.mutex);
  r.written[Key(path)] = w;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const CapturedImage& image) {
  const int w = image.width, h = image.height;
  const size_t stride = size_t(w) * 4;
  std::vector<std::uint8_t> out;
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.insert(out.end(), kSignature, kSignature + 8);
  size_t chunk = OpenChunk(out, "IHDR");
  Put32(out, std::uint32_t(w));
  Put32(out, std::uint32_t(h));
  const std::uint8_t format[5] = {8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, adaptive, no interlace
  out.insert(out.end(), format, format + 5);
  CloseChunk(out, chunk);

  z_stream z{};
  // 15 window bits, given as a positive number, make zlib write its own header and checksum around
  // the data, which PNG requires.
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY);
  chunk = OpenChunk(out, "IDAT");
  const size_t dataStart = out.size();
  // Room for the worst case, with one filter byte a row, lets the single output buffer take the
  // whole stream, so the loop below never has to provide more.
  out.resize(dataStart + deflateBound(&z, uLong((stride + 1) * size_t(h))));
  z.next_out = out.data() + dataStart;
  z.avail_out = uInt(out.size() - dataStart);
  // Rows are filtered ("up": the difference to the row above) in batches, so the filtered copy
  // stays small.
  constexpr int kBatch = 32;
  std::vector<std::uint8_t> rows((stride + 1) * kBatch);
  const std::uint8_t* pixels = image.rgba.data();
  for (int y0 = 0; y0 < h; y0 += kBatch) {
    const int n = std::min(kBatch, h - y0);
    for (int k = 0; k < n; ++k) {
      const int y = y0 + k;
      std::uint8_t* row = rows.data() + size_t(k) * (stride + 1);
      const std::uint8_t* src = pixels + size_t(y) * stride;
      if (y == 0) {
        row[0] = 0;
        std::memcpy(row + 1, src, stride);
      } else {
        row[0] = 2;
        const std::uint8_t* above = src - stride;
        // The difference wraps at 256: 3 below 5 is stored as 254, and a decoder adding 5 gets 3
        // again.
        for (size_t i = 0; i < stride; ++i) row[1 + i] = std::uint8_t(src[i] - above[i]);
      }
    }
    z.next_in = rows.data();
    z.avail_in = uInt((stride + 1) * size_t(n));
    // Only the last batch ends the stream: 70 rows go in as 32, 32 and 6, and the third has y0 + n
    // = 70.
    deflate(&z, y0 + n >= h ? Z_FINISH : Z_NO_FLUSH);
  }
  if (h == 0) deflate(&z, Z_FINISH);
  // Cuts off the unused part of the bound before CloseChunk, which takes the chunk's length from
  // the vector's size.
  out.resize(dataStart + z.total_out);
  deflateEnd(&z);
  CloseChunk(out, chunk);
  chunk = OpenChunk(out, "IEND");
  CloseChunk(out, chunk);
  return out;
}

bool WritePngFile(const CapturedImage& image, const std::filesystem::path& path,
                  std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // EncodePng reads width * height * 4 bytes without checking, so a mismatched buffer has to stop
  // here.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    return fail("no picture to write to " + path.string());
  const std::vector<std::uint8_t> png = EncodePng(image);
  std::filesystem::path partial = path;
  partial += ".partial";
  std::FILE* f = std::fopen(partial.c_str(), "wb");
  if (!f) return fail("cannot write " + path.string() + ": " + std::strerror(errno));
  const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Closing flushes what is still buffered, so a full disk may show up only here.
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (!wrote || !closed) {
    std::filesystem::remove(partial, ec);
    return fail("cannot write " + path.string() + ": the disk refused the data");
  }
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    return fail("cannot replace " + path.string() + ": " + ec.message());
  }
  NoteWritten(path, image);
  return true;
}

void WaitForPicture(const std::filesystem::path& path) {
  Registry& r = Registry::Get();
  const std::string key = Key(path);
  std::unique_lock lock(r.mutex);
  // A path is finished when its key is gone, not when its count is zero, which is why Run erases
  // the entry.
  r.changed.wait(lock, [&] { return r.pending.find(key) == r.pending.end(); });
}

std::optional<std::pair<int, int>> WrittenPictureSize(const std::filesystem::path& path) {
  Registry::Written w;
  {
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    auto it = r.written.find(Key(path));
    if (it == r.written.end()) return std::nullopt;
    // The entry is copied so that the file queries below run without holding the registry's mutex.
    w = it->second;
  }
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) != w.size || ec) return std::nullopt;
  if (std::filesystem::last_write_time(path, ec) != w.stamp || ec) return std::nullopt;
  return std::pair{w.width, w.height};
}

// ---- the writer thread ----------------------------------------------------------------------

PngWriter::~PngWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // Run returns only once the queue is empty, so this waits for the files still queued. The thread
  // is not joinable if Write was never called.
  if (thread_.joinable()) thread_.join();
}

void PngWriter::Write(CapturedImage image, std::filesystem::path path) {
  {
    Registry& r = Registry::Get();
    std::lock_guard lock(r.mutex);
    // Counted before the job is queued, so a reader is held back even while this call waits for
    // room. The same path written twice counts 2 and is released after the second.
    ++r.pending[Key(path)];
  }
  {
    std::unique_lock lock(mutex_);
    // The job being written has already left jobs_, so up to maxQueued_ + 1 pictures can be held
    // at once.
    done_.wait(lock, [&] { return jobs_.size() < maxQueued_; });
    jobs_.push_back({std::move(image), std::move(path)});
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void PngWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and every file is written
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Taking the job freed a place in the queue, which a blocked Write may be waiting for.
    done_.notify_all();
    // Encoding and disk work run unlocked, so other threads can queue pictures and take results
    // meanwhile.
    lock.unlock();
    Result result;
    result.path = job.path;
    result.written = WritePngFile(job.image, job.path, &result.error);
    {
      Registry& r = Registry::Get();
      std::lock_guard registryLock(r.mutex);
      auto it = r.pending.find(Key(job.path));
      if (it != r.pending.end() && --it->second == 0) r.pending.erase(it);
    }
    Registry::Get().changed.notify_all();
    lock.lock();
    busy_ = false;
    // Only the latest buffer is kept; one that nobody took is replaced.
    spare_ = std::move(job.image.rgba);
    results_.push_back(std::move(result));
    done_.notify_all();
  }
}

std::vector<std::uint8_t> PngWriter::TakeSpareBuffer() {
  std::lock_guard lock(mutex_);
  return std::exchange(spare_, {});
}

std::vector<PngWriter::Result> PngWriter::TakeResults() {
  std::lock_guard lock(mutex_);
  return std::exchange(results_, {});
}

std::vector<PngWriter::Result> PngWriter::Finish() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough, as the last job leaves it before its file is written; busy_
  // covers that time.
  done_.wait(lock, [&] { return jobs_.empty() && !busy_; });
  return std::exchange(results_, {});
}

bool PngWriter::idle() const {
  std::lock_guard lock(mutex_);
  return jobs_.empty() && !busy_;
}

}  // namespace eng
