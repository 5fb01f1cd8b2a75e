#!/usr/bin/env python3
"""Writes assets/catalogue/cats.json: the 52 cat levels with their kind names, prices and incomes.

Prices grow by about x4.1 a level (level 52 passes 10^33, so every suffix shows up in the shop);
incomes by about x3.3, so merging two cats into the next level always more than doubles their pay.
Amounts are rounded to three significant digits so they read well.
"""

import json
import pathlib

# Named after the art (tools/make_sprites.py): thirteen tiers of four, each tier one colour
# family with one accessory, and within a tier solid, tabby, patched and dark-pointed coats.
KINDS = [
    "Sleepy Kitten", "Tabby", "Calico", "Pumpkin",  # ginger
    "Biscuit", "Caramel", "Cookie", "Cocoa",  # brown, a bow
    "Smokey", "Pebble", "Patches", "Shadow",  # grey, a bell
    "Snowball", "Marshmallow", "Vanilla", "Siamese",  # white, a bandana
    "Pepper", "Panther", "Domino", "Tuxedo",  # black, a flower
    "Bluebell", "Frost", "Blizzard", "Glacier",  # blue, a scarf
    "Cupcake", "Bubblegum", "Sakura", "Professor",  # pink, glasses
    "Mochi", "Matcha", "Clover", "Sprout",  # green, a beanie
    "Lilac", "Stardust", "Comet", "Wizard",  # purple, a star
    "Honey", "Butterscotch", "Sunny", "Goldie",  # yellow, a bow tie
    "Ruby", "Royal", "Emperor", "Pharaoh",  # red, a crown
    "Aurora", "Nimbus", "Angel", "Celestial",  # teal, a halo
    "Galaxy", "Nebula", "Phoenix", "Legend",  # cosmic, wings
]
assert len(KINDS) == 52 and len(set(KINDS)) == 52


def three_digits(value):
    """value rounded to three significant digits, as an exact integer."""
    digits = len(str(int(value)))
    if digits <= 3:
        return int(round(value))
    scale = 10 ** (digits - 3)
    return int(round(value / scale)) * scale


def main():
    cats = []
    for level in range(1, 53):
        # Exact integer powers: floats would lose the low digits of the large amounts.
        price = three_digits(100 * 41 ** (level - 1) / 10 ** (level - 1))
        income = three_digits(4 * 33 ** (level - 1) / 10 ** (level - 1))
        cats.append({
            "name": str(level),
            "tag": KINDS[level - 1],
            "price": str(price),
            "income": str(income),
            "sprite": f"cat_{level:02d}",
        })
    assert int(cats[-1]["price"]) > 10 ** 33
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "catalogue" / "cats.json"
    out.write_text(json.dumps({"cats": cats}, indent=1) + "\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
