/*
 * Holds preferences in three maps, one per value type, with setters that overwrite and reads that
 * never insert. One key may therefore live in several maps at once, and HasKey is true if any of
 * them has it.
 */
#pragma once
// Preferences held only in memory: the recording adapter, and the live copy SqlitePrefs reads.
#include <map>
#include <string>

#include "engine/services/Services.h"

namespace eng {

class MemoryPrefs : public Prefs {
 public:
  int GetInt(const std::string& key, int fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0) const override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetInt(const std::string& key, int value) override { ints_[key] = value; }
  void SetFloat(const std::string& key, float value) override { floats_[key] = value; }
  void SetString(const std::string& key, const std::string& value) override {
    strings_[key] = value;
  }
  bool HasKey(const std::string& key) const override {
    return HasInt(key) || HasFloat(key) || HasString(key);
  }
  bool HasInt(const std::string& key) const override { return ints_.count(key) > 0; }
  bool HasFloat(const std::string& key) const override { return floats_.count(key) > 0; }
  bool HasString(const std::string& key) const override { return strings_.count(key) > 0; }
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  // Nothing is pending in a memory store, so Save and Commit have no work; a derived store
  // overrides what it needs.
  void Save() override {}
  void Commit() override {}
  Snapshot All() const override;

 protected:
  // Protected so that a derived store can load the maps in bulk and read back the values it has to
  // write.
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace eng
