"""Small builders of scene objects: labels, buttons, listener calls, pop-up panels."""


NAV = "Systems/Navigation"
GAME = "Systems/GameHandler"
IAP = "Systems/IAPPurchases"
CASH = "Systems/CashReward"
ADS = "Systems/Ads"
PANEL = "Canvas/Popups"
# The pop-ups that keep the dimming backdrop up (Navigation's popUps), in drawing order.
POPUP_NAMES = ["SettingsPopUp", "ShopPopUp", "KennelPopUp", "NewBedPopUp", "AutoMergePopUp", "CashRewardPopUp",
               "RatePopUp", "AchievementPopUp", "DailyTasksPopUp", "DoubleMoneyPopUp", "IdleMoneyPopUp",
               "NewCatPopUp", "SpinPage"]
POPUPS = [f"{PANEL}/{name}" for name in POPUP_NAMES]


def text(name, t, pos, size, font, color="#5a3b1e", active=True):
    return {"name": name, "active": active, "position": pos, "size": size,
            "components": [{"type": "Text", "text": t, "fontSize": font, "color": color}]}


def button(name, pos, size, sprite, calls, children=None, active=True):
    o = {"name": name, "position": pos, "size": size, "active": active,
         "components": [{"type": "Image", "sprite": sprite}, {"type": "Button", "onClick": calls}]}
    if children:
        o["children"] = children
    return o


def call(target, comp, method, arg=None):
    c = {"target": target, "component": comp, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def image(name, sprite, pos, size, active=True, aspect=True):
    return {"name": name, "active": active, "position": pos, "size": size,
            "components": [{"type": "Image", "sprite": sprite, "preserveAspect": aspect}]}


def close_button(popup_size, method):
    """The round close button in a pop-up's top right corner."""
    w, h = popup_size
    return button("CloseButton", [w / 2 - 50, h / 2 - 50], [110, 110], "icon_close", [call(NAV, "Navigation", method)])


def video_button(name, pos, size, calls, label, sprite="button_video"):
    """A button whose bonus may come with a rewarded video: the play icon shows only when a
    video will really play (VideoPrompt)."""
    return {"name": name, "position": pos, "size": size,
            "components": [{"type": "Image", "sprite": sprite}, {"type": "Button", "onClick": calls},
                           {"type": "VideoPrompt"}],
            "children": [image("PlayIcon", "icon_video", [-size[0] / 2 + 60, 0], [84, 72]),
                         text("Label", label, [25, 0], [size[0] - 120, size[1] - 30], 46, "#ffffff")]}


def popup(name, size, children):
    return {"name": name, "active": False, "size": size,
            "components": [{"type": "Image", "sprite": "popup_panel"},
                           {"type": "Animator", "states": ["PopUpOpen", "PopUpClose"]}],
            "children": children}
