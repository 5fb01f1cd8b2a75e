"""The board: the bed grid with the starting cats, and the balloon flying over it.

Up to 15 beds the grid has three columns; the block of beds sits in the middle of the board's
frame (between the paddings above and below it), and the game spreads fewer rows further apart
so a few beds fill the frame too; from 16 beds the game's own tighter layouts take over, in the
same frame."""

from . import gifts
from .catalogue import BED
from .widgets import image, text

# The board's frame, as the background draws it: from 532 units below the top of the screen
# to 240 above its bottom.
FRAME_TOP, FRAME_BOTTOM = 532, 240
# By the number of rows of a grid of up to 15 beds: the spacing between two rows.
FEW_BEDS_ROW_SPACING = [118, 310, 210, 150, 118]


def double_income_banner():
    """Over the frame's top edge while double income runs: the board's one sign of it. It
    leaves the double-income button's own countdown in view on its left."""
    return {"name": "DoubleIncomeBanner", "active": False, "position": [110, 445], "size": [500, 72],
            "components": [{"type": "Image", "sprite": "countdown_back"},
                           {"type": "Animator", "states": ["BannerShow"]}],
            "children": [
                text("Title", "Double income", [-62, 0], [360, 60], 30, "#ffe082"),
                text("Countdown", "03 : 00", [182, 0], [120, 60], 30, "#ffffff")]}


def board():
    return {"name": "Board", "size": [1080, 1920],
            "components": [{"type": "DoubleIncomeBanner", "banner": "Canvas/Board/DoubleIncomeBanner",
                            "countdownText": "Canvas/Board/DoubleIncomeBanner/Countdown"},
                           {"type": "BoardCursor", "cursor": "Canvas/Board/KeyCursor",
                            "heldMark": "Canvas/Board/KeyHeld", "sellZone": "Canvas/SellZone"}],
            "children": [
            {"name": "Beds", "size": [1080, 1920],
             "components": [{"type": "GridLayout", "columns": 3, "cellSize": [240, 110], "spacing": [50, 118],
                             "paddingLeft": 15, "paddingTop": FRAME_TOP, "paddingBottom": FRAME_BOTTOM,
                             "alignVertical": 1}],
             "children": [
                 dict(BED, name="Bed1", children=[{"name": "1", "template": "Cats/1"}]),
                 dict(BED, name="Bed2", children=[{"name": "1", "template": "Cats/1"}]),
                 dict(BED, name="Bed{n}", repeat=23, firstNumber=3, activeCount=4)]},
            double_income_banner(),
            gifts.balloon(),
            # The keyboard's cursor over a bed and the mark of the cat it holds (BoardCursor).
            {"name": "KeyCursor", "active": False, "size": [270, 250],
             "components": [{"type": "SpriteRenderer", "sprite": "focus_ring", "sortingLayer": "Foreground",
                             "sortingOrder": 5}]},
            {"name": "KeyHeld", "active": False, "size": [230, 230],
             "components": [{"type": "SpriteRenderer", "sprite": "fx_select", "sortingLayer": "Foreground",
                             "sortingOrder": 4}]}]}
