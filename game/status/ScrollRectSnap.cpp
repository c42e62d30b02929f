#include "game/status/ScrollRectSnap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/hub/ResourceManager.h"
#include "game/hub/School.h"
#include "game/status/RandomValueSelector.h"

namespace game {

namespace {

constexpr float kCentreGrowScale = 1.2f;
constexpr float kCentreGrowSeconds = 0.3f;
constexpr float kCountSeconds = 1;
constexpr float kScrollSeconds = 1;
constexpr float kScrollBackSeconds = 0.1f;
constexpr float kCentreShrinkSeconds = 0.5f;
constexpr eng::Color kHighlight{0, 0, 0, 1};

// The text after "#" in a rank label ("#8800" -> "8800").
std::string_view RankDigits(const std::string& label) {
  const size_t hash = label.find('#');
  return hash == std::string::npos ? std::string_view() : std::string_view(label).substr(hash + 1);
}

std::optional<int> WholeRank(const std::string& label) {
  const std::string_view digits = RankDigits(label);
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return value;
}

// Also the fractions the centre row shows while its rank counts.
std::optional<float> CountedRank(const std::string& label) {
  const std::string_view digits = RankDigits(label);
  float value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The shortest text that reads back as the same float: "8800" for a whole rank, "8812.345"
// during the count.
std::string FloatText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

float RowY(const LeaderBoardItemData& row) {
  if (const eng::RectTransform* rect = row.gameObject().rectTransform())
    return rect->anchoredPosition.y;
  return row.transform().localPosition.y;
}

float RowX(const LeaderBoardItemData& row) {
  if (const eng::RectTransform* rect = row.gameObject().rectTransform())
    return rect->anchoredPosition.x;
  return row.transform().localPosition.x;
}

using school::SetText;

}  // namespace

void ScrollRectSnap::Start() {
  Label(kFirstRunRank - kRowsAbove, kFirstRunRank);
}

void ScrollRectSnap::callStart() {
  // The saved rank never goes below 1; neither do the ranks around it.
  const int centre = std::max(1, engine().prefs().GetInt(ResourceManager::SchoolRank));
  Label(centre <= kRowsAbove ? 1 : centre - kRowsAbove, centre);
}

void ScrollRectSnap::Label(int base, int centre) {
  bool found = false;
  for (size_t i = 0; i < Buttons.size(); ++i) {
    LeaderBoardItemData* row = Buttons[i].get();
    if (!row) continue;
    const long long rank = static_cast<long long>(base) + static_cast<long long>(i);
    SetText(row->rankText, "#" + std::to_string(rank));
    if (rank == centre) {
      StartButtonIndex = int(i);
      found = true;
    }
  }
  if (!found)
    engine().log().Warn("ScrollRectSnap on " + gameObject().path() + ": no row of " +
                        std::to_string(Buttons.size()) + " carries rank " + std::to_string(centre) +
                        "; the list needs " + std::to_string(kRowsAbove + 1) + " rows or more");
  if (LeaderBoardItemData* c = Center.get()) SetText(c->rankText, "#" + std::to_string(centre));
  if (Buttons.size() >= 2 && Buttons[0] && Buttons[1])
    _buttonDistance = int(std::fabs(RowX(*Buttons[0]) - RowX(*Buttons[1])));
  if (eng::RectTransform* content = ScrollView.get())
    content->anchoredPosition = {0, float(StartButtonIndex) * kRowHeight};
  HighlightRow(StartButtonIndex);

  RandomValueSelector names(schoolNames);
  for (const eng::Ref<LeaderBoardItemData>& row : Buttons)
    if (LeaderBoardItemData* r = row.get()) SetText(r->nameText, names.GetRandomValue());
}

void ScrollRectSnap::HighlightRow(int index) {
  if (index < 0 || size_t(index) >= Buttons.size() || !Buttons[size_t(index)]) return;
  eng::Image* image = Buttons[size_t(index)]->gameObject().GetComponent<eng::Image>();
  if (!image) return;
  if (highlighted_.get() != image) {
    // Only the centre rank's row stands out: the row that carried it before gets its colour back.
    if (eng::Image* previous = highlighted_.get()) previous->color = highlightedColor_;
    highlighted_ = image;
    highlightedColor_ = image->color;
  }
  image->color = kHighlight;
}

void ScrollRectSnap::GoToBtn(int index) {
  // The row that showed the rank before the relabelling below; the first row when none did.
  LeaderBoardItemData* target = nullptr;
  for (const eng::Ref<LeaderBoardItemData>& row : Buttons) {
    LeaderBoardItemData* r = row.get();
    eng::Text* label = r ? r->rankText.get() : nullptr;
    if (label && WholeRank(label->text) == index) {
      target = r;
      break;
    }
  }
  if (!target && !Buttons.empty()) target = Buttons.front().get();
  const float targetY = target ? RowY(*target) : 0;

  eng::Ref<LeaderBoardItemData> centre = Center;
  if (LeaderBoardItemData* c = centre.get()) {
    eng::Tween::KillTarget(c->transform());
    eng::Tween::Scale(c->transform(), kCentreGrowScale, kCentreGrowSeconds);
    if (eng::Text* label = c->rankText.get()) {
      const float from = CountedRank(label->text).value_or(float(index));
      eng::Tween::KillTarget(*label);
      eng::Tween::To(
          *label, [](eng::Text& l) { return CountedRank(l.text).value_or(0.0f); },
          [](eng::Text& l, float rank) { l.text = "#" + FloatText(rank); }, float(index),
          kCountSeconds)
          .From(from);
    }
  }
  auto shrinkCentre = [centre](float delay) {
    if (LeaderBoardItemData* c = centre.get())
      eng::Tween::Scale(c->transform(), 1, kCentreShrinkSeconds).SetDelay(delay);
  };

  if (eng::RectTransform* content = ScrollView.get()) {
    currentScrollPos = content->anchoredPosition;
    eng::Tween::KillTarget(*content);
    eng::Ref<ScrollRectSnap> self(this);
    eng::Ref<eng::RectTransform> contentRef(content);
    eng::UiTween::AnchorPosY(*content, -targetY, kScrollSeconds)
        .OnComplete([self, contentRef, index, shrinkCentre] {
          ScrollRectSnap* s = self.get();
          eng::RectTransform* c = contentRef.get();
          // Settles on the row that carries the centre rank after the relabelling: that is
          // where the list was (currentScrollPos) whenever the centre rank sits 25 rows down,
          // and for ranks 2 to 25, whose rows start at #1, the school's own row, so its
          // neighbours are the schools just above and below it. The best rank has nothing
          // above it to settle back to.
          if (s && c && index != 1)
            eng::UiTween::AnchorPosY(*c, float(s->StartButtonIndex) * kRowHeight,
                                     kScrollBackSeconds);
          shrinkCentre(0);
        });
  } else {
    engine().log().Warn("ScrollRectSnap on " + gameObject().path() + ": no ScrollView to scroll");
    shrinkCentre(kScrollSeconds);
  }

  // The labels move on at once; the tweens above read their start values next frame.
  callStart();
}

}  // namespace game

ENG_REGISTER_COMPONENT(game::ScrollRectSnap, "ScrollRectSnap") {
  using S = game::ScrollRectSnap;
  t.base<eng::Behaviour>();
  t.field("ScrollView", &S::ScrollView);
  t.field("Buttons", &S::Buttons);
  t.field("schoolNames", &S::schoolNames);
  t.field("Center", &S::Center);
  t.field("StartButtonIndex", &S::StartButtonIndex);
  t.field("_buttonDistance", &S::_buttonDistance);
  t.field("_minButtonIndex", &S::_minButtonIndex);
  t.field("leaderboardContent", &S::leaderboardContent);
  t.field("leaderboardEntryTemplate", &S::leaderboardEntryTemplate);
  t.field("lastSelectedIndex", &S::lastSelectedIndex);
  t.field("currentScrollPos", &S::currentScrollPos);
  t.op("callStart", &S::callStart);
  t.op("GoToBtn", &S::GoToBtn);
  t.op("RankSetter", &S::RankSetter);
}
