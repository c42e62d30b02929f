/*
 * Stateless helpers for scene objects, random picks, text, geometry and screenshots. Scene helpers
 * reach the engine through the object they are given, while random picks go through Rng() to the
 * current engine's generator, so each draw shifts the results of later ones. The screenshot
 * functions share one order: validate the name or path, create the folder, then request the
 * capture, returning false at the first step that fails.
 */
#include "game/util/GameUtility.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/reflect/Reflect.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"

namespace game::GameUtility {

// Filled during static initialisation, so static initialisers in other source files must not count
// on it being ready.
const std::vector<char> alphabets = [] {
  std::vector<char> letters;
  for (char c = 'A'; c <= 'Z'; ++c) letters.push_back(c);
  return letters;
}();

// Overwrites any layer a descendant had of its own. The recursion goes as deep as the hierarchy.
void SetLayerRecursively(eng::Transform& parent, int layer) {
  eng::SceneObject& o = parent.gameObject();
  o.layer = layer;
  for (const auto& child : o.children()) SetLayerRecursively(child->transform(), layer);
}

void SetActive(eng::SceneObject& x) {
  x.SetActive(true);
}
void SetActive(eng::Component& x) {
  x.gameObject().SetActive(true);
}
void SetDeactive(eng::SceneObject& x) {
  x.SetActive(false);
}
void SetDeactive(eng::Component& x) {
  x.gameObject().SetActive(false);
}

eng::SceneObject* MakeCopy(eng::SceneObject& obj) {
  return obj.engine().System<eng::SceneManager>().InstantiateCopy(obj, nullptr);
}
eng::SceneObject* MakeCopyWithParent(eng::SceneObject& obj) {
  return obj.engine().System<eng::SceneManager>().InstantiateCopy(obj, obj.parent());
}

void DestroySceneObject(eng::SceneObject& obj) {
  obj.engine().Destroy(obj);
}

void DeleteAllChild(eng::Transform& target) {
  // Pointers are collected first so that the child list is not being walked while Destroy acts on
  // its members.
  std::vector<eng::SceneObject*> children;
  for (const auto& child : target.gameObject().children()) children.push_back(child.get());
  for (eng::SceneObject* child : children) target.engine().Destroy(*child);
}

namespace {
// Needs a current engine with a random service, so the pick helpers cannot be used before one is
// set up.
eng::Random& Rng() {
  return *eng::Engine::Current().services().random;
}
}  // namespace

// The upper bound is excluded: a count of 3 gives 0, 1 or 2. The count must fit in an int.
int RandomIndex(size_t count) {
  if (count == 0) throw std::out_of_range("GameUtility: no element to pick from");
  return Rng().Range(0, int(count));
}

char RandomExcept(const std::vector<char>& charArray) {
  // Checked before drawing, since the loop below would never end if every letter were excluded.
  if (std::all_of(alphabets.begin(), alphabets.end(), [&](char c) {
        return std::find(charArray.begin(), charArray.end(), c) != charArray.end();
      }))
    throw std::invalid_argument("GameUtility::RandomExcept: every letter is excluded");
  // Redraws until a letter is allowed, which keeps the allowed letters equally likely but uses a
  // varying number of draws: with 25 letters excluded it takes 26 on average.
  for (;;) {
    const char c = alphabets[size_t(RandomIndex(alphabets.size()))];
    if (std::find(charArray.begin(), charArray.end(), c) == charArray.end()) return c;
  }
}

int Random01() {
  return Rng().Range(0, 2);
}
bool RandomBools() {
  return Random01() == 1;
}
bool RandomBools(float percentage) {
  // A percentage of 30 is true about 30 times in 100, and 100 or more is always true. Zero is true
  // only if the draw is exactly 0.
  return percentage >= Rng().Range(0.f, 100.f);
}

bool EndsWithIgnoreCase(const char* val, const char* suffix) {
  // Both pointers are tested before the conversion below, because building a string_view from a
  // null pointer is undefined.
  if (!val) throw std::invalid_argument("val: val parameter is null");
  if (!suffix) throw std::invalid_argument("suffix: suffix parameter is null");
  return EndsWithIgnoreCase(std::string_view(val), std::string_view(suffix));
}

bool EndsWithIgnoreCase(std::string_view val, std::string_view suffix) {
  // Keeps the subtraction below from wrapping around. An empty suffix matches every string, and
  // "photo.PNG" ends with ".png".
  if (val.size() < suffix.size()) return false;
  const std::string_view tail = val.substr(val.size() - suffix.size());
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(tail[i])) !=
        std::tolower(static_cast<unsigned char>(suffix[i])))
      return false;
  return true;
}

