"""The settings, shop, bed and auto-merge pop-ups."""

from . import shop, translations
from .widgets import GAME, NAV, button, call, popup, text, video_button


def sound_button():
    # The State label says whether the sound is on (SoundButton keeps it and the look in step).
    o = button("SoundButton", [0, 100], [420, 130], "button_sound", [call(GAME, "GameHandler", "Sound")],
               [text("Label", "Sound", [-70, 0], [250, 110], 48, "#ffffff"),
                text("State", "On", [125, 0], [130, 90], 44, "#fff59d")])
    o["components"].append({"type": "SoundButton"})
    return o


def popups():
    return [
            popup("SettingsPopUp", [860, 900], [
                text("Title", "Settings", [0, 360], [700, 100], 64),
                translations.selector(),
                {"name": "Location", "position": [0, -260], "size": [760, 240],
                 "components": [{"type": "Locating", "textState": "Canvas/Popups/SettingsPopUp/Location/State",
                                 "textContinent": "Canvas/Popups/SettingsPopUp/Location/Continent",
                                 "textCountry": "Canvas/Popups/SettingsPopUp/Location/Country"}],
                 "children": [text("State", "", [0, 80], [740, 60], 34),
                              text("Continent", "", [0, 10], [740, 60], 34),
                              text("Country", "", [0, -60], [740, 70], 44)]},
                sound_button(),
                button("CloseButton", [380, 400], [110, 110], "icon_close",
                       [call(NAV, "Navigation", "CloseSettingsPopUp")])]),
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
