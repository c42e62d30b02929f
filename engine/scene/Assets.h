#pragma once
// Content outside the object tree, named in scene data as "prefix:NAME": timeline:, sprite:,
// clip:, controller:, material:, template:. Each engine module registers a loader for its
// prefix; a scene load resolves references through them and caches what they return.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/reflect/Reflect.h"

namespace eng {

// What a loader may read: the content root, the open scene file's inline sections
// ("timelines"), and the scene's load context for errors and object references.
struct AssetRequest {
  std::filesystem::path contentDir;
  const Json* sceneTimelines = nullptr;  // the scene file's "timelines" object, if any
  LoadContext* ctx = nullptr;            // errors go here; its pointer is set to the asset's place
};

using AssetLoader = std::function<std::shared_ptr<const void>(
    const std::string& name, AssetRequest& request, std::string& error)>;

struct AssetKind {
  std::string prefix;
  std::type_index type = typeid(void);
  AssetLoader load;
};

class AssetKinds {
 public:
  static AssetKinds& Get();
  bool Add(std::string prefix, std::type_index type, AssetLoader loader);
  const AssetKind* Find(const std::string& prefix) const;

 private:
  std::map<std::string, AssetKind> kinds_;
};

// A field that names an asset: `Asset<TimelineAsset> playableAsset;` read from "timeline:Day00".
// T names its prefix with `static constexpr const char* kAssetPrefix = "timeline";`.
template <class T>
struct Asset {
  std::string name;
  std::shared_ptr<const T> ptr;
  const T* get() const { return ptr.get(); }
  const T* operator->() const { return ptr.get(); }
  explicit operator bool() const { return ptr != nullptr; }
};

// One cache per scene load; resolves "prefix:NAME" through the registered loaders.
class SceneAssets : public AssetResolver {
 public:
  SceneAssets(std::filesystem::path contentDir, const Json* sceneTimelines)
      : contentDir_(std::move(contentDir)), timelines_(sceneTimelines) {}
  std::shared_ptr<const void> Resolve(const std::string& prefix, const std::string& name,
                                      std::type_index type, LoadContext& ctx,
                                      std::string& error) override;
  const std::filesystem::path& contentDir() const { return contentDir_; }

 private:
  std::filesystem::path contentDir_;
  const Json* timelines_;
  std::map<std::string, std::shared_ptr<const void>> cache_;
};

template <class T>
struct Codec<Asset<T>> {
  static std::string Name() { return std::string(T::kAssetPrefix) + " asset"; }
  static void Read(const Json& j, Asset<T>& v, LoadContext& ctx) {
    if (j.is_null()) return;
    const std::string prefix = T::kAssetPrefix;
    if (!j.is_string() || j.get<std::string>().rfind(prefix + ":", 0) != 0)
      return ctx.Error("expected \"" + prefix + ":NAME\"");
    v.name = j.get<std::string>().substr(prefix.size() + 1);
    if (!ctx.assets) return;
    std::string error;
    auto p = ctx.assets->Resolve(prefix, v.name, typeid(T), ctx, error);
    if (!p) return ctx.Error(error.empty() ? "unknown " + prefix + " \"" + v.name + "\"" : error);
    v.ptr = std::static_pointer_cast<const T>(p);
  }
  static Json Write(const Asset<T>& v) {
    return v.name.empty() ? Json() : Json(std::string(T::kAssetPrefix) + ":" + v.name);
  }
};

}  // namespace eng

// Registers the loader of an asset prefix: ENG_REGISTER_ASSET_KIND(TimelineAsset, LoadTimeline);
// the loader returns std::shared_ptr<const T>.
#define ENG_REGISTER_ASSET_KIND(T, LOADER)                                      \
  [[maybe_unused]] static const bool ENG_CONCAT(eng_asset_kind_, __COUNTER__) = \
      ::eng::AssetKinds::Get().Add(T::kAssetPrefix, typeid(T), LOADER)
