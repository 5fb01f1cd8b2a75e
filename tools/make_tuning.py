#!/usr/bin/env python3
"""Writes the default tuning sheets (assets/tuning/*.csv) that a fresh checkout plays with.

Column positions are what the tuning loader reads; the header texts are for the people who
edit the sheets. One data row per cat level where a sheet is per level.
"""

import csv
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "tuning"


def write(name, header, rows):
    with open(OUT / f"{name}.csv", "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


# Each General_Values row is read at one list position p (data row p + 1), but the columns are
# read by different numbers: the offline reward and the spin points (B) by the highest level
# itself, so a player at level 52 reads position 52; the shop rows (C, D) by the catalogue
# position of a new highest cat (level p + 1); the quick-buy range and video chance (E, F) by
# the position of the last announced cat; the cat shower (G) by the highest level - 1. So the
# sheet has a row for positions 0 to 52, one more than there are cat levels.
LEVELS = 52
CATALOGUE = pathlib.Path(__file__).resolve().parent.parent / "assets" / "catalogue" / "cats.json"
# The offline reward and the spin points: this many seconds of the income of one cat of the
# highest level, about what a board of lower cats earns in half a minute. It is paid at every
# start after time away whatever its length, so it stays a welcome, not a living.
REWARD_SECONDS = 60
# Seconds between two quick-buy offers.
REFRESH_SECONDS = 15
SUFFIXES = [(10 ** 12, ".0T"), (10 ** 9, ".0B"), (10 ** 6, ".0M"), (10 ** 3, ".0K")]


def three_digits(value):
    digits = len(str(value))
    return value if digits <= 3 else round(value, 3 - digits)


def reward_text(amount):
    """An amount in a form the game expands: digits, N.0K / .0M / .0B / .0T, or NT for the
    largest (1.5K and the like are not read)."""
    for divisor, suffix in SUFFIXES:
        if amount >= divisor and amount % divisor == 0:
            whole = amount // divisor
            return f"{whole}T" if suffix == ".0T" and whole >= 1000 else f"{whole}{suffix}"
    return str(amount)


def gap_of(new):
    """How far below the best cat (level `new`) the bar's cats and the shower's stay.

    2^gap of them make the next level, so the gap sets the time a level takes
    (docs/economy.md has the measured pace). The first levels keep the bar at levels 1 and 2,
    so the first minutes bring the shop, merging, the gift box and the first balloon one at a
    time instead of a rush of levels; from level 17 on the gap stays at 8, about twelve
    minutes a level for a player who plays on, and never much more than twenty.
    """
    if new <= 8:
        return max(2, new - 2)
    if new <= 12:
        return 6
    if new <= 16:
        return 7
    # Coins go less far near the top of the catalogue: every other level there keeps a gap of
    # 7, or those levels would pass twenty minutes.
    if new >= 42 and new % 2 == 0:
        return 7
    return 8


def rate_of(new):
    """The quick-buy bar's video chance with a best cat of level `new`: one offer in three
    (1 / round(1 / 0.3)), steady so no level waits on a run of paid offers; one in twenty
    over the first levels, whose cats coins pay for."""
    return 0.05 if new <= 6 else 0.30


def general_values():
    incomes = [int(cat["income"]) for cat in json.loads(CATALOGUE.read_text())["cats"]]
    assert len(incomes) == LEVELS
    rows = []
    for p in range(LEVELS + 1):
        level = max(1, min(p, LEVELS))   # B: the highest level is p (0 is never read)
        new = min(p + 1, LEVELS)         # C..G: the level of the cat at position p
        # A new highest level L makes L - 2 buyable and L - 1 unlockable by video.
        buyable, unlockable = max(1, new - 2), max(1, new - 1)
        # The bar offers levels a..b (a refresh) or a + 1..b (a new cat): never empty.
        gap = gap_of(new)
        high = max(2, new - gap)
        low = max(1, high - 2)
        rate = rate_of(new)
        # The shower drops a cat above the ordinary gift's level 1 from the start.
        shower = max(2, new - gap - 1)
        rows.append([p, reward_text(three_digits(REWARD_SECONDS * incomes[level - 1])), buyable, unlockable,
                     f"{low},{high}", f"{rate:.2f}", shower, REFRESH_SECONDS])
    return rows


def main():
    import sys
    global OUT
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        OUT = pathlib.Path(sys.argv[2])
    OUT.mkdir(parents=True, exist_ok=True)
    write("General_Values",
          ["List position p", "Offline reward and spin points at highest level p", "Buyable level (new cat at p)",
           "Unlockable level (new cat at p)", "Quick-buy levels a,b (announced cat at p)",
           "Quick-buy video chance (announced cat at p)", "Shower level (highest level p + 1)", "Refresh seconds"],
          general_values())
    write("Regional_Features", ["Country", "Cash features"],
          [["VN", 1], ["ID", 1], ["TH", 1], ["US", 1]])
    # Tiers by Cash offers paid today: (a, b) and the range of merges until the next offer.
    # Up to 20 offers a day come every 3 to 5 merges, up to 40 every 6 to 10; from the 41st
    # paid offer to the 80th the day makes none (row 1's b < t <= a), which is the daily limit.
    write("Reward_on_Merges", ["Offers paid today (a,b)", "Merges until an offer (min,max)"],
          [["0,20", "3,6"], ["80,40", "6,11"], ["0,0", "12,20"]])
    # Cash brackets with the level-up and per-merges offer ranges for each. Offers shrink as
    # Cash grows and stop above the highest withdrawal target, 1500 (docs/economy.md has the pace).
    write("Level_And_Reward", ["Cash up to", "Level-up offer (min,max)", "Merge offer (min,max)"],
          [[100, "2,4", "1.5,3"], [300, "1.5,3", "1,2"], [600, "1,2", "0.75,1.5"], [1000, "0.6,1.2", "0.5,1"],
           [1500, "0.4,0.8", "0.3,0.6"]])
    # Spin wheel: per row the piece count it needs, the iPhone weights, the AirPods weights, points.
    write("Spin_Page", ["Pieces needed", "iPhone 1", "iPhone 2", "iPhone 4", "iPhone 10",
                        "AirPods 1", "AirPods 2", "AirPods 4", "AirPods 10", "Points"],
          [["pieces~50~", 40, 20, 5, 1, 40, 20, 5, 1, 30], ["pieces~100~", 30, 15, 3, 1, 30, 15, 3, 1, 20],
           ["pieces~200~", 20, 10, 2, 1, 20, 10, 2, 1, 10]])
    print(f"wrote the sheets into {OUT}")


if __name__ == "__main__":
    main()
