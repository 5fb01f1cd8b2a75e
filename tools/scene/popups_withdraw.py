"""The cash-out pages: the withdraw pop-up (the goal cards with the all-goals bar, and the
amounts page), the binding form over it, and the announcement line of the game screen.

The withdraw pop-up and the binding form open and close without an animation (Navigation's
WithdrawPopUp shows them as they are), so they carry no Animator. Every page that shows Cash
progress carries NOTICE as plain text that nothing hides.

A card's children hang from its top edge (anchor [0.5, 1]): the page makes a card taller when
it becomes an order, and the timeline below its progress then comes into view."""

from .widgets import NAV, PANEL, button, call, text

BROWN = "#5a3b1e"
NOTICE_RED = "#9a2f1f"
NOTICE = "Cash and prize pieces are game rewards with no money value. They are never paid out."

WITHDRAW = f"{PANEL}/WithdrawPopUp"
BIND = f"{PANEL}/BindPopUp"
GOALS = f"{WITHDRAW}/Goals"
AMOUNTS = f"{WITHDRAW}/Amounts"
CARDS = f"{GOALS}/Cards"

# Cumulative Cash targets of the cards, the Cash brackets of the shipped tuning.
TARGETS = [100, 300, 600, 1000, 1500]
# Card backgrounds: while saving, and of an order.
CARD_IMAGES = ["shop_row", "popup_panel"]
CARD_WIDTH = 320


def goals():
    """Card i's goal: (highest, subtract), the Cash beyond the previous target."""
    return [(t - (TARGETS[i - 1] if i else 0), TARGETS[i - 1] if i else 0) for i, t in enumerate(TARGETS)]


def panel(name, size, children, active=False):
    """A pop-up panel shown and hidden as it is, without an open or close animation."""
    return {"name": name, "active": active, "size": size,
            "components": [{"type": "Image", "sprite": "popup_panel"}], "children": children}


def notice(pos, width):
    return text("Notice", NOTICE, pos, [width, 100], 32, NOTICE_RED)


def slider(name, pos, size, maximum, vertical=False):
    bar = {"type": "Slider", "minValue": 0, "maxValue": maximum, "value": 0}
    if vertical:
        bar["vertical"] = True
    return {"name": name, "position": pos, "size": size, "components": [bar], "children": [
        {"name": "Background", "size": size, "components": [{"type": "Image", "sprite": "slider_back"}]},
        {"name": "Fill", "size": size, "components": [{"type": "Image", "sprite": "slider_fill"}]}]}


def top(o):
    """Hangs an object from its parent's top edge."""
    o["anchor"] = [0.5, 1]
    return o


def off(o):
    """A label that starts switched off; the page switches it on at its stage."""
    for c in o["components"]:
        if c["type"] == "Text":
            c["enabled"] = False
    return o


def card(i, highest, subtract):
    name = f"Card{i + 1}"
    path = f"{CARDS}/{name}"
    title = f"Goal {i + 1}: {highest} Cash" if i == 0 else f"Goal {i + 1}: {highest} more Cash"
    w = CARD_WIDTH - 30
    timeline = {"name": "Timeline", "position": [30, -530], "size": [220, 380], "anchor": [0.5, 1], "children": [
        off(dict(text("SecondWait", "Second wait", [0, 150], [220, 44], 28, BROWN),
                 children=[off(text("Countdown", "23:59:59", [0, -42], [200, 44], 30, NOTICE_RED))])),
        off(text("SecondGoal", "Second ad goal", [0, 20], [220, 44], 28, BROWN)),
        off(dict(text("FirstWait", "First wait", [0, -110], [220, 44], 28, BROWN),
                 children=[off(text("Countdown", "23:59:59", [0, -42], [200, 44], 30, NOTICE_RED))]))]}
    return {"name": name, "size": [CARD_WIDTH, 400],
            "components": [{"type": "Image", "sprite": CARD_IMAGES[0]},
                           {"type": "WithdrawCard", "remaining": f"{path}/Status", "current": f"{path}/Progress",
                            "vertical": f"{path}/Timeline", "highest": highest, "subtract": subtract,
                            "slider": f"{path}/Bar", "vSlider": f"{path}/OrderBar", "cardImg": path}],
            "children": [
                # Room for two lines: the translations run longer than the English.
                top(text("Title", title, [0, -58], [w, 84], 32, BROWN)),
                top(text("Status", "", [0, -180], [w, 150], 27, BROWN)),
                top(text("Progress", f"0/{highest}", [0, -283], [w, 56], 40, "#2e7d32")),
                top(slider("Bar", [0, -335], [w - 20, 30], highest)),
                dict(top(slider("OrderBar", [-110, -530], [28, 380], 100, vertical=True)), active=False),
                timeline]}


