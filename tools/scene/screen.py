"""The game screen: top bar, power-ups, the board, the bottom bar, the pop-ups and the message."""

from . import popups_cash, popups_power, popups_progress
from .catalogue import BED
from .widgets import GAME, NAV, button, call, image, popup, text, video_button


# Pop-ups, the message and the video draw above the board and every board effect.
INTERFACE_LAYER = {"type": "Canvas", "overrideSorting": True, "sortingLayer": "Interface"}


def canvas():
    # Hidden until the loading screen reveals it.
    return {"name": "Canvas", "active": False, "size": [1080, 1920], "children": [
        {"name": "Background", "size": [1080, 1920],
         "components": [{"type": "Image", "sprite": "background", "color": "#fbe7c6"}]},
        {"name": "TopBar", "position": [0, 840], "size": [1080, 240], "children": [
            {"name": "BalanceIcon", "position": [-440, 40], "size": [90, 90],
             "components": [{"type": "Image", "sprite": "icon_currency"}]},
            text("BalanceText", "0", [-230, 40], [320, 110], 72),
            # The Cash balance, shown with the Cash features.
            {"name": "Cash", "position": [150, 40], "size": [290, 90],
             "components": [{"type": "Image", "sprite": "countdown_back"}],
             "children": [image("Icon", "icon_cash", [-105, 0], [80, 60]),
                          text("Text", "0", [35, 0], [190, 70], 44, "#ffffff")]},
            {"name": "LevelSlider", "position": [-170, -70], "size": [560, 40],
             "components": [{"type": "Slider", "minValue": 1, "maxValue": 52, "wholeNumbers": True, "value": 1}],
             "children": [
                 {"name": "Background", "size": [560, 40], "components": [{"type": "Image", "sprite": "slider_back"}]},
                 {"name": "Fill", "size": [560, 40], "components": [{"type": "Image", "sprite": "slider_fill"}]},
                 text("Label", "1", [310, 0], [80, 50], 36)]},
            button("DailyTasksButton", [300, -70], [100, 100], "icon_tasks", [call(NAV, "Navigation", "DailyTaskPopUp")]),
            button("AchievementsButton", [420, -70], [100, 100], "icon_trophy",
                   [call(NAV, "Navigation", "AchievementPopUp")]),
            button("SettingsButton", [440, 40], [130, 130], "icon_settings", [call(NAV, "Navigation", "SettingsPopUp")])]},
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
        {"name": "Popups", "size": [1080, 1920], "components": [INTERFACE_LAYER], "children": [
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
                text("Body", "Open the next bed for one more cat", [0, 80], [760, 160], 40),
                video_button("WatchButton", [0, -170], [460, 140], [call(GAME, "GameHandler", "PlayRewardedAd", 5)],
                             "Open bed"),
                button("CloseButton", [380, 300], [110, 110], "icon_close",
                       [call(NAV, "Navigation", "CloseKennelPopUp")])]),
            popup("NewBedPopUp", [860, 600], [
                text("Title", "New bed!", [0, 200], [700, 100], 64),
                text("Body", "Your merges opened another bed", [0, 40], [760, 140], 40),
                button("OkButton", [0, -170], [360, 130], "button_buy", [call(NAV, "Navigation", "CloseNewBedPopUp")],
                       [text("Label", "Great", [0, 0], [340, 110], 48, "#ffffff")])]),
            popup("AutoMergePopUp", [860, 700], [
                text("Title", "Auto merge", [0, 260], [700, 100], 64),
                text("Body", "Your cats merge by themselves for 3 minutes", [0, 80], [760, 180], 40),
                video_button("WatchButton", [0, -170], [460, 140], [call(GAME, "GameHandler", "PlayRewardedAd", 3)],
                             "Start"),
                button("CloseButton", [380, 300], [110, 110], "icon_close",
                       [call(NAV, "Navigation", "CloseAutoMergePopUp")])]),
            popups_cash.cash_reward(),
            popups_cash.rate(),
            popups_progress.achievements()[0],
            popups_progress.daily_tasks()[0],
            popups_power.double_money(),
            popups_power.idle_money(),
            popups_cash.new_cat(),
            popups_power.power_up_parent()]},
        {"name": "MessageAnchor", "position": [0, -400], "components": [INTERFACE_LAYER], "children": [
            {"name": "Message", "active": False, "position": [0, 1500], "size": [900, 140],
             "components": [{"type": "Image", "sprite": "message_panel"}],
             "children": [text("Text", "", [0, 0], [860, 120], 48, "#ffffff")]}]},
        video_overlay()]}


def video_overlay():
    """The simulated advertising SDK's video, above everything while it plays."""
    return {"name": "VideoOverlay", "size": [1080, 1920],
            "components": [INTERFACE_LAYER,
                           {"type": "VideoOverlay", "panel": "Canvas/VideoOverlay/Panel",
                            "countdownText": "Canvas/VideoOverlay/Panel/Countdown"}],
            "children": [{"name": "Panel", "active": False, "size": [1080, 1920],
                          "components": [{"type": "Image", "color": [0.08, 0.06, 0.1, 0.96]},
                                         {"type": "Collider2D"}],
                          "children": [
                              text("Title", "Rewarded video", [0, 300], [900, 120], 72, "#ffffff"),
                              image("Icon", "icon_video", [0, 80], [260, 200]),
                              text("Countdown", "5", [0, -120], [400, 160], 120, "#ffffff"),
                              text("Hint", "The reward comes when the video ends. Closing it now gives no reward.",
                                   [0, -300], [900, 140], 38, "#d8cfe0"),
                              button("CloseButton", [420, 840], [130, 130], "icon_close",
                                     [call("Canvas/VideoOverlay", "VideoOverlay", "Close")])]}]}
