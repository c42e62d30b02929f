// `deskbell check` on content with one error of each kind.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The content path goes into the shell command as it stands, so it must hold no blanks. Standard
// error is merged into the returned text.
std::pair<int, std::string> RunCheck(const std::string& content) {
  std::string cmd = std::string(DESKBELL_BINARY) + " check --content " + content + " 2>&1";
  // The deleter closes the pipe if reading throws. On the normal path release() gives it up, so
  // that pclose runs once and its status can be kept.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
  int status = pclose(pipe.release());
  // A shell that did not exit normally gives -1, which no exit code equals.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(CheckCommand, NamesFileAndPlaceOfEveryError) {
  auto [code, out] = RunCheck(std::string(DESKBELL_FIXTURES) + "/e2e/broken");
  EXPECT_EQ(code, 1);
  const char* expected[] = {
      "scenes/Main.json: /objects/0/components/0/type: unknown component type \"Nope\"",
      "scenes/Main.json: /objects/0/components/1/colour: unknown field \"colour\" of Text",
      "scenes/Main.json: /objects/1/components/0/alignment: unknown TextAlign value \"Sideways\"",
      "scenes/Main.json: /objects/2/components/0/onClick/0/target: no object \"Missing\"",
      "scenes/Syntax.json: line 3, column 3: JSON syntax error",
  };
  // Each message may stand anywhere in the output, so neither order nor further lines matter.
  for (const char* line : expected)
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

TEST(CheckCommand, BuiltInContentIsClean) {
  auto [code, out] = RunCheck(DESKBELL_DEFAULT_CONTENT_DIR);
  EXPECT_EQ(code, 0) << out;
}

}  // namespace
