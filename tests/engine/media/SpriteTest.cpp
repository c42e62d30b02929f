/*
 * Checks that a sprite reference turns into an asset carrying the picture's width and height,
 * using small files written to a temporary folder. The first test goes through the reflected field
 * of Image and reads failures from the LoadContext's error list; the second asks SceneAssets
 * directly and gets its error as a string. In the second, each load builds a new SceneAssets, yet
 * an unchanged file yields the same pointer, so what is remembered outlives a single SceneAssets.
 * Both tests put the process id in the folder name, which keeps processes running side by side
 * apart.
 */
#include "engine/media/Sprite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/ui/Graphic.h"

namespace eng {
namespace {

TEST(UiSprite, SceneDataNamesSpritesThatMustExistAsPngs) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("deskbell-ui-sprites-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sprites");
  {
    // A PNG header: signature, then the IHDR chunk with width 4 and height 2.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    0,    0,    4,    0, 0, 0, 2};
    // The 24 bytes end right after the height, so a sprite loads from its header with no pixel
    // data present. The temporary stream closes the file at the end of the statement, before
    // anything reads it.
    std::ofstream(dir / "sprites" / "ok.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof png);
    std::ofstream(dir / "sprites" / "bad.png") << "not a picture";
  }
  struct Case {
    const char* value;
    const char* error;  // empty: loads
  };
  const Case cases[] = {
      {"sprite:ok", ""},
      {"sprite:gone", "missing sprite gone"},
      {"sprite:bad", "sprite bad: "},
      {"sprite:../ok", "invalid asset name"},
      {"ok", "expected \"sprite:NAME\""},
  };
  for (const Case& c : cases) {
    SceneAssets assets(dir, nullptr);
    std::vector<ContentError> errors;
    LoadContext ctx;
    ctx.file = "scenes/S.json";
    ctx.errors = &errors;
    ctx.assets = &assets;
    Image image;
    const TypeInfo* type = Registry::Get().Find("Image");
    ASSERT_NE(type, nullptr);
    type->FindField("sprite")->read(&image, Json(c.value), ctx);
    if (!*c.error) {
      // The streamed text is evaluated only on failure, so errors[0] is not touched while the list
      // is empty.
      EXPECT_TRUE(errors.empty()) << c.value << ": " << errors[0].ToString();
      ASSERT_TRUE(image.sprite);
      EXPECT_EQ(image.sprite->width, 4);
      EXPECT_EQ(image.sprite->height, 2);
      continue;
    }
    ASSERT_EQ(errors.size(), 1u) << c.value;
    EXPECT_NE(errors[0].message.find(c.error), std::string::npos) << errors[0].message;
  }
  std::filesystem::remove_all(dir);
}

// A sprite's header is read once and again when its file changes; a removed file is missing.
TEST(UiSprite, ASpriteFileThatChangesIsReadAgain) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("deskbell-ui-sprites-change-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sprites");
  auto write = [&](unsigned char width, bool padded) {
    unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',  0, 0, 0, 13,
                           'I',  'H', 'D', 'R', 0,    0,    0,    width, 0, 0, 0, 2};
    std::ofstream out(dir / "sprites" / "s.png", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png), sizeof png);
    if (padded) out << "more";  // another size, whatever the clock's resolution
  };
  auto load = [&](std::string& error) -> std::shared_ptr<const SpriteAsset> {
    SceneAssets assets(dir, nullptr);
    LoadContext ctx;
    return std::static_pointer_cast<const SpriteAsset>(
        assets.Resolve("sprite", "s", typeid(SpriteAsset), ctx, error));
  };
  std::string error;
  write(4, false);
  auto first = load(error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->width, 4);
  // Compares pointers, not contents: two separate but equal assets would fail here.
  EXPECT_EQ(load(error), first);  // the same header, not read again
  write(8, true);
  auto changed = load(error);
  ASSERT_TRUE(changed) << error;
  EXPECT_EQ(changed->width, 8);
  std::filesystem::remove(dir / "sprites" / "s.png");
  EXPECT_FALSE(load(error));
  EXPECT_NE(error.find("missing sprite s"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
