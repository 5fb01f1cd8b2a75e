"""The spin wheel's page: eight prize segments around the spin button, the two bars of pieces
collected, the result panel and the notice that prizes are not money.

The segments are in lighting order, clockwise from the top left; child 0 of each is its prize
picture. The result panel's picture and text are its children 0 and 1, as SpinReward reads them."""

from .widgets import NAV, PANEL, button, call, close_button, image, popup, text

SPIN = "Systems/SpinReward"
PAGE = f"{PANEL}/SpinPage"
BROWN = "#5a3b1e"
# Shown on the page at all times, whatever the settings: nothing of the wheel is ever paid out.
NOTICE = "Cash and prize pieces are game rewards with no money value. They are never paid out."
# The bars' maxima: the pieces the highest row of the prize table counts up to.
PIECES_MAX = 200

# Segment by segment: its prize picture and the amount it shows.
SEGMENTS = [("icon_phone", "x2"), ("icon_earbuds", "x1"), ("icon_phone", "x4"), ("icon_earbuds", "x4"),
            ("icon_phone", "x10"), ("icon_earbuds", "x10"), ("icon_phone", "x1"), ("icon_currency", "Points")]
# A 3 x 3 grid with the spin button in the middle; the ring of cells clockwise from the top left.
CELL = [270, 250]
COLUMNS, ROWS = [-290, 0, 290], [230, -40, -310]
RING = [(0, 0), (1, 0), (2, 0), (2, 1), (2, 2), (1, 2), (0, 2), (0, 1)]


def segment(i):
    picture, amount = SEGMENTS[i]
    column, row = RING[i]
    return {"name": f"Segment{i}", "position": [COLUMNS[column], ROWS[row]], "size": CELL,
            "components": [{"type": "Image", "sprite": "spin_segment"}],
            "children": [image("Prize", picture, [0, 25], [150, 150]),
                         text("Amount", amount, [0, -85], [240, 60], 44, BROWN)]}


def pieces_bar(name, icon, y, title):
    """One kind's bar: its picture, the bar of pieces collected with the collectible's name on
    it (which says when the bar is full) and the figure count/maximum."""
    return {"name": name, "position": [0, y], "size": [920, 90], "children": [
        image("Icon", icon, [-400, 0], [80, 80]),
        {"name": "Bar", "position": [-20, 0], "size": [560, 44],
         "components": [{"type": "Slider", "minValue": 0, "maxValue": PIECES_MAX, "wholeNumbers": True, "value": 0}],
         "children": [
             {"name": "Background", "size": [560, 44], "components": [{"type": "Image", "sprite": "slider_back"}]},
             {"name": "Fill", "size": [560, 44], "components": [{"type": "Image", "sprite": "slider_fill"}]}]},
        text("Name", title, [-20, 0], [540, 40], 28, BROWN),
        text("Figure", f"0/{PIECES_MAX}", [370, 0], [200, 60], 40, BROWN)]}


def spin_button():
    """The spin: its play icon shows only while a video will really play."""
    return {"name": "SpinButton", "position": [COLUMNS[1], ROWS[1]], "size": [250, 230],
            "components": [{"type": "Image", "sprite": "button_video"},
                           {"type": "Button", "onClick": [call(SPIN, "SpinReward", "Spin")]},
                           {"type": "VideoPrompt"}],
            "children": [image("PlayIcon", "icon_video", [0, 45], [90, 75]),
                         text("Label", "Spin", [0, -55], [220, 80], 56, "#ffffff")]}


def result_panel():
    return {"name": "ResultPanel", "active": False, "position": [0, -40], "size": [780, 660],
            "components": [{"type": "Image", "sprite": "popup_panel"}],
            "children": [image("Prize", "icon_phone", [0, 140], [200, 200]),
                         text("Text", "", [0, -40], [700, 130], 46, BROWN),
                         button("OkButton", [0, -220], [360, 120], "button_buy", [call(SPIN, "SpinReward", "ClosePanel")],
                                [text("Label", "Great", [0, 0], [340, 100], 48, "#ffffff")])]}


def spin_page():
    size = [1000, 1640]
    page = popup("SpinPage", size, [
        text("Title", "Lucky spin", [0, 720], [700, 100], 68),
        pieces_bar("IPhonePieces", "icon_phone", 590, "Phone pieces"),
        pieces_bar("AirPodPieces", "icon_earbuds", 480, "Earbud pieces")]
        + [segment(i) for i in range(8)]
        + [spin_button(),
           text("Notice", NOTICE, [0, -600], [900, 150], 38, BROWN),
           result_panel(),
           close_button(size, "CloseSpinPopUp")])
    # Each time the page shows, its bars and figures are redrawn.
    page["components"].append({"type": "CallOnEnable", "spin": SPIN})
    return page


def spin_reward():
    """The wheel's controller (under Systems) and its references into the page."""
    return {"type": "SpinReward",
            "rewardImages": [f"{PAGE}/Segment{i}" for i in range(8)],
            "checkinImages": [],
            "spinButton": f"{PAGE}/SpinButton",
            "panel": f"{PAGE}/ResultPanel",
            "iphonePiecesTxt": f"{PAGE}/IPhonePieces/Figure",
            "airPodPiecesTxt": f"{PAGE}/AirPodPieces/Figure",
            "iphoneSlider": f"{PAGE}/IPhonePieces/Bar",
            "airPodsSlider": f"{PAGE}/AirPodPieces/Bar",
            "delay": 0.1}


def open_button():
    """The main screen's way to the wheel, in the bottom bar's corner opposite the sell zone."""
    return button("SpinButton", [440, -60], [120, 100], "icon_spin", [call(NAV, "Navigation", "SpinPopUp")])
