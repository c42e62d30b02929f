/*
 * Maps typed values onto the integer, float and string slots of the current engine's preference
 * store. Booleans travel as integers; wide numbers and dates travel as text, written by Text or
 * DateTimeToString and read back by ParseWhole or StringToDateTime. Both parsers write their
 * output only on success, so the getters can fall back to the caller's default.
 * DataManagerExtension puts a few fixed keys on top.
 */
#include "game/util/DataManager.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

namespace game {
namespace {

// Looked up on every call rather than cached, so access follows whichever engine is current.
eng::Prefs& Store() {
  return eng::Engine::Current().prefs();
}

// Accepts one value with optional whitespace around it: "12 " parses, while "12x", an empty text
// or a number too large for T fails and leaves out untouched. The classic locale matches Text, so
// a decimal point stays a dot on any system.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  T value{};
  if (!(in >> value)) return false;
  in >> std::ws;
  if (!in.eof()) return false;
  out = value;
  return true;
}

template <class T>
std::string Text(T value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // Gives a double 17 significant digits, enough to read back the same value. For integers
  // max_digits10 is 0, and precision has no effect on how they print.
  out << std::setprecision(std::numeric_limits<T>::max_digits10) << value;
  return out.str();
}

std::tm Now() {
  const std::time_t t = std::time(nullptr);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

}  // namespace

int DataManager::GetInt(const std::string& key, int d) {
  return Store().GetInt(key, d);
}
void DataManager::SetInt(const std::string& key, int v) {
  Store().SetInt(key, v);
}
float DataManager::GetFloat(const std::string& key, float d) {
  return Store().GetFloat(key, d);
}
void DataManager::SetFloat(const std::string& key, float v) {
  Store().SetFloat(key, v);
}
std::string DataManager::GetString(const std::string& key) {
  return Store().GetString(key);
}
std::string DataManager::GetString(const std::string& key, const std::string& d) {
  // Tests for presence, not content, so a stored empty string is returned instead of the default.
  return Store().HasString(key) ? Store().GetString(key) : d;
}
void DataManager::SetString(const std::string& key, const std::string& v) {
  Store().SetString(key, v);
}

void DataManager::SetBool(const std::string& key, bool flag) {
  SetInt(key, flag ? 1 : 0);
}
bool DataManager::GetBool(const std::string& key, bool d) {
  // The default applies only when the integer is absent; a stored 2 reads false even if the
  // default is true.
  return Store().HasInt(key) ? Store().GetInt(key) == 1 : d;
}

void DataManager::SetLong(const std::string& key, long long v) {
  SetString(key, Text(v));
}
long long DataManager::GetLong(const std::string& key, long long d) {
  long long v = d;
  return Store().HasString(key) && ParseWhole(Store().GetString(key), v) ? v : d;
}
void DataManager::SetDouble(const std::string& key, double v) {
  SetString(key, Text(v));
}
double DataManager::GetDouble(const std::string& key, double d) {
  double v = d;
  return Store().HasString(key) && ParseWhole(Store().GetString(key), v) ? v : d;
}
void DataManager::SetDecimal(const std::string& key, long double v) {
  SetString(key, Text(v));
}
long double DataManager::GetDecimal(const std::string& key, long double d) {
  long double v = d;
  return Store().HasString(key) && ParseWhole(Store().GetString(key), v) ? v : d;
}

std::string DataManager::DateTimeToString(const std::tm& dt) {
  char buf[80];  // room for any int fields
  // tm counts months from 0 and years from 1900, so tm_mon 0, tm_mday 5, tm_year 124 prints as
  // "01/05/2024".
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", dt.tm_mon + 1, dt.tm_mday,
                dt.tm_year + 1900, dt.tm_hour, dt.tm_min, dt.tm_sec);
  return buf;
}

bool DataManager::StringToDateTime(const std::string& text, std::tm& out) {
  int mo, d, y, h, mi, s;
  char tail;
  // Exactly six conversions must succeed: a seventh means a character follows the seconds, and
  // fewer means the text is cut short or malformed.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6)
    return false;
  // A sign fits into %2d, so "-1" can arrive as an hour and the lower bounds are needed. Second 60
  // is allowed because tm permits a leap second.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 ||
      s < 0)
    return false;
  std::tm t{};
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_year = y - 1900;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  // Leaves it to mktime to work out whether daylight saving applies, since the text does not
  // record it.
  t.tm_isdst = -1;
  out = t;
  return true;
}

void DataManager::SetDate(const std::string& key, const std::tm& dt) {
  SetString(key, DateTimeToString(dt));
}
std::tm DataManager::GetDate(const std::string& key) {
  return GetDate(key, Now());
}
std::tm DataManager::GetDate(const std::string& key, const std::tm& d) {
  std::tm out = d;
  return Store().HasString(key) && StringToDateTime(Store().GetString(key), out) ? out : d;
}

bool DataManager::HasKey(const std::string& key) {
  return Store().HasKey(key);
}
void DataManager::DeleteKey(const std::string& key) {
  Store().DeleteKey(key);
}
void DataManager::DeleteAllData() {
  Store().DeleteAll();
}
void DataManager::Save() {
  Store().Save();
}

int DataManagerExtension::COIN() {
  return DataManager::GetInt(kCoin, 0);
}
void DataManagerExtension::SetCOIN(int value) {
  DataManager::SetInt(kCoin, value);
}
bool DataManagerExtension::SOUND() {
  return !Store().HasInt(kSound) || Store().GetInt(kSound) == 1;
}
void DataManagerExtension::SetSOUND(bool on) {
  DataManager::SetInt(kSound, on ? 1 : 0);
}
void DataManagerExtension::SetUserGroupForExtraBalls(int group) {
  DataManager::SetInt(kControlGroup, group);
}
int DataManagerExtension::GetUserGroupForExtraBalls() {
  if (Store().HasInt(kControlGroup)) return Store().GetInt(kControlGroup);
  // The upper bound is exclusive, giving 0 to 3. A caller that needs a stable group has to store
  // it with SetUserGroupForExtraBalls.
  return eng::Engine::Current().services().random->Range(0, 4);
}

}  // namespace game
