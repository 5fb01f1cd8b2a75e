#pragma once

#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace persistence {

// Whether `value` is one the game's reader of `key` accepts: the type it reads and the range the
// game itself ever writes (a bed count of 0 to 25, a claim flag of 0 or 1, a balance of decimal
// digits). Empty when it is, else what is wrong ("ActiveKennels must be a whole number from 0 to
// 25"). Keys the game does not know (a later version's) take any value within the store's own limits.
std::string CheckSavedEntry(std::string_view key, const store::Value& value);

}  // namespace persistence
