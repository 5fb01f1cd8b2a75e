#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace store {

// One stored value: a 32-bit integer, a single-precision float or a text.
using Value = std::variant<std::int32_t, float, std::string>;

// Name of a value's type as the automation driver reports it: "int", "float" or "string".
const char* TypeName(const Value& value);

// What Flush() achieved.
struct FlushResult {
  // Everything written so far is on disk.
  bool durable = false;
  // Why not, in plain words with the technical cause; empty when durable.
  std::string error;
};

// The game's persistent key-value store. Reads are answered from memory; writes are
// collected and made durable by EndFrame() (handed to the disk without waiting) and
// Flush() (waits until everything written so far is on disk). A get of the wrong type
// answers the default, as an absent key does.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  bool HasKey(std::string_view key) const;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  // Every entry, in key order (the driver's "keys" command).
  const std::map<std::string, Value, std::less<>>& Entries() const { return entries_; }

  // End of a frame: hand this frame's changes over to be committed as one transaction.
  // Never waits for the disk.
  virtual void EndFrame() {}
  // Pause and quit: commit everything written so far and wait until it is durable; answers whether
  // it is. A store without a file keeps nothing: never durable.
  virtual FlushResult Flush() { return {false, "progress is kept in memory only"}; }
  // Why progress cannot be saved ("the disk is full"), the first time each problem appears, so the game
  // can tell the player once; empty otherwise. Polled every frame: cheap.
  virtual std::string TakeSaveProblem() { return {}; }

 protected:
  // Called for every change, in order; a disk-backed store records it for the next commit.
  // `value` is null for a delete.
  virtual void OnChanged(const std::string& key, const Value* value) {
    (void)key;
    (void)value;
  }
  // Loads entries without recording them as changes (used when opening a file).
  void Preload(std::map<std::string, Value, std::less<>> entries) { entries_ = std::move(entries); }

 private:
  void Put(std::string_view key, Value value);

  std::map<std::string, Value, std::less<>> entries_;
};

// A store that lives only in memory: tests and throw-away runs.
class MemoryStore final : public KeyValueStore {};

}  // namespace store
