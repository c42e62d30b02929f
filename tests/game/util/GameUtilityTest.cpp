// The game's utility helpers: strings and percentages as a table, random picks from the
// engine's seeded generator, layers, copies and screenshots on a real engine.
#include "game/util/GameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TempDir.h"

namespace {

namespace GU = game::GameUtility;

// Checks the helpers mostly by value: text cases run from a table, while random picks, layers,
// copies, screenshots and layout use a live engine. Tests that take screenshots first point the
// engine's data folder at a temporary directory, so nothing is written elsewhere. Failure has
// several forms that callers must tell apart: an empty optional, an empty path, false or an
// exception, depending on the helper.
TEST(GameUtility, TextHelpers) {
  struct Case {
    const char* what;
    std::string got, want;
  };
  // Makes a missing result visible, so that a refusal differs from an empty string: removing ""
  // from "" must give no result, not "".
  const auto none = [](const std::optional<std::string>& s) { return s ? *s : "<none>"; };
  // ToPercentage does not multiply by 100. It keeps at most two decimals and appends the sign, so
  // a third reads 0.33% and a half 0.5%.
  const Case cases[] = {
      {"percent of an int", GU::ToPercentage(12), "12%"},
      {"percent of a third", GU::ToPercentage(1.0f / 3), "0.33%"},
      {"percent of a half", GU::ToPercentage(0.5f), "0.5%"},
      {"percent of a negative", GU::ToPercentage(-2.25), "-2.25%"},
      {"percent of a big int64", GU::ToPercentage(int64_t(123456789)), "123456789%"},
      {"title case of capitals", GU::TitleCase("HELLO BIG WORLD"), "Hello Big World"},
      {"title case keeps apostrophes in words", GU::TitleCase("don't stop"), "Don't Stop"},
      {"first char up", GU::FirstCharToUpper("principal desk"), "Principal desk"},
      {"remove suffix", none(GU::RemoveSuffix("Screenshot.png", ".png", false)), "Screenshot"},
      {"remove suffix ignoring case", none(GU::RemoveSuffix("Photo.PNG", ".png", true)), "Photo"},
      {"remove suffix with case", none(GU::RemoveSuffix("Photo.PNG", ".png", false)), "<none>"},
      {"remove a missing suffix", none(GU::RemoveSuffix("Photo.jpg", ".png", true)), "<none>"},
      {"remove from empty", none(GU::RemoveSuffix("", "", true)), "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  // A suffix longer than the text is simply not found; null arguments, in contrast, throw.
  EXPECT_FALSE(GU::EndsWithIgnoreCase("a", "abc"));
  EXPECT_TRUE(GU::EndsWithIgnoreCase("Report.TXT", ".txt"));
  EXPECT_THROW(GU::EndsWithIgnoreCase(nullptr, "x"), std::invalid_argument);
  EXPECT_THROW(GU::EndsWithIgnoreCase("x", nullptr), std::invalid_argument);
  // Empty text is refused by both helpers and not handed back unchanged.
  EXPECT_THROW(GU::FirstCharToUpper(""), std::invalid_argument);
  EXPECT_THROW(GU::TitleCase(""), std::invalid_argument);
}

TEST(GameUtility, NumbersAndVectors) {
  EXPECT_EQ(GU::Lerp(0, 10, 0.55f), 5);    // truncated
  // -5.5 becomes -5, where rounding down would give -6.
  EXPECT_EQ(GU::Lerp(0, -10, 0.55f), -5);  // toward zero
  EXPECT_EQ(GU::Lerp(10, 20, 1.5f), 25);   // not clamped
  // A negative factor extrapolates backwards: 2 + (4 - 2) x -1 = 0.
  EXPECT_FLOAT_EQ(GU::LerpWithoutClamp(2, 4, -1), 0);
  // Angle 0 points along +x, so the point is the centre's 1 plus the radius 2 on x, with y
  // unchanged.
  const eng::Vec2 p = GU::GetCirclePoint({1, 1}, 2, 0);
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(GU::CastV3(eng::Vec3{1, 2, 3}, 7).z, 7);
  EXPECT_FLOAT_EQ(GU::SetY({1, 2}, 5).y, 5);
  enum class Flags : uint32_t { A = 1, B = 2, C = 4 };
  // 3 holds the bits of A and B; the bit of C, 4, is clear.
  EXPECT_TRUE(GU::Has(Flags(3), Flags::B));
  EXPECT_FALSE(GU::Has(Flags(3), Flags::C));
  EXPECT_EQ(GU::TakeFrom<int>({10, 20, 30, 40}, 1, 2), (std::vector<int>{20, 30}));
  // Start 1 with count 2 would need index 2 of a two-element list. The helper throws and does not
  // return a shorter list.
  EXPECT_THROW(GU::TakeFrom<int>({10, 20}, 1, 2), std::out_of_range);
  EXPECT_THROW(GU::TakeFrom<int>({10, 20}, -1, 1), std::out_of_range);
  eng::ScreenState screen;
  EXPECT_FALSE(GU::IsNotch(screen));
  // A fresh ScreenState counts as having no notch; a safe area 80 lower is enough to report one.
  screen.safeHeight -= 80;
  EXPECT_TRUE(GU::IsNotch(screen));
}

TEST(GameUtility, RandomPicksComeFromTheSeededGenerator) {
  // The random helpers take no engine argument but draw from this one's generator, so it has to
  // exist before they are called.
  eng::Engine engine;
  std::vector<int> order{1, 2, 3, 4, 5, 6};
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 600; ++i) {
    // Each round shuffles a fresh copy, which leaves order intact as the reference for the
    // permutation check.
    std::vector<int> copy = order;
    GU::Shuffle(copy);
    ASSERT_TRUE(std::is_permutation(copy.begin(), copy.end(), order.begin()));
    ++seen[copy];
  }
  // Six elements have 720 orders, and 600 fair shuffles would give roughly 400 different ones, so
  // a bound of 100 leaves a wide margin.
  EXPECT_GT(seen.size(), 100u);  // many different orders, not one
  std::vector<int> one{7};
  GU::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_THROW(GU::Random(std::vector<int>{}), std::out_of_range);
  std::vector<char> allButQ;
  for (char c : GU::alphabets)
    if (c != 'Q') allButQ.push_back(c);
  // With every letter but one excluded the random pick has a single possible result, which makes
  // it testable. Excluding all of them leaves nothing to pick and throws.
  EXPECT_EQ(GU::RandomExcept(allButQ), 'Q');
  EXPECT_THROW(GU::RandomExcept(GU::alphabets), std::invalid_argument);
  for (int i = 0; i < 50; ++i) {
    // A chance of 100 must come out true on every draw.
    EXPECT_TRUE(GU::RandomBools(100));
    const int bit = GU::Random01();
    EXPECT_TRUE(bit == 0 || bit == 1);
  }
}

TEST(GameUtility, LayersCopiesAndScreenshots) {
  // Declared before the engine, so it is destroyed after it and the data folder outlasts the
  // engine's use of it.
  test_support::TempDir data;
  eng::Engine engine;
  engine.SetDataDir(data.path());
  eng::SceneObject& root = engine.CreateObject("Root");
  eng::SceneObject& child = engine.CreateObject("Child", &root);
  eng::SceneObject& grandchild = engine.CreateObject("Grandchild", &child);
  GU::SetLayerRecursively(root.transform(), 5);
  EXPECT_EQ(root.layer, 5);
  EXPECT_EQ(grandchild.layer, 5);

  // The copy becomes a sibling of the original and brings its descendants along: one child,
  // matching grandchild.
  eng::SceneObject* copy = GU::MakeCopyWithParent(child);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &root);
  EXPECT_EQ(copy->children().size(), 1u);
  GU::DeleteAllChild(root.transform());
  // The children are checked after a frame, so the test does not require them to leave the parent
  // at the moment of the call.
  engine.Tick(1 / 60.f);
  EXPECT_TRUE(root.children().empty());

  EXPECT_EQ(GU::ScreenshotPath(engine, "day1"),
            data.path() / "ScreenShots" / "Screenshot-day1.png");
  // The name must be a single plain file name: separators, parent references and empty names give
  // an empty path, and the screenshot itself is refused.
  for (const char* bad : {"../escape", "a/b", "..", ""}) {
    EXPECT_TRUE(GU::ScreenshotPath(engine, bad).empty()) << bad;
    EXPECT_FALSE(GU::Screenshot(engine, 1, bad)) << bad;
  }
  EXPECT_TRUE(GU::Screenshot(engine, 1, "day1"));
  EXPECT_TRUE(std::filesystem::is_directory(data.path() / "ScreenShots"));
}

TEST(GameUtility, ComponentCopiesPathsAndLayout) {
  test_support::TempDir data;
  eng::Engine engine;
  engine.SetDataDir(data.path());
  engine.SetScreenSize(1080, 1920);

  // A component's copy is the same component on the object's copy.
  eng::SceneObject& holder = engine.CreateObject("Holder");
  eng::SceneObject& source = engine.CreateObject("Source", &holder);
  source.AddComponent<eng::WorldText>().text = "hello";
  eng::WorldText* copy = GU::MakeCopyWithParent(*source.GetComponent<eng::WorldText>());
  ASSERT_NE(copy, nullptr);
  // Copying a component copies its whole object, so the result lives on a new object beside the
  // source.
  EXPECT_NE(&copy->gameObject(), &source);
  EXPECT_EQ(copy->gameObject().parent(), &holder);
  EXPECT_EQ(copy->text, "hello");

  // A screenshot path stays inside the data folder.
  EXPECT_TRUE(GU::Screenshot(engine, std::filesystem::path("shots") / "a.png"));
  EXPECT_TRUE(std::filesystem::is_directory(data.path() / "shots"));
  // The second path starts inside the folder but steps out twice after entering one level, so
  // looking only at its beginning would not catch it.
  for (const char* bad : {"../a.png", "shots/../../a.png", "/tmp/a.png", ""})
    EXPECT_FALSE(GU::Screenshot(engine, std::filesystem::path(bad))) << bad;

  // Layout: a 200 x 100 element scaled 2 in the middle of the 1080 x 1920 canvas.
  eng::SceneObject& canvas = engine.CreateObject("Canvas", nullptr, true);
  canvas.AddComponent<eng::Canvas>();
  eng::SceneObject& box = engine.CreateObject("Box", &canvas, true);
  box.rectTransform()->sizeDelta = {200, 100};
  box.rectTransform()->localScale = {2, 2, 1};
  const eng::UiRect r = GU::RectTransformToScreenSpace(*box.rectTransform());
  EXPECT_FLOAT_EQ(r.width, 400);
  EXPECT_FLOAT_EQ(r.height, 200);
  // Scaling happens about the element's middle, so the centre stays at half the screen size while
  // the width and height double.
  EXPECT_FLOAT_EQ(r.center().x, 540);
  EXPECT_FLOAT_EQ(r.center().y, 960);

  // A scroll view brings a child into view by moving its content against the child's place.
  eng::SceneObject& view = engine.CreateObject("View", &canvas, true);
  view.rectTransform()->sizeDelta = {600, 400};
  eng::SceneObject& content = engine.CreateObject("Content", &view, true);
  content.rectTransform()->sizeDelta = {600, 2000};
  eng::SceneObject& item = engine.CreateObject("Item", &content, true);
  item.rectTransform()->anchoredPosition = {30, -700};
  auto& scroll = view.AddComponent<eng::ScrollView>();
  scroll.content = eng::Ref<eng::RectTransform>(content.rectTransform());
  // The item's place (30, -700) is negated: the content moves 30 left and 700 up to bring it into
  // view.
  const eng::Vec2 snap = GU::GetSnapToPositionToBringChildIntoView(scroll, *item.rectTransform());
  EXPECT_NEAR(snap.x, -30, 1e-3);
  EXPECT_NEAR(snap.y, 700, 1e-3);

  // Text width: the font's advance times the letter size, the x scale and 0.1.
  struct TenPerLetter : eng::TextMeasure {
    // A fixed advance of 10 per letter keeps the expected width independent of any real font:
    // "abcd" measures 40, and 40 x 0.5 x 3 x 0.1 = 6.
    float Width(const eng::TextStyle&, std::string_view t) override { return 10.f * t.size(); }
    eng::FontMetrics Metrics(const eng::TextStyle&) override { return {}; }
  } measure;
  eng::SceneObject& label = engine.CreateObject("Label");
  label.transform().localScale = {3, 1, 1};
  auto& world = label.AddComponent<eng::WorldText>();
  world.size = 0.5f;
  EXPECT_FLOAT_EQ(GU::GetTextWidth(world, "abcd", measure), 40 * 0.5f * 3 * 0.1f);
}

}  // namespace
