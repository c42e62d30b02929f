/*
 * Prints to stderr how to play headless and returns 1, without reading the options.
 */
#include <cstdio>

#include "app/Commands.h"

namespace app {

int RunWindow(const Options& options) {
  std::fprintf(stderr,
               "deskbell: the window is not available yet; play headless with "
               "deskbell --headless --seconds 10 --dump run.json\n");
  return 1;
}

}  // namespace app
