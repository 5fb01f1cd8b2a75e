"""Damaged saved games, played through the whole game: every stored key the game writes set to wrong
types and extreme values, and the store file damaged as disks and people damage it. Each time the
game must start, play (time passes and the cats earn, a cat is bought, two are merged), save what it
played, and keep what was readable.

The saved game: two sessions of real play (purchases, a merge, an opened bed), with the day's backup
holding the first session and the file the second (and the backups each later session made of the
store as it opened it), and the balance raised so that every cat can be bought. Keys are collected from the scene's key names (tools/scene/keys.py), the literal keys of the
game's code (LITERAL_KEYS below) and every key the saved game holds, so keys of new features are
damaged as soon as the game writes them.

  PURRMERGE_BIN=build/release/app/purrmerge python3 tests/e2e/damaged_store.py --every

runs every (key, damage) pair in a game of its own and prints the figures as JSON. Without --every
(and in CTest, test_damaged_store.py) the pairs are dealt out several to a game, each key at most
once per game, the keys every play needs (the balance, the bed count) alone; a game that fails is
played again with each of its pairs alone to name the pair.
"""

import argparse
import hashlib
import json
import math
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from typing import NamedTuple

import player_moves
import saved_game as sg
from driver_client import DriverError, Game, game_binary

SELL_ZONE = "Canvas/SellZone"
NEW_BED = "Canvas/BottomBar/NewBedButton"
WATCH_FOR_BED = "Canvas/Popups/KennelPopUp/WatchButton"
NOTICE = "Progress cannot be saved: "
INT32_MAX, INT32_MIN = 2**31 - 1, -(2**31)

# Keys the game's code names itself (the scene names the rest), with the families built from them.
LITERAL_KEYS = [
    "NumberOfMerges",
    "HighestLevel",
    "CurrentMerges",
    "BedsFull",
    "TimesCashRewardedToday",
    "PurchasedAutoMerges",
    "AdsWatched",
    "Cash",
    "Rated",
    "Binded",
    "iPhone",
    "AirPod",
    "DailyRewardsLastStartDay",
    "DailyRewardsClaimedDay",
    "CurrentTranslation",
    sg.BALANCE_KEY + "_unreadable",
]
LITERAL_KEYS += [f"cat{i}" for i in range(len(sg.CATS))]
LITERAL_KEYS += [f"{name}{card}" for name in ("Status3Ads", "Status5Ads", "Time1", "Time2") for card in range(6)]


class Damage(NamedTuple):
    name: str
    type: str  # the type tag stored
    value: object  # the SQL value stored; bytes are stored as TEXT holding those bytes


DAMAGES = [
    Damage("int max", "int", INT32_MAX),
    Damage("int min", "int", INT32_MIN),
    Damage("int -1", "int", -1),
    Damage("int 0", "int", 0),
    Damage("int beyond 32 bits", "int", 2**40),
    Damage("float NaN", "float", None),
    Damage("float +inf", "float", math.inf),
    Damage("float -inf", "float", -math.inf),
    Damage("float max", "float", 3.4028234663852886e38),
    Damage("float -1.5", "float", -1.5),
    Damage("text not a number", "string", "abc"),
    Damage("empty text", "string", ""),
    Damage("digits then letters", "string", "12abc"),
    Damage("space then digits", "string", " 12"),
    Damage("exponent", "string", "1e9"),
    Damage("int max + 1 as text", "string", "2147483648"),
    Damage("int64 max as text", "string", "9223372036854775807"),
    Damage("huge decimal", "string", "9" * 400),
    Damage("huge negative decimal", "string", "-" + "9" * 40),
    Damage("negative decimal", "string", "-5"),
    Damage("1 MiB text", "string", "x" * (1 << 20)),
    Damage("invalid UTF-8", "string", b"\xff\xfe\xc3(\x80"),
    Damage("unknown type tag", "blob", 7),
]

# Keys every play needs: damaged alone, so a game that cannot buy is not blamed on another key.
ALONE = {sg.BALANCE_KEY, sg.BEDS_KEY}


