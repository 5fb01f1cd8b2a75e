"""Prototypes the catalogue expands per cat level: the cat, its quick-buy offer, its shop row, a bed."""

from .widgets import GAME, button, call, text

CAT_PROTOTYPE = {
    "name": "{name}", "tag": "{tag}", "size": [2.6, 2.6], "scale": [60, 60, 1],
    "components": [
        {"type": "SpriteRenderer", "sprite": "{sprite}"},
        {"type": "Collider2D"},
        {"type": "CurrencyGenerator", "buyingPrice": "{price}", "currencyPerSecond": "{income}"},
        {"type": "DragObject"}],
    "children": [{
        "name": "Indicators", "size": [2.6, 2.6],
        "components": [{"type": "Canvas", "overrideSorting": True}],
        "children": [
            {"name": "Badge", "position": [-0.95, -0.95], "size": [0.7, 0.7],
             "components": [{"type": "Image", "sprite": "level_badge"},
                            {"type": "Text", "text": "{name}", "fontSize": 0.4}]},
            {"name": "Floating", "active": False, "position": [0, 1.4], "size": [2.6, 0.6],
             "components": [{"type": "Text", "text": "+{incomeShort}", "fontSize": 0.45, "color": "#2e7d32"},
                            {"type": "Animator", "states": ["FloatingCurrency"]}]},
            {"name": "FloatingDouble", "active": False, "position": [0, 1.4], "size": [2.6, 0.6],
             "components": [{"type": "Text", "text": "x2", "fontSize": 0.45, "color": "#c62828"},
                            {"type": "Animator", "states": ["FloatingCurrency"]}]}]}]}

QUICK_BUY_PROTOTYPE = {
    "name": "{name}", "size": [210, 150],
    "components": [{"type": "Image", "sprite": "quickbuy_button"}, {"type": "Button"}],
    "children": [
        {"name": "Background", "size": [210, 150], "components": [{"type": "Image", "sprite": "quickbuy_back"}]},
        {"name": "Icon", "position": [0, 20], "size": [85, 50],
         "components": [{"type": "Image", "sprite": "{sprite}", "preserveAspect": True}]},
        {"name": "Price", "position": [0, -45], "size": [190, 50],
         "components": [{"type": "Text", "text": "{priceShort}", "fontSize": 36}]}]}

SHOP_ROW_PROTOTYPE = {
    "name": "Row{name}", "size": [860, 150],
    "components": [{"type": "Image", "sprite": "shop_row"}],
    "children": [
        {"name": "Icon", "position": [-350, 0], "size": [120, 120],
         "components": [{"type": "Image", "sprite": "{sprite}", "preserveAspect": True}]},
        text("Name", "{tag}", [-90, 25], [380, 60], 40),
        text("Price", "{priceShort}", [-90, -35], [380, 50], 36),
        button("{name}", [300, 0], [220, 110], "button_buy", [call(GAME, "GameHandler", "BuyCat")],
               [text("Label", "Buy", [0, 0], [200, 90], 44, "#ffffff")])]}

BED = {"tag": "Platform", "size": [220, 100],
       "components": [{"type": "SpriteRenderer", "sprite": "bed"}, {"type": "Collider2D", "boxSize": [170, 170]}]}
