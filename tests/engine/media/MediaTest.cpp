// Materials, line meshes, painting, and the scene names of the built-in media, camera and
// physics types.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/media/Material.h"
#include "engine/media/Renderers.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/TempDir.h"

namespace {

// Shows both ways to write a colour, as a list of numbers and as a hex string.
const char* kChalk = R"({
  "renderQueue": 3002,
  "colors": {"_Color": [1, 1, 1, 0.5], "_SplatColor1": "#FF8000"},
  "textures": {"_SplatTex": "sprite:Splat"},
  "floats": {"_Glossiness": 0.25}
})";

TEST(MediaMaterialTest, MaterialFilesReadIntoNamedProperties) {
  std::vector<eng::ContentError> errors;
  auto m =
      eng::Material::FromJson(eng::Json::parse(kChalk), "Chalk", "materials/Chalk.json", errors);
  // The message is only evaluated when the check fails, so errors[0] is not touched while the list
  // is empty.
  ASSERT_TRUE(m) << errors[0].ToString();
  EXPECT_EQ(m->renderQueue, 3002);
  EXPECT_EQ(m->color(), (eng::Color{1, 1, 1, 0.5f}));
  // FF is 255, or 1; 80 is 128, or 128/255; 00 is 0. Without alpha digits the alpha is 1.
  EXPECT_EQ(m->GetColor("_SplatColor1"), (eng::Color{1, 128 / 255.f, 0, 1}));
  // The "sprite:" prefix is not part of the stored name.
  EXPECT_EQ(m->GetTexture("_SplatTex"), "Splat");
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.25f);
  EXPECT_FALSE(m->HasProperty("_Other"));

  struct Case {
    const char* json;
    const char* where;
  };
  // A wrong value is located by its path, and so is a key that is not known. The last case has a
  // list where an object belongs, so the place is the root, "/".
  for (Case c : {Case{R"({"colors": {"_Color": "red"}})", "/colors/_Color"},
                 Case{R"({"floats": {"_F": "x"}})", "/floats/_F"},
                 Case{R"({"renderQueue": 1.5})", "/renderQueue"},
                 Case{R"({"shininess": 1})", "/shininess"}, Case{R"([1, 2])", "/"}}) {
    SCOPED_TRACE(c.json);
    // The list is shared by all cases; without this errors[0] would still be the first case's
    // error.
    errors.clear();
    EXPECT_FALSE(
        eng::Material::FromJson(eng::Json::parse(c.json), "M", "materials/M.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "materials/M.json");
    EXPECT_EQ(errors[0].where, c.where);
  }
}

TEST(MediaMaterialTest, WritingARenderersMaterialChangesOnlyThatRenderer) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir.path() / "materials");
  test_support::WriteFile(dir.path() / "materials" / "Chalk.json", kChalk);
  eng::SceneAssets assets(dir.path(), nullptr);
  std::vector<eng::ContentError> errors;
  eng::LoadContext ctx;
  ctx.errors = &errors;
  ctx.assets = &assets;

  eng::Engine engine;
  auto& a = engine.CreateObject("A").AddComponent<eng::BoxRenderer>();
  auto& b = engine.CreateObject("B").AddComponent<eng::BoxRenderer>();
  // Both reads go through the same ctx and so the same SceneAssets, which is what lets the two
  // slots share one material.
  eng::Codec<eng::MaterialSlot>::Read("material:Chalk", a.materialSlot, ctx);
  eng::Codec<eng::MaterialSlot>::Read("material:Chalk", b.materialSlot, ctx);
  ASSERT_TRUE(errors.empty()) << errors[0].ToString();
  ASSERT_NE(a.sharedMaterial(), nullptr);
  EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial()) << "one shared copy per scene load";
  EXPECT_EQ(a.renderQueue(), 3002);
  a.color = {0, 1, 0, 1};
  EXPECT_EQ(a.drawColor(), (eng::Color{0, 1, 0, 0.5f})) << "tint times the material colour";

  a.material().SetColor({1, 0, 0, 1});
  // The first call of material() gave this renderer a copy of its own. Its red times the green
  // tint leaves no colour: (0 * 1, 1 * 0, 0 * 0, 1 * 1).
  EXPECT_EQ(a.drawColor(), (eng::Color{0, 0, 0, 1}));
  EXPECT_EQ(b.drawColor().a, 0.5f) << "the other renderer keeps the shared material";
  // sharedMaterial() still returns the common material, not the renderer's own copy.
  EXPECT_EQ(a.sharedMaterial()->color().a, 0.5f);

  // Writing the shared material shows on every renderer that still shares it.
  b.sharedMaterial()->SetColor("_SplatColor1", {0, 0, 1, 1});
  EXPECT_EQ(b.materialSlot.get().GetColor("_SplatColor1"), (eng::Color{0, 0, 1, 1}));
  // This renderer draws with its own copy by now, so a write to the shared material does not reach
  // it.
  EXPECT_NE(a.materialSlot.get().GetColor("_SplatColor1"), (eng::Color{0, 0, 1, 1}));
  // A slot is written as the reference it was read from, even after the renderer has changed its
  // own copy.
  EXPECT_EQ(eng::Codec<eng::MaterialSlot>::Write(a.materialSlot), "material:Chalk");

  // A renderer without a material gets a plain white one of its own on first write.
  auto& c = engine.CreateObject("C").AddComponent<eng::BoxRenderer>();
  EXPECT_EQ(c.sharedMaterial(), nullptr);
  c.material().SetColor({1, 1, 1, 0.25f});
  EXPECT_EQ(c.drawColor().a, 0.25f);
}

