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

}  // namespace
}  // namespace eng
