/*
 * Decides whether a stored value fits its key. RuleFor finds the rule, first among the exact names
 * and then among the names made of a prefix and an index, and CheckSavedEntry tests the value's
 * type and range against it. A key without a rule is not an error: it meets only the limits on
 * finite numbers and text length. A key that the game starts to store needs a row in one of the
 * two tables to be checked more closely, and a wider range in the game needs a wider one here.
 */
#include "persistence/save_rules.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/currency.h"

namespace persistence {
namespace {

using Int = std::int64_t;
constexpr Int kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr Int kInt64Max = std::numeric_limits<std::int64_t>::max();
// A balance of more digits than this is not one play reaches: damage or a made-up file.
constexpr std::size_t kMaxAmountDigits = 200;
// Texts of keys the game does not know are kept, up to this length.
constexpr std::size_t kMaxUnknownText = 64 * 1024;

// Amount, Count64, Int64 and CatName are numbers stored as text, so an int entry under such a key
// is refused even if its value would fit.
enum class Kind { Int, Float, Amount, Count64, Int64, CatName, Text, Language };

// The range is read only for Kind::Int and the length only for Kind::Text; the other kinds carry
// their limits in CheckSavedEntry.
struct Rule {
  Kind kind;
  Int min = 0, max = kIntMax;
  // For Text: the longest text.
  std::size_t maxLength = 0;
};

constexpr Rule Ints(Int min, Int max) { return {Kind::Int, min, max, 0}; }
constexpr Rule Flag() { return Ints(0, 1); }
constexpr Rule Count() { return Ints(0, kIntMax); }

struct Named {
  std::string_view key;
  Rule rule;
};

// Keys stored under one name.
constexpr std::array kExact{
    Named{"TotalCurrency", {Kind::Amount}},
    Named{"IncomePerSecond", {Kind::Amount}},
    Named{"ActiveKennels", Ints(0, 25)},
    Named{"SaveHour", Ints(0, 23)},
    Named{"SaveMinute", Ints(0, 59)},
    Named{"SaveSecond", Ints(0, 59)},
    Named{"SaveDay", Ints(0, 31)},
    Named{"NewCat", Ints(0, 51)},
    Named{"HighestLevel", Ints(0, 52)},
    Named{"NumberOfMerges", {Kind::Count64}},
    Named{"CurrentMerges", {Kind::Count64}},
    Named{"TimesCashRewardedToday", Count()},
    Named{"Cash", {Kind::Float, 0, 0, 0}},
    Named{"sysString", {Kind::Int64}},  // a packed date-time: any 64-bit whole number
    Named{"BedsFull", Flag()},
    Named{"PurchasedAutoMerges", Count()},
    Named{"iPhone", Count()},
    Named{"AirPod", Count()},
    Named{"DailyUnlocked", Count()},
    Named{"Rated", Flag()},
    Named{"AdsWatched", Count()},
    Named{"Account", {Kind::Text, 0, 0, 256}},
    Named{"Binded", Flag()},
    Named{"CurrentTranslation", {Kind::Language}},
    Named{"Tutorial Watched", Flag()},
    Named{"UserID", Ints(0, 99999999)},
    Named{"gameOpenCounter", Count()},
    Named{"remindRating", Count()},
    Named{"isAppRated", Flag()},
    Named{"DailyRewardsLastStartDay", Count()},
    Named{"DailyRewardsClaimedDay", Count()},
    // Achievement counters stop at their targets.
    Named{"UnlockCatLevel10", Ints(0, 1)},
    Named{"Buy50Cats", Ints(0, 50)},
    Named{"Merge1200Times", Ints(0, 1200)},
    Named{"Open40GiftBoxes", Ints(0, 40)},
    Named{"Collect50Level3Cats", Ints(0, 50)},
    Named{"Collect50Level6Cats", Ints(0, 50)},
    Named{"Collect50Level9Cats", Ints(0, 50)},
    Named{"Collect50Level12Cats", Ints(0, 50)},
    Named{"Collect50Level15Cats", Ints(0, 50)},
    Named{"Collect50Level18Cats", Ints(0, 50)},
    Named{"Collect50Level20Cats", Ints(0, 50)},
    Named{"Collect30Level30Cats", Ints(0, 30)},
    Named{"Collect30Level35Cats", Ints(0, 30)},
    Named{"Collect30Level42Cats", Ints(0, 30)},
    Named{"Collect20Level50Cats", Ints(0, 20)},
    Named{"DailyDailyLogin", Ints(0, 1)},
    Named{"DailyBuy10Cats", Ints(0, 10)},
    Named{"DailyMerge20Cats", Ints(0, 20)},
    Named{"DailyGet30Cats", Ints(0, 30)},
    // Statistics.
    Named{"StatSecondsPlayed", Count()},
    Named{"StatMergesByHand", Count()},
    Named{"StatMergesByAutoMerge", Count()},
    Named{"StatCoinsEarned", {Kind::Amount}},
    Named{"StatCatsBought", Count()},
    Named{"StatCatsSold", Count()},
    Named{"StatGiftsOpened", Count()},
    Named{"StatBalloonsCaught", Count()},
    Named{"StatVideosWatched", Count()},
    Named{"StatDaysPlayed", Count()},
    Named{"StatLastDayPlayed", Count()},
    // Settings.
    Named{"SettingVolume", Ints(0, 100)},
    Named{"SettingSoundOn", Flag()},
    Named{"SettingReducedMotion", Flag()},
    Named{"SettingTextSize", Ints(100, 150)},
    Named{"SettingNumberFormat", Flag()},
};

// Keys made of a word and a decimal index: the word, the index range and the rule.
struct Indexed {
  std::string_view prefix;
  // Both ends belong to the range.
  Int first, last;
  Rule rule;
};
constexpr std::array kIndexed{
    Indexed{"Kennel", 1, 25, {Kind::CatName}},  // "Kennel" + n + "Cat"
    Indexed{"Achievement", 1, 15, Flag()},
    Indexed{"Task", 1, 4, Flag()},
    Indexed{"Unlockable", 0, 51, Flag()},
    Indexed{"Unlocked", 0, 51, Flag()},
    Indexed{"cat", 0, 51, Ints(0, 2)},
    Indexed{"Status2Ads", 0, 99, Count()},
    Indexed{"Status3Ads", 0, 99, Count()},
    Indexed{"Status4Ads", 0, 99, Count()},
    Indexed{"Status5Ads", 0, 99, Count()},
    Indexed{"Status6Ads", 0, 99, Count()},
    Indexed{"Time1", 0, 99, {Kind::Text, 0, 0, 32}},
    Indexed{"Time2", 0, 99, {Kind::Text, 0, 0, 32}},
};

// Reads plain decimal digits without a sign, and stops growing at the 64-bit maximum instead of
// overflowing. After 922337203685477580 a further 7 gives exactly 9223372036854775807, while a
// further 8 would pass it and gives that same maximum. A caller that needs the number must treat
// the maximum as too large; one that needs only the form can ignore the result.
std::optional<Int> Digits(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  Int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n > (kInt64Max - (c - '0')) / 10 ? kInt64Max : n * 10 + (c - '0');
  }
  return n;
}

// Gives nothing both for a wholly unknown key and for a known word with an index out of range.
// "Kennel7Cat" leaves "7", which lies in 1 to 25 and gets the cat name rule, while "Kennel26Cat"
// has no rule and is treated as unknown.
std::optional<Rule> RuleFor(std::string_view key) {
  for (const Named& n : kExact)
    if (n.key == key) return n.rule;
  for (const Indexed& x : kIndexed) {
    // A mismatch only moves on to the next row, so the order of the table does not matter for
    // words that begin alike, such as "Unlockable" and "Unlocked".
    if (key.substr(0, x.prefix.size()) != x.prefix) continue;
    std::string_view index = key.substr(x.prefix.size());
    if (x.prefix == "Kennel") {
      // Four characters are the least that can hold one digit and "Cat". The ending is cut off so
      // that only the index is left for Digits.
      if (index.size() < 4 || index.substr(index.size() - 3) != "Cat") continue;
      index.remove_suffix(3);
    }
    // "Unlocked12" must not be read as "Unlock" + "ed12"; leading zeros name no index.
    if (index.size() > 1 && index[0] == '0') continue;
    // Three digits cover the largest index in the table, 99. An empty index, as in the bare key
    // "Task", gives nothing.
    const auto n = Digits(index, 3);
    if (n && *n >= x.first && *n <= x.last) return x.rule;
  }
  return std::nullopt;
}

std::string Range(Int min, Int max) { return std::to_string(min) + " to " + std::to_string(max); }

}  // namespace

