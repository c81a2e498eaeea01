#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

// Layer names of the running engine's physics world, the way game code asks for them:
//   int lava = LayerMask::NameToLayer("Lava");
//   uint32_t mask = LayerMask::GetMask({"Default", "Pin"});
// With no engine running every name is unknown (-1, mask 0).
class LayerMask {
  public:
    // -1 for an unknown name, "" for a layer with no name.
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    // The bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};
