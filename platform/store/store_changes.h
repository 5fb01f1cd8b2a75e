#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/store/key_value_store.h"

namespace store {

// Changes coalesced by key: the last value written, or nullopt for a delete.
using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

// One frame's changes as handed to the disk. Sequence numbers count up from 1 in hand-over order.
struct Batch {
  // Hand-over number of the frame (or of the last frame, for frames committed together).
  std::uint64_t sequence = 0;
  // The frame's changes.
  Changes changes;
};

}  // namespace store
