#!/usr/bin/env python3
"""Writes the default tuning sheets (assets/tuning/*.csv) that a fresh checkout plays with.

Column positions are what the tuning loader reads; the header texts are for the people who
edit the sheets. One data row per cat level where a sheet is per level.
"""

import csv
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "tuning"


def write(name, header, rows):
    with open(OUT / f"{name}.csv", "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    # Per highest level L (row L): points for the prize draw, the shop rows a new highest level
    # opens (buy the level two below it, unlock the one below by video), the quick-buy range,
    # the quick-buy ad rate, the level a cat shower drops and the quick-buy refresh (row 1).
    general = []
    for level in range(1, 53):
        buyable = max(1, level - 2)
        unlockable = max(1, level - 1)
        low, high = max(1, level - 4), max(1, level - 2)
        general.append([level, 10 * level, buyable, unlockable, f"{low},{high}", 20 + (level % 5) * 5,
                        max(1, level - 3), 15])
    write("General_Values",
          ["Highest level", "Random points", "Buyable level", "Unlockable level", "Quick-buy levels",
           "Ad buy rate %", "Shower level", "Refresh seconds"], general)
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
