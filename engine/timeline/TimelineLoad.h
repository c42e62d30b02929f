#pragma once
// Reading a scene's "timelines" section (docs/timelines.md has the format) into timeline assets.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Assets.h"
#include "engine/timeline/TimelineAsset.h"

namespace eng {

// The asset loader registered for "timeline:NAME": parses the named timeline of the scene's
// "timelines" section. Problems are reported to the request's context with the scene file and
// the JSON pointer; the asset is returned even then (the load has failed anyway).
std::shared_ptr<const void> LoadTimelineAsset(const std::string& name, AssetRequest& request,
                                              std::string& error);

// Parses every timeline of a scene's "timelines" section (also those nothing refers to), for
// content checks. Object references are deferred on `ctx` like all others; keep the result
// alive until they are resolved. Other asset kinds named by markers go through ctx.assets, or
// through a resolver on `contentDir` when ctx has none.
std::map<std::string, std::shared_ptr<const TimelineAsset>> ParseTimelines(
    const Json& section, LoadContext& ctx, const std::filesystem::path& contentDir = {});

}  // namespace eng
