// The saved lists ("RejectionLevels", "MetaAssets"): any text reads as a list or throws, and a
// list that reads back is written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "game/util/JsonHelper.h"

template <class T>
void RoundTrip(const std::string& text) {
  std::vector<T> list;
  try {
    list = game::JsonHelper::Deserialize<T>(text);
  } catch (const std::exception&) {
    return;
  }
  if (game::JsonHelper::Deserialize<T>(game::JsonHelper::Serialize(list)) != list) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RoundTrip<std::string>(text);
  RoundTrip<int>(text);
  return 0;
}
