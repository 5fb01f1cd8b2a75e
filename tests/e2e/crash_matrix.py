"""The crash matrix: kills the game with SIGKILL at random moments of seeded bot play and checks, after
every kill, that the store opens, passes SQLite's integrity_check and holds one frame's state that the
game had, no older than its last durable save.

Each worker plays its own saved game with its own seed: a bot buys, merges, moves, swaps, sells, opens
beds, pauses, writes entries of up to 1 MB and lets time pass, reading the game's `state` after every
command. Then it kills the game at one of these moments:

  after_reply        SIGKILL right after a reply
  driver_kill        the driver's own `kill` command
  inside_advance     while an `advance` runs its frames
  inside_drag        while a drag (merge, move, swap or sale) runs its frames
  during_pause       while `pause` saves and waits for the disk
  during_large_set   while a `set` of up to 1 MB is read, parsed and committed
  around_checkpoint  when the main file starts changing after five such sets (over 1,000 log pages)
  idle_checkpoint    when the main file starts changing during the idle checkpoint (2 s)
  during_startup     before the restarted game has answered anything

After the kill the files are read as the crash left them (copied, with Python's sqlite3): the file must
pass integrity_check, and its progress (balance, board, open beds, merge counters, purchase counters)
must be one the game had at the end of some frame since its last durable save. The states the game had
are those the bot read after each command; while frames ran (an advance, a drag) the balance can be any
value between what was shown before and after, with the board of either end. A kill inside a command
allows the state before it, or, for a drag, the outcome the drag makes (predicted from the board), with a
balance no lower than before. Then the game is restarted on the same folder: it must load exactly that
progress, move no file aside as damaged, and report nothing from a sanitizer.

  PURRMERGE_BIN=build/release/app/purrmerge python3 tests/e2e/crash_matrix.py --kills 400 --workers 6

prints the figures as JSON and exits 1 on any failure. tests/e2e/test_crash_matrix.py runs a short
variant in CTest.
"""

import argparse
import collections
import datetime
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import player_moves
import saved_game as sg
from driver_client import DriverError, Game, game_binary

MOMENTS = (
    "after_reply",
    "driver_kill",
    "inside_advance",
    "inside_drag",
    "during_pause",
    "during_large_set",
    "around_checkpoint",
    "idle_checkpoint",
    "during_startup",
)
# How often each moment is drawn; the idle checkpoint waits 2 s for the writer, so it is drawn rarely.
WEIGHTS = {"idle_checkpoint": 1, "around_checkpoint": 2, "during_large_set": 2}
# Until measured: seconds per command, per game second of an advance, per byte of a set.
DEFAULT_COSTS = {"startup": 0.3, "advance-second": 0.004, "set": 2e-7}
# Large entries go to these keys in turn: the driver takes lines of up to 1 MiB, and a checkpoint
# comes after 1,000 log pages (4 MiB), so five of them in a row reach one.
BALLAST_KEYS = [f"CrashMatrixBallast{i}" for i in range(5)]
LARGEST_SET = 1_000_000
QUICK_BUY = "Canvas/BottomBar/QuickBuy/"
NEW_BED = "Canvas/BottomBar/NewBedButton"
WATCH_FOR_BED = "Canvas/Popups/KennelPopUp/WatchButton"
SELL_ZONE = "Canvas/SellZone"


def plan(kills, rng):
    """The moments of `kills` kills: each moment once, the rest drawn by weight, shuffled."""
    moments = list(MOMENTS[:kills])
    weights = [WEIGHTS.get(m, 4) for m in MOMENTS]
    moments += rng.choices(MOMENTS, weights, k=kills - len(moments))
    rng.shuffle(moments)
    return moments


class Failure(AssertionError):
    pass