def field_of(key):
    """The part of the progress a key feeds (None: none of it)."""
    if key == sg.BALANCE_KEY:
        return "balance"
    if key == sg.BEDS_KEY:
        return "open_beds"
    if key in sg.BED_KEYS:
        return ("beds", sg.BED_KEYS.index(key))
    if key in ("NumberOfMerges", "DailyRewardsLastStartDay"):
        return "merges"  # a start on another day (or an unreadable last day) begins the day's count anew
    if key == "HighestLevel":
        return "highest"
    if key.startswith("cat") and key[3:].isdigit() and int(key[3:]) < len(sg.CATS):
        return ("counters", int(key[3:]))
    return None


def differences(shown, expected, damaged_keys):
    """The progress fields no damaged key feeds that differ."""
    skip = {field_of(k) for k in damaged_keys}
    if "open_beds" in skip:
        skip.add("beds")  # beds closed by a wrong count hide their cats
    out = []
    for name in ("balance", "open_beds", "merges", "highest"):
        if name not in skip and getattr(shown, name) != getattr(expected, name):
            out.append(f"{name} {getattr(shown, name)} (was {getattr(expected, name)})")
    for name in ("beds", "counters"):
        if name in skip:
            continue
        for i, (a, b) in enumerate(zip(getattr(shown, name), getattr(expected, name))):
            if a != b and (name, i) not in skip:
                out.append(f"{name}[{i}] {a} (was {b})")
    return out


# --- processes -------------------------------------------------------------------------------


