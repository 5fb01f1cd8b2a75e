"""One game per data folder, through real processes: a second start on a folder a game plays is
refused at once with a clear message and a non-zero exit, and changes nothing the first saved."""

import os
import sqlite3
import subprocess
import threading
import time
import unittest

from driver_client import Game, game_binary, temp_data_dir

ALREADY_RUNNING = "Purrmerge is already running with this save: "


def saved_entries(folder):
    """Every entry of the store as a reader sees it, the log's committed frames included."""
    db = sqlite3.connect(f"file:{os.path.join(folder, 'purrmerge.sqlite3')}?mode=ro", uri=True)
    try:
        return dict((k, (t, v)) for k, t, v in db.execute("SELECT key, type, value FROM entries"))
    finally:
        db.close()


class OneGamePerFolder(unittest.TestCase):
    def second_start(self, folder, *args):
        # Without a display, so the window's start shows no message box that would wait for a press.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        started = time.monotonic()
        run = subprocess.run([game_binary(), "--data-dir", folder, *args], capture_output=True, text=True,
                             timeout=60, stdin=subprocess.DEVNULL, env=env)
        return run, time.monotonic() - started

    def assert_refused(self, folder, *args):
        run, took = self.second_start(folder, *args)
        self.assertEqual(run.returncode, 3, run.stderr)
        self.assertIn(ALREADY_RUNNING + os.path.abspath(folder), run.stderr)
        self.assertEqual(run.stdout, "", "no driver reply, no game")
        self.assertLess(took, 20, "refused at once, before any game starts")

    def test_a_second_game_on_a_played_folder_is_refused_and_the_first_plays_on(self):
        with temp_data_dir() as d, Game(d) as first:
            first.without_gifts()
            first.ok(cmd="set", key="TotalCurrency", type="string", value="5000")
            first.reload()
            first.without_gifts()
            first.ok(cmd="click", path=first.quick_buy_path())
            self.assertTrue(first.ok(cmd="pause")["durable"])
            before_state = first.state()
            before_saved = saved_entries(d)

            # Every way of starting: the driver, a headless run that would play and quit (and
            # save at its quit), and the window (refused before it needs a display).
            self.assert_refused(d, "--headless", "--driver")
            self.assert_refused(d, "--headless", "--seconds", "30")
            self.assert_refused(d)
            self.assertIn("process ", self.second_start(d, "--headless", "--driver")[0].stderr)

            # The refused starts changed nothing: the save, the first game's state and its log.
            self.assertEqual(saved_entries(d), before_saved)
            after_state = first.state()
            for part in ("balance", "board", "activeBeds"):
                self.assertEqual(after_state.get(part), before_state.get(part), part)
            with open(os.path.join(d, "logs", "purrmerge.log"), errors="replace") as log:
                self.assertNotIn("already running", log.read())

            # A reload keeps the hold: a new session of the same process, still one game.
            first.reload()
            self.assert_refused(d, "--headless", "--driver")
            self.assertEqual(first.state()["balance"], after_state["balance"])
            self.assertTrue(first.ok(cmd="pause")["durable"])

    def test_a_crashed_game_leaves_no_hold_behind(self):
        with temp_data_dir() as d:
            with Game(d) as first:
                first.ok(cmd="set", key="Marker", type="string", value="kept")
                first.send(cmd="kill")  # as a crash: no quit, no clean-up
                first.wait()
            with Game(d) as second:
                self.assertEqual(second.ok(cmd="get", key="Marker")["value"], "kept")
                self.assert_refused(d, "--headless", "--driver")
            # Quit normally, and the folder is free again.
            with Game(d) as third:
                self.assertEqual(third.ok(cmd="get", key="Marker")["value"], "kept")


def hold_store(folder):
    """Another program's connection holding the store file so that no other can even read it."""
    db = sqlite3.connect(os.path.join(folder, "purrmerge.sqlite3"), timeout=0, check_same_thread=False)
    db.execute("PRAGMA locking_mode = EXCLUSIVE")
    db.execute("BEGIN EXCLUSIVE")
    db.execute("SELECT count(*) FROM entries").fetchall()
    return db


class AnotherProgramHoldsTheStore(unittest.TestCase):
    def test_a_store_held_at_the_start_is_waited_for_then_played_and_saved(self):
        with temp_data_dir() as d:
            with Game(d) as game:
                game.ok(cmd="set", key="Marker", type="string", value="saved")
            other = hold_store(d)
            release = threading.Timer(2, lambda: (other.rollback(), other.close()))
            release.start()
            try:
                with Game(d) as game:
                    self.assertEqual(game.ok(cmd="get", key="Marker")["value"], "saved", "the saved game, not a new one")
                    game.ok(cmd="set", key="Marker", type="string", value="played")
                    self.assertTrue(game.ok(cmd="pause")["durable"])
            finally:
                release.join()
            with Game(d) as game:
                self.assertEqual(game.ok(cmd="get", key="Marker")["value"], "played")

    def test_a_store_held_during_play_saves_again_once_let_go(self):
        with temp_data_dir() as d, Game(d) as game:
            game.ok(cmd="set", key="Marker", type="string", value="before")
            other = sqlite3.connect(os.path.join(d, "purrmerge.sqlite3"), timeout=0)
            other.execute("BEGIN EXCLUSIVE")
            game.send(cmd="set", key="Marker", type="string", value="while held")
            reply = game.ok(cmd="pause")
            self.assertFalse(reply["durable"])
            self.assertIn("another program is using the save file", reply["error"])
            game.ok(cmd="resume")
            other.rollback()
            other.close()
            game.ok(cmd="advance", seconds=1)
            self.assertTrue(game.ok(cmd="pause")["durable"])
            game.ok(cmd="resume")
            game.ok(cmd="set", key="Marker", type="string", value="after")
            self.assertTrue(game.ok(cmd="pause")["durable"])


if __name__ == "__main__":
    unittest.main()
