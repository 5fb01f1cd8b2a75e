/*
 * Fills a component registry with the pairs of type and name that scene data can use.
 * GameSession's constructor calls RegisterGameComponents once, before LoadScene hands the registry
 * to LoadSceneFile, so the names are known by the time a scene is read. A restart after an import
 * loads the scene again with the same registry and does not register anew. Registering a type
 * creates no component here; it makes the type available under its name.
 */
#include "scene/game_components.h"

#include "board/auto_destroy.h"
#include "board/balloon.h"
#include "board/board_cursor.h"
#include "board/drag_object.h"
#include "board/spawner.h"
#include "cashout/announcement.h"
#include "cashout/bind.h"
#include "cashout/card_grid.h"
#include "cashout/craz_cash_page.h"
#include "cashout/withdraw_card.h"
#include "cashout/withdrawal_page.h"
#include "cashout/withdrawal_page_2.h"
#include "cashout/withdrawals_watch.h"
#include "config/google_sheets_data_load.h"
#include "config/locating.h"
#include "core/abbreviate_numbers.h"
#include "core/currency_generator.h"
#include "core/game_handler.h"
#include "core/iap_purchases.h"
#include "persistence/achievements.h"
#include "persistence/data_master.h"
#include "persistence/state_saving.h"
#include "persistence/statistics.h"
#include "platform/sdk/daily_rewards.h"
#include "platform/ui/widget_registry.h"
#include "rewards/cash_reward.h"
#include "rewards/shop_cats.h"
#include "rewards/spin_reward.h"
#include "services/adjust.h"
#include "services/game_manager.h"
#include "services/google_admob_controller.h"
#include "services/log_reward_event.h"
#include "services/rate_game.h"
#include "services/video_overlay.h"
#include "ui/call_on_enable.h"
#include "ui/disable_interactability.h"
#include "ui/double_income_banner.h"
#include "ui/income_rate.h"
#include "ui/reward_badge.h"
#include "ui/tab_look.h"
#include "ui/loading_screen.h"
#include "ui/navigation.h"
#include "ui/player_settings.h"
#include "ui/price_tint.h"
#include "ui/quit_confirmation.h"
#include "ui/save_transfer.h"
#include "ui/sell_target.h"
#include "ui/shortcut_keys.h"
#include "ui/sound_button.h"
#include "ui/sound_manager.h"
#include "ui/statistics_panel.h"
#include "ui/translations.h"
#include "ui/tutorial.h"
#include "ui/video_prompt.h"

namespace scene {

// Adds to the caller's registry and reports nothing back. A new behaviour needs its header
// included above and a line here, with the string spelled as scene files write it.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // The engine's own components and the widgets come from their own functions, so a type missing
  // from the list below may be registered there.
  engine::RegisterEngineComponents(registry);
  engine::RegisterWidgets(registry);
  // Registered here one by one like the game's behaviours, although the type lives in the engine
  // namespace and needs the qualifier.
  registry.Register<engine::DailyRewards>("DailyRewards");
  registry.Register<GameHandler>("GameHandler");
  // One registration serves any number of components: DescribeGame looks up a generator for each
  // catalogue entry.
  registry.Register<CurrencyGenerator>("CurrencyGenerator");
  registry.Register<AbbreviateNumbers>("AbbreviateNumbers");
  registry.Register<StateSaving>("StateSaving");
  registry.Register<Achievements>("Achievements");
  registry.Register<Statistics>("Statistics");
  registry.Register<ShopCats>("ShopCats");
  registry.Register<Navigation>("Navigation");
  registry.Register<SoundManager>("SoundManager");
  registry.Register<GoogleAdMobController>("GoogleAdMobController");
  registry.Register<DragObject>("DragObject");
  registry.Register<BoardCursor>("BoardCursor");
  registry.Register<AutoDestroy>("AutoDestroy");
  registry.Register<IAPPurchases>("IAPPurchases");
  registry.Register<CashReward>("CashReward");
  registry.Register<GoogleSheetsDataLoad>("GoogleSheetsDataLoad");
  // The name repeats the class's spelling, LoadinScreen. Correcting the string alone would part it
  // from scene data that uses this spelling, so both have to change together.
  registry.Register<LoadinScreen>("LoadinScreen");
  registry.Register<LoadingCatAnimation>("LoadingCatAnimation");
  registry.Register<Adjust>("Adjust");
  registry.Register<Locating>("Locating");
  registry.Register<LogRewardEvent>("LogRewardEvent");
  registry.Register<VideoOverlay>("VideoOverlay");
  registry.Register<VideoPrompt>("VideoPrompt");
  registry.Register<SellTarget>("SellTarget");
  registry.Register<IncomeRate>("IncomeRate");
  registry.Register<DoubleIncomeBanner>("DoubleIncomeBanner");
  registry.Register<RewardBadge>("RewardBadge");
  registry.Register<TabLook>("TabLook");
  registry.Register<PriceTint>("PriceTint");
  registry.Register<SoundButton>("SoundButton");
  registry.Register<SpinReward>("SpinReward");
  registry.Register<DataMaster>("DataMaster");
  registry.Register<CallOnEnable>("CallOnEnable");
  // Distinct from GameHandler above: the two are separate types with separate names, and
  // DescribeGame reads the balance and the board from GameHandler.
  registry.Register<GameManager>("GameManager");
  registry.Register<RateGame>("RateGame");
  registry.Register<Tutorial>("Tutorial");
  registry.Register<QuitConfirmation>("QuitConfirmation");
  registry.Register<SaveTransfer>("SaveTransfer");
  registry.Register<PlayerSettings>("PlayerSettings");
  registry.Register<VolumeSlider>("VolumeSlider");
  registry.Register<StatisticsPanel>("StatisticsPanel");
  registry.Register<ShortcutKeys>("ShortcutKeys");
  registry.Register<Translations>("Translations");
  registry.Register<DisableInteractability>("DisableInteractability");
  registry.Register<WithdrawCard>("WithdrawCard");
  // The suffix is part of the name: WithdrawalPage_2 and WithdrawalPage are two types, and a scene
  // picks between them by the exact string.
  registry.Register<WithdrawalPage_2>("WithdrawalPage_2");
  registry.Register<WithdrawalsWatch>("WithdrawalsWatch");
  registry.Register<WithdrawalPage>("WithdrawalPage");
  registry.Register<CrazCashPage>("CrazCashPage");
  registry.Register<CardGrid>("CardGrid");
  registry.Register<Bind>("Bind");
  registry.Register<Announcement>("Announcement");
  registry.Register<Spawner>("Spawner");
  registry.Register<Balloon>("Balloon");
}

}  // namespace scene
