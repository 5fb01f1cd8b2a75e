#!/usr/bin/env python3
"""The browser build's figures in headless Chromium, for docs/performance.md: the transfer size of
the static folder (gzip, as a static host sends it), the time from navigation to the first game
frame from a local server (a first visit, a fresh profile each time), the page's frame time at
540 x 960 while the shop opens and closes, and the wasm memory over an hour of bot play.

    bash scripts/web.sh --out /tmp/site
    /usr/bin/python3 bench/web_bench.py --site /tmp/site [--bot-hours 1]

Prints the figures as JSON."""

import argparse
import gzip
import json
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import cdp  # noqa: E402
from bot_player import Bot  # noqa: E402
from page_game import PageGame, SiteServer  # noqa: E402

START = "2026-03-10T09:00:00+07:00"


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def transfer(site):
    raw = packed = 0
    files = {}
    for root, _, names in os.walk(site):
        for name in names:
            with open(os.path.join(root, name), "rb") as f:
                data = f.read()
            size = len(gzip.compress(data, 9))
            raw += len(data)
            packed += size
            files[os.path.relpath(os.path.join(root, name), site)] = size
    return {"rawBytes": raw, "gzipBytes": packed,
            "largest": dict(sorted(files.items(), key=lambda kv: -kv[1])[:4])}


def first_frames(server, runs):
    times = []
    for _ in range(runs):
        with cdp.Browser() as browser:
            browser.page.navigate(server.url("offline=0"))
            browser.page.wait_for("window.purrmergeReady === true", 60)
            times.append(browser.page.evaluate("window.purrmergeFirstFrameAt"))
    return {"runs": runs, "medianMs": statistics.median(times), "maxMs": max(times)}


def frame_times(server, seconds):
    with cdp.Browser() as browser:
        page = browser.page
        page.navigate(server.url(f"start={START}&seed=1&offline=0"))
        page.wait_for("window.purrmergeReady === true", 60)
        game = PageGame(page)
        page.wait_for("JSON.parse(purrmergeDrive('{\"cmd\":\"state\"}')).state.loading.shown === false", 30)
        page.evaluate("Module.purrmergeFrameMs = []")
        end = time.monotonic() + seconds
        shown = False
        while time.monotonic() < end:
            game.send(cmd="click", path="Canvas/Popups/ShopPopUp/CloseButton" if shown else "Canvas/BottomBar/ShopButton")
            shown = not shown
            time.sleep(1 / 3)
        ms = page.evaluate("Module.purrmergeFrameMs")
    return {"frames": len(ms), "medianMs": statistics.median(ms), "p99Ms": percentile(ms, 99),
            "maxMs": max(ms)}


def bot_memory(server, hours):
    with cdp.Browser() as browser:
        page = browser.page
        page.navigate(server.url(f"automation=1&start={START}&seed=7&offline=0"))
        page.wait_for("window.purrmergeReady === true", 60)
        game = PageGame(page)
        game.wait_for_game()
        bot = Bot(game, step=2.0)
        heap = "Module._purrmerge_heap_bytes()"
        samples = [{"minutes": 0, "heapInUseMiB": round(page.evaluate(heap) / 2**20, 2),
                    "wasmMemoryMiB": page.evaluate("Module.HEAP8.length") / 2**20,
                    "jsHeapMiB": page.evaluate("performance.memory.usedJSHeapSize") / 2**20}]
        for block in range(1, int(hours * 6) + 1):
            bot.play(block * 600)
            samples.append({"minutes": block * 10, "heapInUseMiB": round(page.evaluate(heap) / 2**20, 2),
                            "wasmMemoryMiB": page.evaluate("Module.HEAP8.length") / 2**20,
                            "jsHeapMiB": round(page.evaluate("performance.memory.usedJSHeapSize") / 2**20, 1)})
        return {"samples": samples, "counts": bot.counts}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--frame-seconds", type=float, default=20)
    parser.add_argument("--bot-hours", type=float, default=1)
    parser.add_argument("--bot-only", action="store_true", help="only the memory over bot play")
    args = parser.parse_args()
    server = SiteServer(args.site)
    try:
        figures = {}
        if not args.bot_only:
            figures = {"transfer": transfer(args.site), "firstFrame": first_frames(server, args.loads),
                       "frameTime": frame_times(server, args.frame_seconds)}
            print(json.dumps(figures, indent=2), flush=True)
        if args.bot_hours > 0:
            figures["botMemory"] = bot_memory(server, args.bot_hours)
        print(json.dumps(figures, indent=2))
    finally:
        server.stop()


if __name__ == "__main__":
    main()
