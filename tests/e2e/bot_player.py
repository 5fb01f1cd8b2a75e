"""A simple player for whole-game runs: it answers every pop-up, merges equal pairs, buys what
the quick-buy bar offers when it can pay, taps the gift box, touches balloons and spins the
wheel now and then. It only uses what a player has (the screen's buttons, taps and drags),
so the game's own rules decide everything; with the game's seed fixed, a run is repeatable."""

from driver_client import DriverError

POPUPS = "Canvas/Popups/"
GIFT_BUTTON = "Canvas/PowerUps/Gift/Button"
BALLOON = "Canvas/Board/Balloon"
SPIN_OPEN = "Canvas/BottomBar/SpinButton"
SPIN_PAGE = POPUPS + "SpinPage"
SELL_ZONE = "Canvas/SellZone"
TUTORIAL_PAGES = ["Buy", "Merge", "Sell", "Panels"]
# How the bot answers each pop-up: the first button that can be pressed. Rewards are taken
# (they cost no video below 600 Cash); everything else is closed.
ANSWERS = {
    "KennelPopUp": ["WatchButton", "CloseButton"],
    "AutoMergePopUp": ["WatchButton", "CloseButton"],
    "DoubleMoneyPopUp": ["WatchButton", "CloseButton"],
    "CashRewardPopUp": ["ClaimButton", "CloseButton"],
    "IdleMoneyPopUp": ["ClaimButton", "CloseButton"],
    "NewCatPopUp": ["CashOffer/ClaimButton", "OkButton"],
    "NewBedPopUp": ["OkButton"],
    "Boost": ["OkButton"],
    "CrazyMode": ["OkButton"],
    "CatShower": ["OkButton"],
    "Prize": ["OkButton"],
}
POPUP_PATHS = {"Boost": "PowerUpParent/Boost", "CrazyMode": "PowerUpParent/CrazyMode",
               "CatShower": "PowerUpParent/CatShower", "Prize": "PowerUpParent/Prize"}


def first_equal_pair(state):
    """The first two open beds (in bed order) holding cats of one level, or None."""
    seen = {}
    for bed in state["beds"]:
        cat = bed["cat"]
        if not bed["active"] or cat is None:
            continue
        if cat in seen:
            return seen[cat], bed["index"]
        seen[cat] = bed["index"]
    return None


def equal_pair(state):
    """Two open beds holding cats of one level, the lowest such level first, or None."""
    seen = {}
    best = None
    for bed in state["beds"]:
        cat = bed["cat"]
        if not bed["active"] or cat is None:
            continue
        if cat in seen and (best is None or int(cat) < int(best[2])):
            best = (seen[cat], bed["index"], cat)
        seen.setdefault(cat, bed["index"])
    return None if best is None else best[:2]


class Bot:
    def __init__(self, game, spin_every=300, step=1.0):
        self.game = game
        self.spin_every = spin_every
        self.step = step
        self.balloon_seen_at = None
        self.next_spin = 60.0
        self.played = 0.0
        # What the bot did, for a test's message when a run goes wrong.
        self.counts = {"merges": 0, "buys": 0, "giftTaps": 0, "balloonTouches": 0, "spins": 0, "answers": 0,
                       "sales": 0}

    def press(self, path):
        """Presses a button if a player could now; returns whether it was pressed."""
        return self.game.send(cmd="click", path=path)["ok"]

    def answer_popups(self, state):
        answered = False
        for name in state["popups"]:
            if name in ("SpinPage",):
                continue
            base = POPUPS + POPUP_PATHS.get(name, name) + "/"
            for button in ANSWERS.get(name, ["CloseButton", "OkButton"]):
                if self.press(base + button):
                    self.counts["answers"] += 1
                    answered = True
                    break
        return answered

    def finish_tutorial(self, state):
        tutorial = state.get("tutorial") or {}
        if tutorial.get("shown") and tutorial.get("page") is not None:
            self.press(f"Canvas/Tutorial/{TUTORIAL_PAGES[tutorial['page']]}/NextButton")
            return True
        return False

    def put_off_rating(self, state):
        rating = state.get("rating") or {}
        if rating.get("shown") and rating.get("panel") == "stars":
            return self.press(POPUPS + "RateWindow/MainPanel/Card/LaterButton")
        return False

    def touch_balloon(self, state):
        balloon = state["balloon"]
        if not balloon["shown"]:
            self.balloon_seen_at = None
            return False
        if self.balloon_seen_at is None:
            self.balloon_seen_at = self.played
        # It flies in from the right edge: touch it once it is over the board.
        if self.played - self.balloon_seen_at < 1.5:
            return False
        if self.game.send(cmd="tap", path=BALLOON)["ok"]:
            self.counts["balloonTouches"] += 1
            self.balloon_seen_at = None
            return True
        return False

    def spin(self):
        """Opens the wheel, spins it, waits for the result, takes it and closes the page."""
        if not self.press(SPIN_OPEN):
            return False
        if self.press(SPIN_PAGE + "/SpinButton"):
            self.counts["spins"] += 1
            for _ in range(60):
                self.advance(0.5)
                if self.game.state()["spin"]["panelShown"]:
                    break
            self.press(SPIN_PAGE + "/ResultPanel/OkButton")
        self.press(SPIN_PAGE + "/CloseButton")
        return True

    def merge_or_buy(self, state):
        pair = equal_pair(state)
        if pair is not None:
            reply = self.game.send(cmd="drag", **{"from": {"bed": pair[0]}, "to": {"bed": pair[1]}})
            if reply["ok"]:
                self.counts["merges"] += 1
            return reply["ok"]
        offer = state.get("quickBuy")
        if not any(bed["active"] and bed["cat"] is None for bed in state["beds"]):
            return self.sell_lowest(state)
        if not offer:
            return False
        affordable = state["cash"] < 600 if offer["ad"] else int(state["balance"]) >= int(
            state["prices"][offer["level"] - 1])
        if affordable and self.press("Canvas/BottomBar/QuickBuy/" + offer["name"]):
            self.counts["buys"] += 1
            return True
        return False

    def sell_lowest(self, state):
        """A full board with no pair: the lowest cat makes room, sold on the price tag."""
        cats = [(int(bed["cat"]), bed["index"]) for bed in state["beds"] if bed["active"] and bed["cat"]]
        if not cats:
            return False
        reply = self.game.send(cmd="drag", **{"from": {"bed": min(cats)[1]}, "to": SELL_ZONE})
        if reply["ok"]:
            self.counts["sales"] += 1
        return reply["ok"]

    def advance(self, seconds):
        self.game.ok(cmd="advance", seconds=seconds)
        self.played += seconds

    def play(self, seconds):
        """Plays for `seconds` of game time; returns the state at the end."""
        while self.played < seconds:
            state = self.game.state()
            if state.get("video", {}).get("shown"):
                self.advance(self.step)  # a rewarded video plays to its end
                continue
            if self.finish_tutorial(state) or self.put_off_rating(state) or self.answer_popups(state):
                continue
            self.touch_balloon(state)
            if self.played >= self.next_spin:
                self.next_spin = self.played + self.spin_every
                self.spin()
                continue
            if state["gift"]["shown"] and self.press(GIFT_BUTTON):
                self.counts["giftTaps"] += 1
            # A few moves a second at most, as a quick player makes them.
            for _ in range(3):
                if not self.merge_or_buy(state):
                    break
                state = self.game.state()
            self.advance(self.step)
        if self.played > seconds + 60:
            raise DriverError(f"played {self.played} s of {seconds}")
        return self.game.state()
