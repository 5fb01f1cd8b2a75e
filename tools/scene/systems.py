"""The controllers: one object each under "Systems"."""

from . import board, gifts, popups_progress, popups_rating, popups_spin, popups_withdraw, shop, tutorial
from .keys import key_names
from .shortcuts import shortcut_keys
from .widgets import PANEL, POPUPS


def systems():
    return {"name": "Systems", "children": [
        {"name": "DailyRewards", "components": [{"type": "DailyRewards"}]},
        {"name": "SoundManager", "components": [{
            "type": "SoundManager", "sound1": "click", "sound2": "pickup", "sound3": "merge", "sound4": "buy",
            "sound5": "move", "sound6": "message", "sound7": "new_cat", "sound8": "balloon", "sound9": "sell",
            "lottery": "lottery", "win": "win"}]},
        {"name": "Ads", "components": [{"type": "GoogleAdMobController"}, {"type": "Adjust"}]},
        {"name": "Tuning", "components": [{"type": "GoogleSheetsDataLoad", "loadingScreen": "Loading",
                                           # Shown only while the Cash features are on.
                                           "onOffFeatureSet": ["Canvas/TopBar/Cash",
                                                               f"{PANEL}/NewCatPopUp/CashOffer"]}]},
        {"name": "Navigation", "components": [{
            "type": "Navigation",
            "fader": "Canvas/Popups/Fader",
            "shopPopUp": "Canvas/Popups/ShopPopUp",
            "settingsPopup": "Canvas/Popups/SettingsPopUp",
            "feedbackPopup": f"{popups_rating.WINDOW}/FeedbackPopUp",
            "kennelPopUp": "Canvas/Popups/KennelPopUp",
            "newBedPopUp": "Canvas/Popups/NewBedPopUp",
            "autoMergePopUp": "Canvas/Popups/AutoMergePopUp",
            "cashRewardPopUp": f"{PANEL}/CashRewardPopUp",
            "ratePopup": f"{PANEL}/RatePopUp",
            "achievementPopUp": f"{PANEL}/AchievementPopUp",
            "dailyTasksPopUp": f"{PANEL}/DailyTasksPopUp",
            "doubleMoneyPopUp": f"{PANEL}/DoubleMoneyPopUp",
            "idleMoneyPopUp": f"{PANEL}/IdleMoneyPopUp",
            "newCatPopUp": f"{PANEL}/NewCatPopUp",
            "powerUpParent": f"{PANEL}/PowerUpParent",
            "powerUpPopUps": [f"{PANEL}/PowerUpParent/{n}" for n in ("Boost", "CrazyMode", "CatShower", "Prize")],
            "withdrawPopup": popups_withdraw.WITHDRAW,
            "bindPopup": popups_withdraw.BIND,
            "iphoneIcon": "icon_phone",
            "airpodsIcon": "icon_earbuds",
            "daily": "Systems/DailyRewards",
            "notificationPopUp": "Canvas/MessageAnchor/Message",
            "notificationText": "Canvas/MessageAnchor/Message/Text",
            "popUps": POPUPS,
            "buttons": ["Canvas/TopBar/SettingsButton", "Canvas/TopBar/DailyTasksButton",
                        "Canvas/TopBar/AchievementsButton", "Canvas/BottomBar/ShopButton",
                        "Canvas/BottomBar/NewBedButton", "Canvas/PowerUps/AutoMergeButton"],
            "quickBuyParent": "Canvas/BottomBar/QuickBuy",
            "videoIcon": "icon_video",
            "moneyicon": "icon_currency",
            "newCatImage": f"{PANEL}/NewCatPopUp/Icon",
            "newCatNameText": f"{PANEL}/NewCatPopUp/Name",
            "newCatLevelText": f"{PANEL}/NewCatPopUp/Level"}]},
        {"name": "CashReward", "components": [{
            "type": "CashReward",
            # Merge totals of the day at which a bed opens by itself.
            "unlockKennelPoints": [5, 15, 30, 50, 80, 120, 170, 230, 300, 400],
            # One (min, max) pair per Cash bracket of the Level_And_Reward sheet, filled from it.
            "rewardRanges": [0, 0] * 5,
            "levelUpRewardRanges": [0, 0] * 5,
            "cashTxt1": "Canvas/TopBar/Cash/Text",
            "cashTxt2": f"{PANEL}/CashRewardPopUp/Balance",
            "cashTxt3": popups_withdraw.CASH_BALANCE,
            "cashTxt4": f"{PANEL}/NewCatPopUp/Balance",
            "cashTxt5": f"{PANEL}/NewCatPopUp/CashOffer/Amount",
            "cashTxt6": f"{PANEL}/CashRewardPopUp/Amount",
            "btn": f"{PANEL}/CashRewardPopUp/ClaimButton",
            # What the developer key F adds per frame held.
            "cashToAdd": 10}]},
        {"name": "GameHandler", "components": [{
            "type": "GameHandler",
            "totalCurrencyText": "Canvas/TopBar/BalanceText",
            "platformsParent": "Canvas/Board/Beds",
            "kennelButton": "Canvas/BottomBar/NewBedButton",
            "gridPaddingTop": board.FRAME_TOP, "gridPaddingBottom": board.FRAME_BOTTOM,
            "fewBedsRowSpacing": board.FEW_BEDS_ROW_SPACING,
            "lvlSlider": "Canvas/TopBar/LevelSlider",
            "rewards": "Systems/DailyRewards",
            "loading": "Loading",
            "autoMergetimerText": "Canvas/PowerUps/AutoMergeCountdown/Text",
            "autoMergeButton": "Canvas/PowerUps/AutoMergeButton",
            "doubleMoneyTimerText": "Canvas/PowerUps/DoubleMoneyCountdown/Text",
            "doubleMoneyButton": "Canvas/PowerUps/DoubleMoneyButton",
            "balloonTimerText": "Canvas/PowerUps/BalloonCountdown",
            "balloon": gifts.BALLOON,
            # Undisturbed seconds between balloons.
            "balloonSpawnInterval": 240,
            "catsList": "@Cats/*",
            "catsSpawnEffect": "@MergeEffect",
            "fortuneWindow": popups_spin.PAGE,
            "withdrawalWindow": popups_withdraw.WITHDRAW}]},
        {"name": "IAPPurchases", "components": [{
            "type": "IAPPurchases", "purchasedMergesTxt": "Canvas/PowerUps/PurchasedMerges/Text"}]},
        {"name": "Achievements", "components": [dict(
            {"type": "Achievements"}, **popups_progress.achievements()[1], **popups_progress.daily_tasks()[1])]},
        {"name": "ShopCats", "components": [shop.shop_cats()]},
        {"name": "StateSaving", "components": [dict(
            {"type": "StateSaving", "idleMoneyText": f"{PANEL}/IdleMoneyPopUp/Amount",
             "idleAwayText": f"{PANEL}/IdleMoneyPopUp/Away"},
            **key_names())]},
        {"name": "Statistics", "components": [{"type": "Statistics"}]},
        {"name": "AbbreviateNumbers", "components": [{"type": "AbbreviateNumbers"}]},
        {"name": "SpinReward", "components": [popups_spin.spin_reward()]},
        {"name": "DataMaster", "components": [{"type": "DataMaster"}]},
        {"name": "GameManager", "components": [{"type": "GameManager", "rateGame": popups_rating.WINDOW}]},
        tutorial.tutorial_controller(),
        popups_withdraw.systems(),
        gifts.spawner(),
        shortcut_keys()]}
