"""What the keyboard reaches beyond the buttons: the table of pop-ups that Escape closes with
the button that closes each, and the quit confirmation Escape opens when no pop-up is shown."""

from . import popups_rating, popups_withdraw, settings
from .widgets import PANEL, button, call, text

QUIT = "QuitConfirm"
QUIT_POPUP = f"{QUIT}/QuitPopUp"
QUIT_CARD = f"{QUIT_POPUP}/Card"
# Above everything the game draws, the loading screen included.
INTERFACE_LAYER = {"type": "Canvas", "overrideSorting": True, "sortingLayer": "Interface", "sortingOrder": 10}

# Every pop-up Escape closes and the button that closes it, in drawing order: the last one shown
# is the one on top.
CLOSERS = [(f"{PANEL}/{name}", f"{PANEL}/{name}/{closer}") for name, closer in [
    ("SettingsPopUp", "CloseButton"), ("ShopPopUp", "CloseButton"), ("KennelPopUp", "CloseButton"),
    ("NewBedPopUp", "OkButton"), ("AutoMergePopUp", "CloseButton"), ("CashRewardPopUp", "CloseButton"),
    ("RatePopUp", "CloseButton"), ("AchievementPopUp", "CloseButton"), ("DailyTasksPopUp", "CloseButton"),
    ("DoubleMoneyPopUp", "CloseButton"), ("IdleMoneyPopUp", "CloseButton"), ("NewCatPopUp", "OkButton"),
    ("PowerUpParent/Boost", "OkButton"), ("PowerUpParent/CrazyMode", "OkButton"),
    ("PowerUpParent/CatShower", "OkButton"), ("PowerUpParent/Prize", "OkButton"),
    ("SpinPage", "CloseButton"), ("SpinPage/ResultPanel", "OkButton")]] + [
    (popups_withdraw.WITHDRAW, f"{popups_withdraw.WITHDRAW}/CloseButton"),
    (popups_withdraw.BIND, f"{popups_withdraw.BIND}/CloseButton")] + [
    (f"{popups_rating.WINDOW}/{panel}", f"{popups_rating.WINDOW}/{panel}/Card/CloseButton")
    for panel in ("MainPanel", "MarketPanel", "FeedbackPopUp")] + [
    ("Canvas/VideoOverlay/Panel", "Canvas/VideoOverlay/Panel/CloseButton"),
    (settings.STATS_POPUP, f"{settings.STATS_CARD}/CloseButton"),
    (settings.IMPORT_POPUP, f"{settings.IMPORT_CARD}/CloseButton"),
    (QUIT_POPUP, f"{QUIT_CARD}/CloseButton")]


def shortcut_keys():
    """The controller of Escape and M, one of the systems."""
    return {"name": "ShortcutKeys", "components": [{
        "type": "ShortcutKeys", "popUps": [p for p, _ in CLOSERS], "closeButtons": [b for _, b in CLOSERS],
        "soundButton": f"{PANEL}/SettingsPopUp/SoundButton", "quit": QUIT}]}


def quit_call(method):
    return call(QUIT, "QuitConfirmation", method)


def quit_confirmation():
    """The question before quitting: a card over its own dimming backdrop, whose collider keeps
    touches from reaching the board beneath."""
    size = [860, 620]
    w, h = size
    return {"name": QUIT, "components": [INTERFACE_LAYER,
                                         {"type": "QuitConfirmation", "popUp": QUIT_POPUP, "card": QUIT_CARD}],
            "children": [{
                "name": "QuitPopUp", "active": False, "size": [1080, 1920],
                "components": [{"type": "Image", "color": [0, 0, 0, 0.6]}, {"type": "Collider2D"}],
                "children": [{
                    "name": "Card", "size": size,
                    "components": [{"type": "Image", "sprite": "popup_panel"},
                                   {"type": "Animator", "states": ["PopUpOpen", "PopUpClose"]}],
                    "children": [
                        text("Title", "Quit the game?", [0, 200], [700, 100], 64),
                        text("Body", "Your cats and coins are saved.", [0, 60], [760, 120], 42),
                        button("QuitButton", [-190, -170], [340, 130], "button_sound", [quit_call("Quit")],
                               [text("Label", "Quit", [0, 0], [300, 110], 48, "#ffffff")]),
                        button("StayButton", [190, -170], [340, 130], "button_buy", [quit_call("KeepPlaying")],
                               [text("Label", "Keep playing", [0, 0], [300, 110], 44, "#ffffff")]),
                        button("CloseButton", [w / 2 - 50, h / 2 - 50], [110, 110], "icon_close",
                               [quit_call("KeepPlaying")])]}]}]}


def check(scene, reported):
    """Every path of the table names an object, and every pop-up the automation reports is one
    that Escape closes."""
    paths = set()

    def walk(o, parent):
        path = f"{parent}/{o['name']}" if parent else o["name"]
        paths.add(path)
        for child in o.get("children", []):
            walk(child, path)
    for o in scene["objects"]:
        walk(o, "")
    missing = [p for pair in CLOSERS for p in pair if p not in paths]
    assert not missing, f"the Escape table names objects that do not exist: {missing}"
    unclosed = [p for p in reported if p not in {p for p, _ in CLOSERS}]
    assert not unclosed, f"pop-ups that Escape cannot close: {unclosed}"
