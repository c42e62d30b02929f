#pragma once
// Object layers (0..31) by index and name, and masks of them. The names are one table for the
// whole program (like the project's settings); built-in layers 0..7 keep their names, user
// layers 8..31 can be renamed.
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kFirstUserLayer = 8;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;

  // The layer's index, or -1 for a name that no layer has.
  static int NameToLayer(std::string_view name);
  // The layer's name, or "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names a user layer (8..31; an empty name frees it). False for built-in or invalid layers
  // and for a name another layer already has.
  static bool SetLayerName(int layer, std::string name);
  // Mask with a bit for each named layer; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Back to the built-in names and the default user layers (Player, Student, Ground).
  static void ResetToDefaults();
};

// Masks for queries.
struct LayerMask {
  static constexpr int kEverything = ~0;
  // Everything except "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << Layers::kIgnoreRaycast);
  static constexpr int Of(int layer) {
    return layer >= 0 && layer < Layers::kCount ? static_cast<int>(1u << layer) : 0;
  }
  static constexpr bool Contains(int mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace eng
