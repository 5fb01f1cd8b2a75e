"""Prototypes the catalogue expands per cat level: the cat, its quick-buy offer, its shop row, a bed."""

from .widgets import image, text

# A cat fills most of its cell (72 units a local unit: 94 px on screen) while its collider
# keeps the 156-unit square it has always had, so drops find the same beds and cats.
CAT_PROTOTYPE = {
    "name": "{name}", "tag": "{tag}", "size": [2.6, 2.6], "scale": [72, 72, 1],
    "components": [
        {"type": "SpriteRenderer", "sprite": "{sprite}"},
        {"type": "Collider2D", "boxSize": [2.1667, 2.1667]},
        {"type": "CurrencyGenerator", "buyingPrice": "{price}", "currencyPerSecond": "{income}"},
        {"type": "DragObject"}],
    "children": [{
        "name": "Indicators", "size": [2.6, 2.6],
        "components": [{"type": "Canvas", "overrideSorting": True}],
        "children": [
            # The level: outlined digits of 18 px on a 30 px badge.
            {"name": "Badge", "position": [-0.9, -0.85], "size": [0.84, 0.84],
             "components": [{"type": "Image", "sprite": "level_badge"},
                            {"type": "Text", "text": "{name}", "fontSize": 0.5, "outline": "#6b2a00"}]},
            # The income of each second: small, outlined, after a coin, on the cat's ears, rising
            # a little and gone within 0.6 s, so it never reaches the cat above.
            {"name": "Floating", "active": False, "position": [0.12, 1.12], "size": [1.9, 0.58],
             "components": [{"type": "Text", "text": "+{incomeShort}", "fontSize": 0.4, "color": "#2e9b3a",
                             "align": 0, "outline": "#ffffff"},
                            {"type": "Animator", "states": ["FloatingCurrency"], "speed": 1.7, "reach": 0.3}],
             "children": [{"name": "Coin", "position": [-1.13, 0], "size": [0.34, 0.34],
                           "components": [{"type": "Image", "sprite": "icon_currency"}]}]},
            # The same while double income runs: the doubled amount in gold. The board shows
            # the power-up once, in its banner, not on every cat.
            {"name": "FloatingDouble", "active": False, "position": [0.12, 1.12], "size": [1.9, 0.58],
             "components": [{"type": "Text", "text": "+{incomeDoubleShort}", "fontSize": 0.4, "color": "#c77800",
                             "align": 0, "outline": "#ffffff"},
                            {"type": "Animator", "states": ["FloatingCurrency"], "speed": 1.7, "reach": 0.3}],
             "children": [{"name": "Coin", "position": [-1.13, 0], "size": [0.34, 0.34],
                           "components": [{"type": "Image", "sprite": "icon_currency"}]}]}]}]}

def priced(label):
    """A price label that greys while the balance cannot pay it (PriceTint)."""
    label["components"].append({"type": "PriceTint"})
    return label


# An offer of the quick-buy bar: the cat's picture, the icon (a coin for a price offer, the
# video sign for a free one, set by each refresh) and the price text.
QUICK_BUY_PROTOTYPE = {
    "name": "{name}", "size": [210, 150],
    "components": [{"type": "Image", "sprite": "quickbuy_button"}, {"type": "Button"}],
    "children": [
        {"name": "Cat", "position": [0, 22], "size": [120, 96],
         "components": [{"type": "Image", "sprite": "{sprite}", "preserveAspect": True}]},
        {"name": "Icon", "position": [-56, -46], "size": [85, 50],
         "components": [{"type": "Image", "sprite": "icon_currency", "preserveAspect": True}]},
        {"name": "Price", "position": [28, -46], "size": [130, 46],
         "components": [{"type": "Text", "text": "{priceShort}", "fontSize": 34}, {"type": "PriceTint"}]}]}

# A row of the cat shop: the picture (with its level), the name label (its text comes from
# the label's tag, the cat's kind name) and the button named after the cat, holding its text
# (price, "Unlock" or "???") and its icon. ShopCats binds the button at run time; the scene
# gives it no listener, so an unlock never buys.
SHOP_ROW_PROTOTYPE = {
    "name": "Row{name}", "size": [860, 150],
    "components": [{"type": "Image", "sprite": "shop_row"}],
    "children": [
        {"name": "Picture", "position": [-350, 0], "size": [120, 120],
         "components": [{"type": "Image", "sprite": "{sprite}", "preserveAspect": True}],
         "children": [{"name": "Level", "position": [-48, -44], "size": [44, 44],
                       "components": [{"type": "Image", "sprite": "level_badge"},
                                      {"type": "Text", "text": "{name}", "fontSize": 24}]}]},
        dict(text("Name", "{tag}", [-100, 0], [360, 80], 42), tag="{tag}"),
        {"name": "{name}", "position": [280, 0], "size": [260, 110],
         "components": [{"type": "Image", "sprite": "button_buy"}, {"type": "Button", "onClick": []}],
         "children": [priced(text("Price", "Buy\n{priceShort}", [30, 0], [170, 90], 40, "#ffffff")),
                      image("Icon", "icon_currency", [-88, 0], [60, 60])]}]}

BED = {"tag": "Platform", "size": [220, 100],
       "components": [{"type": "SpriteRenderer", "sprite": "bed"}, {"type": "Collider2D", "boxSize": [170, 170]},
                      # A bed opened while the game runs pops in.
                      {"type": "Animator", "states": ["BedShow"]}]}
