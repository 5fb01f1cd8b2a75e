#!/usr/bin/env python3
"""Checks that every #include in the game's sources respects the layers.

A file may include headers of its own layer and of the layers below it, never above; only
the few files that implement the platform's interfaces (and the window front end) may
include SDL, curl, SQLite or emscripten's browser headers. Run by the build (target check_layers); exits 1 naming every
include that breaks a rule.

usage: check_layers.py SOURCE_DIR
"""

import pathlib
import re
import sys

# Lowest first. A path belongs to the first entry whose prefix it starts with, so the
# specific entries (single files, board/model/) come before their folders.
LAYERS = [
    ("platform/app", ["platform/app/"]),
    ("platform/engine", ["platform/engine/"]),
    # platform/web/: the browser's implementations of the store, HTTP, mail, clock and addresses.
    ("platform", ["platform/ui/", "platform/store/", "platform/net/", "platform/sdk/", "platform/web/"]),
    # Shared by every game layer: amounts, events, and the state upper layers keep for lower ones.
    ("model", ["core/currency.", "core/cash_text.", "core/duration.", "core/prize_draw.", "core/game_events.h", "core/pop_up_state.h", "core/cash_offer_tables.h",
               "core/achievement_counters.h", "persistence/save_keys.h", "board/model/piece.h",
               "config/loading_progress.h"]),
    ("config", ["config/"]),
    ("core", ["core/", "board/model/"]),
    ("board", ["board/"]),
    ("persistence", ["persistence/"]),
    ("rewards", ["rewards/"]),
    ("cashout", ["cashout/"]),
    ("services", ["services/"]),
    ("ui", ["ui/"]),
    ("scene", ["scene/"]),
    # frontends/web/: the browser's front end.
    ("frontends", ["frontends/", "app/"]),
]
RANK = {name: i for i, (name, _) in enumerate(LAYERS)}

# Foreign libraries, and the only places that may include them.
FOREIGN = [
    (re.compile(r"^(SDL2?/|SDL[_.])"), ["frontends/sdl/", "frontends/web/"]),
    (re.compile(r"^curl/"), ["platform/net/curl_"]),
    (re.compile(r"^sqlite3"), ["platform/store/sqlite_", "platform/store/save_problem", "platform/web/"]),
    (re.compile(r"^emscripten"), ["frontends/web/", "platform/web/"]),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCES = ("platform", "core", "config", "board", "persistence", "rewards", "cashout", "services", "ui",
           "scene", "frontends", "app")


def layer_of(path):
    for name, prefixes in LAYERS:
        if any(path.startswith(p) for p in prefixes):
            return name
    return None


def check(root):
    problems = []
    for top in SOURCES:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            rel = file.relative_to(root).as_posix()
            own = layer_of(rel)
            for kind, target in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
                for pattern, allowed in FOREIGN:
                    if pattern.match(target) and not any(rel.startswith(a) for a in allowed):
                        problems.append(f"{rel}: includes <{target}>, which only {', '.join(allowed)} may")
                if kind != '"':
                    continue
                theirs = layer_of(target)
                if own and theirs and RANK[theirs] > RANK[own]:
                    problems.append(f"{rel} ({own}) includes {target} ({theirs}), a layer above it")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = check(root)
    for p in problems:
        print(f"layers: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
