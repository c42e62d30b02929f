// Reading JSON text: every failure the library can raise is one reason with its line and
// column, nesting is bounded, and nothing throws.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/JsonText.h"

namespace {

TEST(JsonText, EveryFailureIsAReasonWithItsPlace) {
  // Places count from 1. Two spaces and then 1e400 give column 7, the last digit of the number and
  // not its start; of 300 opening brackets, the 257th is the first past the limit.
  struct Case {
    const char* what;
    std::string text;
    const char* where;
    const char* reason;
  } cases[] = {
      {"stray brace", "{\"a\": 1}\n}", "line 2, column 1", "syntax error"},
      {"number past a double", "{\"a\":\n  1e400}", "line 2, column 7",
       "number overflow parsing '1e400'"},
      {"invalid UTF-8", "[\"ok\", \"\xff\"]", "line 1, column 9", "ill-formed UTF-8"},
      {"too deep", std::string(300, '[') + std::string(300, ']'), "line 1, column 257",
       "nested more than 256 levels deep"},
      {"too deep after a comment with brackets", "// [[[[\n" + std::string(257, '['),
       "line 2, column 257", "nested more than 256"},
      {"empty", "", "line 1, column 1", "syntax error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::JsonTextError error;
    EXPECT_FALSE(eng::ParseJsonText(c.text, true, error));
    EXPECT_EQ(error.Where(), c.where);
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    // The reason must not carry the library's own exception prefix.
    EXPECT_EQ(error.reason.find("[json.exception"), std::string::npos) << error.reason;
  }
}

TEST(JsonText, ReadsWhatTheLibraryReadsUpToTheLimit) {
  eng::JsonTextError error;
  // 256 levels is the last depth that passes; one more fails in the test above.
  auto deep =
      eng::ParseOrderedJsonText(std::string(256, '[') + std::string(256, ']'), false, error);
  EXPECT_TRUE(deep) << error.reason;
  auto doc =
      eng::ParseJsonText("{/* c */ \"b\": [1, 2.5, \"x\"], \"a\": null} // end", true, error);
  ASSERT_TRUE(doc) << error.reason;
  // The text has "b" before "a", yet the dump starts with "a": this reader sorts its keys.
  EXPECT_EQ(doc->dump(), R"({"a":null,"b":[1,2.5,"x"]})");
  EXPECT_FALSE(eng::ParseJsonText("[1] // no comments here", false, error));
}

}  // namespace