TEST(MediaRenderersTest, LinesBakeIntoQuadsInTheObjectsSpace) {
  eng::Engine engine;
  auto& o = engine.CreateObject("Line");
  o.transform().localPosition = {10, 0, 0};
  auto& line = o.AddComponent<eng::LineRenderer>();
  // World positions, starting at the object itself, so in its own space the line runs from (0, 0)
  // to (2, 0) and up to (2, 3).
  line.points = {{10, 0, 0}, {12, 0, 0}, {12, 0, 0}, {12, 3, 0}};
  line.width = 0.5f;
  const eng::Mesh mesh = line.BakeMesh();
  // Four points make three segments, one of them with no length. The other two give 4 vertices and
  // 2 triangles each.
  ASSERT_EQ(mesh.vertices.size(), 8u) << "two quads: the repeated point makes none";
  ASSERT_EQ(mesh.triangleCount(), 4);
  const eng::Bounds bounds = mesh.bounds();
  EXPECT_NEAR(bounds.min().x, 0, 1e-5) << "local to the object at x = 10";
  // The upright segment stands at x = 2 and reaches half the width, 0.25, to each side. The level
  // one gives the lowest y, -0.25, in the same way. The ends are not lengthened, so the top stays
  // at 3.
  EXPECT_NEAR(bounds.max().x, 2.25f, 1e-5);
  EXPECT_NEAR(bounds.min().y, -0.25f, 1e-5);
  EXPECT_NEAR(bounds.max().y, 3, 1e-5);
  EXPECT_NEAR(bounds.size.z, 0, 1e-5) << "facing the view along z";
  for (int index : mesh.triangles) ASSERT_LT(index, 8);

  // A line without points must give an empty mesh.
  line.SetPositionCount(0);
  EXPECT_EQ(line.BakeMesh().triangleCount(), 0);
}

TEST(MediaRenderersTest, PaintTargetsRecordStrokesWhileEnabled) {
  eng::Engine engine;
  auto& wall = engine.CreateObject("Wall");
  auto& renderer = wall.AddComponent<eng::BoxRenderer>();
  auto& paint = wall.AddComponent<eng::PaintTarget>();
  paint.brushColor = {0, 0, 0, 1};
  EXPECT_TRUE(paint.Paint({0.1f, 0.1f}));
  EXPECT_TRUE(paint.Paint({0.2f, 0.1f}));
  EXPECT_FALSE(paint.Paint({1.5f, 0.1f})) << "off the surface";
  // NaN must be refused like a point off the surface. Neither leaves a point behind: the first
  // stroke ends up with two.
  EXPECT_FALSE(paint.Paint({NAN, 0.1f}));

  // From here on the paint colour comes from this property of the renderer's material instead of
  // brushColor.
  paint.colorProperty = "_SplatColor1";
  renderer.material().SetColor("_SplatColor1", {0, 1, 0, 1});
  EXPECT_TRUE(paint.Paint({0.3f, 0.1f}));  // the colour changed: a new stroke
  // The colour stays the same, so only this call separates the second stroke from the third.
  paint.EndStroke();
  EXPECT_TRUE(paint.Paint({0.9f, 0.9f}));
  paint.SetEnabled(false);
  EXPECT_FALSE(paint.Paint({0.5f, 0.5f}));

  const auto& strokes = paint.strokes();
  ASSERT_EQ(strokes.size(), 3u);
  EXPECT_EQ(strokes[0].points.size(), 2u);
  EXPECT_EQ(strokes[0].color, (eng::Color{0, 0, 0, 1}));
  EXPECT_EQ(strokes[1].color, (eng::Color{0, 1, 0, 1}));
  EXPECT_EQ(strokes[2].points.size(), 1u);
}

