/*
 * Keeps a table from asset prefix to loader and type, and turns a prefix and name into a shared
 * object during a scene load. Resolve finds the kind, compares the type, then answers from its
 * cache or runs the loader. A failure comes back as null with a reason in `error`.
 */
#include "engine/scene/Assets.h"

namespace eng {

AssetKinds& AssetKinds::Get() {
  static AssetKinds kinds;
  return kinds;
}

bool AssetKinds::Add(std::string prefix, std::type_index type, AssetLoader loader) {
  kinds_[prefix] = {prefix, type, std::move(loader)};
  return true;
}

const AssetKind* AssetKinds::Find(const std::string& prefix) const {
  auto it = kinds_.find(prefix);
  return it == kinds_.end() ? nullptr : &it->second;
}

std::shared_ptr<const void> SceneAssets::Resolve(const std::string& prefix, const std::string& name,
                                                 std::type_index type, LoadContext& ctx,
                                                 std::string& error) {
  const AssetKind* kind = AssetKinds::Get().Find(prefix);
  if (!kind) {
    error = "unknown asset kind \"" + prefix + ":\"";
    return nullptr;
  }
  // The codec casts the returned void pointer straight to its own type, so a mismatch has to stop
  // here.
  if (kind->type != type) {
    error = "a " + prefix + ": asset does not fit here";
    return nullptr;
  }
  const std::string key = prefix + ":" + name;
  if (auto it = cache_.find(key); it != cache_.end()) {
    if (!it->second) error = "broken " + key + " (see the errors above)";
    return it->second;
  }
  // A name from content never becomes a path outside the content folder.
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' ||
      name.find('\\') != std::string::npos) {
    error = "invalid asset name \"" + name + "\"";
    return nullptr;
  }
  cache_[key] = nullptr;  // a loader that refers back to itself sees "broken", not a loop
  AssetRequest request{contentDir_, timelines_, &ctx};
  auto loaded = kind->load(name, request, error);
  // A null result stays cached too, so later references get the "broken" message without running
  // the loader again.
  cache_[key] = loaded;
  return loaded;
}

}  // namespace eng
