#!/usr/bin/env python3
"""Writes assets/scenes/game.json, the game scene: controllers, board, bars and pop-ups.

The scene is data the game loads at start; this script keeps its repetitive parts (key names,
button wiring, the catalogue prototypes) in one readable place. Positions are world units of
a 1080 x 1920 canvas with the origin at its centre and y up.

Edit this script, never game.json by hand: run `python3 tools/make_scene.py` and commit both.
The test scene.generated fails when the two differ. `--out FILE` writes elsewhere.
"""

import argparse
import json
import pathlib

NAV = "Systems/Navigation"
GAME = "Systems/GameHandler"
IAP = "Systems/IAPPurchases"
POPUPS = ["Canvas/Popups/SettingsPopUp", "Canvas/Popups/ShopPopUp", "Canvas/Popups/KennelPopUp",
          "Canvas/Popups/NewBedPopUp", "Canvas/Popups/AutoMergePopUp"]


def text(name, t, pos, size, font, color="#5a3b1e", active=True):
    return {"name": name, "active": active, "position": pos, "size": size,
            "components": [{"type": "Text", "text": t, "fontSize": font, "color": color}]}


def button(name, pos, size, sprite, calls, children=None, active=True):
    o = {"name": name, "position": pos, "size": size, "active": active,
         "components": [{"type": "Image", "sprite": sprite}, {"type": "Button", "onClick": calls}]}
    if children:
        o["children"] = children
    return o


