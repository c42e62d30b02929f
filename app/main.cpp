// deskbell: play in a window, run headless, or check content.
#include <cstdio>
#include <exception>

#include "app/Commands.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "deskbell: %s\n", error.c_str());
    return 1;
  }
  // Option parsing sits outside this block; an exception thrown by a mode ends as one line on
  // stderr and exit status 1.
  try {
    switch (options->mode) {
      case app::Options::Mode::Help:
        std::fputs(app::UsageText(), stdout);
        return 0;
      case app::Options::Mode::Version:
        std::printf("deskbell %s\n", DESKBELL_VERSION);
        return 0;
      case app::Options::Mode::Check:
        // The result of the chosen mode becomes the exit status of the process, here and in the
        // cases below.
        return app::RunCheck(*options);
      case app::Options::Mode::Explore:
        return app::RunExplore(*options);
      case app::Options::Mode::Headless:
        return app::RunHeadless(*options);
      case app::Options::Mode::Play:
        return app::RunWindow(*options);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "deskbell: %s\n", e.what());
    return 1;
  }
  // Reached only when the mode matches none of the cases, since each of them returns.
  return 0;
}
