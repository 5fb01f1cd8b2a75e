"""The top bar: the balance, the Cash balance, the level slider and the buttons of the panels."""

from .widgets import NAV, button, call, image, text


def reward_badge(icon, name, first, count):
    """A red dot with the number of rewards waiting to be claimed, on the icon's corner."""
    path = f"Canvas/TopBar/{name}/Badge"
    icon.setdefault("children", []).append(
        {"name": "Badge", "active": False, "position": [36, 34], "size": [46, 46],
         "components": [{"type": "Image", "sprite": "count_badge"}],
         "children": [text("Count", "0", [0, 1], [40, 36], 28, "#ffffff")]})
    icon["components"].append({"type": "RewardBadge", "first": first, "count": count, "badge": path,
                               "countText": path + "/Count"})
    return icon


def top_bar():
    return {"name": "TopBar", "position": [0, 840], "size": [1080, 240], "children": [
            {"name": "BalanceIcon", "position": [-440, 40], "size": [90, 90],
             "components": [{"type": "Image", "sprite": "icon_currency"}]},
            text("BalanceText", "0", [-230, 50], [320, 90], 72),
            # What the board earns a second, under the balance (IncomeRate writes it).
            dict(text("IncomeText", "+0/s", [-230, -16], [320, 42], 30, "#2e7d32"),
                 components=[{"type": "Text", "text": "+0/s", "fontSize": 30, "color": "#2e7d32"},
                             {"type": "IncomeRate"}]),
            # The Cash balance, shown with the Cash features; it opens the withdraw pop-up.
            {"name": "Cash", "position": [150, 40], "size": [290, 90],
             "components": [{"type": "Image", "sprite": "countdown_back"},
                            {"type": "Button", "onClick": [call(NAV, "Navigation", "WithdrawPopUp")]}],
             "children": [image("Icon", "icon_cash", [-105, 0], [80, 60]),
                          text("Text", "0", [35, 0], [190, 70], 44, "#ffffff")]},
            {"name": "LevelSlider", "position": [-170, -70], "size": [560, 40],
             "components": [{"type": "Slider", "minValue": 1, "maxValue": 52, "wholeNumbers": True, "value": 1}],
             "children": [
                 {"name": "Background", "size": [560, 40], "components": [{"type": "Image", "sprite": "slider_back"}]},
                 {"name": "Fill", "size": [560, 40], "components": [{"type": "Image", "sprite": "slider_fill"}]},
                 text("Label", "1", [310, 0], [80, 50], 36)]},
            reward_badge(button("DailyTasksButton", [300, -70], [100, 100], "icon_tasks",
                                [call(NAV, "Navigation", "DailyTaskPopUp")]), "DailyTasksButton", 15, 4),
            reward_badge(button("AchievementsButton", [420, -70], [100, 100], "icon_trophy",
                                [call(NAV, "Navigation", "AchievementPopUp")]), "AchievementsButton", 0, 15),
            button("SettingsButton", [440, 40], [130, 130], "icon_settings", [call(NAV, "Navigation", "SettingsPopUp")])]}
