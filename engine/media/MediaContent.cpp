/*
 * Loads the JSON files behind media assets and carries their problems back to whoever asked.
 * ReadMediaJson collects problems in a FileProblems, which ReportToRequest then turns into scene
 * errors or one message for the field.
 */
#include "engine/media/MediaContent.h"

#include "engine/scene/SceneFile.h"

namespace eng {

std::optional<Json> ReadMediaJson(const std::filesystem::path& contentDir,
                                  const std::string& folder, const std::string& name,
                                  FileProblems& problems) {
  const std::filesystem::path path = contentDir / folder / (name + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    problems.Error("", "no such file");
    return std::nullopt;
  }
  std::vector<ContentError> errors;
  // Parse errors go through a local list because FileProblems adds the file name itself.
  auto json = ReadContentJson(path, problems.file(), errors);
  for (const ContentError& e : errors) problems.Error(e.where, e.message);
  return json;
}

// Leaves error untouched when there are no problems. Without a scene list, three problems give the
// first one's text plus "(and 2 more)".
void ReportToRequest(AssetRequest& request, const FileProblems& problems, std::string& error) {
  if (problems.empty()) return;
  if (request.ctx && request.ctx->errors) {
    for (const ContentError& e : problems.list()) request.ctx->errors->push_back(e);
    error = "see the errors in " + problems.file();
    return;
  }
  error = problems.list().front().ToString();
  if (problems.list().size() > 1)
    error += " (and " + std::to_string(problems.list().size() - 1) + " more)";
}

}  // namespace eng
