"""The power-ups row's timed power-ups: the double-income button with its countdown and the
balloon mode's countdown (shown while the mode runs)."""

from .widgets import NAV, button, call, image, text


def double_money():
    return [
        # The picture's badge gets its "x2" as a label: sprites carry no text.
        button("DoubleMoneyButton", [-240, 0], [140, 140], "icon_double", [call(NAV, "Navigation", "DoubleMoneyPopUp")],
               [text("Badge", "x2", [33, 31], [56, 44], 30, "#ffffff")]),
        # The display is the label's parent: the game controller shows and hides it.
        {"name": "DoubleMoneyCountdown", "active": False, "position": [-240, -95], "size": [180, 50],
         "components": [{"type": "Image", "sprite": "countdown_back"}],
         "children": [text("Text", "03 : 00", [0, 0], [170, 46], 34, "#ffffff")]}]


def balloon_mode():
    # The label itself is what the game controller shows and hides, so it carries its back.
    return {"name": "BalloonCountdown", "active": False, "position": [140, 0], "size": [250, 64],
            "components": [{"type": "Image", "sprite": "countdown_back"},
                           {"type": "Text", "text": "03 : 00", "fontSize": 34, "color": "#ffffff"}],
            "children": [image("Icon", "balloon", [-100, 6], [60, 76])]}


def widgets():
    return double_money() + [balloon_mode()]
