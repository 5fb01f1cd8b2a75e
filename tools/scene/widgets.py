"""Small builders of scene objects: labels, buttons, listener calls, pop-up panels."""


NAV = "Systems/Navigation"
GAME = "Systems/GameHandler"
IAP = "Systems/IAPPurchases"
POPUPS = ["Canvas/Popups/SettingsPopUp", "Canvas/Popups/ShopPopUp", "Canvas/Popups/KennelPopUp",
          "Canvas/Popups/NewBedPopUp", "Canvas/Popups/AutoMergePopUp"]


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


def popup(name, size, children):
    return {"name": name, "active": False, "size": size,
            "components": [{"type": "Image", "sprite": "popup_panel"},
                           {"type": "Animator", "states": ["PopUpOpen", "PopUpClose"]}],
            "children": children}
