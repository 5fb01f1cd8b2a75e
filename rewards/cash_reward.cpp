#include "rewards/cash_reward.h"

#include <spdlog/spdlog.h>

#include "config/google_sheets_data_load.h"
#include "core/cash_text.h"
#include "core/game_events.h"
#include "core/game_handler.h"
#include "core/watched_ads.h"
#include "platform/engine/scene.h"
#include "platform/store/key_value_store.h"

CashReward* CashReward::Instance = nullptr;

namespace {

constexpr const char* kCash = "Cash";
// Cash above which the rate prompt opens, once.
constexpr float kRatePromptCash = 500;
// Paid when a claim arrives before any offer of this run (or for an empty range).
constexpr float kDefaultOffer = 2.5f;

void Show(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

CashReward::~CashReward() {
  if (Instance == this) Instance = nullptr;
  if (current == this) current = nullptr;
}

void CashReward::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (current == this) current = nullptr;
}

void CashReward::Awake() {
  Instance = this;
  current = this;
  // A merge earned an offer from a Cash bracket: the range is the bracket's, with the pop-up
  // or the silent level-up one.
  Subscribe<core::CashOfferDue>([this](const core::CashOfferDue& due) {
    const auto& ranges = due.show ? rewardRanges : levelUpRewardRanges;
    // A bracket past the scene's ranges (a longer sheet) makes no offer.
    if (due.bracket >= ranges.size()) return;
    RewardCash(ranges[due.bracket], due.show);
    if (!due.show) spdlog::debug("({}, {})", ranges[due.bracket].x, ranges[due.bracket].y);
  });
}

// Every Cash display shows at most two decimals, the first one too: the stored float carries
// noise ("60.90001") no player should read.
void CashReward::Start() { ShowBalanceRounded(); }

float CashReward::Cash() const { return services().store->GetFloat(kCash, 0); }

void CashReward::SetCash(float cash) { services().store->SetFloat(kCash, cash); }

void CashReward::ShowBalanceRounded() {
  const std::string text = core::CashText(Cash());
  for (engine::Text* label : {cashTxt1, cashTxt2, cashTxt3, cashTxt4}) Show(label, text);
}

void CashReward::RewardCash(engine::Vec2 range, bool show) {
  if (btn) btn->RemoveAllListeners();
  // An empty range (min above max, a sheet typo) offers its minimum.
  rand = range.x <= range.y ? services().random.Range(range.x, range.y) : range.x;
  // An offer never takes Cash away: a draw below zero (a negative range in the sheet) offers the
  // default, shown as it is paid.
  if (rand < 0) rand = kDefaultOffer;
  offers.push_back({range, show, rand});
  const std::string offered = core::CashText(rand);
  Show(cashTxt6, offered);
  Show(cashTxt5, offered);
  ShowBalanceRounded();
  events().Publish(core::CashOfferMade{rand, show});  // with `show`, its pop-up opens
  events().Publish(core::WithdrawalsChanged{});
}

void CashReward::ShowCashRewardVideo() {
  // Below the video threshold the offer is paid at once.
  if (GameHandler::instance) GameHandler::instance->PlayRewardedAd(2);
}

void CashReward::RewardCashOnly() {
  if (rand == 0) rand = kDefaultOffer;
  const float paid = core::RoundCash(rand);
  SetCash(Cash() + paid);
  ShowBalanceRounded();
  store::KeyValueStore& kv = *services().store;
  const std::int32_t today = kv.GetInt("TimesCashRewardedToday", 0);
  kv.SetInt("TimesCashRewardedToday", today < INT32_MAX ? today + 1 : today);
  events().Publish(core::CashOfferPaid{paid});  // the cash reward and new-cat pop-ups close
  events().Publish(core::WithdrawalsChanged{});
  ShowRateUs();
}

void CashReward::RewardCashAmount(float amount) {
  SetCash(Cash() + core::RoundCash(amount));
  Show(cashTxt6, core::CashText(amount));
  ShowBalanceRounded();
  events().Publish(core::WithdrawalsChanged{});
  ShowRateUs();
}

void CashReward::ShowRateUs() {
  const bool features = GoogleSheetsDataLoad::instance && GoogleSheetsDataLoad::instance->adjustSDKOpen;
  store::KeyValueStore& kv = *services().store;
  if (!features || !(Cash() > kRatePromptCash) || kv.GetInt("Rated", 0) == 1) return;
  kv.SetInt("Rated", 1);
  events().Publish(core::RatePromptDue{});
}

void CashReward::Update() {
  if (!services().developerKeys) return;
  const engine::Input& input = scene().input();
  // Both act on every frame the key is held.
  if (input.GetKey("F")) {
    SetCash(Cash() + cashToAdd);
    ShowBalanceRounded();
    events().Publish(core::WithdrawalsChanged{});
    ShowRateUs();
  }
  if (input.GetKey("A")) CountDeveloperAd();
}

void CashReward::CountDeveloperAd() {
  core::CountWatchedAd(*services().store, 3, {});
  events().Publish(core::WithdrawalsChanged{});
}

void CashReward::VisitFields(engine::FieldVisitor& v) {
  v.Field("unlockKennelPoints", unlockKennelPoints);
  // Ranges are written in the scene as flat lists: [min0, max0, min1, max1, ...].
  auto ranges = [&v](const char* name, std::vector<engine::Vec2>& list) {
    std::vector<float> flat;
    for (auto r : list) flat.insert(flat.end(), {r.x, r.y});
    v.Field(name, flat);
    list.clear();
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) list.push_back({flat[i], flat[i + 1]});
  };
  ranges("rewardRanges", rewardRanges);
  ranges("levelUpRewardRanges", levelUpRewardRanges);
  engine::RefField(v, "cashTxt1", cashTxt1);
  engine::RefField(v, "cashTxt2", cashTxt2);
  engine::RefField(v, "cashTxt3", cashTxt3);
  engine::RefField(v, "cashTxt4", cashTxt4);
  engine::RefField(v, "cashTxt5", cashTxt5);
  engine::RefField(v, "cashTxt6", cashTxt6);
  engine::RefField(v, "btn", btn);
  v.Field("cashToAdd", cashToAdd);
}

void CashReward::Methods(engine::MethodTable& t) {
  t.Add("ShowCashRewardVideo", [this] { ShowCashRewardVideo(); });
  t.Add("RewardCashOnly", [this] { RewardCashOnly(); });
  t.Add("RewardCashAmount", [this](const engine::Arg& a) {
    if (auto* x = std::get_if<double>(&a)) RewardCashAmount(static_cast<float>(*x));
    if (auto* x = std::get_if<std::int64_t>(&a)) RewardCashAmount(static_cast<float>(*x));
  });
}
