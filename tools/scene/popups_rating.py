"""The rating window: the star panel, the store-link panel and the feedback form.

The window (RateGame) is a full-screen object with no picture of its own; each panel dims the
board itself and marks the interface busy while shown, so a window with every panel hidden
leaves nothing on screen. The feedback form is also the navigation's feedback pop-up. Each
star button's children are its lit pictures."""

from .widgets import NAV, PANEL, button, call, image, text

WINDOW = f"{PANEL}/RateWindow"
RATE = "RateGame"
STARS = 5
DIM = {"type": "Image", "color": [0, 0, 0, 0.6]}
WHITE = "#ffffff"


def rate_call(method, arg=None):
    return call(WINDOW, RATE, method, arg)


def panel(name, card_size, children):
    """A dimmed full-screen panel holding one card."""
    return {"name": name, "active": False, "size": [1080, 1920],
            "components": [DIM, {"type": "DisableInteractability"}],
            "children": [{"name": "Card", "size": card_size,
                          "components": [{"type": "Image", "sprite": "popup_panel"}],
                          "children": children}]}


def label_button(name, pos, size, sprite, calls, label, font=48):
    return button(name, pos, size, sprite, calls, [text("Label", label, [0, 0], [size[0] - 30, size[1] - 24], font, WHITE)])


def corner_close(card_size, calls):
    w, h = card_size
    return button("CloseButton", [w / 2 - 50, h / 2 - 50], [110, 110], "icon_close", calls)


def stars():
    gap = 150
    first = -gap * (STARS - 1) / 2
    return {"name": "Stars", "position": [0, 40], "size": [gap * STARS, 150], "children": [
        button(f"Star{k}", [first + gap * (k - 1), 0], [130, 130], "star_off", [rate_call("RateApplication", k)],
               [image("Lit", "star_on", [0, 0], [130, 130], active=False)])
        for k in range(1, STARS + 1)]}


def main_panel():
    size = [860, 900]
    return panel("MainPanel", size, [
        text("Title", "Enjoying Purrmerge?", [0, 330], [740, 100], 62),
        text("Body", "Tap the stars to rate the game", [0, 200], [740, 90], 42),
        stars(),
        label_button("AcceptButton", [0, -150], [420, 140], "button_buy", [rate_call("AcceptRating")], "Rate"),
        label_button("LaterButton", [0, -310], [340, 100], "button_sound", [rate_call("RateLater")], "Later", 42),
        corner_close(size, [rate_call("CloseWindow", False)])])


def market_panel():
    size = [860, 760]
    return panel("MarketPanel", size, [
        text("Title", "Thank you!", [0, 270], [740, 100], 64),
        image("Stars", "star_on", [0, 130], [120, 120]),
        text("Body", "Would you tell other players in the store? It helps us a lot.", [0, -20], [740, 160], 42),
        label_button("StoreButton", [0, -220], [460, 140], "button_buy", [rate_call("RateMarket")], "Open the store"),
        corner_close(size, [rate_call("CloseWindow", True)])])


def caption(name, t, pos):
    """A field's caption, on the field's left edge."""
    label = text(name, t, pos, [320, 60], 36)
    label["components"][0]["align"] = 0
    return label


def field(name, pos, placeholder, limit):
    return {"name": name, "position": pos, "size": [720, 110],
            "components": [{"type": "InputField", "placeholder": placeholder, "characterLimit": limit}]}


def feedback_form():
    size = [860, 900]
    return panel("FeedbackPopUp", size, [
        text("Title", "Tell us more", [0, 340], [740, 100], 64),
        text("Body", "What would make the game better for you?", [0, 235], [740, 100], 42),
        caption("MailLabel", "Your e-mail", [-200, 155]),
        field("UserMail", [0, 70], "name@example.com", 100),
        caption("MessageLabel", "Your message", [-200, -10]),
        field("UserMessage", [0, -105], "Write here", 500),
        label_button("SendButton", [0, -290], [420, 140], "button_buy", [rate_call("SendMail")], "Send"),
        corner_close(size, [call(NAV, "Navigation", "CloseFeedbackPopUp"), rate_call("CloseWindow", True)])])


def rate_window():
    card = f"{WINDOW}/MainPanel/Card"
    return {"name": "RateWindow", "size": [1080, 1920],
            "components": [{
                "type": RATE,
                # Game starts before the window first asks, and the step of every "Later".
                "remindRating": 3,
                "starButton": [f"{card}/Stars/Star{k}" for k in range(1, STARS + 1)],
                "mainPanel": f"{WINDOW}/MainPanel",
                "acceptButton": f"{card}/AcceptButton",
                "ratingMarketPanel": f"{WINDOW}/MarketPanel",
                "feedBackPanel": f"{WINDOW}/FeedbackPopUp",
                "userMail": f"{WINDOW}/FeedbackPopUp/Card/UserMail",
                "userMessage": f"{WINDOW}/FeedbackPopUp/Card/UserMessage"}],
            "children": [main_panel(), market_panel(), feedback_form()]}
