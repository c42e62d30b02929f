// The --input script reader: any text gives events or one reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto events = app::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "input.json", error);
  if (!events && error.empty()) std::abort();  // a refusal always says why
  return 0;
}
