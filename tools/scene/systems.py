"""The controllers: one object each under "Systems"."""

from .keys import key_names
from .widgets import POPUPS


def systems():
    return {"name": "Systems", "children": [
        {"name": "DailyRewards", "components": [{"type": "DailyRewards"}]},
        {"name": "SoundManager", "components": [{
            "type": "SoundManager", "sound1": "click", "sound2": "pickup", "sound3": "merge", "sound4": "buy",
            "sound5": "move", "sound6": "message", "sound7": "new_cat", "sound8": "balloon", "sound9": "sell",
            "lottery": "lottery", "win": "win"}]},
        {"name": "Ads", "components": [{"type": "GoogleAdMobController"}, {"type": "Adjust"}]},
        {"name": "Tuning", "components": [{"type": "GoogleSheetsDataLoad", "loadingScreen": "Loading"}]},
        {"name": "Navigation", "components": [{
            "type": "Navigation",
            "fader": "Canvas/Popups/Fader",
            "shopPopUp": "Canvas/Popups/ShopPopUp",
            "settingsPopup": "Canvas/Popups/SettingsPopUp",
            "kennelPopUp": "Canvas/Popups/KennelPopUp",
            "newBedPopUp": "Canvas/Popups/NewBedPopUp",
            "autoMergePopUp": "Canvas/Popups/AutoMergePopUp",
            "notificationPopUp": "Canvas/MessageAnchor/Message",
            "notificationText": "Canvas/MessageAnchor/Message/Text",
            "popUps": POPUPS,
            "buttons": ["Canvas/TopBar/SettingsButton", "Canvas/BottomBar/ShopButton",
                        "Canvas/BottomBar/NewBedButton", "Canvas/PowerUps/AutoMergeButton"],
            "quickBuyParent": "Canvas/BottomBar/QuickBuy"}]},
        {"name": "CashReward", "components": [{
            "type": "CashReward",
            # Merge totals of the day at which a bed opens by itself.
            "unlockKennelPoints": [5, 15, 30, 50, 80, 120, 170, 230, 300, 400],
            # One (min, max) pair per Cash bracket of the Level_And_Reward sheet, filled from it.
            "rewardRanges": [0, 0] * 5,
            "levelUpRewardRanges": [0, 0] * 5}]},
        {"name": "GameHandler", "components": [{
            "type": "GameHandler",
            "totalCurrencyText": "Canvas/TopBar/BalanceText",
            "platformsParent": "Canvas/Board/Beds",
            "kennelButton": "Canvas/BottomBar/NewBedButton",
            "lvlSlider": "Canvas/TopBar/LevelSlider",
            "rewards": "Systems/DailyRewards",
            "loading": "Loading",
            "autoMergetimerText": "Canvas/PowerUps/AutoMergeCountdown/Text",
            "autoMergeButton": "Canvas/PowerUps/AutoMergeButton",
            "catsList": "@Cats/*",
            "catsSpawnEffect": "@MergeEffect"}]},
        {"name": "IAPPurchases", "components": [{
            "type": "IAPPurchases", "purchasedMergesTxt": "Canvas/PowerUps/PurchasedMerges/Text"}]},
        {"name": "Achievements", "components": [{"type": "Achievements"}]},
        {"name": "ShopCats", "components": [{"type": "ShopCats"}]},
        {"name": "StateSaving", "components": [dict(
            {"type": "StateSaving"},
            **key_names())]},
        {"name": "AbbreviateNumbers", "components": [{"type": "AbbreviateNumbers"}]}]}
