"""The settings pop-up, laid out for what it holds (sound and volume, reduced motion, text size, number
format, language, statistics, saves, the player's location), and the two cards it opens above the
pop-ups: the statistics and the question before an import."""

from . import translations
from .widgets import GAME, NAV, button, call, popup, text

PLAYER = "PlayerPanels"
STATS_POPUP = f"{PLAYER}/StatisticsPopUp"
STATS_CARD = f"{STATS_POPUP}/Card"
IMPORT_POPUP = f"{PLAYER}/ImportPopUp"
IMPORT_CARD = f"{IMPORT_POPUP}/Card"
BROWN = "#5a3b1e"
WHITE = "#ffffff"
SIZE = [900, 1340]
# Each row: a caption on the left, its control on the right.
CAPTION_X, CONTROL_X = -215, 215
ROW = {"sound": 460, "motion": 330, "text": 210, "numbers": 90, "language": -30, "stats": -160, "saves": -280,
       "hint": -395, "location": -500}
# Above the pop-ups, below the quit question.
LAYER = {"type": "Canvas", "overrideSorting": True, "sortingLayer": "Interface", "sortingOrder": 9}
# The statistics rows: caption, in the order StatisticsPanel fills them.
STAT_ROWS = ["Time played", "Merges by hand", "Merges by auto-merge", "Best cat", "Coins earned", "Cats bought",
             "Cats sold", "Gifts opened", "Balloons caught", "Videos watched", "Days played"]


def player(method):
    return call("Systems/PlayerSettings", "PlayerSettings", method)


def sound_button():
    # The State label says whether the sound is on (SoundButton keeps it and the look in step).
    o = button("SoundButton", [CAPTION_X, ROW["sound"]], [380, 120], "button_sound", [call(GAME, "GameHandler", "Sound")],
               [text("Label", "Sound", [-60, 0], [230, 100], 46, WHITE),
                text("State", "On", [120, 0], [120, 90], 42, "#fff59d")])
    o["components"].append({"type": "SoundButton"})
    return o


def volume():
    """The volume: a bar with a collider (touch or drag along it) and its figure."""
    return {"name": "Volume", "position": [CONTROL_X, ROW["sound"]], "size": [400, 120], "children": [
        {"name": "Slider", "position": [-50, 0], "size": [280, 60],
         "components": [{"type": "Slider", "minValue": 20, "maxValue": 100, "wholeNumbers": True, "value": 100},
                        {"type": "Collider2D"}, {"type": "VolumeSlider"}],
         "children": [
             {"name": "Background", "size": [280, 40], "components": [{"type": "Image", "sprite": "slider_back"}]},
             {"name": "Fill", "size": [280, 40], "components": [{"type": "Image", "sprite": "slider_fill"}]}]},
        text("Figure", "", [140, 0], [120, 70], 36, BROWN)]}


def switch_row(name, caption, method, state):
    """A caption and a button that shows the setting and changes it when pressed."""
    return {"name": name, "position": [0, ROW[name.lower() if name != "TextSize" else "text"]], "size": [860, 120],
            "children": [
                text("Caption", caption, [CAPTION_X, 0], [380, 100], 42, BROWN),
                button("Button", [CONTROL_X, 0], [380, 110], "button_buy", [player(method)],
                       [text("State", state, [0, 0], [340, 90], 44, WHITE)])]}


def settings_popup():
    language = translations.selector()
    language["position"] = [0, ROW["language"]]
    return popup("SettingsPopUp", SIZE, [
        text("Title", "Settings", [0, 585], [640, 100], 64),
        sound_button(),
        volume(),
        switch_row("Motion", "Reduced motion", "ToggleReducedMotion", "Off"),
        switch_row("TextSize", "Text size", "NextTextSize", ""),
        switch_row("Numbers", "Numbers", "ToggleNumberFormat", ""),
        language,
        button("StatisticsButton", [0, ROW["stats"]], [780, 115], "button_sound",
               [call(PLAYER, "StatisticsPanel", "Open")], [text("Label", "Statistics", [0, 0], [700, 95], 46, WHITE)]),
        button("ExportButton", [CAPTION_X, ROW["saves"]], [380, 115], "button_buy",
               [call(PLAYER, "SaveTransfer", "ExportSave")],
               [text("Label", "Export save", [0, 0], [350, 95], 42, WHITE)]),
        button("ImportButton", [CONTROL_X, ROW["saves"]], [380, 115], "button_buy",
               [call(PLAYER, "SaveTransfer", "ImportSave")],
               [text("Label", "Import save", [0, 0], [350, 95], 42, WHITE)]),
        # How an import starts in the window.
        text("ImportHint", "Drop a save file on the window to import it", [0, ROW["hint"]], [780, 90], 32, BROWN),
        {"name": "Location", "position": [0, ROW["location"]], "size": [760, 160],
         "components": [{"type": "Locating", "textState": "Canvas/Popups/SettingsPopUp/Location/State",
                         "textContinent": "Canvas/Popups/SettingsPopUp/Location/Continent",
                         "textCountry": "Canvas/Popups/SettingsPopUp/Location/Country"}],
         "children": [text("State", "", [-190, 30], [360, 60], 34),
                      text("Continent", "", [190, 30], [360, 60], 34),
                      text("Country", "", [0, -40], [740, 70], 44)]},
        button("CloseButton", [SIZE[0] / 2 - 50, SIZE[1] / 2 - 50], [110, 110], "icon_close",
               [call(NAV, "Navigation", "CloseSettingsPopUp")])])


