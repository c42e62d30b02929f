/*
 * Answers a headless run with a message and returns 1.
 */
#include <cstdio>

#include "app/Commands.h"

namespace app {
int RunHeadless(const Options&) {
  std::fprintf(stderr, "deskbell: headless runs are not available yet\n");
  return 1;
}
}  // namespace app
