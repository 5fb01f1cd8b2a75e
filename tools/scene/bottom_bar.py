"""The bottom bar: the quick-buy offers, the shop and the new-bed buttons, and the sell zone."""

from . import popups_spin
from .widgets import NAV, button, call


def bottom_bar():
    return {"name": "BottomBar", "position": [0, -850], "size": [1080, 220], "children": [
            {"name": "QuickBuy", "size": [640, 160],
             "components": [{"type": "GridLayout", "columns": 3, "cellSize": [210, 150], "spacing": [5, 0]}],
             "children": []},
            button("ShopButton", [-440, 60], [130, 130], "icon_shop", [call(NAV, "Navigation", "ShopPopUp")]),
            button("NewBedButton", [440, 60], [130, 130], "icon_new_bed", [call(NAV, "Navigation", "BuyKennelPopUp")]),
            popups_spin.open_button()]}


def sell_zone():
    # While a cat is held the zone turns into a labelled target with the price the cat would
    # fetch (SellTarget shows it); a sale sends the amount gained up from it.
    return {"name": "SellZone", "tag": "Sell", "position": [-430, -905], "size": [200, 110],
            "components": [{"type": "Image", "sprite": "icon_sell", "preserveAspect": True}, {"type": "Collider2D"},
                           {"type": "SellTarget"}],
            "children": [
                {"name": "Target", "active": False, "children": [
                    {"name": "Area", "position": [10, 10], "size": [240, 140],
                     "components": [{"type": "Image", "sprite": "button_video", "color": [1, 1, 1, 0.85]}]},
                    # The label stands above the area, so the cat over it never hides it.
                    {"name": "Label", "position": [50, 175], "size": [280, 120],
                     "components": [{"type": "Image", "sprite": "message_panel"},
                                    {"type": "Canvas", "overrideSorting": True, "sortingLayer": "Interface"}],
                     "children": [
                         {"name": "Caption", "position": [0, 24], "size": [260, 56],
                          "components": [{"type": "Text", "text": "Sell", "fontSize": 42, "color": "#ffffff"}]},
                         {"name": "Coin", "position": [-90, -26], "size": [40, 40],
                          "components": [{"type": "Image", "sprite": "icon_currency"}]},
                         {"name": "Price", "position": [20, -26], "size": [180, 50],
                          "components": [{"type": "Text", "text": "+0", "fontSize": 38, "color": "#fff59d"}]}]}]},
                {"name": "Gained", "active": False, "position": [50, 170], "size": [260, 60],
                 "components": [{"type": "Text", "text": "+0", "fontSize": 44, "color": "#2e9b3a", "outline": "#ffffff"},
                                {"type": "Animator", "states": ["FloatingCurrency"]}]}]}
