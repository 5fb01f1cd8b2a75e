"""The power-up pop-ups: double income, the offline reward and the balloon's announcements.

The announcements' children are in the order the navigation controller reads them: the cat
shower's picture is its fourth child, the prize's icon and text its second and third."""

from .widgets import GAME, NAV, button, call, close_button, image, popup, text, video_button


def ok(method="ClosePowerUpPopUp"):
    return button("OkButton", [0, -240], [360, 120], "button_buy", [call(NAV, "Navigation", method)],
                  [text("Label", "Great", [0, 0], [340, 100], 48, "#ffffff")])


def announcement(name, children):
    return popup(name, [860, 720], children)


def power_up_parent():
    # Full screen and dimmed: the announcements' own backdrop.
    return {"name": "PowerUpParent", "active": False, "size": [1080, 1920],
            "components": [{"type": "Image", "color": [0, 0, 0, 0.6]}], "children": [
        announcement("Boost", [
            text("Title", "Boost!", [0, 270], [700, 100], 70),
            text("Body", "Higher cats drop, cats merge by themselves and gifts come faster for 3 minutes",
                 [0, 40], [760, 200], 40),
            image("Icon", "icon_auto_merge", [0, -125], [110, 110]), ok()]),
        announcement("CrazyMode", [
            text("Title", "Crazy mode!", [0, 270], [700, 100], 70),
            text("Body", "Cats merge by themselves, every cat pays twice and gifts come faster for 3 minutes",
                 [0, 40], [760, 200], 40),
            image("Icon", "icon_double", [0, -125], [110, 110]), ok(),
            # The picture's badge gets its "x2" as a label: sprites carry no text.
            text("Badge", "x2", [26, -101], [44, 35], 24, "#ffffff")]),
        announcement("CatShower", [
            text("Title", "Cat shower!", [0, 270], [700, 100], 70),
            text("Body", "Gifts come faster and bring higher cats for 3 minutes", [0, 150], [760, 110], 40),
            ok(),
            image("Cat", "cat_01", [0, -40], [200, 200])]),
        announcement("Prize", [
            text("Title", "A prize!", [0, 270], [700, 100], 70),
            image("Icon", "icon_phone", [0, 90], [160, 160]),
            text("Text", "", [0, -80], [760, 100], 44), ok()])]}


def double_money():
    size = [860, 700]
    return popup("DoubleMoneyPopUp", size, [
        text("Title", "Double income", [0, 260], [700, 100], 64),
        image("Icon", "icon_double", [0, 110], [140, 140]),
        # The picture's badge gets its "x2" as a label: sprites carry no text.
        text("Badge", "x2", [33, 141], [56, 44], 30, "#ffffff"),
        text("Body", "Every cat pays twice for 3 minutes", [0, -20], [760, 120], 42),
        video_button("WatchButton", [0, -200], [460, 140], [call(GAME, "GameHandler", "PlayRewardedAd", 4)], "Start"),
        close_button(size, "CloseDoubleMoneyPopUp")])


def idle_money():
    size = [860, 780]
    return popup("IdleMoneyPopUp", size, [
        text("Title", "Welcome back!", [0, 300], [700, 100], 64),
        # How long the player was away, written when the reward is paid.
        text("Away", "", [0, 215], [760, 60], 36, "#8a5a2b"),
        text("Body", "A reward for coming back:", [0, 150], [760, 70], 40),
        image("Icon", "icon_currency", [-170, 50], [100, 100]),
        text("Amount", "0", [60, 50], [360, 110], 80),
        text("More", "Get three times as much again", [0, -80], [760, 80], 40),
        video_button("ClaimButton", [0, -230], [460, 140], [call(GAME, "GameHandler", "PlayRewardedAd", 6)], "Get"),
        close_button(size, "CloseIdleMoneyPopUp")])