def drop_privileges():
    """When run as root, a command prefix that lets the kernel refuse writes to read-only files, as it
    would for a player."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search"]


class Run:
    """One game process on a data folder, its error output kept in a file."""

    def __init__(self, data_dir, log_dir, prefix=(), reveal=True, gifts=False):
        self.log = open(Path(log_dir) / f"stderr-{time.monotonic_ns()}.txt", "w+b")
        self.game = Game(data_dir, stderr=self.log, prefix=prefix, reveal=reveal, timeout=120)
        # Gifts would drop on the beds the checks look at, unless the caller lets them drop first.
        if reveal and not gifts:
            self.game.without_gifts()

    def let_gifts_drop(self, seconds=21):
        """Plays with the gift spawner on (two gifts drop, each counted as a gift box opened), then
        switches it off for the checks that follow."""
        self.game.ok(cmd="advance", seconds=seconds)
        close_popups(self.game)
        self.game.without_gifts()

    def finish(self, quit=True):
        """Quits (or waits for the end) and answers the problems: exit code, sanitizer report.
        Finishing again answers nothing."""
        if self.log.closed:
            return []
        problems = []
        if quit and self.game.proc.poll() is None:
            try:
                self.game.ok(cmd="quit")
            except (DriverError, OSError, ValueError) as e:
                problems.append(f"quit: {e}")
        try:
            code = self.game.proc.wait(timeout=120)
        except subprocess.TimeoutExpired:
            self.game.proc.kill()
            code = self.game.proc.wait()
        self.game._close_pipes()
        self.log.seek(0)
        text = self.log.read().decode(errors="replace")
        self.log.close()
        report = sg.sanitizer_report(text)
        if report:
            problems.append(f"sanitizer: {report}")
        if code != 0:
            problems.append(f"exit code {code}: {text.strip().splitlines()[-1:] if text.strip() else ''}")
        return problems


def restart_holds_what_was_played(run, data, case):
    """Pauses (the save must be durable), quits and starts the game again on the folder: answers
    the problems. The new start must hold what was played (a damaged merge count may read as 0)."""
    problems = []
    reply = run.game.ok(cmd="pause")
    if not reply.get("durable"):
        problems.append(f"the pause was not durable: {reply}")
    run.game.ok(cmd="resume")
    played = sg.progress_of_state(run.game.state())
    problems += run.finish()
    again = Run(data, case)
    try:
        shown = sg.progress_of_state(again.game.state())
        if shown != played and shown != played._replace(merges=0):
            problems.append(f"after a restart: {shown}, played: {played}")
    finally:
        problems += again.finish()
    return problems


# --- playing ---------------------------------------------------------------------------------


close_popups = player_moves.clear_screen
buy = player_moves.buy_in_shop


def play(game, levels=()):
    """Advance, buy, merge, each checked against the game's own rules; answers the problems."""
    problems = []
    before = sg.progress_of_state(game.state())
    game.ok(cmd="advance", seconds=3)
    close_popups(game)
    state = game.state()
    after = sg.progress_of_state(state)
    if after.balance <= before.balance:
        problems.append(f"the cats earned nothing in 3 s: balance {before.balance} -> {after.balance}")
    # The cats of other levels are sold again, so the beds stay free for the next.
    for level in sorted(set(levels) - {1}) + [1]:
        close_popups(game)
        state = game.state()
        progress = sg.progress_of_state(state)
        price = int(state["prices"][level - 1])
        free = [b["index"] for b in state["beds"] if b["active"] and not b["cat"]]
        reply = buy(game, level)
        if not reply.get("ok"):
            problems.append(f"the level-{level} cat cannot be bought: {reply}")
            continue
        game.ok(cmd="advance", seconds=0.25)
        close_popups(game)
        bought = sg.progress_of_state(game.state())
        if progress.balance > price and free:
            wanted = list(progress.beds)
            wanted[free[0]] = sg.CATS[level - 1]
            if list(bought.beds) != wanted or bought.balance < progress.balance - price:
                problems.append(f"buying level {level} for {price}: {progress} -> {bought}")
            elif level != 1:
                game.ok(cmd="drag", **{"from": {"bed": free[0]}, "to": SELL_ZONE})
                game.ok(cmd="advance", seconds=0.3)
                if sg.progress_of_state(game.state()).beds[free[0]] is not None:
                    problems.append(f"the level-{level} cat on bed {free[0]} could not be sold")
        elif bought.beds != progress.beds:
            problems.append(f"a purchase without money or bed changed the board: {progress} -> {bought}")
    for _ in range(2):
        state = game.state()
        progress = sg.progress_of_state(state)
        open_cats = [b["index"] for b in state["beds"] if b["active"] and b["cat"]]
        pairs = [(a, b) for a in open_cats for b in open_cats
                 if a < b and progress.beds[a] == progress.beds[b] != sg.TOP_LEVEL]
        if pairs:
            break
        buy(game, 1)  # a second level-1 cat makes a pair
        game.ok(cmd="advance", seconds=0.25)
        close_popups(game)
    if not pairs:
        problems.append(f"no pair to merge: {progress}")
        return problems
    a, b = pairs[0]
    game.ok(cmd="drag", **{"from": {"bed": a}, "to": {"bed": b}})
    game.ok(cmd="advance", seconds=0.3)
    close_popups(game)
    merged = sg.progress_of_state(game.state())
    level = sg.level_of(progress.beds[a])
    counted = merged.merges == progress.merges + 1 or merged.merges == progress.merges == 2**63 - 1
    if merged.beds[a] is not None or merged.beds[b] != sg.CATS[level] or not counted:
        problems.append(f"merging beds {a} and {b}: {progress} -> {merged}")
    return problems


# --- the saved game --------------------------------------------------------------------------


def copy_store(source, target):
    """A whole copy of a store file with SQLite's backup, as the game's daily backup is made."""
    src = sqlite3.connect(source)
    dst = sqlite3.connect(target)
    src.backup(dst)
    dst.execute("PRAGMA journal_mode=DELETE")
    dst.close()
    src.close()


def write_entries(data_dir, rows):
    """Writes raw rows (key, type, value) into a closed store file."""
    db = sqlite3.connect(Path(data_dir) / sg.STORE_FILE)
    for key, kind, value in rows:
        if isinstance(value, bytes):
            db.execute("INSERT OR REPLACE INTO entries VALUES (?, ?, CAST(? AS TEXT))", (key, kind, value))
        else:
            db.execute("INSERT OR REPLACE INTO entries VALUES (?, ?, ?)", (key, kind, value))
    db.commit()
    db.close()


