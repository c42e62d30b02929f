// The JSON text of saved lists.
#include "game/util/JsonHelper.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/util/GameUtility.h"

namespace {

using game::JsonHelper;
using game::GameUtility::JSONHelper;
using Strings = std::vector<std::string>;

// Checks two families of list writers and readers that differ in the member wrapping the array:
// JsonHelper uses "list" and JSONHelper uses "Items". The cases cover the exact text written,
// round trips, the readable layout and input that must be refused. A reader returns an empty list
// if its own member is missing, but throws if the text is not JSON or the member or an element has
// the wrong type.
TEST(JsonHelper, WritesTheCompactWrappedForm) {
  // An empty list still writes its member with an empty array, and ToJson and ToJsonList share one
  // format.
  const std::pair<std::string, std::string> cases[] = {
      {JsonHelper::Serialize<int>({0, 2, 5}), R"({"list":[0,2,5]})"},
      {JsonHelper::Serialize<int>({}), R"({"list":[]})"},
      {JsonHelper::Serialize<std::string>({"Day03", "Day07"}), R"({"list":["Day03","Day07"]})"},
      {JSONHelper::ToJson<int>({0, 2, 5}), R"({"Items":[0,2,5]})"},
      {JSONHelper::ToJsonList<std::string>({"a"}), R"({"Items":["a"]})"},
      {JSONHelper::ToJsonList<int>({}, false), R"({"Items":[]})"},
  };
  for (auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(JsonHelper, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  // The literal is split because a hex escape takes in every hex digit that follows: "\xfe07"
  // would be read as one oversized character.
  const std::string broken =
      "Day\xff\xfe"
      "07";
  std::string written;
  ASSERT_NO_THROW(written = JsonHelper::Serialize<std::string>({"Day01", broken}));
  // Each invalid byte becomes its own U+FFFD (ef bf bd), so two bad bytes give two of them.
  EXPECT_EQ(written,
            "{\"list\":[\"Day01\",\"Day\xef\xbf\xbd\xef\xbf\xbd"
            "07\"]}");
  // The replacement is permanent: reading returns the substituted characters, not the original
  // bytes.
  EXPECT_EQ(JsonHelper::Deserialize<std::string>(written)[1],
            "Day\xef\xbf\xbd\xef\xbf\xbd"
            "07");
  ASSERT_NO_THROW(written = JSONHelper::ToJsonList<std::string>({broken}, true));
}

TEST(JsonHelper, RoundTripsKeepEveryElement) {
  // Quotes, backslashes and control characters need escaping, while the empty and the non-ASCII
  // name must pass through unchanged.
  const std::vector<std::string> names = {"Day01", "quote \" here", "back\\slash",
                                          "",      "Día 2",         "tab\tnew\nline"};
  EXPECT_EQ(JsonHelper::Deserialize<std::string>(JsonHelper::Serialize(names)), names);
  EXPECT_EQ(JSONHelper::FromJsonList<std::string>(JSONHelper::ToJsonList(names, true)), names);
  // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
  const std::vector<int> numbers = {0, -7, 2147483647, -2147483647 - 1};
  EXPECT_EQ(JsonHelper::Deserialize<int>(JsonHelper::Serialize(numbers)), numbers);
  EXPECT_EQ(JSONHelper::FromJson<int>(JSONHelper::ToJson(numbers)), numbers);

  std::vector<int> empty = JsonHelper::Deserialize<int>(JsonHelper::Serialize<int>({}));
  EXPECT_TRUE(empty.empty());
}

TEST(JsonHelper, ReadableFormOnRequestAndReadersAcceptBoth) {
  const std::string pretty = JSONHelper::ToJson<int>({1, 2}, true);
  EXPECT_NE(pretty.find('\n'), std::string::npos);
  // The readable form indents by four spaces.
  EXPECT_NE(pretty.find("    "), std::string::npos);
  EXPECT_EQ(pretty, JSONHelper::ToJsonList<int>({1, 2}, true));
  EXPECT_EQ(JSONHelper::FromJson<int>(pretty), std::vector<int>({1, 2}));
  EXPECT_EQ(JsonHelper::Deserialize<int>("{\n  \"list\" : [ 3 ,\n 4 ]\n}"),
            std::vector<int>({3, 4}));
}

TEST(JsonHelper, TheTwoFamiliesAreNotInterchangeable) {
  // Mixing the families raises no error: the wrapped list just reads as empty, so text must be
  // read by the family that wrote it.
  EXPECT_TRUE(JsonHelper::Deserialize<int>(JSONHelper::ToJson<int>({1, 2})).empty());
  EXPECT_TRUE(JSONHelper::FromJsonList<int>(JsonHelper::Serialize<int>({1, 2})).empty());
}

TEST(JsonHelper, TextThatIsNotAListOfTheTypeThrows) {
  // Numbers are not bent to fit: 1.5 would be cut to 1, and 4294967296 (2 to the 32nd) would wrap
  // to 0 in 32 bits, so both must throw. Nor are strings and numbers converted into each other.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"empty text", [] { JsonHelper::Deserialize<std::string>(""); }},
      {"not JSON", [] { JsonHelper::Deserialize<std::string>("Day01,Day02"); }},
      {"bare array", [] { JsonHelper::Deserialize<int>("[1,2]"); }},
      {"member not an array", [] { JsonHelper::Deserialize<int>(R"({"list":5})"); }},
      {"fraction as int", [] { JsonHelper::Deserialize<int>(R"({"list":[1.5]})"); }},
      {"int out of range", [] { JsonHelper::Deserialize<int>(R"({"list":[4294967296]})"); }},
      {"huge float as int", [] { JsonHelper::Deserialize<int>(R"({"list":[1e300]})"); }},
      {"string as int", [] { JsonHelper::Deserialize<int>(R"({"list":["3"]})"); }},
      {"int as string", [] { JsonHelper::Deserialize<std::string>(R"({"list":[3]})"); }},
      {"Items not an array", [] { JSONHelper::FromJson<int>(R"({"Items":{}})"); }},
  };
  // Any exception type passes, so these cases fix only that reading fails, not how.
  for (auto& [what, read] : cases) EXPECT_ANY_THROW(read()) << what;
}

}  // namespace
