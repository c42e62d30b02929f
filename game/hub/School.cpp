/*
 * Reads, changes and formats the school's saved numbers. A booking goes through Add, which reads
 * the value, adds the change, clamps the sum to the int range and writes it back. Add then
 * refreshes the status texts, except for the funds, which BookFunds shows on the in-scene panel.
 * Display steps are skipped when no UIManager or panel is there, so the value is saved either way.
 */
#include "game/hub/School.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "game/hub/ResourceManager.h"
#include "game/hub/Roles.h"
#include "game/hub/UIManager.h"

namespace game::school {

namespace {
constexpr eng::Color kGain{0, 1, 0, 1};
constexpr eng::Color kLoss{1, 0, 0, 1};

// Negates in unsigned arithmetic, because the lowest long long has no positive counterpart and
// negating it directly would overflow.
unsigned long long Magnitude(long long value) {
  return value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                   : static_cast<unsigned long long>(value);
}
}  // namespace

int ClampToInt(long long value) {
  return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

long long RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  // Half the range keeps the cast and the increment below valid; double(LLONG_MAX) itself rounds
  // up to 2^63, which no long long can hold.
  value = std::clamp(value, double(LLONG_MIN) / 2, double(LLONG_MAX) / 2);
  const double lower = std::floor(value);
  const double diff = value - lower;
  long long n = static_cast<long long>(lower);
  // At exactly one half only an odd lower neighbour moves up: -2.5 has floor -3 and becomes -2,
  // while -3.5 has floor -4 and stays there.
  if (diff > 0.5 || (diff == 0.5 && (n & 1))) ++n;
  return n;
}

std::optional<int> WholeNumber(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
  if (begin != end && *begin == '+') ++begin;
  int value = 0;
  auto [stop, error] = std::from_chars(begin, end, value);
  if (begin == end || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

int SavedFunds(eng::Engine& engine) {
  using R = ResourceManager;
  const eng::Prefs& prefs = engine.prefs();
  // A saved int wins over text; with neither present, GetInt supplies its default.
  if (prefs.HasInt(R::Money) || !prefs.HasString(R::Money)) return prefs.GetInt(R::Money);
  const std::string text = prefs.GetString(R::Money);
  if (std::optional<int> funds = WholeNumber(text)) return *funds;
  engine.log().Warn(std::string("\"") + R::Money + "\" holds \"" + text +
                    "\", not a whole number; the funds read as 0");
  return 0;
}

int Add(eng::Engine& engine, const char* key, long long change) {
  // Compares the key's characters, not its address, so an equal key from elsewhere also counts as
  // the funds.
  const long long now = std::string_view(key) == ResourceManager::Money
                            ? SavedFunds(engine)
                            : engine.prefs().GetInt(key);
  // Saturates: 2147483600 plus 100 is stored as 2147483647.
  const int value = ClampToInt(now + change);
  engine.prefs().SetInt(key, value);
  // Funds are shown by BookFunds (a report counts them up); every other status text follows.
  if (std::string_view(key) != ResourceManager::Money)
    if (UIManager* ui = UIManager::Instance.get()) ui->UpdateStatusTexts();
  return value;
}

int BookFunds(eng::Engine& engine, long long change) {
  const int funds = Add(engine, ResourceManager::Money, change);
  if (UIManager* ui = UIManager::Instance.get())
    if (InSceneStatus* panel = As<InSceneStatus>(ui->InScenePanel)) panel->ShowFunds(funds);
  return funds;
}

bool HapticsOn(eng::Engine& engine) {
  return engine.prefs().GetString(ResourceManager::HAPTIC) == "ON";
}

void Haptic(eng::Engine& engine) {
  if (HapticsOn(engine)) engine.services().haptics->MediumImpact();
}

void SetText(eng::Text* label, const std::string& text) {
  if (label) label->text = text;
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  SetText(label.get(), text);
}

// The sign comes from `gain` alone, so a cost held as positive 40 can be shown as "-40".
std::string Signed(long long value, bool gain, const char* unit) {
  return std::string(gain ? "+" : "-") + unit + std::to_string(Magnitude(value));
}

std::string WithThousands(long long value) {
  const std::string digits = std::to_string(Magnitude(value));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: 1234567 gets commas before the 2 (six left) and the 5
    // (three left).
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

std::string CountOfCapacity(int count, int capacity) {
  return std::to_string(count) + "/" + std::to_string(capacity);
}

std::string Percent(int value) {
  return std::to_string(value) + ResourceManager::PERCENT_SIGN;
}

void ShowAmount(eng::Text* label, int amount) {
  if (!label) return;
  const bool gain = amount >= 0;
  label->text = Signed(amount, gain, "$");
  label->color = gain ? kGain : kLoss;
}

}  // namespace game::school
