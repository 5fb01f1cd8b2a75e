"""The board: the bed grid with the starting cats, and the balloon flying over it."""

from . import gifts
from .catalogue import BED


def board():
    return {"name": "Board", "size": [1080, 1920], "children": [
            {"name": "Beds", "size": [1080, 1920],
             "components": [{"type": "GridLayout", "columns": 3, "cellSize": [220, 100], "spacing": [70, 115],
                             "paddingLeft": 15, "paddingTop": 628}],
             "children": [
                 dict(BED, name="Bed1", children=[{"name": "1", "template": "Cats/1"}]),
                 dict(BED, name="Bed2", children=[{"name": "1", "template": "Cats/1"}]),
                 dict(BED, name="Bed{n}", repeat=23, firstNumber=3, activeCount=4)]},
            gifts.balloon()]}
