#pragma once
// Materials: named colours, textures and floats plus a render queue, from
// content/materials/NAME.json ("material:NAME"). Every renderer that names a material shares
// one copy per scene load; a renderer that writes through material() gets its own copy first.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Assets.h"

namespace eng {

struct Material {
  static constexpr const char* kMainColor = "_Color";

  std::string name;
  std::map<std::string, Color> colors;
  std::map<std::string, std::string> textures;  // sprite names
  std::map<std::string, float> floats;
  int renderQueue = 2000;  // lower draws first (3000 and up: transparent, drawn later)

  // The main colour ("_Color"), white when unset.
  Color color() const { return GetColor(kMainColor, Color{}); }
  void SetColor(Color c) { colors[kMainColor] = c; }
  bool HasProperty(const std::string& property) const;
  Color GetColor(const std::string& property, Color fallback = {}) const;
  void SetColor(const std::string& property, Color value) { colors[property] = value; }
  float GetFloat(const std::string& property, float fallback = 0) const;
  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  std::string GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, std::string sprite) {
    textures[property] = std::move(sprite);
  }

  // Reads a material file's content; problems go to `errors` (file, JSON pointer). nullptr
  // when there were any.
  static std::shared_ptr<Material> FromJson(const Json& json, std::string name,
                                            const std::string& file,
                                            std::vector<ContentError>& errors);
};

// What "material:NAME" resolves to: the scene's shared copy of the material.
struct MaterialAsset {
  static constexpr const char* kAssetPrefix = "material";
  std::shared_ptr<Material> shared;
};

// A renderer's material: the shared one, or its own copy once it was written through
// material().
class MaterialSlot {
 public:
  // What the renderer draws with: its own copy, else the shared material, else plain white.
  const Material& get() const;
  // This renderer's own material; the first call copies the shared one, so writes change only
  // this renderer.
  Material& material();
  // The shared material (writes show on every renderer sharing it); nullptr without one.
  Material* sharedMaterial() const { return shared_.get(); }
  // Shares another material (dropping this renderer's own copy).
  void SetSharedMaterial(std::shared_ptr<Material> material, std::string assetName = {});
  bool hasOwnCopy() const { return own_ != nullptr; }
  const std::string& assetName() const { return assetName_; }

 private:
  std::string assetName_;
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> own_;
};

template <>
struct Codec<MaterialSlot> {
  static std::string Name() { return "material asset"; }
  static void Read(const Json& j, MaterialSlot& slot, LoadContext& ctx) {
    Asset<MaterialAsset> asset;
    Codec<Asset<MaterialAsset>>::Read(j, asset, ctx);
    slot.SetSharedMaterial(asset ? asset->shared : nullptr, asset.name);
  }
  static Json Write(const MaterialSlot& slot) {
    return slot.assetName().empty() ? Json() : Json("material:" + slot.assetName());
  }
};

}  // namespace eng
