#pragma once

#include <cstdint>

namespace store::sqlite {

// application_id in the file header ("PMRG"): tells our files from other programs' databases.
inline constexpr std::int32_t kApplicationId = 0x504D5247;
// user_version in the file header: the layout of the entries table.
inline constexpr int kSchemaVersion = 1;
// Type tags of the `type` column.
inline constexpr char kIntTag[] = "int";
inline constexpr char kFloatTag[] = "float";
inline constexpr char kStringTag[] = "string";
// How long a connection waits for another one's lock before reporting busy.
inline constexpr int kBusyTimeoutMs = 250;

}  // namespace store::sqlite
