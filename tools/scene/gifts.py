"""The gift spawner (its box, countdown and preview in the power-ups row, its controller) and
the flying balloon with its poof."""

from .widgets import button, call, image, text

SPAWNER = "Systems/Spawner"
GIFT = "Canvas/PowerUps/Gift"
BALLOON = "Canvas/Board/Balloon"


def gift_spawner():
    """A tap on the box takes a second off the wait; the preview shows the cat that comes next."""
    return {"name": "Gift", "position": [410, 0], "size": [200, 160], "children": [
        button("Button", [0, 0], [140, 140], "gift_box", [call(SPAWNER, "Spawner", "ReduceSpawnTime")]),
        {"name": "PreviewBack", "position": [-78, 48], "size": [76, 76],
         "components": [{"type": "Image", "sprite": "count_badge"}]},
        image("Preview", "cat_01", [-78, 48], [62, 62]),
        {"name": "Countdown", "position": [0, -95], "size": [110, 50],
         "components": [{"type": "Image", "sprite": "countdown_back"}],
         "children": [text("Text", "10", [0, 0], [100, 46], 34, "#ffffff")]}]}


def spawner():
    return {"name": "Spawner", "components": [{
        "type": "Spawner",
        "objectToSpawnImage": f"{GIFT}/Preview",
        # The gifts are the catalogue itself: position p is the cat of level p + 1.
        "objectsToSpawn": "@Cats/*",
        "timerText": f"{GIFT}/Countdown/Text",
        "period": 1}]}


def balloon():
    """Hidden until the balloon clock shows it; it then crosses the board above the first rows of
    beds, and a touch on it asks for its video."""
    return {"name": "Balloon", "active": False, "position": [640, 170], "size": [130, 175],
            "components": [{"type": "SpriteRenderer", "sprite": "balloon", "sortingLayer": "Foreground"},
                           # A little larger than the picture, which bobs as it flies.
                           {"type": "Collider2D", "boxSize": [150, 200]},
                           {"type": "Animator", "states": ["BalloonAnimation"]},
                           {"type": "Balloon", "poofEffect": "@Poof", "flightFrom": [640, 170],
                            "flightTo": [-640, 170], "flightSeconds": 12, "swayHeight": 60}]}


def poof():
    return {"name": "Poof", "size": [220, 220],
            "components": [{"type": "SpriteRenderer", "sprite": "fx_poof", "sortingLayer": "Drag"},
                           {"type": "Animator", "states": ["PoofBurst"]},
                           {"type": "AutoDestroy", "lifetime": 0.6}]}
