#!/usr/bin/env python3
"""Draws the pace that `purrmerge tune simulate` measured (its --json output): best level
against game time on a log axis, the spread over the seeds as a band, the target band over it;
and Cash over the days of play. Several files (tune compare) are drawn over one another.

usage: plot_pace.py --out FILE.png PACE.json [--label NAME] [PACE.json [--label NAME] ...]
Writes FILE.png and FILE.svg.
"""

import argparse
import json
import pathlib
import statistics

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLOURS = ["tab:blue", "tab:orange", "tab:green", "tab:purple"]


def level_curve(pace):
    """Per sample moment, the median, lowest and highest best level over the seeds."""
    runs = [r for r in pace["runs"] if r["samples"] and not r["error"]]
    times = sorted({s["t"] for r in runs for s in r["samples"] if s["t"] > 0})
    med, low, high = [], [], []
    for t in times:
        levels = []
        for r in runs:
            at = [s["level"] for s in r["samples"] if s["t"] <= t]
            levels.append(at[-1] if at else 0)
        med.append(statistics.median(levels))
        low.append(min(levels))
        high.append(max(levels))
    return [t / 60 for t in times], med, low, high


def cash_curve(pace):
    runs = [r for r in pace["runs"] if r["days"]]
    days = sorted({d["day"] for r in runs for d in r["days"]})
    med, low, high = [], [], []
    for day in days:
        cash = []
        for r in runs:
            at = [d["cash"] for d in r["days"] if d["day"] <= day]
            cash.append(at[-1] if at else 0)
        med.append(statistics.median(cash))
        low.append(min(cash))
        high.append(max(cash))
    return days, med, low, high


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("files", nargs="+")
    args, rest = parser.parse_known_args()
    # Labels follow their files: file --label name file --label name.
    files, labels = [], []
    items = args.files + rest
    i = 0
    while i < len(items):
        if items[i] == "--label":
            labels[-1] = items[i + 1]
            i += 2
            continue
        files.append(items[i])
        labels.append(pathlib.Path(items[i]).stem)
        i += 1
    paces = [json.loads(pathlib.Path(f).read_text()) for f in files]

    fig, (levels, cash) = plt.subplots(2, 1, figsize=(9, 10), gridspec_kw={"height_ratios": [3, 2]})
    target = paces[0]["target"]
    hours = max(p["hours"] for p in paces)
    target = [p for p in target if p["t"] <= hours * 3600 + 1]
    if target:
        tt = [p["t"] / 60 for p in target]
        levels.fill_between(tt, [p["low"] for p in target], [p["high"] for p in target], color="0.85",
                            label="target band (median)", zorder=0)
        levels.plot(tt, [(p["low"] + p["high"]) / 2 for p in target], color="0.4", linestyle="--", linewidth=1,
                    label="target curve", zorder=1)
    for n, (pace, label) in enumerate(zip(paces, labels)):
        colour = COLOURS[n % len(COLOURS)]
        t, med, low, high = level_curve(pace)
        seeds = len(pace["runs"])
        levels.fill_between(t, low, high, color=colour, alpha=0.25, step="post", zorder=2)
        levels.step(t, med, where="post", color=colour, label=f"{label}: median of {seeds} seeds (band: spread)",
                    zorder=3)
        days, cmed, clow, chigh = cash_curve(pace)
        if days:
            cash.fill_between(days, clow, chigh, color=colour, alpha=0.25, step="post")
            cash.step(days, cmed, where="post", color=colour,
                      label=f"{label}: {pace['mergesPerDay']} merges a day")
    levels.set_xscale("log")
    levels.set_xlabel("game time played without a break (minutes, log scale)")
    levels.set_ylabel("best cat level")
    levels.set_title("Best level over time")
    ticks = [1, 5, 10, 30, 60, 120, 240, 480, 1440]
    levels.set_xticks([x for x in ticks if x <= hours * 60 + 1])
    levels.set_xticklabels([f"{x} min" if x < 60 else f"{x // 60} h" for x in ticks if x <= hours * 60 + 1])
    levels.grid(True, which="major", alpha=0.3)
    levels.legend(loc="upper left", fontsize=8)
    for goal in (100, 300, 600, 1000, 1500):
        cash.axhline(goal, color="0.8", linewidth=0.8, zorder=0)
    cash.set_xlabel("day of play")
    cash.set_ylabel("Cash at the end of the day")
    cash.set_title("Cash over days (goals: 100, 300, 600, 1000, 1500)")
    cash.grid(True, alpha=0.3)
    if cash.get_legend_handles_labels()[0]:
        cash.legend(loc="lower right", fontsize=8)
    fig.tight_layout()
    out = pathlib.Path(args.out)
    fig.savefig(out.with_suffix(".png"), dpi=100)
    fig.savefig(out.with_suffix(".svg"))
    print(f"drew {out.with_suffix('.png')} and {out.with_suffix('.svg')}")


if __name__ == "__main__":
    main()
