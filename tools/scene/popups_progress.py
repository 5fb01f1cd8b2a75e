"""The achievements and daily-tasks pop-ups: one row per counter with its progress and claim
button. A claim button is named after the currency it pays and sits in a row named after its
claim flag's key, which is how the game controller's claim finds both."""

from .amounts import prices, short
from .keys import key_names
from .widgets import GAME, call, close_button, image, popup, text

# (counter field, title, reward as a function of the catalogue's prices by level)
ACHIEVEMENTS = [
    ("unlockCatLevel10", "Make a level 10 cat", lambda p: p[9] // 2),
    ("buy50Cats", "Buy 50 cats", lambda p: 20_000),
    ("merge1200Times", "Merge 1200 times", lambda p: p[13]),
    ("open40GiftBoxes", "Open 40 gift boxes", lambda p: p[7]),
    ("collect50Level3Cats", "Make 50 level 3 cats", lambda p: p[4]),
    ("collect50Level6Cats", "Make 50 level 6 cats", lambda p: p[7]),
    ("collect50Level9Cats", "Make 50 level 9 cats", lambda p: p[10]),
    ("collect50Level12Cats", "Make 50 level 12 cats", lambda p: p[13]),
    ("collect50Level15Cats", "Make 50 level 15 cats", lambda p: p[16]),
    ("collect50Level18Cats", "Make 50 level 18 cats", lambda p: p[19]),
    ("collect50Level20Cats", "Make 50 level 20 cats", lambda p: p[21]),
    ("collect30Level30Cats", "Make 30 level 30 cats", lambda p: p[31]),
    ("collect30Level35Cats", "Make 30 level 35 cats", lambda p: p[36]),
    ("collect30Level42Cats", "Make 30 level 42 cats", lambda p: p[43]),
    ("collect20Level50Cats", "Make 20 level 50 cats", lambda p: p[51]),
]
DAILY = [
    ("dailyLogin", "Play today", lambda p: 500),
    ("buy10Cats", "Buy 10 cats", lambda p: 2_000),
    ("merge20Cats", "Merge 20 cats", lambda p: 5_000),
    ("get30Cats", "Merge 30 cats", lambda p: 10_000),
]


def label_field(counter):
    return "unlockCatLevel10CounterText" if counter == "unlockCatLevel10" else counter + "Text"


def rows(popup_name, entries, flag_keys, top, height, width):
    """The rows and the panel's field values (labels and buttons by field name)."""
    cost = prices()
    children, fields = [], {}
    for i, (counter, title, reward) in enumerate(entries):
        amount = reward(cost)
        row = flag_keys[i]
        path = f"Canvas/Popups/{popup_name}/{row}"
        children.append({"name": row, "position": [0, top - i * height], "size": [width, height - 10],
                         "components": [{"type": "Image", "sprite": "shop_row"}],
                         "children": [
                             text("Title", title, [-width / 2 + 230, 0], [420, height - 30], 34, "#5a3b1e"),
                             text("Progress", "0/0", [70, 0], [160, height - 30], 32, "#5a3b1e"),
                             # Shown instead of the button once the reward was claimed: flat, with
                             # a tick, unlike the greyed button of a reward not reached yet.
                             {"name": "Claimed", "active": False, "position": [width / 2 - 120, 0],
                              "size": [200, height - 24],
                              "components": [{"type": "Image", "sprite": "button_claimed"}],
                              "children": [image("Tick", "icon_tick", [-62, 0], [44, 44]),
                                           text("Label", "Claimed", [22, 0], [124, height - 40], 28, "#2e7d32")]},
                             {"name": str(amount), "position": [width / 2 - 120, 0], "size": [200, height - 24],
                              "components": [{"type": "Image", "sprite": "button_buy"},
                                             {"type": "Button", "interactable": False,
                                              "onClick": [call(GAME, "GameHandler", "GetReward")]}],
                              "children": [text("Label", "+" + short(amount), [0, 0], [180, height - 40], 32,
                                                "#ffffff")]}]})
        fields[label_field(counter)] = f"{path}/Progress"
        fields[counter + "Button"] = f"{path}/{amount}"
    return children, fields


def achievements():
    keys = key_names()
    size = [940, 1580]
    children, fields = rows("AchievementPopUp", ACHIEVEMENTS, [keys[f"ACHIEVEMENT{i}"] for i in range(1, 16)],
                            600, 88, 880)
    return popup("AchievementPopUp", size, [text("Title", "Achievements", [0, 715], [700, 100], 64),
                                            close_button(size, "CloseAchievementPopUp")] + children), fields


def daily_tasks():
    keys = key_names()
    size = [900, 880]
    children, fields = rows("DailyTasksPopUp", DAILY, [keys[f"TASK{i}"] for i in range(1, 5)], 200, 150, 820)
    return popup("DailyTasksPopUp", size, [text("Title", "Daily tasks", [0, 360], [700, 100], 64),
                                           close_button(size, "CloseDailyTasksPopUp")] + children), fields
