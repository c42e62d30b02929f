#pragma once
// Reading the media modules' content files (controllers/, materials/) for asset loaders.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Assets.h"

namespace eng {

// Problems found in one content file, each at a JSON pointer.
class FileProblems {
 public:
  explicit FileProblems(std::string file) : file_(std::move(file)) {}
  void Error(const std::string& where, const std::string& message) {
    list_.push_back({file_, where, message, false});
  }
  const std::string& file() const { return file_; }
  const std::vector<ContentError>& list() const { return list_; }
  bool empty() const { return list_.empty(); }

 private:
  std::string file_;
  std::vector<ContentError> list_;
};

// Reads <contentDir>/<folder>/<name>.json (comments allowed). nullopt with the reason in
// `problems` when it is missing or not JSON.
std::optional<Json> ReadMediaJson(const std::filesystem::path& contentDir,
                                  const std::string& folder, const std::string& name,
                                  FileProblems& problems);

// Hands a file's problems to the loading scene (when there is one) and says what the field
// that named the asset should report.
void ReportToRequest(AssetRequest& request, const FileProblems& problems, std::string& error);

}  // namespace eng