class Figures:
    """What a run saw, summed over the workers."""

    def __init__(self):
        self.lock = threading.Lock()
        self.kills = collections.Counter()
        self.counts = collections.Counter()
        self.frames_behind = collections.Counter()  # restored state: how many shown states behind the last
        self.failures = []

    def add(self, **counts):
        with self.lock:
            self.counts.update(counts)

    def as_dict(self):
        return {
            "kills": sum(self.kills.values()),
            "kills_by_moment": dict(sorted(self.kills.items())),
            "corrupt_stores": self.counts["corrupt"],
            "files_moved_aside": self.counts["moved_aside"],
            "rollbacks_past_durable_save": self.counts["rollback"],
            "not_a_frame_state": self.counts["not_a_frame"],
            "restart_differs_from_file": self.counts["restart_differs"],
            "sanitizer_reports": self.counts["sanitizer"],
            "durable_pauses": self.counts["durable_pause"],
            "checkpoints_caught": self.counts["checkpoint_seen"],
            "restored_exactly_last_shown": self.frames_behind[0],
            "restored_inside_last_command": self.counts["inside_last"],
            "restored_older": sum(n for k, n in self.frames_behind.items() if k > 0),
            "commands": self.counts["commands"],
            "failures": self.failures[:20],
        }


class Span:
    """States a command could leave behind: its start, its end, and (when it ran frames) any balance
    in between with the board of either end."""

    def __init__(self, before, after, frames):
        self.before, self.after, self.frames = before, after, frames


