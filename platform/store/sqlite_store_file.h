#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_handle.h"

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

// The store file after opening: a connection ready for writing, and the entries the file held.
struct OpenedFile {
  // Closed when no file could be opened or created: the store then lives in memory only.
  Connection db;
  // Every entry that loaded; rows that did not fit their type are left out.
  std::map<std::string, Value, std::less<>> entries;
  // Where a damaged or foreign file was moved; empty if none was.
  std::filesystem::path setAside;
};

// Opens `file`, creating it and its folder if missing, checks it and loads its entries. A damaged or
// foreign file is moved aside (never overwritten) and a new empty store takes its place.
OpenedFile OpenStoreFile(const std::filesystem::path& file);

// Moves `file` and its -wal, -shm and -journal companions to "<file>.damaged-<UTC time>[-n]" (companions
// keep their suffix) without replacing anything. Answers the new name, or empty if something stayed.
std::filesystem::path MoveAside(const std::filesystem::path& file);

}  // namespace store::sqlite
