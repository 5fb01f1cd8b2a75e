"""The settings, shop, bed and auto-merge pop-ups (the settings' layout is settings.py)."""

from . import settings, shop
from .widgets import GAME, NAV, button, call, popup, text, video_button


def popups():
    return [
            settings.settings_popup(),
            shop.shop_popup(),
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
                       [call(NAV, "Navigation", "CloseAutoMergePopUp")])])]