def card(name, size, children):
    """A card over its own dimming backdrop, whose collider keeps touches from what lies beneath."""
    return {"name": name, "active": False, "size": [1080, 1920],
            "components": [{"type": "Image", "color": [0, 0, 0, 0.6]}, {"type": "Collider2D"}],
            "children": [{"name": "Card", "size": size,
                          "components": [{"type": "Image", "sprite": "popup_panel"},
                                         {"type": "Animator", "states": ["PopUpOpen", "PopUpClose"]}],
                          "children": children}]}


def statistics_card():
    size = [900, 1380]
    top = 470
    rows = [{"name": f"Row{i + 1}", "position": [0, top - i * 92], "size": [800, 86], "children": [
        text("Caption", caption, [-150, 0], [480, 80], 38, BROWN),
        text("Value", "", [250, 0], [280, 80], 40, "#2e7d32")]} for i, caption in enumerate(STAT_ROWS)]
    return card("StatisticsPopUp", size, [
        text("Title", "Statistics", [0, 590], [640, 100], 64), *rows,
        button("OkButton", [0, -585], [360, 120], "button_buy", [call(PLAYER, "StatisticsPanel", "Close")],
               [text("Label", "Great", [0, 0], [340, 100], 48, WHITE)]),
        button("CloseButton", [size[0] / 2 - 50, size[1] / 2 - 50], [110, 110], "icon_close",
               [call(PLAYER, "StatisticsPanel", "Close")])])


def import_card():
    size = [860, 640]
    w, h = size
    importing = call(PLAYER, "SaveTransfer", "ConfirmImport")
    keeping = call(PLAYER, "SaveTransfer", "CancelImport")
    return card("ImportPopUp", size, [
        text("Title", "Import save", [0, 210], [640, 100], 60),
        text("Body", "Replace this game with the saved one?", [0, 60], [760, 150], 42),
        button("ReplaceButton", [-190, -170], [340, 130], "button_sound", [importing],
               [text("Label", "Replace", [0, 0], [300, 110], 48, WHITE)]),
        button("KeepButton", [190, -170], [340, 130], "button_buy", [keeping],
               [text("Label", "Keep playing", [0, 0], [300, 110], 44, WHITE)]),
        button("CloseButton", [w / 2 - 50, h / 2 - 50], [110, 110], "icon_close", [keeping])])


def player_settings():
    """The settings' controller, among the first of the systems: the number format and the text size
    are in place before anything shows an amount."""
    return {"name": "PlayerSettings", "components": [
        {"type": "PlayerSettings", "volumeSlider": "Canvas/Popups/SettingsPopUp/Volume/Slider",
         "volumeText": "Canvas/Popups/SettingsPopUp/Volume/Figure",
         "motionText": "Canvas/Popups/SettingsPopUp/Motion/Button/State",
         "textSizeText": "Canvas/Popups/SettingsPopUp/TextSize/Button/State",
         "numberFormatText": "Canvas/Popups/SettingsPopUp/Numbers/Button/State",
         "settingsPanel": "Canvas/Popups/SettingsPopUp", "location": "Canvas/Popups/SettingsPopUp/Location",
         "locationHeight": 160}]}


def player_panels():
    """The settings' own controllers and their cards, above the pop-ups."""
    return {"name": PLAYER, "components": [
        LAYER,
        {"type": "SaveTransfer", "confirmPopUp": IMPORT_POPUP, "confirmCard": IMPORT_CARD,
         "importHint": "Canvas/Popups/SettingsPopUp/ImportHint"},
        {"type": "StatisticsPanel", "popUp": STATS_POPUP, "card": STATS_CARD,
         "values": [f"{STATS_CARD}/Row{i + 1}/Value" for i in range(len(STAT_ROWS))]}],
        "children": [statistics_card(), import_card()]}
