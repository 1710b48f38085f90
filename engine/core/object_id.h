#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// A slot index and the generation of the slot when the id was handed out. The generation is
// incremented whenever a slot is freed, so an id kept past its object's destruction is told apart
// from the object that reuses the slot.
struct ObjectId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool isNull() const { return index == UINT32_MAX; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
  friend auto operator<=>(const ObjectId&, const ObjectId&) = default;
  uint64_t packed() const { return (static_cast<uint64_t>(generation) << 32) | index; }
  static ObjectId unpack(uint64_t v) {
    return {static_cast<uint32_t>(v & 0xffffffffu), static_cast<uint32_t>(v >> 32)};
  }
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  size_t operator()(const engine::ObjectId& id) const noexcept {
    return std::hash<uint64_t>()(id.packed());
  }
};
