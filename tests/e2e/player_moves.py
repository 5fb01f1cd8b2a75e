"""What the fault suites do as a player between their checks: clear the screen (the tutorial, the
rating window, every pop-up closed without taking its offer, so nothing changes the progress behind the
suite's back) and buy a cat in the shop (unlocking its row with a video when the shop asks for one)."""

from bot_player import POPUP_PATHS, TUTORIAL_PAGES

POPUPS = "Canvas/Popups/"
SHOP = "Canvas/BottomBar/ShopButton"
SHOP_CLOSE = POPUPS + "ShopPopUp/CloseButton"
RATE_LATER = POPUPS + "RateWindow/MainPanel/Card/LaterButton"
CLOSERS = ("CloseButton", "OkButton")


def pressed(game, path):
    return game.send(cmd="click", path=path).get("ok") is True


def clear_screen(game):
    """Closes whatever covers the board; answers the state once nothing does (or after 8 rounds)."""
    for _ in range(8):
        state = game.state()
        tutorial = state.get("tutorial") or {}
        rating = state.get("rating") or {}
        if tutorial.get("shown") and tutorial.get("page") is not None:
            pressed(game, f"Canvas/Tutorial/{TUTORIAL_PAGES[tutorial['page']]}/NextButton")
        elif rating.get("shown"):
            pressed(game, RATE_LATER) or pressed(game, POPUPS + "RateWindow/CloseButton")
        elif state["popups"]:
            for name in state["popups"]:
                base = POPUPS + POPUP_PATHS.get(name, name) + "/"
                any(pressed(game, base + button) for button in CLOSERS)
        else:
            return state
    return game.state()


def watch_video(game):
    """Lets a rewarded video that is playing run to its end."""
    for _ in range(120):
        if not (game.state().get("video") or {}).get("shown"):
            return
        game.ok(cmd="advance", seconds=1)


def buy_in_shop(game, level):
    """Presses the shop's button of `level`; answers its reply (an error when it cannot be pressed). A
    row that asks for a video first (a level reached but not yet unlocked) is unlocked so, then bought."""
    rows = clear_screen(game).get("shopRows") or []
    if level <= len(rows) and rows[level - 1].get("unlock"):
        press_shop_row(game, level)
        watch_video(game)
    return press_shop_row(game, level)


def press_shop_row(game, level):
    clear_screen(game)
    if not pressed(game, SHOP):
        # A message (a refused purchase, a save problem) keeps the buttons off while it shows.
        game.ok(cmd="advance", seconds=4)
        game.ok(cmd="click", path=SHOP)
    reply = game.send(cmd="click", path=f"{POPUPS}ShopPopUp/Content/Row{level}/{level}")
    pressed(game, SHOP_CLOSE)
    return reply
