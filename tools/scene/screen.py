"""The game screen: the bars, the board, the pop-ups, the message and the video overlay.
Each area is a module of its own."""

from . import bottom_bar, popups_basic, popups_cash, popups_power, popups_progress, popups_rating, popups_spin, popups_withdraw, tutorial
from .board import board
from .power_ups import power_ups
from .top_bar import top_bar
from .widgets import button, call, image, text

# Pop-ups, the message and the video draw above the board and every board effect.
INTERFACE_LAYER = {"type": "Canvas", "overrideSorting": True, "sortingLayer": "Interface"}


def popups():
    return popups_basic.popups() + [
        popups_cash.cash_reward(),
        popups_cash.rate(),
        popups_progress.achievements()[0],
        popups_progress.daily_tasks()[0],
        popups_power.double_money(),
        popups_power.idle_money(),
        popups_cash.new_cat(),
        popups_power.power_up_parent(),
        popups_spin.spin_page()] + popups_withdraw.popups() + [
        popups_rating.rate_window()]


def canvas():
    # Hidden until the loading screen reveals it.
    return {"name": "Canvas", "active": False, "size": [1080, 1920], "children": [
        {"name": "Background", "size": [1080, 1920],
         "components": [{"type": "Image", "sprite": "background", "color": "#fbe7c6"}]},
        top_bar(),
        power_ups(),
        popups_withdraw.ticker(),
        board(),
        bottom_bar.bottom_bar(),
        bottom_bar.sell_zone(),
        tutorial.tutorial_panel(),
        {"name": "Popups", "size": [1080, 1920], "components": [INTERFACE_LAYER], "children": [
            {"name": "Fader", "active": False, "size": [1080, 1920],
             "components": [{"type": "Image", "color": [0, 0, 0, 0.6]}]}] + popups()},
        # The message slides between the heights 1500 and 1314 of this anchor: placed here it
        # shows whole, just below the top bar, and leaves the balance in view.
        {"name": "MessageAnchor", "position": [0, -640], "components": [INTERFACE_LAYER], "children": [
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