def withdraw():
    size = [1040, 1860]
    goal_cards = [card(i, h, s) for i, (h, s) in enumerate(goals())]
    return panel("WithdrawPopUp", size, [
        text("Title", "Cash goals", [0, 860], [700, 100], 60),
        button("CloseButton", [470, 880], [110, 110], "icon_close", [call(NAV, "Navigation", "CloseWithdrawPopUp")]),
        notice([0, 765], 960),
        text("BalanceLabel", "Your Cash:", [-330, 665], [260, 60], 38),
        text("Balance", "0", [-120, 665], [200, 60], 38, "#2e7d32"),
        tab("GoalsTab", [170, 665], "Goals", GOALS, AMOUNTS),
        tab("AmountsTab", [390, 665], "Amounts", AMOUNTS, GOALS),
        {"name": "Goals", "position": [0, -150], "size": [1000, 1370],
         "components": [{"type": "WithdrawalPage_2",
                         "withdrawCards": [f"{CARDS}/Card{i + 1}" for i in range(len(goal_cards))],
                         "vStatuses": [],
                         "hStatuses": ["Collect Cash to reach this goal", "",
                                       "First wait: each ad reward takes 30 minutes off", "",
                                       "Second wait: each ad reward takes 30 minutes off"],
                         "cardImgs": CARD_IMAGES}],
         "children": [
             {"name": "AllGoals", "position": [0, 625], "size": [980, 110],
              "components": [{"type": "CrazCashPage", "cardTxt": f"{GOALS}/AllGoals/Figure",
                              "cardSlider": f"{GOALS}/AllGoals/Bar"}],
              "children": [text("Label", "All five goals", [-250, 25], [440, 54], 36),
                           text("Figure", "0/1500", [250, 25], [440, 54], 36, "#2e7d32"),
                           slider("Bar", [0, -30], [940, 32], 1500)]},
             {"name": "Cards", "position": [0, -70], "size": [1000, 1230],
              "components": [{"type": "CardGrid", "columns": 3, "spacing": [15, 15]}],
              "children": goal_cards}]},
        amounts(),
        button("ChangeAccountButton", [0, -870], [440, 90], "button_buy",
               [call(BIND, "GameObject", "SetActive", True)],
               [text("Label", "Change account", [0, 0], [400, 70], 38, "#ffffff")])])


def tab(name, pos, label, show, hide):
    """A page's tab: green with white letters while its page is open, pale with brown ones else."""
    t = button(name, pos, [200, 80], "button_buy",
               [call(show, "GameObject", "SetActive", True), call(hide, "GameObject", "SetActive", False)],
               [text("Label", label, [0, 0], [180, 60], 36, "#ffffff")])
    t["components"].append({"type": "TabLook", "page": show, "label": f"{WITHDRAW}/{name}/Label",
                            "selectedSprite": "button_buy", "idleSprite": "button_claimed",
                            "selectedColor": "#ffffff", "idleColor": "#8a5a2b"})
    return t


def amount_button(i, amount):
    x = -400 + i * 200
    return {"name": f"Amount{amount}", "position": [x, 420], "size": [180, 150],
            "components": [{"type": "Image", "sprite": "shop_row"}, {"type": "Button"}],
            "children": [{"name": "Icon", "position": [0, 30], "size": [70, 52],
                          "components": [{"type": "Image", "sprite": "icon_cash", "preserveAspect": True}]},
                         {"name": "Amount", "position": [0, -35], "size": [160, 56],
                          "children": [text("Label", str(amount), [0, 0], [160, 56], 38)]}]}


