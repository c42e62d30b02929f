// Drawing into a part of the output (the letterboxed game frame of a window).
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

namespace eng {
namespace {

TEST(RendererFrame, DrawsAndCapturesOnlyTheFrame) {
  std::string error;
  auto renderer = Renderer::CreateHeadless(200, 100, &error);
  ASSERT_NE(renderer, nullptr) << error;
  renderer->SetFrame(60, 0, 56, 100);
  EXPECT_EQ(renderer->Width(), 56);
  EXPECT_EQ(renderer->Height(), 100);
  DrawList list;
  list.clear = {0, 0, 1, 1};
  list.width = 56, list.height = 100;
  DrawCommand red;
  red.rect = {-100, 0, 400, 10};  // overhangs the frame on both sides
  red.color = {1, 0, 0, 1};
  list.commands.push_back(red);
  renderer->Draw(list);
  CapturedImage frame;
  ASSERT_TRUE(renderer->Capture(frame, &error)) << error;
  EXPECT_EQ(frame.width, 56);
  EXPECT_EQ(frame.height, 100);
  EXPECT_EQ(frame.Pixel(0, 5), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(frame.Pixel(55, 50), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
  // The whole output again: the bars stayed black, the overhang did not reach them.
  renderer->SetFrame(0, 0, 0, 0);
  CapturedImage whole;
  ASSERT_TRUE(renderer->Capture(whole, &error)) << error;
  ASSERT_EQ(whole.width, 200);
  EXPECT_EQ(whole.Pixel(10, 5), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
  EXPECT_EQ(whole.Pixel(190, 5), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
  EXPECT_EQ(whole.Pixel(70, 5), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
}

}  // namespace
}  // namespace eng
