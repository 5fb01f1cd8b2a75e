/*
 * Counts characters by stepping through the text one code point at a time, so "aé", three bytes in
 * UTF-8, counts as two; the loop needs each step to cover at least one byte.
 */
#include "cashout/account.h"

#include <string>

#include "platform/engine/utf8.h"
#include "platform/store/key_value_store.h"

namespace cashout {

std::size_t CharCount(std::string_view text) {
  std::size_t chars = 0;
  for (std::size_t at = 0; at < text.size(); ++chars) at += engine::Utf8PrefixBytes(text.substr(at), 1);
  return chars;
}

std::size_t AccountChars(const store::KeyValueStore& kv) { return CharCount(kv.GetString("Account", "")); }

}  // namespace cashout