TEST(MediaContentTest, ShippedControllersAndMaterialsLoadCleanly) {
  const std::filesystem::path content = DESKBELL_DEFAULT_CONTENT;
  eng::SceneAssets assets(content, nullptr);
  std::vector<eng::ContentError> errors;
  eng::LoadContext ctx;
  ctx.errors = &errors;
  ctx.assets = &assets;
  int loaded = 0;
  for (const char* folder : {"controllers", "materials"}) {
    // Either folder may be absent. The check on loaded at the end keeps the test from passing when
    // no file was found at all.
    if (!std::filesystem::is_directory(content / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
      if (entry.path().extension() != ".json") continue;
      // A reference gives the file name without folder and extension.
      const std::string name = entry.path().stem().string();
      SCOPED_TRACE(entry.path().string());
      if (std::string(folder) == "controllers") {
        eng::Asset<eng::AnimatorController> c;
        eng::Codec<eng::Asset<eng::AnimatorController>>::Read("controller:" + name, c, ctx);
        EXPECT_TRUE(c);
      } else {
        eng::MaterialSlot slot;
        eng::Codec<eng::MaterialSlot>::Read("material:" + name, slot, ctx);
        EXPECT_NE(slot.sharedMaterial(), nullptr);
      }
      ++loaded;
    }
  }
  // Reports every error from all the files together, instead of stopping at the first.
  for (const auto& e : errors) ADD_FAILURE() << e.ToString();
  EXPECT_GT(loaded, 0);
}

TEST(MediaReflectionTest, BuiltInTypesHaveTheirSceneFieldsAndOperations) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> ops;
  };
  // The least each type must offer: the loop looks up only these names, so a type may have further
  // fields and operations without failing.
  const Case cases[] = {
      {"Camera",
       {"enabled", "fieldOfView", "orthographic", "orthographicSize", "main", "targetTexture"},
       {}},
      {"AudioSource", {"enabled", "clip", "volume", "loop", "playOnAwake"}, {"Play", "Stop"}},
      {"BoxCollider", {"enabled", "isTrigger", "center", "size"}, {}},
      {"SphereCollider", {"enabled", "isTrigger", "center", "radius"}, {}},
      {"MeshCollider", {"enabled", "isTrigger", "bounds"}, {}},
      {"BoxCollider2D", {"enabled", "isTrigger", "center", "size"}, {}},
      {"RigidBody", {"enabled", "mass", "useGravity", "isKinematic", "drag", "velocity"}, {}},
      {"ParticleEffect",
       {"enabled", "duration", "loop", "maxParticles", "emissionRate"},
       {"Play", "Stop"}},
      {"Animator", {"enabled", "controller"}, {"Play"}},
      {"SpriteRenderer", {"enabled", "sprite", "color", "flipX", "size", "material"}, {}},
      {"BoxRenderer", {"enabled", "color", "size", "material"}, {}},
      {"LineRenderer", {"enabled", "points", "width", "color", "useWorldSpace", "material"}, {}},
      {"Outline", {"enabled", "color", "width"}, {}},
      {"PaintTarget", {"enabled", "brushColor", "brushSize"}, {}},
      {"WorldText", {"enabled", "text", "color", "size"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const eng::TypeInfo* t = eng::Registry::Get().Find(std::string(c.type));
    // Fatal, because t is dereferenced below; a type that is not registered ends the test, and the
    // types after it go unchecked. A missing field or operation is only reported, so one run can
    // list several.
    ASSERT_NE(t, nullptr);
    // The type must be a component that can be created by name: not abstract, and with a create
    // function.
    EXPECT_TRUE(t->isComponent && !t->isAbstract && t->create);
    for (const char* f : c.fields) EXPECT_NE(t->FindField(f), nullptr) << f;
    for (const char* op : c.ops) EXPECT_NE(t->FindOp(op), nullptr) << op;
  }
  const eng::OpInfo* play = eng::Registry::Get().Find(std::string("Animator"))->FindOp("Play");
  // Play takes the name of a state, so a call by name has to pass a string.
  EXPECT_EQ(play->arg, eng::ArgKind::String);
}

}  // namespace
