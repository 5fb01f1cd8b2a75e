"""A walk through every screen of the game in one language, measuring each screen's labels
through the driver: every label must fit its box at a size that stays legible, with every
character drawn; in the test language every label with words must have been translated.

The walk takes a player's way to each screen (buttons, merges, a balloon, time away, the third
start that brings the rating window), so it also shows that the texts the game writes while it
runs come in the language chosen."""

import json
import os
import pathlib
import re

from bot_player import first_equal_pair

# A label may shrink to fit, but not below this (logical pixels of the 540 x 960 screen), or
# below its own design size when that is smaller.
LEGIBLE_PX = 12
CATALOGUE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "catalogue" / "cats.json"
CAT_NAMES = {cat["tag"] for cat in json.loads(CATALOGUE.read_text())["cats"]}
# Figures the game writes as they are: amounts ("+1.95M", "12/42"), countdowns ("02 : 59"),
# multipliers ("x2").
FIGURE = re.compile(r"x[0-9]+|[+\-]?[0-9.,/: ]*(K|M|B|T|Q|QT|S|SEP|O|N|D)?")
ACCOUNT = "player-one"
POPUPS = "Canvas/Popups/"
CLOSE = {"SettingsPopUp": "CloseButton", "ShopPopUp": "CloseButton", "KennelPopUp": "CloseButton",
         "NewBedPopUp": "OkButton", "AutoMergePopUp": "CloseButton", "CashRewardPopUp": "CloseButton",
         "RatePopUp": "CloseButton", "AchievementPopUp": "CloseButton", "DailyTasksPopUp": "CloseButton",
         "DoubleMoneyPopUp": "CloseButton", "IdleMoneyPopUp": "CloseButton", "NewCatPopUp": "OkButton",
         "SpinPage": "CloseButton", "Boost": "OkButton", "CrazyMode": "OkButton", "CatShower": "OkButton",
         "Prize": "OkButton", "WithdrawPopUp": "CloseButton", "BindPopUp": "CloseButton"}
UNDER = {"Boost": "PowerUpParent/", "CrazyMode": "PowerUpParent/", "CatShower": "PowerUpParent/",
         "Prize": "PowerUpParent/"}


def untranslated(text):
    """Whether a label in the test language still shows English words."""
    plain = re.sub(r"<[^>]*>", "", text)
    if FIGURE.fullmatch(plain) or plain in CAT_NAMES or ACCOUNT in plain:
        return False
    # The test language accents every letter but q.
    return re.search(r"[A-PR-Za-pr-z]", plain.replace("[", "").replace("]", "")) is not None


