"""The saved game as files and as progress: reading a store file the way the game would, and the
part of the game's state that must survive a crash (balance, board, beds, merge counters)."""

import json
import os
import runpy
import shutil
import sqlite3
import tempfile
from pathlib import Path
from typing import NamedTuple, Optional, Tuple

ROOT = Path(__file__).resolve().parents[2]
STORE_FILE = "purrmerge.sqlite3"
STORE_SUFFIXES = ("", "-wal", "-shm")


def _scene_keys():
    # The scene generator's own table, read as a script so the tools folder need not be a package.
    return runpy.run_path(str(ROOT / "tools" / "scene" / "keys.py"))["key_names"]()


# The stored-key names the scene gives the persistence controller ("TOTAL_CURRENCY" -> "TotalCurrency").
SAVE_KEYS = _scene_keys()
BALANCE_KEY = SAVE_KEYS["TOTAL_CURRENCY"]
BEDS_KEY = SAVE_KEYS["ACTIVE_KENNELS"]
BED_KEYS = [SAVE_KEYS[f"KENNEL_{i}_CAT"] for i in range(1, 26)]

CATS = [c["name"] for c in json.loads((ROOT / "assets" / "catalogue" / "cats.json").read_text())["cats"]]
TOP_LEVEL = CATS[-1]
STARTING_OPEN_BEDS = 6


def level_of(name):
    return CATS.index(name) + 1 if name in CATS else None


class Progress(NamedTuple):
    """What one frame of the game holds that a crash must never split."""

    balance: int
    beds: Tuple[Optional[str], ...]  # the cat on each bed, by index
    open_beds: int
    merges: int  # "NumberOfMerges", today's merges
    highest: int  # "HighestLevel"
    counters: Tuple[int, ...]  # "cat" + position: purchases with currency

    def without_balance(self):
        return self._replace(balance=0)

    def __str__(self):
        beds = ",".join(b or "-" for b in self.beds[: max(self.open_beds, 1)])
        bought = {f"cat{i}": n for i, n in enumerate(self.counters) if n}
        return (f"balance {self.balance}, beds [{beds}] ({self.open_beds} open), merges {self.merges}, "
                f"highest {self.highest}, bought {bought}")


def progress_of_state(state):
    """The progress in a driver `state` reply."""
    counters = state["catCounters"]
    return Progress(
        balance=int(state["balance"]),
        beds=tuple(b["cat"] for b in state["beds"]),
        open_beds=state["activeBeds"],
        merges=state["numberOfMerges"],
        highest=state["highestLevel"],
        counters=tuple(counters.get(f"cat{i}", 0) for i in range(len(CATS))),
    )


def is_saved_game(entries):
    """Whether a game was ever saved into these entries (else the game starts a new one)."""
    return BALANCE_KEY in entries or BEDS_KEY in entries or any(k in entries for k in BED_KEYS)


def progress_of_entries(entries, new_game: Progress):
    """The progress a game started from these stored entries restores. `new_game` is what a
    game without a save starts with (its board and beds come from the scene)."""

    def value(key, kind, default):
        entry = entries.get(key)
        return entry[1] if entry and entry[0] == kind else default

    saved = is_saved_game(entries)
    beds = new_game.beds
    if saved:
        beds = tuple(value(k, "string", None) for k in BED_KEYS[: len(new_game.beds)])
    return Progress(
        balance=int(value(BALANCE_KEY, "string", "0")) if saved else new_game.balance,
        beds=beds,
        open_beds=value(BEDS_KEY, "int", new_game.open_beds),
        merges=int(value("NumberOfMerges", "string", "0")),
        highest=value("HighestLevel", "int", 0),
        counters=tuple(value(f"cat{i}", "int", 0) for i in range(len(CATS))),
    )


class StoreCopy(NamedTuple):
    exists: bool
    integrity: str  # "ok", or what PRAGMA integrity_check said
    entries: dict  # key -> (type, value)


def read_store(data_dir):
    """Reads the store of a data folder as the game would find it after a crash: the file with its
    log, from a copy, so the files themselves stay as the crash left them."""
    data_dir = Path(data_dir)
    if not (data_dir / STORE_FILE).exists():
        return StoreCopy(False, "ok", {})
    with tempfile.TemporaryDirectory(prefix="purrmerge-copy-") as tmp:
        for suffix in STORE_SUFFIXES:
            source = data_dir / (STORE_FILE + suffix)
            if source.exists():
                shutil.copyfile(source, Path(tmp) / (STORE_FILE + suffix))
        db = sqlite3.connect(Path(tmp) / STORE_FILE)
        db.text_factory = lambda b: b.decode("utf-8", errors="surrogateescape")
        try:
            integrity = "; ".join(row[0] for row in db.execute("PRAGMA integrity_check"))
            tables = {row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type='table'")}
            entries = {}
            if "entries" in tables:
                entries = {key: (kind, value) for key, kind, value in db.execute("SELECT key, type, value FROM entries")}
            return StoreCopy(True, integrity, entries)
        except sqlite3.DatabaseError as e:
            return StoreCopy(True, f"unreadable: {e}", {})
        finally:
            db.close()


def read_store_file(path):
    """The entries of one store file on its own (a backup): key -> (type, value)."""
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    db.text_factory = lambda b: b.decode("utf-8", errors="surrogateescape")
    try:
        return {key: (kind, value) for key, kind, value in db.execute("SELECT key, type, value FROM entries")}
    finally:
        db.close()


def damaged_files(data_dir):
    """Store files the game moved aside as damaged or foreign."""
    return sorted(name for name in os.listdir(data_dir) if ".damaged-" in name)


SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehavior")


def sanitizer_report(stderr_text):
    """The first line of a sanitizer report in a process's error output, or None."""
    for line in stderr_text.splitlines():
        if any(mark in line for mark in SANITIZER_MARKS):
            return line
    return None
