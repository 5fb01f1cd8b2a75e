#!/usr/bin/env python3
"""Writes assets/scenes/game.json, the game scene: controllers, board, bars and pop-ups.

The scene is data the game loads at start; this script keeps its repetitive parts (key names,
button wiring, the catalogue prototypes) in one readable place. Positions are world units of
a 1080 x 1920 canvas with the origin at its centre and y up.

Edit this script, never game.json by hand: run `python3 tools/make_scene.py` and commit both.
The test scene.generated fails when the two differ. `--out FILE` writes elsewhere.
"""

import argparse
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from scene.catalogue import CAT_PROTOTYPE, QUICK_BUY_PROTOTYPE, SHOP_ROW_PROTOTYPE  # noqa: E402
from scene.gifts import poof  # noqa: E402
from scene.loading import loading  # noqa: E402
from scene.screen import canvas  # noqa: E402
from scene.settings import IMPORT_POPUP, STATS_POPUP, player_panels, player_settings  # noqa: E402
from scene.shortcuts import QUIT_POPUP, check, quit_confirmation  # noqa: E402
from scene.systems import systems  # noqa: E402
from scene.translations import translations  # noqa: E402
from scene.widgets import PANEL, POPUPS  # noqa: E402


# Shown like pop-ups, though the navigation does not count them among its own: the state's
# "popups" names them too, so a bot sees everything that waits for an answer.
REPORTED_ONLY = [f"{PANEL}/PowerUpParent/{name}" for name in ("Boost", "CrazyMode", "CatShower", "Prize")] + [
    f"{PANEL}/WithdrawPopUp", f"{PANEL}/BindPopUp", STATS_POPUP, IMPORT_POPUP, QUIT_POPUP]


def scene():
    controllers, screen, loading_screen, question = systems(), canvas(), loading(), quit_confirmation()
    panels = player_panels()
    # First of the controllers, so every other start already writes in the player's language.
    controllers["children"].insert(0, translations([screen, loading_screen, panels, question]))
    controllers["children"].insert(1, player_settings())
    made = {
        "camera": {"worldHeight": 1920, "center": [0, 0], "aspect": 0.5625, "screenSize": [540, 960]},
        "automation": {"balanceLabel": "Canvas/TopBar/BalanceText", "beds": "Canvas/Board/Beds",
                       "popups": POPUPS + REPORTED_ONLY},
        "catalogue": {"file": "catalogue/cats.json", "expand": [
            {"into": "@Cats", "prototype": CAT_PROTOTYPE},
            {"into": "Canvas/BottomBar/QuickBuy", "prototype": QUICK_BUY_PROTOTYPE, "activeCount": 1},
            {"into": "Canvas/Popups/ShopPopUp/Content", "prototype": SHOP_ROW_PROTOTYPE}]},
        "templates": [
            {"name": "Cats", "children": []},
            {"name": "MergeEffect", "size": [200, 200],
             "components": [{"type": "SpriteRenderer", "sprite": "effect_merge", "sortingLayer": "Drag"},
                            {"type": "Animator", "states": ["Sparkle"]},
                            {"type": "AutoDestroy", "lifetime": 0.8}]},
            poof()],
        "objects": [controllers, screen, loading_screen, panels, question]}
    check(made, POPUPS + REPORTED_ONLY)
    return made


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "assets" / "scenes" / "game.json")
    out = parser.parse_args().out
    out.write_text(json.dumps(scene(), indent=1, ensure_ascii=False) + "\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