class Worker:
    def __init__(self, index, seed, moments, figures, keep_dirs):
        self.index = index
        self.rng = random.Random(seed)
        self.moments = moments
        self.figures = figures
        self.dir = tempfile.mkdtemp(prefix=f"purrmerge-crash-{index}-")
        self.keep_dirs = keep_dirs
        self.game = None
        self.stderr_path = Path(self.dir).parent / (Path(self.dir).name + ".stderr")
        self.new_game = None  # the progress of a game without a save
        self.on_disk = None  # the progress the file held at the last check
        self.ballasts = {}  # marker -> length of every ballast text sent
        self.costs = {}  # seconds a command took, by kind (an average)
        self.last_start_day = self.previous_start_day = None

    # --- processes ---------------------------------------------------------------------------

    def start(self, reveal=True):
        self.stderr_file = open(self.stderr_path, "ab")
        self.stderr_offset = self.stderr_file.tell()
        self.previous_start_day, self.last_start_day = self.last_start_day, datetime.date.today()
        started = time.perf_counter()
        self.game = Game(self.dir, seed=self.rng.randrange(1 << 30), reveal=reveal, stderr=self.stderr_file)
        if reveal:
            self.cost("startup", time.perf_counter() - started)

    def cost(self, kind, seconds=None):
        if seconds is not None:
            old = self.costs.get(kind)
            self.costs[kind] = seconds if old is None else 0.7 * old + 0.3 * seconds
        return self.costs.get(kind, DEFAULT_COSTS.get(kind, 0.005))

    def kill(self):
        os.kill(self.game.proc.pid, signal.SIGKILL)
        code = self.reap()
        if code != -signal.SIGKILL:
            raise Failure(f"the game ended by itself (exit code {code}) before it was killed")

    def reap(self):
        code = self.game.proc.wait(timeout=60)
        self.game._close_pipes()
        self.stderr_file.close()
        with open(self.stderr_path, "rb") as f:
            f.seek(self.stderr_offset)
            text = f.read().decode(errors="replace")
        report = sg.sanitizer_report(text)
        if report:
            self.figures.add(sanitizer=1)
            raise Failure(f"a sanitizer report: {report}")
        return code

    # --- observing ---------------------------------------------------------------------------

    def observe(self, frames, before=None):
        state = self.game.state()
        self.figures.add(commands=1)
        progress = sg.progress_of_state(state)
        before = self.states[-1] if before is None else before
        self.spans.append(Span(before, progress, frames))
        self.states.append(progress)
        self.state = state
        return state

    def command(self, frames, **request):
        before = self.states[-1]
        started = time.perf_counter()
        reply = self.game.ok(**request)
        self.cost(request["cmd"], time.perf_counter() - started)
        self.observe(frames, before)
        return reply

    def close_popups(self):
        """Closes pop-ups, the tutorial and the rating window without taking what they offer."""
        if self.state["popups"] or (self.state.get("tutorial") or {}).get("shown") or (
                self.state.get("rating") or {}).get("shown"):
            player_moves.clear_screen(self.game)
            self.observe(False)

    # --- the bot -----------------------------------------------------------------------------

    def open_beds(self):
        return [i for i, b in enumerate(self.state["beds"]) if b["active"]]

    def choose_drag(self):
        """A drag and what it should do: (from bed, to bed or "sell", kind), or None."""
        beds = self.state["beds"]
        if (self.state.get("balloon") or {}).get("shown"):
            return None  # a touch on the flying balloon would be a touch on the balloon
        cats = [i for i in self.open_beds() if beds[i]["cat"]]
        empty = [i for i in self.open_beds() if not beds[i]["cat"]]
        pairs = [(a, b) for a in cats for b in cats if a != b and beds[a]["cat"] == beds[b]["cat"] != sg.TOP_LEVEL]
        others = [(a, b) for a in cats for b in cats if beds[a]["cat"] != beds[b]["cat"]]
        options = []
        if pairs:
            options += [("merge", self.rng.choice(pairs))] * 3
        if cats and empty:
            options.append(("move", (self.rng.choice(cats), self.rng.choice(empty))))
        if others:
            options.append(("swap", self.rng.choice(others)))
        if len(cats) >= 4:
            options.append(("sell", (self.rng.choice(cats), "sell")))
        if not options:
            return None
        kind, (a, b) = self.rng.choice(options)
        return a, b, kind

    def drag_outcomes(self, a, b):
        """The progress a drag from bed a to b (or the sell zone) leaves, balance aside."""
        last = self.states[-1]
        beds = list(last.beds)
        cat = beds[a]
        if b == "sell":
            beds[a] = None
            return [last._replace(beds=tuple(beds))]
        if beds[b] is None or beds[b] != cat:
            beds[a], beds[b] = beds[b], beds[a]
            return [last._replace(beds=tuple(beds))]
        level = sg.level_of(cat)
        beds[a], beds[b] = None, sg.CATS[level]
        merged = last._replace(beds=tuple(beds), merges=last.merges + 1, highest=max(last.highest, level + 1))
        # Some merge counts earn a bed.
        return [merged, merged._replace(open_beds=min(last.open_beds + 1, len(beds)))]

    def drag_request(self, a, b):
        return {"cmd": "drag", "from": {"bed": a}, "to": SELL_ZONE if b == "sell" else {"bed": b}}

    def act(self):
        """One random command of play, read back."""
        roll = self.rng.random()
        if roll < 0.25:
            self.command(True, cmd="advance", seconds=round(self.rng.uniform(0.05, 4), 3))
        elif roll < 0.45:
            offer = self.state.get("quickBuy")
            if offer and not offer["ad"] and self.rng.random() < 0.5:
                self.game.send(cmd="click", path=QUICK_BUY + offer["name"])
            else:
                # Refused without the money or a free bed: nothing changes.
                rows = [r["level"] for r in self.state.get("shopRows", []) if r["buyEnabled"] and not r["unlock"]]
                player_moves.press_shop_row(self.game, self.rng.choice(rows or [1]))
            self.observe(True)  # a message on screen is waited out
            self.command(True, cmd="advance", seconds=0.2)
        elif roll < 0.75:
            choice = self.choose_drag()
            if choice is None:
                self.command(True, cmd="advance", seconds=1)
                return
            a, b, _ = choice
            expected = self.drag_outcomes(a, b)
            self.command(True, **self.drag_request(a, b))
            if self.states[-1].without_balance() not in [e.without_balance() for e in expected]:
                raise Failure(f"a drag from bed {a} to {b} did not do what it does: {self.states[-2]} -> {self.states[-1]}")
            self.command(True, cmd="advance", seconds=0.25)
        elif roll < 0.82:
            # The button is gone with every bed open, and cannot be pressed while it waits for a video.
            if self.game.send(cmd="click", path=NEW_BED).get("ok"):
                self.game.send(cmd="click", path=WATCH_FOR_BED)
            self.observe(False)
            # The grid lays the new bed out in the next frame; a drag aims at where it is drawn.
            self.command(True, cmd="advance", seconds=0.05)
        elif roll < 0.9:
            self.pause()
        else:
            self.send_ballast(self.rng.randint(1 << 18, LARGEST_SET), wait=True)
        self.close_popups()

    def pause(self):
        started = time.perf_counter()
        reply = self.game.ok(cmd="pause")
        self.cost("pause", time.perf_counter() - started)
        self.observe(False)
        if reply.get("durable"):
            self.figures.add(durable_pause=1)
            self.floor = len(self.states) - 1
        self.game.ok(cmd="resume")

    def ballast_line(self, size):
        marker = f"ballast-{self.index}-{len(self.ballasts)}-"
        key = BALLAST_KEYS[len(self.ballasts) % len(BALLAST_KEYS)]
        self.ballasts[marker] = size
        value = marker + "b" * (size - len(marker))
        return json.dumps({"cmd": "set", "key": key, "type": "string", "value": value}).encode()

    def send_ballast(self, size, wait):
        line = self.ballast_line(size)
        if wait:
            started = time.perf_counter()
            reply = self.game.send_raw(line)
            if not reply.get("ok"):
                raise Failure(f"a set of {size} bytes failed: {reply}")
            self.cost("set", (time.perf_counter() - started) / size)
            return None

        def write():
            try:
                self.game.proc.stdin.write(line + b"\n")
                self.game.proc.stdin.flush()
            except (BrokenPipeError, ValueError, OSError):
                pass  # killed while the line was being read

        writer = threading.Thread(target=write, daemon=True)
        writer.start()
        return writer

    # --- the kill ----------------------------------------------------------------------------

    def wait_a_moment(self, seconds):
        if seconds > 0.02:
            time.sleep(seconds)
            return
        end = time.perf_counter() + seconds
        while time.perf_counter() < end:
            pass

    def send_without_reply(self, request):
        self.game.proc.stdin.write(json.dumps(request).encode() + b"\n")
        self.game.proc.stdin.flush()

    def wait_for_main_file_change(self, within):
        """Polls the store file until a checkpoint writes to it; answers whether one was seen."""
        path = Path(self.dir) / sg.STORE_FILE

        def stamp():
            try:
                st = path.stat()
                return st.st_mtime_ns, st.st_size
            except FileNotFoundError:
                return None

        first = stamp()
        end = time.perf_counter() + within
        while time.perf_counter() < end:
            if stamp() != first:
                return True
        return False

    def kill_at(self, moment):
        """Plays up to the moment and kills the game there; returns the outcomes a command cut
        short allows (None when no command was cut short)."""
        rng = self.rng
        last = self.states[-1]
        if moment == "after_reply":
            self.kill()
            return None
        if moment == "driver_kill":
            self.game.ok(cmd="kill")
            code = self.reap()
            if code != 0:
                raise Failure(f"the driver's kill ended with {code}")
            return None
        if moment == "inside_advance":
            seconds = rng.uniform(1, 30)
            self.send_without_reply({"cmd": "advance", "seconds": seconds})
            self.wait_a_moment(rng.uniform(0, seconds * self.cost("advance-second")))
            self.kill()
            return [last], True
        if moment == "inside_drag":
            choice = self.choose_drag()
            if choice is None:
                self.kill()
                return None
            a, b, _ = choice
            self.send_without_reply(self.drag_request(a, b))
            self.wait_a_moment(rng.uniform(0, 1.3 * self.cost("drag")))
            self.kill()
            return [last] + self.drag_outcomes(a, b), True
        if moment == "during_pause":
            self.send_without_reply({"cmd": "pause"})
            self.wait_a_moment(rng.uniform(0, 1.3 * self.cost("pause")))
            self.kill()
            return [last], False
        if moment == "during_large_set":
            size = rng.randint(1 << 18, LARGEST_SET)
            writer = self.send_ballast(size, wait=False)
            self.wait_a_moment(rng.uniform(0, 1.3 * size * self.cost("set")))
            self.kill()
            writer.join()
            return [last], False
        if moment == "around_checkpoint":
            for _ in range(len(BALLAST_KEYS) - 1):
                self.send_ballast(LARGEST_SET, wait=True)
            writer = self.send_ballast(LARGEST_SET, wait=False)
            if self.wait_for_main_file_change(within=20):
                self.figures.add(checkpoint_seen=1)
                self.wait_a_moment(rng.uniform(0, 0.01))
            self.kill()
            writer.join()
            return [last], False
        if moment == "idle_checkpoint":
            if self.wait_for_main_file_change(within=3):
                self.figures.add(checkpoint_seen=1)
                self.wait_a_moment(rng.uniform(0, 0.002))
            self.kill()
            return None
        raise ValueError(moment)

    # --- the checks --------------------------------------------------------------------------

    def place(self, restored, cut_short):
        """The position in the states shown of the frame state `restored` is, or None."""
        found = None
        for i, s in enumerate(self.states):
            if s == restored:
                found = i
        for i, span in enumerate(self.spans):
            ends = (span.before.without_balance(), span.after.without_balance())
            if span.frames and restored.without_balance() in ends:
                if span.before.balance <= restored.balance <= span.after.balance:
                    found = max(found if found is not None else -1, i + 0.5)
        if cut_short:
            outcomes, frames = cut_short
            last = self.states[-1]
            for outcome in outcomes:
                same_board = restored.without_balance() == outcome.without_balance()
                if restored != last and same_board and (frames and restored.balance >= last.balance):
                    found = len(self.states) - 0.5
        return found

    def check_after_kill(self, moment, cut_short):
        copy = sg.read_store(self.dir)
        if copy.integrity != "ok":
            self.figures.add(corrupt=1)
            raise Failure(f"after {moment}: integrity_check says {copy.integrity}")
        for key in BALLAST_KEYS:
            ballast = copy.entries.get(key)
            if ballast is None:
                continue
            marker = ballast[1][: ballast[1].index("-", len(f"ballast-{self.index}-")) + 1]
            if self.ballasts.get(marker) != len(ballast[1]):
                self.figures.add(corrupt=1)
                raise Failure(f"after {moment}: a torn entry of {len(ballast[1])} bytes under {key}")
        restored = sg.progress_of_entries(copy.entries, self.new_game)
        if moment == "during_startup":
            allowed = [self.on_disk]
            if self.new_day():
                allowed.append(self.on_disk._replace(merges=0))
            if restored not in allowed:
                self.figures.add(not_a_frame=1)
                raise Failure(f"a kill during start-up changed the progress: {self.on_disk} -> {restored}")
            self.figures.frames_behind[0] += 1
        else:
            where = self.place(restored, cut_short)
            if where is None:
                self.figures.add(not_a_frame=1)
                raise Failure(f"after {moment}: the store holds no state the game had: {restored}; "
                              f"the last shown: {self.states[-1]}")
            if where < self.floor:
                self.figures.add(rollback=1)
                raise Failure(f"after {moment}: rolled back past the durable save at {self.floor} to {where}")
            last = len(self.states) - 1
            if where == last:
                self.figures.frames_behind[0] += 1
            elif where > last:
                self.figures.add(inside_last=1)
            else:
                self.figures.frames_behind[int(last - where + 0.5)] += 1
        self.on_disk = restored

    def new_day(self):
        """Whether the last start was the first of a day, which resets the day's merges."""
        return self.previous_start_day is not None and self.previous_start_day != self.last_start_day

    def restart(self):
        """Starts the game on the killed folder; it must load exactly what the file holds."""
        self.start()
        state = self.game.state()
        shown = sg.progress_of_state(state)
        if self.new_game is None:
            self.new_game = shown
            self.on_disk = shown
        if shown != self.on_disk and not (self.new_day() and shown == self.on_disk._replace(merges=0)):
            self.figures.add(restart_differs=1)
            raise Failure(f"the restarted game shows {shown}, the file holds {self.on_disk}")
        moved = sg.damaged_files(self.dir)
        if moved:
            self.figures.add(moved_aside=1)
            raise Failure(f"the store was moved aside as damaged: {moved}")
        self.state = state
        # Until the start's own writes are committed, the file may still hold what it held.
        self.states = [self.on_disk] if shown == self.on_disk else [self.on_disk, shown]
        self.spans = []
        self.floor = 0
        # Gifts drop on the first free bed at times the bot cannot see: between two readings of the
        # state, a board with some of them could not be told from a torn one. (A gift is placed and
        # saved as a purchase is.)
        self.game.without_gifts()
        self.close_popups()

    # --- one worker's run --------------------------------------------------------------------

    def run(self):
        try:
            self.restart()
            for moment in self.moments:
                if moment == "during_startup":
                    self.game.close()
                    if self.reap() != 0:
                        raise Failure("the game did not quit cleanly")
                    self.on_disk = sg.progress_of_entries(sg.read_store(self.dir).entries, self.new_game)
                    self.start(reveal=False)
                    self.wait_a_moment(self.rng.uniform(0, 1.2 * self.cost("startup")))
                    self.kill()
                    cut_short = None
                else:
                    for _ in range(self.rng.randint(0, 8)):
                        self.act()
                    self.measure_advance()
                    cut_short = self.kill_at(moment)
                self.figures.kills[moment] += 1
                self.check_after_kill(moment, cut_short)
                self.restart()
            self.game.close()
            self.reap()
        except (Failure, DriverError, subprocess.TimeoutExpired, OSError) as e:
            with self.figures.lock:
                self.figures.failures.append(f"worker {self.index} (data in {self.dir}): {e}")
            self.keep_dirs = True
            if self.game and self.game.proc.poll() is None:
                self.game.proc.kill()
        finally:
            if not self.keep_dirs:
                shutil.rmtree(self.dir, ignore_errors=True)
                self.stderr_path.unlink(missing_ok=True)

    def measure_advance(self):
        if "advance-second" not in self.costs:
            started = time.perf_counter()
            self.command(True, cmd="advance", seconds=2)
            self.cost("advance-second", (time.perf_counter() - started) / 2)


def run(kills, seed, workers, keep_dirs=False):
    """Runs `kills` kills over `workers` saved games; answers the figures."""
    figures = Figures()
    moments = plan(kills, random.Random(seed))
    shares = [moments[i::workers] for i in range(workers)]
    with ThreadPoolExecutor(workers) as pool:
        for _ in pool.map(lambda i: Worker(i, seed * 1000 + i, shares[i], figures, keep_dirs).run(), range(workers)):
            pass
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kills", type=int, default=400)
    parser.add_argument("--seed", type=int, default=int(time.time()) % 100000)
    parser.add_argument("--workers", type=int, default=min(6, os.cpu_count() or 1))
    parser.add_argument("--keep", action="store_true", help="keep the data folders")
    args = parser.parse_args()
    game_binary()
    started = time.time()
    figures = run(args.kills, args.seed, args.workers, args.keep)
    result = figures.as_dict()
    result.update(seed=args.seed, workers=args.workers, binary=os.environ["PURRMERGE_BIN"],
                  seconds=round(time.time() - started, 1))
    print(json.dumps(result, indent=2))
    return 1 if figures.failures else 0


if __name__ == "__main__":
    sys.exit(main())
