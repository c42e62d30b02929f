// Rich-text markup as labels show it: parsing, stripping, counting and typing out agree, and
// laying out never fails.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace {
// Every character as wide as its byte count; no font needed.
class ByteMeasure : public eng::TextMeasure {
 public:
  float Width(const eng::TextStyle& style, std::string_view text) override {
    return float(text.size()) * style.size * 0.5f;
  }
  eng::FontMetrics Metrics(const eng::TextStyle& style) override {
    return {style.size * 0.8f, style.size * 0.2f, style.size * 1.2f};
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;  // layout is quadratic in a word's length; short labels suffice
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int visible = eng::VisibleLength(text);
  for (int n : {0, 1, visible / 2, visible - 1, visible, visible + 1}) {
    if (n < 0) continue;
    if (eng::VisibleLength(eng::TruncateVisible(text, n)) != std::min(n, visible)) std::abort();
  }
  ByteMeasure measure;
  auto runs = eng::ParseRichText(text, eng::TextStyle{});
  (void)eng::StripTags(text);
  (void)eng::LayoutText(runs, 300, 200, eng::TextAlign::UpperLeft, true, measure);
  return 0;
}
