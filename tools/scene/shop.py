"""The cat shop: its pop-up with the scrolling list of rows, and the ShopCats controller's fields."""

import json
import pathlib

from .widgets import NAV, PANEL, button, call, popup, text

SHOP = f"{PANEL}/ShopPopUp"
CATALOGUE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "catalogue" / "cats.json"
# The list's window inside the pop-up; the rows (expanded per cat into Content) scroll in it.
LIST_POSITION, LIST_SIZE = [0, -60], [900, 1300]


def shop_popup():
    return popup("ShopPopUp", [940, 1500], [
        text("Title", "Cat Shop", [0, 680], [700, 100], 64),
        button("CloseButton", [420, 700], [110, 110], "icon_close", [call(NAV, "Navigation", "CloseShopPopUp")]),
        {"name": "Viewport", "position": LIST_POSITION, "size": LIST_SIZE,
         "components": [{"type": "Image", "color": [0.55, 0.36, 0.18, 0.12]},
                        {"type": "ScrollView", "content": f"{SHOP}/Content"}]},
        {"name": "Content", "position": LIST_POSITION, "size": LIST_SIZE,
         "components": [{"type": "GridLayout", "columns": 1, "cellSize": [860, 150], "spacing": [0, 12]}],
         "children": []}])


def shop_cats():
    """The ShopCats component: the rows, the pictures by level and the icons of the three faces."""
    cats = json.loads(CATALOGUE.read_text())["cats"]
    return {"type": "ShopCats",
            "rows": f"{SHOP}/Content/*",
            "sprite": "cat_unknown",
            "videoIcon": "icon_video",
            "lockedIcon": "icon_lock",
            "cashIcon": "icon_currency",
            "sprites": [cat["sprite"] for cat in cats],
            "scrollView": f"{SHOP}/Viewport"}
