"""The first-run tutorial: a card over the lower, still empty part of the board, one page at a
time (buying, merging, selling, the panels), with the player's number. It stays below the
pop-ups and leaves the bars and their buttons uncovered, so the player can try each step while
reading it. The first page is the one shown with the panel; each page's button leads on."""

from .widgets import button, call, image, text

PANEL_PATH = "Canvas/Tutorial"
TUTORIAL = "Systems/Tutorial"
CARD = [1000, 400]
BROWN = "#5a3b1e"

PAGES = [
    ("Buy", "Buy cats", "Tap a cat in the bar at the bottom to buy it. Every cat earns coins each second.",
     [("cat_01", [-380, -10], [170, 170])], "Next"),
    ("Merge", "Merge them", "Drag a cat onto a cat of the same level: the two become one cat of the next level.",
     [("cat_01", [-430, -10], [110, 110]), ("cat_01", [-330, -10], [110, 110])], "Next"),
    ("Sell", "Make room", "Drop a cat on the price tag at the bottom left to sell it for a third of its price.",
     [("icon_sell", [-380, -10], [150, 150])], "Next"),
    ("Panels", "Have fun!", "The shop, daily tasks, achievements and settings wait behind the buttons up top "
     "and below.", [("icon_shop", [-425, 30], [90, 90]), ("icon_trophy", [-335, 30], [90, 90]),
                    ("icon_tasks", [-425, -60], [90, 90]), ("icon_settings", [-335, -60], [90, 90])], "Let's play!"),
]


def body(t, pos, size, font):
    label = text("Body", t, pos, size, font, BROWN)
    label["components"][0]["align"] = 0
    return label


def page(index, name, title, words, pictures, next_label):
    pictures = [image(f"Picture{k}", sprite, pos, size) for k, (sprite, pos, size) in enumerate(pictures, 1)]
    title_label = text("Title", title, [80, 110], [640, 80], 54, BROWN)
    title_label["components"][0]["align"] = 0
    return {"name": name, "active": index == 0, "size": CARD, "children": pictures + [
        title_label,
        body(words, [80, -5], [640, 140], 36),
        text("Step", f"{index + 1} / {len(PAGES)}", [-380, -150], [160, 50], 30, "#a9764d"),
        button("NextButton", [300, -135], [300, 100], "button_buy", [call(TUTORIAL, "Tutorial", "NextTutorial")],
               [text("Label", next_label, [0, 0], [270, 80], 42, "#ffffff")])]}


def aligned(label, align):
    """`label` with its text against the left (0) or right (2) of its box."""
    label["components"][0]["align"] = align
    return label


def tutorial_panel():
    return {"name": "Tutorial", "active": False, "position": [0, -520], "size": CARD,
            "components": [{"type": "Image", "sprite": "popup_panel"}],
            "children": [
                aligned(text("PlayerLabel", "Player no.", [175, 160], [270, 44], 28, "#a9764d"), 2),
                aligned(text("PlayerNumber", "", [405, 160], [150, 44], 28, "#a9764d"), 0)] +
            [page(i, *p) for i, p in enumerate(PAGES)]}


def tutorial_controller():
    """The Tutorial controller's object under Systems."""
    return {"name": "Tutorial", "components": [{
        "type": "Tutorial",
        "tutorialPanel": PANEL_PATH,
        "tutorials": [f"{PANEL_PATH}/{p[0]}" for p in PAGES],
        # Hidden at the first start; the daily-rewards calendar has no panel of its own to hide.
        "idle": "Canvas/Popups/IdleMoneyPopUp",
        "idTxt": f"{PANEL_PATH}/PlayerNumber"}]}
