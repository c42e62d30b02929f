/*
 * Keeps one process-wide array of layer names, filled on first use, and answers name and mask
 * queries by searching it from index 0 upwards.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace eng {

namespace {

using LayerTable = std::array<std::string, Layers::kCount>;

LayerTable DefaultTable() {
  LayerTable t;
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
  t[8] = "Player";
  t[9] = "Student";
  t[10] = "Ground";
  return t;
}

LayerTable& Table() {
  static LayerTable table = DefaultTable();
  return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match the first of
  // them, layer 3.
  if (name.empty()) return -1;
  const LayerTable& t = Table();
  for (int i = 0; i < kCount; ++i)
    if (t[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Table()[layer];
}

bool Layers::SetLayerName(int layer, std::string name) {
  if (layer < kFirstUserLayer || layer >= kCount) return false;
  if (!name.empty()) {
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) return false;
  }
  Table()[layer] = std::move(name);
  return true;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // An unknown name gives -1, which Of turns into 0. Water and UI together give 16 | 32 = 48.
  for (std::string_view n : names) mask |= LayerMask::Of(NameToLayer(n));
  return mask;
}

void Layers::ResetToDefaults() {
  Table() = DefaultTable();
}

}  // namespace eng
