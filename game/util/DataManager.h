#pragma once
// Typed access to the preference store on the current engine. The store keeps integers,
// floats and strings in separate slots under one key, so a typed entry never overwrites a
// value of another type stored under the same name (the integer "sound" below and the
// "ON"/"OFF" sound setting live side by side).
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"

namespace game {

struct DataManager {
  static constexpr char SPLIT_CHAR = '#';
  static constexpr const char* SPLIT_STRING = "#";

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& key, const std::string& value);

  // Integer 1 / 0; reads true only for 1.
  static void SetBool(const std::string& key, bool flag);
  static bool GetBool(const std::string& key, bool defaultValue = false);

  // Numbers too wide for the integer slot are kept as text; text that does not parse reads as
  // the default.
  static void SetLong(const std::string& key, long long value);
  static long long GetLong(const std::string& key, long long defaultValue = 0);
  static void SetDouble(const std::string& key, double value);
  static double GetDouble(const std::string& key, double defaultValue = 0);
  static void SetDecimal(const std::string& key, long double value);
  static long double GetDecimal(const std::string& key, long double defaultValue = 0);

  // Local date and time as "MM/dd/yyyy HH:mm:ss" (whole seconds).
  static std::string DateTimeToString(const std::tm& dt);
  // False when the text is not in that form.
  static bool StringToDateTime(const std::string& text, std::tm& out);
  static void SetDate(const std::string& key, const std::tm& dt);
  // A missing or unreadable entry reads as the current local time.
  static std::tm GetDate(const std::string& key);
  static std::tm GetDate(const std::string& key, const std::tm& defaultValue);

  // An object as JSON text (types with nlohmann to_json/from_json); a missing or unreadable
  // entry reads as a default-constructed object.
  template <class T>
  static void SetObject(const std::string& key, const T& obj) {
    SetString(key, nlohmann::json(obj).dump());
  }
  template <class T>
  static T GetObject(const std::string& key) {
    const std::string text = GetString(key);
    if (text.empty()) return T{};
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return T{};
    try {
      return j.get<T>();
    } catch (const nlohmann::json::exception&) {
      return T{};
    }
  }

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAllData();
  static void Save();
};

struct DataManagerExtension {
  static constexpr const char* kCoin = "user_coin";
  static constexpr const char* kControlGroup = "user_control_group";
  static constexpr const char* kSound = "sound";  // the integer slot only

  static int COIN();
  static void SetCOIN(int value);
  // True when the integer entry is 1 or absent (a string "sound" setting does not count).
  static bool SOUND();
  static void SetSOUND(bool on);
  static void SetUserGroupForExtraBalls(int group);
  // A missing entry reads as a fresh random group 0..3 each time, not stored.
  static int GetUserGroupForExtraBalls();
};

}  // namespace game