def call(target, comp, method, arg=None):
    c = {"target": target, "component": comp, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def popup(name, size, children):
    return {"name": name, "active": False, "size": size,
            "components": [{"type": "Image", "sprite": "popup_panel"},
                           {"type": "Animator", "states": ["PopUpOpen", "PopUpClose"]}],
            "children": children}


def key_names():
    """The names of the persistence controller's keys; distinct from every literal key."""
    keys = {"NEW_CAT": "NewCat", "ACTIVE_KENNELS": "ActiveKennels", "TOTAL_CURRENCY": "TotalCurrency",
            "INCOME_PER_SECOND": "IncomePerSecond", "HOUR": "SaveHour", "MINUTE": "SaveMinute",
            "SECOND": "SaveSecond", "DAY": "SaveDay"}
    for i in range(1, 26):
        keys[f"KENNEL_{i}_CAT"] = f"Kennel{i}Cat"
    for i in range(1, 16):
        keys[f"ACHIEVEMENT{i}"] = f"Achievement{i}"
    for k in ["UNLOCK_CAT_LEVEL_10", "BUY_50_CATS", "MERGE_1200_TIMES", "OPEN_40_GIFT_BOXES",
              "COLLECT_50_LEVEL_3_CATS", "COLLECT_50_LEVEL_6_CATS", "COLLECT_50_LEVEL_9_CATS",
              "COLLECT_50_LEVEL_12_CATS", "COLLECT_50_LEVEL_15_CATS", "COLLECT_50_LEVEL_18_CATS",
              "COLLECT_50_LEVEL_20_CATS", "COLLECT_30_LEVEL_30_CATS", "COLLECT_30_LEVEL_35_CATS",
              "COLLECT_30_LEVEL_42_CATS", "COLLECT_20_LEVEL_50_CATS"]:
        keys[k] = "".join(w.capitalize() for w in k.split("_"))
    for i in range(1, 5):
        keys[f"TASK{i}"] = f"Task{i}"
    for k in ["DAILY_LOGIN", "BUY_10_CATS", "MERGE_20_CATS", "GET_30_CATS"]:
        keys[k] = "Daily" + "".join(w.capitalize() for w in k.split("_"))
    assert len(set(keys.values())) == len(keys)
    return keys


CAT_PROTOTYPE = {
    "name": "{name}", "tag": "{tag}", "size": [2.6, 2.6], "scale": [60, 60, 1],
    "components": [
        {"type": "SpriteRenderer", "sprite": "{sprite}"},
        {"type": "Collider2D"},
        {"type": "CurrencyGenerator", "buyingPrice": "{price}", "currencyPerSecond": "{income}"},
        {"type": "DragObject"}],
    "children": [{
        "name": "Indicators", "size": [2.6, 2.6],
        "components": [{"type": "Canvas", "overrideSorting": True}],
        "children": [
            {"name": "Badge", "position": [-0.95, -0.95], "size": [0.7, 0.7],
             "components": [{"type": "Image", "sprite": "level_badge"},
                            {"type": "Text", "text": "{name}", "fontSize": 0.4}]},
            {"name": "Floating", "active": False, "position": [0, 1.4], "size": [2.6, 0.6],
             "components": [{"type": "Text", "text": "+{incomeShort}", "fontSize": 0.45, "color": "#2e7d32"},
                            {"type": "Animator", "states": ["FloatingCurrency"]}]},
            {"name": "FloatingDouble", "active": False, "position": [0, 1.4], "size": [2.6, 0.6],
             "components": [{"type": "Text", "text": "x2", "fontSize": 0.45, "color": "#c62828"},
                            {"type": "Animator", "states": ["FloatingCurrency"]}]}]}]}

QUICK_BUY_PROTOTYPE = {
    "name": "{name}", "size": [210, 150],
    "components": [{"type": "Image", "sprite": "quickbuy_button"}, {"type": "Button"}],
    "children": [
        {"name": "Background", "size": [210, 150], "components": [{"type": "Image", "sprite": "quickbuy_back"}]},
        {"name": "Icon", "position": [0, 20], "size": [85, 50],
         "components": [{"type": "Image", "sprite": "{sprite}", "preserveAspect": True}]},
        {"name": "Price", "position": [0, -45], "size": [190, 50],
         "components": [{"type": "Text", "text": "{priceShort}", "fontSize": 36}]}]}

SHOP_ROW_PROTOTYPE = {
    "name": "Row{name}", "size": [860, 150],
    "components": [{"type": "Image", "sprite": "shop_row"}],
    "children": [
        {"name": "Icon", "position": [-350, 0], "size": [120, 120],
         "components": [{"type": "Image", "sprite": "{sprite}", "preserveAspect": True}]},
        text("Name", "{tag}", [-90, 25], [380, 60], 40),
        text("Price", "{priceShort}", [-90, -35], [380, 50], 36),
        button("{name}", [300, 0], [220, 110], "button_buy", [call(GAME, "GameHandler", "BuyCat")],
               [text("Label", "Buy", [0, 0], [200, 90], 44, "#ffffff")])]}

BED = {"tag": "Platform", "size": [220, 100],
       "components": [{"type": "SpriteRenderer", "sprite": "bed"}, {"type": "Collider2D", "boxSize": [170, 170]}]}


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


def canvas():
    # Hidden until the loading screen reveals it.
    return {"name": "Canvas", "active": False, "size": [1080, 1920], "children": [
        {"name": "Background", "size": [1080, 1920],
         "components": [{"type": "Image", "sprite": "background", "color": "#fbe7c6"}]},
        {"name": "TopBar", "position": [0, 840], "size": [1080, 240], "children": [
            {"name": "BalanceIcon", "position": [-330, 30], "size": [90, 90],
             "components": [{"type": "Image", "sprite": "icon_currency"}]},
            text("BalanceText", "0", [-60, 30], [420, 110], 72),
            {"name": "LevelSlider", "position": [-40, -70], "size": [600, 40],
             "components": [{"type": "Slider", "minValue": 1, "maxValue": 52, "wholeNumbers": True, "value": 1}],
             "children": [
                 {"name": "Background", "size": [600, 40], "components": [{"type": "Image", "sprite": "slider_back"}]},
                 {"name": "Fill", "size": [600, 40], "components": [{"type": "Image", "sprite": "slider_fill"}]},
                 text("Label", "1", [330, 0], [80, 50], 36)]},
            button("SettingsButton", [440, 30], [130, 130], "icon_settings", [call(NAV, "Navigation", "SettingsPopUp")])]},
        {"name": "PowerUps", "position": [0, 480], "size": [1080, 160], "children": [
            button("AutoMergeButton", [-420, 0], [140, 140], "icon_auto_merge",
                   [call(NAV, "Navigation", "AutoMergePopUp")]),
            {"name": "AutoMergeCountdown", "active": False, "position": [-420, -95], "size": [180, 50],
             "components": [{"type": "Image", "sprite": "countdown_back"}],
             "children": [text("Text", "03 : 00", [0, 0], [170, 46], 34, "#ffffff")]},
            {"name": "PurchasedMerges", "position": [-360, 55], "size": [56, 56],
             "components": [{"type": "Image", "sprite": "count_badge"}],
             "children": [text("Text", "0", [0, 0], [50, 50], 30, "#ffffff")]}]},
        {"name": "Board", "size": [1080, 1920], "children": [
            {"name": "Beds", "size": [1080, 1920],
             "components": [{"type": "GridLayout", "columns": 3, "cellSize": [220, 100], "spacing": [70, 150],
                             "paddingLeft": 15, "paddingTop": 628}],
             "children": [
                 dict(BED, name="Bed1", children=[{"name": "1", "template": "Cats/1"}]),
                 dict(BED, name="Bed2", children=[{"name": "1", "template": "Cats/1"}]),
                 dict(BED, name="Bed{n}", repeat=23, firstNumber=3, activeCount=4)]}]},
        {"name": "BottomBar", "position": [0, -850], "size": [1080, 220], "children": [
            {"name": "QuickBuy", "size": [640, 160],
             "components": [{"type": "GridLayout", "columns": 3, "cellSize": [210, 150], "spacing": [5, 0]}],
             "children": []},
            button("ShopButton", [-440, 60], [130, 130], "icon_shop", [call(NAV, "Navigation", "ShopPopUp")]),
            button("NewBedButton", [440, 60], [130, 130], "icon_new_bed", [call(NAV, "Navigation", "BuyKennelPopUp")])]},
        {"name": "SellZone", "tag": "Sell", "position": [-440, -910], "size": [130, 90],
         "components": [{"type": "Image", "sprite": "icon_sell"}, {"type": "Collider2D"}]},
        {"name": "Popups", "size": [1080, 1920], "children": [
            {"name": "Fader", "active": False, "size": [1080, 1920],
             "components": [{"type": "Image", "color": [0, 0, 0, 0.6]}]},
            popup("SettingsPopUp", [860, 900], [
                text("Title", "Settings", [0, 360], [700, 100], 64),
                {"name": "Location", "position": [0, -220], "size": [760, 240],
                 "components": [{"type": "Locating", "textState": "Canvas/Popups/SettingsPopUp/Location/State",
                                 "textContinent": "Canvas/Popups/SettingsPopUp/Location/Continent",
                                 "textCountry": "Canvas/Popups/SettingsPopUp/Location/Country"}],
                 "children": [text("State", "", [0, 80], [740, 60], 34),
                              text("Continent", "", [0, 10], [740, 60], 34),
                              text("Country", "", [0, -60], [740, 70], 44)]},
                button("SoundButton", [0, 100], [420, 130], "button_sound", [call(GAME, "GameHandler", "Sound")],
                       [text("Label", "Sound", [0, 0], [400, 110], 48, "#ffffff")]),
                button("CloseButton", [380, 400], [110, 110], "icon_close",
                       [call(NAV, "Navigation", "CloseSettingsPopUp")])]),
            popup("ShopPopUp", [940, 1500], [
                text("Title", "Cat Shop", [0, 680], [700, 100], 64),
                button("CloseButton", [420, 700], [110, 110], "icon_close", [call(NAV, "Navigation", "CloseShopPopUp")]),
                {"name": "Content", "position": [0, -60], "size": [900, 1300],
                 "components": [{"type": "GridLayout", "columns": 1, "cellSize": [860, 150], "spacing": [0, 12]}],
                 "children": []}]),
            popup("KennelPopUp", [860, 700], [
                text("Title", "A new bed", [0, 260], [700, 100], 64),
                text("Body", "Watch a video to open the next bed", [0, 80], [760, 160], 40),
                button("WatchButton", [0, -170], [460, 140], "button_video",
                       [call(GAME, "GameHandler", "PlayRewardedAd", 5)],
                       [text("Label", "Open bed", [40, 0], [360, 110], 48, "#ffffff")]),
                button("CloseButton", [380, 300], [110, 110], "icon_close",
                       [call(NAV, "Navigation", "CloseKennelPopUp")])]),
            popup("NewBedPopUp", [860, 600], [
                text("Title", "New bed!", [0, 200], [700, 100], 64),
                text("Body", "Your merges opened another bed", [0, 40], [760, 140], 40),
                button("OkButton", [0, -170], [360, 130], "button_buy", [call(NAV, "Navigation", "CloseNewBedPopUp")],
                       [text("Label", "Great", [0, 0], [340, 110], 48, "#ffffff")])]),
            popup("AutoMergePopUp", [860, 700], [
                text("Title", "Auto merge", [0, 260], [700, 100], 64),
                text("Body", "Watch a video and your cats merge by themselves for 3 minutes", [0, 80], [760, 180], 40),
                button("WatchButton", [0, -170], [460, 140], "button_video",
                       [call(GAME, "GameHandler", "PlayRewardedAd", 3)],
                       [text("Label", "Start", [40, 0], [360, 110], 48, "#ffffff")]),
                button("CloseButton", [380, 300], [110, 110], "icon_close",
                       [call(NAV, "Navigation", "CloseAutoMergePopUp")])])]},
        {"name": "MessageAnchor", "position": [0, -400], "children": [
            {"name": "Message", "active": False, "position": [0, 1500], "size": [900, 140],
             "components": [{"type": "Image", "sprite": "message_panel"}],
             "children": [text("Text", "", [0, 0], [860, 120], 48, "#ffffff")]}]}]}


def loading():
    return {"name": "Loading", "size": [1080, 1920],
            "components": [{"type": "LoadinScreen", "slider": "Loading/Progress", "loadingTxt": "Loading/Text",
                            "button": "Loading/RetryButton", "game": "Canvas"}],
            "children": [
                {"name": "Background", "size": [1080, 1920],
                 "components": [{"type": "Image", "sprite": "background", "color": "#fbe7c6"}]},
                text("Title", "Purrmerge", [0, 520], [900, 160], 110),
                {"name": "Cat", "position": [0, 120], "size": [420, 420],
                 "components": [{"type": "LoadingCatAnimation", "eyesOpen": "Loading/Cat/EyesOpen",
                                 "eyesClosed": "Loading/Cat/EyesClosed"}],
                 "children": [
                     {"name": "EyesOpen", "size": [420, 420],
                      "components": [{"type": "Image", "sprite": "cat_01", "preserveAspect": True}]},
                     {"name": "EyesClosed", "active": False, "size": [420, 420],
                      "components": [{"type": "Image", "sprite": "cat_01", "preserveAspect": True,
                                      "color": [0.85, 0.85, 0.85, 1]},
                                     {"type": "Animator", "states": ["LoadingBlink"]}]}]},
                {"name": "Progress", "position": [0, -260], "size": [700, 44],
                 "components": [{"type": "Slider", "minValue": 0, "maxValue": 5, "value": 0}],
                 "children": [
                     {"name": "Background", "size": [700, 44], "components": [{"type": "Image", "sprite": "slider_back"}]},
                     {"name": "Fill", "size": [700, 44], "components": [{"type": "Image", "sprite": "slider_fill"}]}]},
                text("Text", "Connecting...", [0, -360], [800, 90], 52),
                button("RetryButton", [0, -520], [420, 140], "button_buy",
                       [call("Loading", "LoadinScreen", "RetryLoading")],
                       [text("Label", "Retry", [0, 0], [400, 110], 52, "#ffffff")], active=False)]}


def scene():
    return {
        "camera": {"worldHeight": 1920, "center": [0, 0], "aspect": 0.5625, "screenSize": [540, 960]},
        "automation": {"balanceLabel": "Canvas/TopBar/BalanceText", "beds": "Canvas/Board/Beds", "popups": POPUPS},
        "catalogue": {"file": "catalogue/cats.json", "expand": [
            {"into": "@Cats", "prototype": CAT_PROTOTYPE},
            {"into": "Canvas/BottomBar/QuickBuy", "prototype": QUICK_BUY_PROTOTYPE, "activeCount": 1},
            {"into": "Canvas/Popups/ShopPopUp/Content", "prototype": SHOP_ROW_PROTOTYPE}]},
        "templates": [
            {"name": "Cats", "children": []},
            {"name": "MergeEffect", "size": [200, 200],
             "components": [{"type": "SpriteRenderer", "sprite": "effect_merge", "sortingLayer": "Drag"},
                            {"type": "Animator", "states": ["Sparkle"]},
                            {"type": "AutoDestroy", "lifetime": 0.8}]}],
        "objects": [systems(), canvas(), loading()]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "assets" / "scenes" / "game.json")
    out = parser.parse_args().out
    out.write_text(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