std::string CheckSavedEntry(std::string_view key, const store::Value& value) {
  const std::string name = "\"" + std::string(key) + "\"";
  const std::optional<Rule> rule = RuleFor(key);
  // At most one of the three pointers is set, so a null pointer in a case below means that the
  // value has the wrong type.
  const auto* i = std::get_if<std::int32_t>(&value);
  const auto* f = std::get_if<float>(&value);
  const auto* s = std::get_if<std::string>(&value);
  if (!rule) {
    // An int under an unknown key has no limit of its own and passes.
    if (f && !std::isfinite(*f)) return name + " is not a finite number";
    if (s && s->size() > kMaxUnknownText) return name + " is longer than the game keeps";
    return {};
  }
  switch (rule->kind) {
    case Kind::Int:
      if (!i || *i < rule->min || *i > rule->max)
        return name + " must be a whole number from " + Range(rule->min, rule->max);
      return {};
    case Kind::Float:
      if (!f || !std::isfinite(*f) || *f < 0) return name + " must be a number of 0 or more";
      return {};
    case Kind::Amount:
      // Only the form counts here: an amount may be far beyond 64 bits, so the capped number from
      // Digits is not used. An empty text is refused.
      if (!s || !Digits(*s, kMaxAmountDigits))
        return name + " must be an amount of at most " + std::to_string(kMaxAmountDigits) + " digits";
      return {};
    case Kind::Count64:
      // The maximum itself is refused, because Digits also answers it for anything larger. The
      // largest count accepted is 9223372036854775806.
      if (!s || !Digits(*s, 19) || *Digits(*s, 19) == kInt64Max)
        return name + " must be a whole number of 0 or more, written as text";
      return {};
    case Kind::Int64:
      // Unlike the counts, this may be negative: a packed local date-time has its top bit set and
      // is stored with a minus sign.
      if (!s || !core::ParseInt64(*s)) return name + " must be a whole number of 64 bits, written as text";
      return {};
    case Kind::CatName: {
      const auto level = s ? Digits(*s, 2) : std::nullopt;
      // The name must be the bare number: "7" passes and "07" does not. Looking at the first
      // character is sound because Digits has already refused an empty text.
      if (!level || *level < 1 || *level > 52 || (*s)[0] == '0')
        return name + " must name a cat of level 1 to 52";
      return {};
    }
    case Kind::Text:
      if (!s || s->size() > rule->maxLength)
        return name + " must be a text of at most " + std::to_string(rule->maxLength) + " characters";
      return {};
    case Kind::Language:
      if (!s || (*s != "English" && *s != "Vietnamese" && *s != "Indonesian" && *s != "Thai"))
        return name + " must be English, Vietnamese, Indonesian or Thai";
      return {};
  }
  return {};
}

}  // namespace persistence
