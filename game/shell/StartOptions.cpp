/*
 * Matches a saved key against one fixed table, which decides whether the text given for it is
 * accepted and whether it is stored as a number or as text. CheckSavedValue has to come first: it
 * refuses unknown keys and bad numbers with a reason, while SeedSavedValue reports nothing. Both
 * read numbers through ParseInt, so a value that passes the check converts the same way when
 * written.
 */
#include "game/shell/StartOptions.h"

#include <array>
#include <charconv>
#include <utility>

#include "game/hub/ResourceManager.h"

namespace game {

namespace {
using R = ResourceManager;
// The size must match the number of rows: a larger one would leave rows with an empty name, which
// an empty key would match as Int.
constexpr std::array<std::pair<std::string_view, SavedKind>, 25> kSavedKeys{{
    {R::IsGameFirstTimeOpen, SavedKind::Int},
    {R::ISPlayIntro_1, SavedKind::Int},
    {R::Money, SavedKind::Int},
    {R::Diamond, SavedKind::Int},
    {R::StudentCount, SavedKind::Int},
    {R::StudentHappiness, SavedKind::Int},
    {R::TeacherCount, SavedKind::Int},
    {R::TeacherHappiness, SavedKind::Int},
    {R::Like, SavedKind::Int},
    {R::DisLike, SavedKind::Int},
    {R::MAX_TEACHER, SavedKind::Int},
    {R::MAX_STUDENT, SavedKind::Int},
    {R::Level, SavedKind::Int},
    {R::SOUND, SavedKind::String},
    {R::HAPTIC, SavedKind::String},
    {R::MetaAssets, SavedKind::IntOrString},
    {R::RejectionLevels, SavedKind::String},
    {R::PrincipalGender, SavedKind::Int},
    {R::Hair, SavedKind::Int},
    {R::Cap, SavedKind::Int},
    {R::Outfit, SavedKind::Int},
    {R::SchoolRank, SavedKind::Int},
    {"SCENE", SavedKind::Int},
    {"YARD", SavedKind::Int},
    {"mygame_version_0987654321", SavedKind::String},
}};

// The whole text must be the number: "-5" passes, while "12x", " 7", "+3" and values outside the
// int range fail.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}
}  // namespace

std::optional<SavedKind> SavedKeyKind(std::string_view key) {
  for (auto& [name, kind] : kSavedKeys)
    if (name == key) return kind;
  return std::nullopt;
}

bool CheckSavedValue(const std::string& key, const std::string& value, std::string& error) {
  auto kind = SavedKeyKind(key);
  if (!kind) {
    error = "--set: \"" + key + "\" is not a saved key (see the saved keys in docs/authoring.md)";
    return false;
  }
  int number = 0;
  if (*kind == SavedKind::Int && !ParseInt(value, number)) {
    error = "--set: \"" + key + "\" takes a whole number from -2147483648 to 2147483647, not \"" +
            value + "\"";
    return false;
  }
  return true;
}

void SeedSavedValue(eng::Prefs& prefs, const std::string& key, const std::string& value) {
  auto kind = SavedKeyKind(key);
  int number = 0;
  // "MetaAssets" with 12 is stored as an int and with abc as a string, while "SOUND" stays a
  // string even for 12.
  if (kind != SavedKind::String && ParseInt(value, number))
    prefs.SetInt(key, number);
  else if (kind != SavedKind::Int)
    prefs.SetString(key, value);
}

}  // namespace game