def amounts():
    """The amounts page: a button per Cash target and the progress toward the one pressed."""
    buttons = [amount_button(i, a) for i, a in enumerate(TARGETS)]
    return {"name": "Amounts", "active": False, "position": [0, -150], "size": [1000, 1370],
            "components": [{"type": "WithdrawalPage",
                            "buttons": [f"{AMOUNTS}/Amount{a}" for a in TARGETS],
                            "slider": f"{AMOUNTS}/Bar", "cashText": f"{AMOUNTS}/Amount",
                            "dollarText": f"{AMOUNTS}/InCash", "sliderText": f"{AMOUNTS}/Figure"}],
            "children": [text("Heading", "Pick an amount to see how close your Cash is", [0, 580], [940, 100], 40)]
            + buttons + [
                text("Amount", "", [0, 200], [600, 120], 96, "#2e7d32"),
                text("InCash", "", [0, 90], [600, 70], 44),
                slider("Bar", [0, -20], [900, 40], 100),
                text("Figure", "", [0, -100], [600, 70], 44)]}


def bind():
    size = [920, 1180]
    return panel("BindPopUp", size, [
        text("Title", "Bind an account", [0, 500], [700, 100], 60),
        button("CloseButton", [400, 530], [110, 110], "icon_close", [call(NAV, "Navigation", "CloseWithdrawPopUp")]),
        notice([0, 390], 840),
        text("ProgressLabel", "All five goals", [-200, 280], [440, 60], 38),
        text("Figure", "0/1500", [220, 280], [360, 60], 38, "#2e7d32"),
        slider("Bar", [0, 210], [820, 36], 1500),
        text("Current", "No account bound yet", [0, 90], [820, 110], 38),
        text("Why", "A bound account lets your goals go on to their next steps. It stays on this device.",
             [0, -20], [820, 100], 32),
        {"name": "Account", "position": [0, -150], "size": [760, 100],
         "components": [{"type": "InputField", "placeholder": "Account", "characterLimit": 64}]},
        {"name": "AccountAgain", "position": [0, -280], "size": [760, 100],
         "components": [{"type": "InputField", "placeholder": "Account again", "characterLimit": 64}]},
        button("BindButton", [0, -440], [420, 120], "button_buy", [call(BIND, "Bind", "BindAccount")],
               [text("Label", "Bind", [0, 0], [380, 100], 52, "#ffffff")])]) | {
        "components": [{"type": "Image", "sprite": "popup_panel"},
                       {"type": "Bind", "inputField1": f"{BIND}/Account", "inputField2": f"{BIND}/AccountAgain",
                        "canvasBind": BIND, "txt": f"{BIND}/Current", "cardTxt": f"{BIND}/Figure",
                        "cardSlider": f"{BIND}/Bar"}]}


def popups():
    """The withdraw pop-up, with the binding form drawn over it."""
    return [withdraw(), bind()]


def ticker():
    """The announcement line of the game screen: it stays empty until a redemption is told."""
    return {"name": "Ticker", "position": [0, 640], "size": [1080, 64],
            "components": [{"type": "Image", "color": [0.2, 0.12, 0.06, 0.55]},
                           {"type": "CanvasGroup", "alpha": 0},
                           {"type": "Announcement", "txt": "Canvas/Ticker/Text", "minTime": 20, "maxTime": 40}],
            "children": [text("Text", "", [1100, 0], [1100, 56], 34, "#ffffff")]}


def systems():
    """The controller that keeps the cards current while the pop-up is closed."""
    return {"name": "Withdrawals", "components": [{"type": "WithdrawalsWatch", "page": GOALS}]}


# Where the Cash controller shows the balance on the withdraw pop-up (its cashTxt3).
CASH_BALANCE = f"{WITHDRAW}/Balance"