class Tour:
    def __init__(self, game, language, shots=None):
        self.game = game
        self.language = language
        self.shots = shots
        self.problems = []
        self.checked = []

    def ok(self, **request):
        return self.game.ok(**request)

    def advance(self, seconds):
        self.ok(cmd="advance", seconds=seconds)

    def check(self, screen):
        """Measures every label wholly on the screen now."""
        self.checked.append(screen)
        for label in self.ok(cmd="labels")["labels"]:
            if not label["wholeOnScreen"]:
                continue
            where = f"{self.language} {screen}: {label['path']} {label['text']!r}"
            if not label["fits"]:
                self.problems.append(f"{where} does not fit its box {label['box']} even at {label['px']} px")
            elif label["px"] < min(LEGIBLE_PX, label["designPx"]):
                self.problems.append(f"{where} shrinks to {label['px']} px (designed at {label['designPx']})")
            if label["missing"]:
                self.problems.append(f"{where} has {label['missing']} characters no font draws")
            if self.language == "Pseudo" and untranslated(label["text"]):
                self.problems.append(f"{where} is not in the translations table")
        if self.shots:
            self.ok(cmd="screenshot", path=os.path.join(self.shots, f"{self.language}-{screen}.png"))

    def open_and_check(self, button, screen, close=None):
        self.ok(cmd="click", path=button)
        self.advance(0.6)  # past the opening animation
        self.check(screen)
        if close:
            self.ok(cmd="click", path=close)
            self.advance(0.4)

    def answer_new_popups(self):
        """Checks each pop-up the game opened by itself, then closes it."""
        for name in self.game.state()["popups"]:
            self.advance(0.6)
            if name not in self.checked:
                self.check(name)
            self.ok(cmd="click", path=POPUPS + UNDER.get(name, "") + name + "/" + CLOSE[name])
            self.advance(0.4)

    def tutorial(self):
        for page in ("Buy", "Merge", "Sell", "Panels"):
            self.advance(0.3)
            self.check(f"tutorial-{page}")
            self.ok(cmd="click", path=f"Canvas/Tutorial/{page}/NextButton")
        self.advance(0.3)

    def panels(self):
        # Too little money for the kitten: the message.
        self.ok(cmd="click", path="Canvas/BottomBar/QuickBuy/1")
        self.advance(0.4)
        self.check("message")
        # The offline reward of the start before comes 5 s into this one.
        self.advance(6)
        self.answer_new_popups()
        self.check("board")
        self.open_and_check("Canvas/TopBar/SettingsButton", "settings")
        self.open_and_check(POPUPS + "SettingsPopUp/StatisticsButton", "statistics",
                            "PlayerPanels/StatisticsPopUp/Card/OkButton")
        # The question before an import, for a save offered as a dropped file is.
        save = os.path.join(self.game.data_dir, "tour.purrmerge")
        self.ok(cmd="export-save", path=save)
        self.ok(cmd="import-save", path=save, ask=True)
        self.advance(0.6)
        self.check("import-question")
        self.ok(cmd="click", path="PlayerPanels/ImportPopUp/Card/KeepButton")
        self.advance(0.4)
        self.ok(cmd="click", path=POPUPS + "SettingsPopUp/CloseButton")
        self.advance(0.4)
        self.open_and_check("Canvas/BottomBar/ShopButton", "shop")
        self.ok(cmd="scroll", path=POPUPS + "ShopPopUp/Viewport", by=[0, 20000])
        self.advance(1)
        self.check("shop-end")
        self.ok(cmd="click", path=POPUPS + "ShopPopUp/CloseButton")
        self.advance(0.4)
        for button, screen, popup in [("BottomBar/NewBedButton", "new-bed", "KennelPopUp"),
                                      ("PowerUps/AutoMergeButton", "auto-merge", "AutoMergePopUp"),
                                      ("PowerUps/DoubleMoneyButton", "double-income", "DoubleMoneyPopUp"),
                                      ("TopBar/AchievementsButton", "achievements", "AchievementPopUp"),
                                      ("TopBar/DailyTasksButton", "daily-tasks", "DailyTasksPopUp")]:
            self.open_and_check("Canvas/" + button, screen, POPUPS + popup + "/CloseButton")

    def spin(self):
        self.open_and_check("Canvas/BottomBar/SpinButton", "spin")
        self.ok(cmd="click", path=POPUPS + "SpinPage/SpinButton")
        for _ in range(40):
            self.advance(0.5)
            if self.game.state()["spin"]["panelShown"]:
                break
        self.check("spin-result")
        self.ok(cmd="click", path=POPUPS + "SpinPage/ResultPanel/OkButton")
        self.ok(cmd="click", path=POPUPS + "SpinPage/CloseButton")
        self.advance(0.4)

    def merges(self):
        """Merges until a Cash offer shows (the new cat, a new bed and the offer on the way); the
        claim that passes 500 Cash brings the rate prompt."""
        self.game.without_gifts()
        for _ in range(200):
            state = self.game.state()
            if "CashRewardPopUp" in state["popups"]:
                self.advance(0.6)
                self.check("cash-offer")
                self.ok(cmd="set", key="Cash", type="float", value=499.5)
                self.ok(cmd="click", path=POPUPS + "CashRewardPopUp/ClaimButton")
                self.advance(0.6)
                self.answer_new_popups()
                return
            if state["popups"]:
                self.answer_new_popups()
                continue
            pair = first_equal_pair(state)
            if pair:
                self.ok(cmd="drag", **{"from": {"bed": pair[0]}, "to": {"bed": pair[1]}})
            elif not state["quickBuy"]["ad"] and int(state["balance"]) > int(
                    state["prices"][state["quickBuy"]["level"] - 1]):
                self.ok(cmd="click", path=self.game.quick_buy_path(state))
            else:
                self.advance(5)
        self.problems.append(f"{self.language}: no Cash offer after 200 moves")

    def cash_pages(self):
        self.open_and_check("Canvas/TopBar/Cash", "bind")
        self.ok(cmd="type", path=POPUPS + "BindPopUp/Account", text=ACCOUNT)
        self.ok(cmd="type", path=POPUPS + "BindPopUp/AccountAgain", text=ACCOUNT)
        self.ok(cmd="click", path=POPUPS + "BindPopUp/BindButton")
        self.advance(3.6)  # the bound message goes by
        self.check("withdraw-goals")
        self.open_and_check(POPUPS + "WithdrawPopUp/AmountsTab", "withdraw-amounts",
                            POPUPS + "WithdrawPopUp/CloseButton")

    def video(self):
        self.ok(cmd="set", key="Cash", type="float", value=700)
        self.ok(cmd="click", path="Canvas/PowerUps/DoubleMoneyButton")
        self.advance(0.6)
        self.ok(cmd="click", path=POPUPS + "DoubleMoneyPopUp/WatchButton")
        self.advance(0.3)
        self.check("video")
        self.ok(cmd="click", path="Canvas/VideoOverlay/Panel/CloseButton")
        self.advance(0.4)
        self.answer_new_popups()
        self.ok(cmd="set", key="Cash", type="float", value=100)

    def balloon(self):
        for _ in range(300):
            if self.game.state()["balloon"]["shown"]:
                break
            self.answer_new_popups()
            self.advance(1)
        self.advance(1.5)
        self.ok(cmd="tap", path="Canvas/Board/Balloon")
        self.advance(0.8)
        shown = self.game.state()["popups"]
        self.check("surprise-" + "-".join(shown))
        self.answer_new_popups()

    def later_start(self, stars, screen):
        """Hours later, the third start: the rating window, then the offline reward."""
        self.ok(cmd="set", key="gameOpenCounter", type="int", value=2)
        self.ok(cmd="set", key="isAppRated", type="int", value=0)
        self.game.reload(startTime="2026-03-10T15:00:00" if stars == 5 else "2026-03-10T21:00:00")
        self.advance(0.6)
        self.check("rating")
        card = POPUPS + "RateWindow/MainPanel/Card/"
        self.ok(cmd="click", path=card + f"Stars/Star{stars}")
        self.ok(cmd="click", path=card + "AcceptButton")
        self.advance(0.6)
        self.check(screen)
        panel = "MarketPanel" if stars == 5 else "FeedbackPopUp"
        self.ok(cmd="click", path=POPUPS + f"RateWindow/{panel}/Card/CloseButton")
        self.advance(6)  # the offline reward comes 5 s after the start
        self.answer_new_popups()

    def walk(self):
        self.tutorial()
        self.panels()
        self.spin()
        self.merges()
        self.cash_pages()
        self.video()
        self.balloon()
        self.later_start(5, "rating-store")
        self.later_start(2, "feedback")
        return self.problems
