#pragma once
// The school's numbers: the one place that changes a saved status value (read, add with
// saturation, write), reads the funds, decides whether a haptic is given, writes a label and
// formats the status numbers. Every booking of the game goes through here, so the int range,
// funds saved as text and the haptic setting are handled the same way everywhere.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace game::school {

// ---- numbers --------------------------------------------------------------------------------

// The value held inside the int range (sums of saved values never wrap around).
int ClampToInt(long long value);
// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4); 0 for NaN/infinity.
long long RoundHalfEven(double value);
// A whole number with an optional sign and nothing around it; nullopt for anything else
// (empty text, a sign alone, fractions, values outside the int range).
std::optional<int> WholeNumber(std::string_view text);

// ---- saved values ---------------------------------------------------------------------------

// The saved funds. Funds saved as text (an older store) are read when they are a whole number;
// other text reads as 0, with a log line naming the key.
int SavedFunds(eng::Engine& engine);
// Adds `change` to the saved integer `key` (the funds also when saved as text), held inside the
// int range, and writes it back. Returns the new value.
int Add(eng::Engine& engine, const char* key, long long change);
// Adds to the funds and shows them on the live display's funds label. Returns the new funds.
int BookFunds(eng::Engine& engine, long long change);

// ---- feedback and labels --------------------------------------------------------------------

// Haptics are given only while the "haptic" setting reads "ON".
bool HapticsOn(eng::Engine& engine);
// One medium-impact haptic, when haptics are on.
void Haptic(eng::Engine& engine);
// Writes a label's text; a missing label is skipped.
void SetText(eng::Text* label, const std::string& text);
void SetText(const eng::Ref<eng::Text>& label, const std::string& text);

// ---- formats --------------------------------------------------------------------------------

// "+" or "-" (by `gain`), then `unit`, then the magnitude of `value`: "+$25", "-25".
std::string Signed(long long value, bool gain, const char* unit);
// Decimal digits with a comma between thousands: "-1,234,567".
std::string WithThousands(long long value);
// A head count against its capacity: "25/37".
std::string CountOfCapacity(int count, int capacity);
// A happiness value: "25%".
std::string Percent(int value);
// A signed amount on a label: "-$40" in red for a loss, "+$120" (and "+$0") in green.
void ShowAmount(eng::Text* label, int amount);

}  // namespace game::school