class Base(NamedTuple):
    dir: str
    entries: dict
    progress: sg.Progress
    backup_progress: sg.Progress
    new_game: sg.Progress


def build_base(work):
    """Two sessions of play; the backup holds the first, the file the second."""
    base = Path(work) / "base"
    base.mkdir()
    problems = []
    run = Run(base, work)
    game = run.game
    new_game = sg.progress_of_state(game.state())
    game.ok(cmd="advance", seconds=30)
    buy(game, 1)
    game.ok(cmd="advance", seconds=0.25)
    game.ok(cmd="drag", **{"from": {"bed": 0}, "to": {"bed": 1}})
    game.ok(cmd="advance", seconds=0.3)
    close_popups(game)
    game.ok(cmd="click", path=NEW_BED)
    game.ok(cmd="click", path=WATCH_FOR_BED)
    game.ok(cmd="advance", seconds=20)
    close_popups(game)
    problems += run.finish()
    # The day's backup is the first session's end, as a backup made on an earlier day would be.
    backups = sorted(base.glob(sg.STORE_FILE + ".backup-*"))
    backup = backups[-1] if backups else base / (sg.STORE_FILE + ".backup-20000101")
    for b in backups:
        b.unlink()
    copy_store(base / sg.STORE_FILE, backup)
    old = time.time() - 86400
    os.utime(backup, (old, old))

    run = Run(base, work)
    game = run.game
    game.ok(cmd="advance", seconds=30)
    for _ in range(2):
        buy(game, 1)
        game.ok(cmd="advance", seconds=0.25)
    close_popups(game)
    problems += run.finish()
    # A rich player who has merged up to level 6: every unlocked cat can be bought.
    write_entries(base, [(sg.BALANCE_KEY, "string", "1" + "0" * 40)])
    run = Run(base, work)
    grow(run.game, 6)
    problems += run.finish()

    run = Run(base, work)
    state = run.game.state()
    problems += run.finish()
    if problems:
        raise AssertionError(f"the saved game could not be made: {problems}")
    entries = sg.read_store(base).entries
    backup_entries = sg.read_store_file(backup)
    return Base(str(base), entries, sg.progress_of_state(state),
                sg.progress_of_entries(backup_entries, new_game), new_game)


def grow(game, level):
    """Buys level-1 cats and merges equal pairs until a cat of `level` exists; leaves a level-1 cat."""
    for _ in range(400):
        state = game.state()
        progress = sg.progress_of_state(state)
        cats = [b["index"] for b in state["beds"] if b["active"] and b["cat"]]
        pairs = [(a, b) for a in cats for b in cats if a < b and progress.beds[a] == progress.beds[b]]
        if progress.highest >= level and "1" in progress.beds:
            return
        if pairs and progress.highest < level:
            a, b = pairs[0]
            game.ok(cmd="drag", **{"from": {"bed": a}, "to": {"bed": b}})
        else:
            buy(game, 1)
        game.ok(cmd="advance", seconds=0.3)
        close_popups(game)
    raise AssertionError(f"no cat of level {level} was made: {sg.progress_of_state(game.state())}")


def all_keys(base):
    """Every key the game writes: the scene's key names, the literal ones, and what the save holds."""
    keys = set(sg.SAVE_KEYS.values()) | set(LITERAL_KEYS) | set(base.entries)
    return sorted(keys)


# --- damaged keys ----------------------------------------------------------------------------


def pairs_of(keys):
    return [(key, damage) for key in keys for damage in DAMAGES]


def deal(pairs, per_game, rng):
    """Groups of pairs, each key at most once per group, the keys of ALONE alone."""
    alone = [[p] for p in pairs if p[0] in ALONE]
    rest = [p for p in pairs if p[0] not in ALONE]
    rng.shuffle(rest)
    groups = []
    for pair in rest:
        for group in groups:
            if len(group) < per_game and all(k != pair[0] for k, _ in group):
                group.append(pair)
                break
        else:
            groups.append([pair])
    return alone + groups


