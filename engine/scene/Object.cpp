/*
 * Gives each live Object a slot in one shared table and turns handles back into pointers. Slots
 * are reused, and the generation tells a new occupant from the old one.
 */
#include "engine/scene/Object.hpp"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

// Slot 0 is never used so that a default Handle always reads as none.
struct HandleTable {
  std::vector<Slot> slots{Slot{}};
  std::vector<std::uint32_t> freeSlots;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() {
  auto& table = Table();
  std::uint32_t slot;
  if (!table.freeSlots.empty()) {
    slot = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(table.slots.size());
    table.slots.push_back({});
  }
  // Looked up after any push_back, which may move the slots in memory.
  Slot& s = table.slots[slot];
  s.object = this;
  // Wrapping around skips 0, the generation of an empty handle.
  if (++s.generation == 0) s.generation = 1;
  handle_ = {slot, s.generation};
}

Object::~Object() {
  auto& table = Table();
  Slot& s = table.slots[handle_.slot];
  // The generation stays until reuse raises it; meanwhile the null pointer makes old handles
  // resolve to nothing.
  s.object = nullptr;
  table.freeSlots.push_back(handle_.slot);
}

Object* Object::Resolve(Handle handle) {
  auto& table = Table();
  if (handle.slot == 0 || handle.slot >= table.slots.size()) return nullptr;
  const Slot& s = table.slots[handle.slot];
  return s.generation == handle.generation ? s.object : nullptr;
}

}  // namespace engine
