/*
 * Loads materials from JSON and gives renderers shared or private access to them. LoadMaterial
 * reads the file, FromJson turns it into property maps, and problems from both steps end up in one
 * report; a single problem rejects the whole material. MaterialSlot then works as copy-on-write:
 * reads go to the shared material until material() is first called, and to the slot's own copy
 * from then on.
 */
#include "engine/media/Material.h"

#include "engine/media/MediaContent.h"
#include "engine/reflect/Reflect.h"

namespace eng {

namespace {

std::shared_ptr<const void> LoadMaterial(const std::string& name, AssetRequest& request,
                                         std::string& error) {
  const std::string file = "materials/" + name + ".json";
  FileProblems problems(file);
  std::shared_ptr<Material> material;
  if (auto json = ReadMediaJson(request.contentDir, "materials", name, problems)) {
    std::vector<ContentError> errors;
    material = Material::FromJson(*json, name, file, errors);
    for (const ContentError& e : errors) problems.Error(e.where, e.message);
  }
  ReportToRequest(request, problems, error);
  if (!problems.empty()) return nullptr;
  return std::make_shared<MaterialAsset>(MaterialAsset{std::move(material)});
}

}  // namespace

bool Material::HasProperty(const std::string& p) const {
  return colors.count(p) || textures.count(p) || floats.count(p);
}

Color Material::GetColor(const std::string& p, Color fallback) const {
  auto it = colors.find(p);
  return it == colors.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& p, float fallback) const {
  auto it = floats.find(p);
  return it == floats.end() ? fallback : it->second;
}

std::string Material::GetTexture(const std::string& p) const {
  auto it = textures.find(p);
  return it == textures.end() ? std::string() : it->second;
}

std::shared_ptr<Material> Material::FromJson(const Json& json, std::string name,
                                             const std::string& file,
                                             std::vector<ContentError>& errors) {
  // The caller's list may already hold errors, so only growth counts as failure: 2 on entry and 2
  // at the end succeeds, 3 at the end fails.
  const size_t before = errors.size();
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  LoadContext ctx;
  ctx.file = file;
  ctx.errors = &errors;
  if (!json.is_object()) {
    ctx.Error("expected an object with \"colors\", \"textures\", \"floats\", \"renderQueue\"");
    return nullptr;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    // Each Push needs its Pop on every path through the loop, or later errors would be reported
    // under the wrong JSON pointer.
    ctx.Push(key);
    if (key == "renderQueue") {
      Codec<int>::Read(v, m->renderQueue, ctx);
    } else if (key == "colors" || key == "textures" || key == "floats") {
      if (!v.is_object()) ctx.Error("expected an object of named properties");
      // Reporting a non-object does not leave this branch, so the loop condition tests the type
      // again; key() is valid only on object iterators.
      for (auto p = v.begin(); v.is_object() && p != v.end(); ++p) {
        ctx.Push(p.key());
        if (key == "colors") {
          Color c;
          Codec<Color>::Read(p.value(), c, ctx);
          // The value is stored even if Read reported a problem, but the error count then discards
          // the whole material at the end.
          m->colors[p.key()] = c;
        } else if (key == "floats") {
          float f = 0;
          Codec<float>::Read(p.value(), f, ctx);
          m->floats[p.key()] = f;
        } else {
          std::string s;
          Codec<std::string>::Read(p.value(), s, ctx);
          // Both spellings end up as a bare sprite name: "sprite:coin" loses its 7-character
          // prefix and "coin" stays as it is.
          if (s.rfind("sprite:", 0) == 0) s = s.substr(7);
          m->textures[p.key()] = s;
        }
        ctx.Pop();
      }
    } else {
      ctx.Error("unknown key \"" + key + "\" (expected colors, textures, floats, renderQueue)");
    }
    ctx.Pop();
  }
  if (errors.size() != before) return nullptr;
  return m;
}

const Material& MaterialSlot::get() const {
  // Static, so the returned reference stays valid for slots that have neither an own nor a shared
  // material.
  static const Material kPlain;
  if (own_) return *own_;
  return shared_ ? *shared_ : kPlain;
}

Material& MaterialSlot::material() {
  // Copying from get() also covers a slot without a shared material, which starts from the plain
  // one. Later edits to the shared material no longer reach this slot.
  if (!own_) own_ = std::make_shared<Material>(get());
  return *own_;
}

void MaterialSlot::SetSharedMaterial(std::shared_ptr<Material> material, std::string assetName) {
  shared_ = std::move(material);
  assetName_ = std::move(assetName);
  // get() prefers the own copy, so leaving it would hide the new material. References obtained
  // from material() must not be kept across this call.
  own_.reset();
}

ENG_REGISTER_ASSET_KIND(MaterialAsset, LoadMaterial);

}  // namespace eng