std::optional<std::string> RemoveSuffix(std::string_view val, std::string_view suffix,
                                        bool ignoreCase) {
  if (val.empty()) return std::nullopt;
  const bool ends = ignoreCase ? EndsWithIgnoreCase(val, suffix) : val.ends_with(suffix);
  if (!ends) return std::nullopt;
  // When `val` equals `suffix` this gives an empty string, which callers can tell apart from the
  // nullopt that means no match.
  return std::string(val.substr(0, val.size() - suffix.size()));
}

std::string FirstCharToUpper(std::string_view input) {
  if (input.empty()) throw std::invalid_argument("input: input cannot be empty");
  std::string out(input);
  out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string TitleCase(std::string_view input) {
  if (input.empty()) throw std::invalid_argument("input: input cannot be empty");
  std::string out(input);
  // Letters after the first in a word are lowered. Digits do not open a new word, but a hyphen
  // does: "2ND don't-stop" becomes "2nd Don't-Stop".
  bool wordStart = true;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      c = char(wordStart ? std::toupper(u) : std::tolower(u));
      wordStart = false;
    } else {
      // Apostrophes stay inside a word ("don't"); other marks end it.
      wordStart = c != '\'' && !std::isdigit(u);
    }
  }
  return out;
}

std::string ToPercentage(double number) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", number);
  std::string s = buf;
  // 12.5 prints as "12.50" and becomes "12.5"; 40 goes from "40.00" through "40." to "40". The
  // test for a point leaves text such as "inf" alone.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
  if (s == "-0") s = "0";
  return s + "%";
}

int64_t Lerp(int64_t a, int64_t b, float t) {
  // Lerp(10, 15, 0.5) computes 12.5 and returns 12. A float holds whole numbers exactly only up to
  // 16777216, so larger values can come back rounded even at t = 0 or 1.
  return int64_t(float(b - a) * t + float(a));
}

// Travel time at constant speed: an offset of (3, 4, 0) is 5 units, which at 0.5 per unit takes
// 2.5.
float CalculateTime(const eng::Transform& t, eng::Vec3 pos, float timePerUnit) {
  const eng::Vec3 d = t.position() - pos;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * timePerUnit;
}

eng::Vec2 GetCirclePoint(eng::Vec2 center, float r, float angleRad) {
  return {center.x + std::cos(angleRad) * r, center.y + std::sin(angleRad) * r};
}

// The radius is drawn evenly between x and y, not by area, so repeated points lie denser near the
// inner radius.
eng::Vec2 GetCirclePoint(eng::Vec2 center, eng::Vec2 radiusMinMax, float angleRad) {
  return GetCirclePoint(center, Rng().Range(radiusMinMax.x, radiusMinMax.y), angleRad);
}

// The threshold is the smallest positive float, so in effect any height difference counts: 2340
// against 2400 is true. Insets at the sides alone are not detected.
bool IsNotch(const eng::ScreenState& screen) {
  return std::abs(screen.safeHeight - float(screen.height)) >
         std::numeric_limits<float>::denorm_min();
}

eng::Vec2 GetSnapToPositionToBringChildIntoView(const eng::ScrollView& view,
                                                const eng::RectTransform& child) {
  const eng::RectTransform* content = view.content.get();
  if (!content) return {};
  const eng::UiGeometry c = eng::UiLayout::Compute(*content);
  const eng::UiGeometry k = eng::UiLayout::Compute(child);
  // A zero determinant means the content is scaled flat and its transform has no inverse. Callers
  // get (0, 0) here, the same value as a real position at the origin.
  if (!c.onCanvas || !k.onCanvas || c.toCanvas.Determinant() == 0) return {};
  // Maps the child's origin to the canvas and then into the content's units. The content must move
  // the opposite way, so a child at (120, -300) gives (-120, 300).
  const eng::Vec2 childLocal = c.toCanvas.Inverse().Apply(k.toCanvas.Apply({0, 0}));
  return {-childLocal.x, -childLocal.y};
}

