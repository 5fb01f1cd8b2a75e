"""The power-ups row: auto-merge and its countdown, the timed power-ups and the gift spawner.
It sits between the top bar and the board's frame, never over a bed."""

from . import gifts, power_up_timers
from .widgets import NAV, button, call, text


def power_ups():
    return {"name": "PowerUps", "position": [0, 565], "size": [1080, 160], "children": [
            button("AutoMergeButton", [-420, 0], [140, 140], "icon_auto_merge",
                   [call(NAV, "Navigation", "AutoMergePopUp")]),
            {"name": "AutoMergeCountdown", "active": False, "position": [-420, -95], "size": [180, 50],
             "components": [{"type": "Image", "sprite": "countdown_back"}],
             "children": [text("Text", "03 : 00", [0, 0], [170, 46], 34, "#ffffff")]},
            {"name": "PurchasedMerges", "position": [-360, 55], "size": [56, 56],
             "components": [{"type": "Image", "sprite": "count_badge"}],
             "children": [text("Text", "0", [0, 0], [50, 50], 30, "#ffffff")]}]
            + power_up_timers.widgets() + [gifts.gift_spawner()]}
