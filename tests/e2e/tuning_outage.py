#!/usr/bin/env python3
"""Figures of the game without its tuning server (docs/reliability.md): for each way the server fails,
one game under the driver, its frames paced to the wall clock for a while; how long until the game was
revealed (wall and game time), where its sheets came from, the peak resident size and the slowest frame
after the first second.

    PURRMERGE_BIN=../../build/release/app/purrmerge python3 tuning_outage.py [--seconds 10] [modes...]

Modes: down 503 portal stall chunked close serve (all by default)."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

from driver_client import game_binary
from test_offline import TuningServer

MODES = ("down", "503", "portal", "stall", "chunked", "close", "serve")


def measure(mode, seconds, wait):
    server = TuningServer()
    if mode != "down":
        server.set(mode)
    data = tempfile.mkdtemp(prefix="purrmerge-outage-")
    env = dict(os.environ, PURRMERGE_TUNING_URL=server.url(), PURRMERGE_TUNING_WAIT=str(wait))
    game = subprocess.Popen([game_binary(), "--headless", "--driver", "--data-dir", data], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)

    def send(**request):
        game.stdin.write((json.dumps(request) + "\n").encode())
        game.stdin.flush()
        return json.loads(game.stdout.readline())

    revealed, worst, frames = None, 0.0, 0
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        before = time.monotonic()
        send(cmd="advance", seconds=1 / 60)
        frames += 1
        if frames > 60:
            worst = max(worst, time.monotonic() - before)
        if revealed is None:
            state = send(cmd="state")["state"]
            if not state["loading"]["shown"]:
                revealed = {"wall": round(time.monotonic() - start, 2), "game": round(state["time"], 2)}
        time.sleep(max(0.0, start + frames / 60 - time.monotonic()))
    with open(f"/proc/{game.pid}/status") as status:
        peak = next(int(line.split()[1]) for line in status if line.startswith("VmHWM"))
    tuning = send(cmd="state")["state"]["tuning"]
    send(cmd="quit")
    game.wait()
    server.close()
    return {"mode": mode, "revealed": revealed, "sources": sorted(set(tuning["sources"].values())),
            "failedDownloads": sum(tuning["failedDownloads"].values()), "peakMiB": peak // 1024,
            "slowestFrameMs": round(worst * 1000)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--wait", type=float, default=3, help="the game's wait before the device's sheets")
    parser.add_argument("modes", nargs="*", default=MODES)
    args = parser.parse_args()
    for mode in args.modes:
        print(json.dumps(measure(mode, args.seconds, args.wait)), flush=True)


if __name__ == "__main__":
    sys.exit(main())
