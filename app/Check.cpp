/*
 * Prints the content problems found in the content folder, then the totals, and returns 1 when
 * there is an error among them; warnings alone return 0.
 */
#include "app/Commands.h"

#include <cstdio>

#include "engine/scene/ContentCheck.h"

namespace app {

int RunCheck(const Options& options) {
  auto problems = eng::CheckContent(options.contentDir);
  int errors = 0, warnings = 0;
  for (auto& p : problems) {
    std::printf("%s\n", p.ToString().c_str());
    (p.warning ? warnings : errors)++;
  }
  std::printf("%s: %d error%s, %d warning%s\n", options.contentDir.string().c_str(), errors,
              errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
  return errors > 0 ? 1 : 0;
}

}  // namespace app