def play_damaged(base, group, work):
    """Starts the saved game with the group's damage, plays, quits, restarts: answers the problems."""
    case = Path(tempfile.mkdtemp(prefix="case-", dir=work))
    data = case / "data"
    shutil.copytree(base.dir, data)
    write_entries(data, [(key, d.type, d.value) for key, d in group])
    damaged = [key for key, _ in group]
    problems = []
    run = None
    try:
        run = Run(data, case, gifts=True)
        state = run.game.state()
        shown = sg.progress_of_state(state)
        problems += [f"at start, {d}" for d in differences(shown, base.progress, damaged)]
        # The spawner's gifts read and count stored values too (the gift-box counter, the best level).
        run.let_gifts_drop()
        state = run.game.state()
        # A damaged purchase counter is read and written when its cat is bought (if the shop sells it).
        on_sale = {r["level"] for r in state.get("shopRows", []) if r["buyEnabled"]}
        levels = [f[1] + 1 for k in damaged if (f := field_of(k)) and f[0] == "counters" and f[1] + 1 in on_sale]
        problems += play(run.game, levels)
        problems += restart_holds_what_was_played(run, data, case)
    except (DriverError, OSError, ValueError, KeyError) as e:
        problems.append(f"{type(e).__name__}: {e}")
    finally:
        if run:
            problems += run.finish()
    if not problems:
        shutil.rmtree(case, ignore_errors=True)
    return [f"{', '.join(f'{k}={d.name}' for k, d in group)}: {p} (in {case})" for p in problems]


def run_damaged_keys(base, work, every, workers, seed=1, per_game=24, only=None):
    """Every (key, damage) pair, or those of the keys in only; answers the figures and the problems found, by pair."""
    keys = all_keys(base)
    if only:
        unknown = sorted(set(only) - set(keys))
        if unknown:
            raise SystemExit(f"not a key the game writes: {', '.join(unknown)}")
        keys = sorted(only)
    pairs = pairs_of(keys)
    groups = [[p] for p in pairs] if every else deal(pairs, per_game, random.Random(seed))
    with ThreadPoolExecutor(workers) as pool:
        results = list(pool.map(lambda g: (g, play_damaged(base, g, work)), groups))
    problems = []
    reruns = 0
    for group, found in results:
        if not found or len(group) == 1:
            problems += found
            continue
        # Name the pair: each again on its own.
        with ThreadPoolExecutor(workers) as pool:
            alone = [p for result in pool.map(lambda pair: play_damaged(base, [pair], work), group) for p in result]
        reruns += len(group)
        problems += alone or [f"only together: {p}" for p in found]
    figures = {
        "keys": len({k for k, _ in pairs}),
        "damages": len(DAMAGES),
        "pairs": len(pairs),
        "games": len(groups) + reruns,
        "failing_pairs": len({p.split(":")[0] for p in problems}),
    }
    return figures, problems


# --- damaged files ---------------------------------------------------------------------------


PAGE = 4096


def overwrite(path, offset, data):
    with open(path, "r+b") as f:
        f.seek(offset)
        f.write(data)


def garbage(n, seed):
    return random.Random(seed).randbytes(n)


def pages(path):
    return os.path.getsize(path) // PAGE


def pad_store(data_dir):
    """Spreads the saved game over many pages, as a game with more features stores it: entries of
    other controllers between the game's own keys, so damage to any page hits some of its keys."""
    rows = []
    for i in range(1500):
        first = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"[i % 52]
        rows.append((f"{first}Other{i:04d}", "string", f"value of another controller number {i}"))
    write_entries(data_dir, rows)


def other_programs_database(path):
    path.unlink()
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT)")
    db.execute("INSERT INTO notes(body) VALUES ('not a saved game')")
    db.commit()
    db.close()


def cut(path, size):
    os.truncate(path, size)


