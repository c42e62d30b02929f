/*
 * Declares the commands, which take the options and return an int.
 */
#pragma once
#include "app/Options.h"

namespace app {

int RunCheck(const Options& options);
int RunExplore(const Options& options);
int RunHeadless(const Options& options);
int RunWindow(const Options& options);

}  // namespace app
