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
    return {"name": "SellZone", "tag": "Sell", "position": [-440, -910], "size": [130, 90],
         "components": [{"type": "Image", "sprite": "icon_sell"}, {"type": "Collider2D"}]}
