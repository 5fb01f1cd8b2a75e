"""Hours of bot play in one process, watching its memory: the resident size is sampled every game
hour, and the run fails when the last hours grow beyond a small allowance over the second hour's
(the first hour warms caches, opens pop-ups for the first time and fills the store).

    PURRMERGE_BIN=../../build/rel/app/purrmerge python3 memory_soak.py --hours 8

Prints the samples as JSON; exits 1 when memory keeps growing."""

import argparse
import json
import sys

from bot_player import Bot
from driver_client import Game, temp_data_dir

START = "2026-03-10T09:00:00+07:00"


def resident_kib(pid):
    """VmRSS of a live process, in KiB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS line")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hours", type=int, default=8)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--step", type=float, default=2.0, help="game seconds between the bot's looks")
    parser.add_argument("--allowance-kib", type=int, default=4096,
                        help="growth allowed from the second hour to the last")
    args = parser.parse_args()
    samples = []
    with temp_data_dir() as d, Game(d, seed=args.seed, extra_args=["--start-time", START], timeout=300) as game:
        bot = Bot(game, step=args.step)
        samples.append({"hour": 0, "rssKiB": resident_kib(game.proc.pid)})
        for hour in range(1, args.hours + 1):
            state = bot.play(hour * 3600)
            samples.append({"hour": hour, "rssKiB": resident_kib(game.proc.pid),
                            "best": max((int(b["cat"]) for b in state["beds"] if b["cat"]), default=0)})
        counts = bot.counts
        game.ok(cmd="quit")
        game.wait()
    baseline = samples[min(2, len(samples) - 1)]["rssKiB"]
    growth = samples[-1]["rssKiB"] - baseline
    report = {"samples": samples, "moves": counts, "growthAfterHour2KiB": growth}
    print(json.dumps(report, indent=1))
    return 0 if growth <= args.allowance_kib else 1


if __name__ == "__main__":
    sys.exit(main())
