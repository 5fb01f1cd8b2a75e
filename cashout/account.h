#pragma once

#include <cstddef>
#include <string_view>

namespace store {
class KeyValueStore;
}

// The bound account: kept on the device only, in the store, and never written to the log.
namespace cashout {

// Characters (code points) of UTF-8 text; a stray byte counts as one.
std::size_t CharCount(std::string_view text);
// Characters of the bound account ("Account", empty when none).
std::size_t AccountChars(const store::KeyValueStore& kv);

}  // namespace cashout
