// A scene file as `deskbell check` reads it: parse, build every object, template and timeline
// into a scratch engine, run every content check. Templates it names come from the built-in
// content, so the seeds (the built-in scenes and templates) reach deep.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/ContentCheck.h"
#include "engine/scene/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::JsonTextError error;
  auto json = eng::ParseOrderedJsonText(text, true, error);
  if (!json) return 0;
  std::vector<eng::ContentError> errors;
  eng::CheckScene(*json, DESKBELL_DEFAULT_CONTENT_DIR, "scenes/Fuzz.json", errors);
  // A template file has the same object syntax: the same text as one placed template root.
  if (json->is_object() && !json->contains("objects")) {
    eng::Json scene = {{"objects", eng::Json::array({*json})}};
    eng::CheckScene(scene, DESKBELL_DEFAULT_CONTENT_DIR, "templates/Fuzz.json", errors);
  }
  for (const auto& e : errors) (void)e.ToString();
  return 0;
}