FILE_DAMAGES = {
    # name: (what is done to the store file, what the game must restore)
    "cut to three quarters": (lambda f: cut(f, pages(f) * 3 // 4 * PAGE), "mixed"),
    "cut in half": (lambda f: cut(f, pages(f) // 2 * PAGE), "mixed"),
    "cut inside a page": (lambda f: cut(f, (pages(f) // 2) * PAGE + 1234), "mixed"),
    "cut to two pages": (lambda f: cut(f, 2 * PAGE), "mixed"),
    "cut to its header": (lambda f: cut(f, 100), "backup"),
    "a garbage page in the middle": (lambda f: overwrite(f, pages(f) // 2 * PAGE, garbage(PAGE, 1)), "mixed"),
    "a garbage first page": (lambda f: overwrite(f, 0, garbage(PAGE, 2)), "mixed"),
    "garbage on every fourth page": (
        lambda f: [overwrite(f, p * PAGE, garbage(PAGE, p)) for p in range(3, pages(f), 4)], "mixed"),
    "a zero-length file": (lambda f: cut(f, 0), "backup"),
    "a text file": (lambda f: f.write_text("my shopping list\n" * 300), "backup"),
    "another program's database": (other_programs_database, "backup"),
}


def progress_keys_problems(entries, base, backup_entries):
    """Each progress entry holds the saved game's value or the backup's; the game is not new."""
    problems = []
    if not sg.is_saved_game(entries):
        problems.append("a new game replaced the saved one")
    keys = [sg.BALANCE_KEY, sg.BEDS_KEY, "NumberOfMerges", "HighestLevel"] + sg.BED_KEYS
    keys += [f"cat{i}" for i in range(len(sg.CATS))]
    for key in keys:
        if entries.get(key) not in (base.entries.get(key), backup_entries.get(key)):
            problems.append(f"{key} is {entries.get(key)!r}, neither the save's {base.entries.get(key)!r} "
                            f"nor the backup's {backup_entries.get(key)!r}")
    return problems


def newest_backup(data_dir):
    backups = sorted(Path(data_dir).glob(sg.STORE_FILE + ".backup-*"), key=lambda p: p.stat().st_mtime)
    return sg.read_store_file(backups[-1]) if backups else {}


def play_damaged_file(base, name, work):
    """A padded saved game, its file damaged: the game starts from what can be read, plays, keeps it."""
    damage, restores = FILE_DAMAGES[name]
    case = Path(tempfile.mkdtemp(prefix="file-", dir=work))
    data = case / "data"
    shutil.copytree(base.dir, data)
    pad_store(data)
    saved = sg.read_store(data).entries
    backup_entries = newest_backup(data)
    damage(data / sg.STORE_FILE)
    problems = []
    try:
        run = Run(data, case)
        state = run.game.state()
        entries = {k: (v["type"], v["value"]) for k, v in run.game.ok(cmd="keys")["entries"].items()}
        padded = base._replace(entries=saved)
        problems += progress_keys_problems(entries, padded, backup_entries)
        # The newest good backup: the store as the last session opened it.
        if restores == "backup" and sg.progress_of_state(state) != sg.progress_of_entries(backup_entries,
                                                                                           base.new_game):
            problems.append(f"not the newest backup's state: {sg.progress_of_state(state)}")
        if not sg.damaged_files(data) and name != "a zero-length file":
            problems.append("the damaged file was not kept aside")
        problems += play(run.game)
        problems += restart_holds_what_was_played(run, data, case)
    except (DriverError, OSError, ValueError, KeyError) as e:
        problems.append(f"{type(e).__name__}: {e}")
    if not problems:
        shutil.rmtree(case, ignore_errors=True)
    return [f"{name}: {p} (in {case})" for p in problems]


def file_digest(data_dir):
    return {p.name: hashlib.sha256(p.read_bytes()).hexdigest()
            for p in sorted(Path(data_dir).iterdir()) if p.is_file() and p.name.startswith(sg.STORE_FILE)}


def store_files_changed(before, data_dir):
    """Whether the store's files differ from `before`: SQLite may add the index of a log it reads, and
    an empty log, nothing else."""
    after = file_digest(data_dir)
    empty = hashlib.sha256(b"").hexdigest()
    added = {name: digest for name, digest in after.items() if name not in before}
    return any(after.get(name) != digest for name, digest in before.items()) or any(
        not (name.endswith("-shm") or (name.endswith("-wal") and digest == empty)) for name, digest in added.items())


def play_unwritable(base, name, work, prefix=None):
    """The saved game in a place it cannot be written: it is played from, the player is told once, the
    pause says it is not durable, and the files stay as they were."""
    case = Path(tempfile.mkdtemp(prefix="place-", dir=work))
    data = case / "data"
    shutil.copytree(base.dir, data)
    expect_progress = base.progress
    if name == "a read-only file":
        told = "the save file is read-only"
        (data / sg.STORE_FILE).chmod(0o444)
    elif name == "a read-only folder":
        told = "the save folder is read-only"
        (data / "logs").chmod(0o777)
    elif name == "a folder in the file's place":
        told = "a folder is in the save file's place"
        (data / sg.STORE_FILE).unlink()
        (data / sg.STORE_FILE).mkdir()
        # The newest good backup: the store as the last session opened it.
        expect_progress = sg.progress_of_entries(newest_backup(data), base.new_game)
    else:
        raise ValueError(name)
    before = file_digest(data)
    if name == "a read-only folder":
        data.chmod(0o555)
    problems = []
    try:
        run = Run(data, case, prefix=drop_privileges() if prefix is None else prefix)
        shown = sg.progress_of_state(run.game.state())
        if shown != expect_progress:
            problems.append(f"at start: {shown}, saved: {expect_progress}")
        problems += play(run.game)
        reply = run.game.ok(cmd="pause")
        if reply.get("durable") is not False:
            problems.append(f"the pause says durable: {reply}")
        notices = [n for n in run.game.state()["notices"] if n.startswith(NOTICE)]
        if notices != [NOTICE + told]:
            problems.append(f"told {notices}, not once {NOTICE + told!r}")
        problems += run.finish()
    except (DriverError, OSError, ValueError, KeyError) as e:
        problems.append(f"{type(e).__name__}: {e}")
    finally:
        data.chmod(0o755)
    if store_files_changed(before, data):
        problems.append(f"the store files changed: {before} -> {file_digest(data)}")
    if not problems:
        shutil.rmtree(case, ignore_errors=True)
    return [f"{name}: {p} (in {case})" for p in problems]


def fill(filler):
    """Fills the file system of `filler` to the last byte."""
    with open(filler, "wb", buffering=0) as f:
        chunk = b"f" * 65536
        while chunk:
            try:
                f.write(chunk)
            except OSError:
                chunk = chunk[: len(chunk) // 2]


def play_on_a_full_disk(base, mount, work):
    """Inside a namespace of its own, on a small tmpfs at `mount`. A disk that fills during play: the
    player is told once, the pause is not durable, and when space returns everything is saved. A start
    on a full disk: the saved game is played from memory, told, and still whole afterwards."""
    data = Path(mount) / "data"
    shutil.copytree(base.dir, data)
    filler = Path(mount) / "filler"
    problems = []
    try:
        run = Run(data, work)
        fill(filler)
        problems += play(run.game)
        reply = run.game.ok(cmd="pause")
        if reply.get("durable") is not False:
            problems.append(f"the pause on a full disk says durable: {reply}")
        run.game.ok(cmd="resume")
        notices = [n for n in run.game.state()["notices"] if n.startswith(NOTICE)]
        if notices != [NOTICE + "the disk is full"]:
            problems.append(f"told {notices}")
        filler.unlink()
        reply = run.game.ok(cmd="pause")
        if reply.get("durable") is not True:
            problems.append(f"with space again the pause is not durable: {reply}")
        run.game.ok(cmd="resume")
        played = sg.progress_of_state(run.game.state())
        problems += run.finish()
        run = Run(data, work)
        again = sg.progress_of_state(run.game.state())
        if again != played and again != played._replace(merges=0):
            problems.append(f"after a restart: {again}, played: {played}")
        problems += run.finish()

        fill(filler)
        run = Run(data, work)
        shown = sg.progress_of_state(run.game.state())
        if shown != again:
            problems.append(f"a start on a full disk shows {shown}, saved: {again}")
        problems += play(run.game)
        reply = run.game.ok(cmd="pause")
        notices = [n for n in run.game.state()["notices"] if n.startswith(NOTICE)]
        if reply.get("durable") is not False or notices != [NOTICE + "the disk is full"]:
            problems.append(f"a start on a full disk: the pause says {reply}, told {notices}")
        run.game.ok(cmd="resume")
        problems += run.finish()
        filler.unlink()
        run = Run(data, work)
        kept = sg.progress_of_state(run.game.state())
        if kept != again:
            problems.append(f"after a start on a full disk the saved game is {kept}, not {again}")
        problems += run.finish()
    except (DriverError, OSError, ValueError, KeyError) as e:
        problems.append(f"{type(e).__name__}: {e}")
    return [f"a full disk: {p}" for p in problems]


FULL_DISK_SKIPPED = 77


def full_disk_in_a_namespace(base, work):
    """Runs the full-disk case in a user and mount namespace of its own (no privileges needed where the
    kernel allows it); answers the problems, or None when no namespace can be made."""
    mount = Path(work) / "tiny-disk"
    mount.mkdir()
    inner = [sys.executable, os.path.abspath(__file__), "--full-disk-inside", str(mount), "--work", str(work),
             "--base-info", json.dumps(base._asdict(), default=list)]
    if not shutil.which("unshare"):
        return None
    probe = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "true"], capture_output=True)
    if probe.returncode != 0:
        return None
    done = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                           'mount -t tmpfs -o size=8m tmpfs "$0" && exec "$@"', str(mount)] + inner,
                          capture_output=True, text=True, timeout=600)
    if done.returncode == FULL_DISK_SKIPPED:
        return None
    try:
        return json.loads(done.stdout.strip().splitlines()[-1])
    except (ValueError, IndexError):
        return [f"a full disk: the inner run failed ({done.returncode}): {done.stderr[-2000:]}"]


def base_from_info(info):
    fields = json.loads(info)
    fields["entries"] = {k: tuple(v) for k, v in fields["entries"].items()}
    for name in ("progress", "backup_progress", "new_game"):
        p = fields[name]
        fields[name] = sg.Progress(p[0], tuple(p[1]), p[2], p[3], p[4], tuple(p[5]))
    return Base(**fields)


UNWRITABLE = ("a read-only file", "a read-only folder", "a folder in the file's place")


def run_file_damage(base, work, workers):
    with ThreadPoolExecutor(workers) as pool:
        damaged = list(pool.map(lambda n: play_damaged_file(base, n, work), FILE_DAMAGES))
        places = list(pool.map(lambda n: play_unwritable(base, n, work), UNWRITABLE))
    problems = [p for result in damaged + places for p in result]
    full = full_disk_in_a_namespace(base, work)
    figures = {"file_damages": len(FILE_DAMAGES) + len(UNWRITABLE) + (1 if full is not None else 0),
               "full_disk": "skipped: no user namespaces" if full is None else "played"}
    problems += full or []
    return figures, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--every", action="store_true", help="one game per (key, damage) pair")
    parser.add_argument("--workers", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--key", action="append", help="damage only this key (repeatable)")
    parser.add_argument("--full-disk-inside", help=argparse.SUPPRESS)
    parser.add_argument("--work", help=argparse.SUPPRESS)
    parser.add_argument("--base-info", help=argparse.SUPPRESS)
    args = parser.parse_args()
    game_binary()
    if args.full_disk_inside:
        base = base_from_info(args.base_info)
        print(json.dumps(play_on_a_full_disk(base, args.full_disk_inside, args.work)))
        return 0
    started = time.time()
    work = tempfile.mkdtemp(prefix="purrmerge-damage-")
    base = build_base(work)
    figures, problems = run_damaged_keys(base, work, args.every, args.workers, args.seed, only=args.key)
    file_figures, file_problems = run_file_damage(base, work, args.workers)
    figures.update(file_figures)
    figures["problems"] = problems + file_problems
    figures["seconds"] = round(time.time() - started, 1)
    print(json.dumps(figures, indent=2))
    if figures["problems"]:
        return 1  # the games with problems stay for a look
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
