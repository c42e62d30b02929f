// Behaviour both preference adapters share.
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/MemoryPrefs.h"
#include "engine/services/SqlitePrefs.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Prefs;

// Each Open gives a new, empty store; nothing is shared between two of them.
struct MemoryStore {
  std::unique_ptr<Prefs> Open() { return std::make_unique<eng::MemoryPrefs>(); }
};

struct SqliteStore {
  // Owns the folder, so it must live longer than the prefs opened in it.
  test_support::TempDir dir;
  std::unique_ptr<Prefs> Open() { return std::make_unique<eng::SqlitePrefs>(dir.path()); }
};

// Runs every test below once per store type, each time with a fresh store.
template <typename Store>
class PrefsTest : public ::testing::Test {
 protected:
  // Must stay above prefs: it is built first, since Open is called on it, and destroyed last, so
  // the database closes before its folder is removed.
  Store store;
  std::unique_ptr<Prefs> prefs = store.Open();
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PrefsTest, Stores);

TYPED_TEST(PrefsTest, SlotsUnderOneKeyStayApart) {
  // this-> is required because the base class depends on the template parameter.
  Prefs& p = *this->prefs;
  p.SetInt("volume", 7);
  p.SetFloat("volume", 0.25f);
  p.SetString("volume", "loud");
  p.SetInt("volume", 8);  // overwrites the int slot only

  EXPECT_EQ(p.GetInt("volume"), 8);
  EXPECT_EQ(p.GetFloat("volume"), 0.25f);
  EXPECT_EQ(p.GetString("volume"), "loud");
  // A key that was never set gives back the caller's default.
  EXPECT_EQ(p.GetInt("missing", -4), -4);
  EXPECT_EQ(p.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(p.GetString("missing", "none"), "none");
}

TYPED_TEST(PrefsTest, HasKeyAndDeleteKeyCoverEverySlot) {
  struct Case {
    bool setInt, setFloat, setString;
  };
  // The cases share one store, so a slot that DeleteKey left behind would also upset the next
  // case's Has checks.
  const Case cases[] = {
      {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
  for (const Case& c : cases) {
    Prefs& p = *this->prefs;
    p.SetInt("other", 1);
    if (c.setInt) p.SetInt("key", 1);
    if (c.setFloat) p.SetFloat("key", 1);
    if (c.setString) p.SetString("key", "1");
    EXPECT_TRUE(p.HasKey("key"));
    EXPECT_EQ(p.HasInt("key"), c.setInt);
    EXPECT_EQ(p.HasFloat("key"), c.setFloat);
    EXPECT_EQ(p.HasString("key"), c.setString);

    p.DeleteKey("key");
    EXPECT_FALSE(p.HasKey("key"));
    EXPECT_FALSE(p.HasInt("key") || p.HasFloat("key") || p.HasString("key"));
    EXPECT_TRUE(p.HasKey("other"));
  }
}

TYPED_TEST(PrefsTest, AllListsSortedKeysAndDeleteAllEmptiesIt) {
  Prefs& p = *this->prefs;
  p.SetInt("b", 2);
  p.SetInt("a", 1);
  p.SetFloat("c", 3.5f);
  p.SetString("a", "x");

  // "b" was set before "a", so the order comes from sorting. "a" is listed under ints and again
  // under strings, as each slot is its own entry.
  const Prefs::Snapshot all = p.All();
  EXPECT_EQ(all.ints, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(all.floats, (std::vector<std::pair<std::string, float>>{{"c", 3.5f}}));
  EXPECT_EQ(all.strings, (std::vector<std::pair<std::string, std::string>>{{"a", "x"}}));

  p.DeleteAll();
  const Prefs::Snapshot none = p.All();
  EXPECT_TRUE(none.ints.empty() && none.floats.empty() && none.strings.empty());
}

}  // namespace
