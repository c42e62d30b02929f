#pragma once
// Seeding saved values from the command line, by the type each saved key is read with.
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Services.h"

namespace game {

// Int keys take a whole number; "MetaAssets" is read in both forms (a number goes to the int
// form, anything else to the string form).
enum class SavedKind { Int, String, IntOrString };

// The kind of a saved key the game reads; nullopt for a key it does not know.
std::optional<SavedKind> SavedKeyKind(std::string_view key);

// Checks KEY=VALUE text against the saved keys; false with a one-line reason.
bool CheckSavedValue(const std::string& key, const std::string& value, std::string& error);

// Writes a value already passed by CheckSavedValue.
void SeedSavedValue(eng::Prefs& prefs, const std::string& key, const std::string& value);

}  // namespace game