eng::UiRect RectTransformToScreenSpace(const eng::RectTransform& transform) {
  return eng::UiLayout::ScreenRect(transform);
}

float GetTextWidth(const eng::WorldText& textMesh, std::string_view text,
                   eng::TextMeasure& measure) {
  eng::TextStyle style;
  style.color = textMesh.color;
  const float advance = measure.Width(style, text);
  // An advance of 40 at size 2 and x scale 1.5 gives 40 * 2 * 1.5 * 0.1 = 12.
  return advance * textMesh.size * textMesh.gameObject().transform().lossyScale().x * 0.1f;
}

void SetAlpha(eng::Graphic& image, float a) {
  image.color.a = a;
}
void SetAnchoredPosition(eng::RectTransform& rect, eng::Vec2 pos) {
  rect.anchoredPosition = pos;
}
void SetXAnchoredPosition(eng::RectTransform& rect, float x) {
  rect.anchoredPosition.x = x;
}
void SetYAnchoredPosition(eng::RectTransform& rect, float y) {
  rect.anchoredPosition.y = y;
}

std::filesystem::path ScreenshotPath(const eng::Engine& engine, const std::string& name) {
  // An empty path is the refusal signal that Screenshot tests for, so the name rule is kept in
  // this one place.
  if (engine.dataDir().empty() || name.empty() || !eng::IsPlainName(name)) return {};
  return engine.dataDir() / "ScreenShots" / ("Screenshot-" + name + ".png");
}

bool Screenshot(eng::Engine& engine, int /*size*/, const std::string& name) {
  const std::filesystem::path path = ScreenshotPath(engine, name);
  if (path.empty()) {
    engine.log().Error("Screenshot: refused the name \"" + name +
                       "\" (a file name without separators or \"..\", and a data folder)");
    return false;
  }
  std::error_code ec;
  // The error_code form reports failure instead of throwing, and a folder that already exists is
  // not an error.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    engine.log().Error("Screenshot: cannot create " + path.parent_path().string() + ": " +
                       ec.message());
    return false;
  }
  engine.System<eng::ScreenCapture>().RequestCapture(path);
  engine.log().Info("Screenshot save to " + path.string());
  // True means the capture was requested; nothing here waits for the image to be written.
  return true;
}

bool Screenshot(eng::Engine& engine, int size) {
  const std::time_t now = std::time(nullptr);
  char buf[64];
  // Hyphens replace slashes and colons so that the text can serve as a file name. The name
  // resolves to whole seconds, so two calls within the same second share one path.
  std::strftime(buf, sizeof buf, "%m-%d-%Y %H-%M-%S", std::localtime(&now));
  return Screenshot(engine, size, buf);
}

}  // namespace game::GameUtility

namespace game::GameUtility {

// Unlike the named form, this adds no folder, prefix or extension: the path is used as given below
// the data folder.
bool Screenshot(eng::Engine& engine, const std::filesystem::path& path) {
  bool plain = !path.empty() && path.is_relative() && !engine.dataDir().empty();
  // Compares whole path parts, so "shots/../a.png" is refused while "a..b.png" is accepted.
  for (const auto& part : path) plain = plain && part != "..";
  if (!plain) {
    engine.log().Error("Screenshot: refused the path \"" + path.string() +
                       "\" (a relative path inside the data folder, without \"..\")");
    return false;
  }
  const std::filesystem::path file = engine.dataDir() / path;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    engine.log().Error("Screenshot: cannot create " + file.parent_path().string() + ": " +
                       ec.message());
    return false;
  }
  engine.System<eng::ScreenCapture>().RequestCapture(file);
  engine.log().Info("Screenshot save to " + file.string());
  return true;
}

}  // namespace game::GameUtility
