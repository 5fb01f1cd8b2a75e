"""The board: the bed grid with the starting cats, and the balloon flying over it.

Up to 15 beds the grid has three columns and rows 228 units apart, so five rows of cats fill
the board's frame; from 16 beds the game's own tighter layouts take over."""

from . import gifts
from .catalogue import BED


def board():
    return {"name": "Board", "size": [1080, 1920], "children": [
            {"name": "Beds", "size": [1080, 1920],
             "components": [{"type": "GridLayout", "columns": 3, "cellSize": [240, 110], "spacing": [50, 118],
                             "paddingLeft": 15, "paddingTop": 600}],
             "children": [
                 dict(BED, name="Bed1", children=[{"name": "1", "template": "Cats/1"}]),
                 dict(BED, name="Bed2", children=[{"name": "1", "template": "Cats/1"}]),
                 dict(BED, name="Bed{n}", repeat=23, firstNumber=3, activeCount=4)]},
            gifts.balloon(),
            # The keyboard's cursor over a bed and the mark of the cat it holds (BoardCursor).
            {"name": "KeyCursor", "active": False, "size": [270, 250],
             "components": [{"type": "SpriteRenderer", "sprite": "focus_ring", "sortingLayer": "Foreground",
                             "sortingOrder": 5}]},
            {"name": "KeyHeld", "active": False, "size": [230, 230],
             "components": [{"type": "SpriteRenderer", "sprite": "fx_select", "sortingLayer": "Foreground",
                             "sortingOrder": 4}]}],
        "components": [{"type": "BoardCursor", "cursor": "Canvas/Board/KeyCursor", "heldMark": "Canvas/Board/KeyHeld",
                        "sellZone": "Canvas/SellZone"}]}
