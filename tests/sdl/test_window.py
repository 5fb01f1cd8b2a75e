"""The real binary: the window under Xvfb with scripted input, the message without a display,
and screenshots from the command line and the driver."""
import json
import os
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

BIN = os.environ.get("PURRMERGE_BIN", "purrmerge")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def drawn(path):
    """A drawn frame compresses far worse than a blank one."""
    return os.path.getsize(path) > 20000


class Headless(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="purrmerge-sdl-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def test_no_display_says_so_in_one_line_and_how_to_run_headless(self):
        bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        # Left to itself SDL falls back to a driver that draws nowhere; that is no display either.
        for driver in (None, "x11"):
            with self.subTest(driver=driver):
                env = dict(bare, SDL_VIDEODRIVER=driver) if driver else bare
                run = subprocess.run([BIN, "--data-dir", self.dir], env=env, capture_output=True, text=True, timeout=60)
                self.assertIn(run.returncode, (1, 2))
                lines = [l for l in run.stderr.splitlines() if l.startswith("purrmerge:")]
                self.assertEqual(len(lines), 1, run.stderr)
                self.assertIn("no display", lines[0])
                self.assertIn("--headless", lines[0])

    def test_screenshot_from_the_command_line_and_from_the_driver(self):
        shot = os.path.join(self.dir, "cli.png")
        run = subprocess.run([BIN, "--headless", "--seconds", "1", "--data-dir", self.dir, "--screenshot", shot],
                             capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(png_size(shot), (540, 960))
        self.assertTrue(drawn(shot), "a drawn frame, not a blank one")

        driven = os.path.join(self.dir, "driver.png")
        requests = [{"cmd": "advance", "seconds": 0.5}, {"cmd": "screenshot", "path": driven},
                    {"cmd": "screenshot", "path": "/nonexistent-dir/x.png"}, {"cmd": "quit"}]
        run = subprocess.run([BIN, "--headless", "--driver", "--data-dir", self.dir],
                             input="".join(json.dumps(r) + "\n" for r in requests),
                             capture_output=True, text=True, timeout=120)
        replies = [json.loads(l) for l in run.stdout.splitlines()]
        self.assertEqual(replies[1], {"ok": True, "path": driven, "width": 540, "height": 960})
        self.assertEqual(png_size(driven), (540, 960))
        self.assertFalse(replies[2]["ok"])
        self.assertIn("cannot write", replies[2]["error"])


def start_xvfb():
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        return None, None
    read, write = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(write), "-screen", "0", "800x1000x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    deadline = time.time() + 20
    while not number.endswith(b"\n") and time.time() < deadline:
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    if not number.strip():
        proc.kill()
        return None, None
    return proc, ":" + number.decode().strip()


class OnXvfb:
    """A test case class's own Xvfb display, started once for the class (`cls.display`); the class
    is skipped where Xvfb is not installed."""

    @classmethod
    def setUpClass(cls):
        cls.xvfb, cls.display = start_xvfb()
        if not cls.xvfb:
            raise unittest.SkipTest("Xvfb is not installed (apt-get install xvfb): the window tests need it")

    @classmethod
    def tearDownClass(cls):
        cls.xvfb.terminate()
        cls.xvfb.wait(timeout=10)


class Window(OnXvfb, unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="purrmerge-window-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_window(self, steps):
        script = os.path.join(self.dir, "script.jsonl")
        with open(script, "w") as f:
            for s in steps:
                f.write(json.dumps(s) + "\n")
        env = dict(os.environ, DISPLAY=self.display, PURRMERGE_INPUT_SCRIPT=script, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        return subprocess.run([BIN, "--data-dir", self.dir, "--seed", "1"], env=env, capture_output=True, text=True, timeout=240)

    def state(self, name):
        with open(os.path.join(self.dir, name)) as f:
            return json.load(f)

    def test_window_opens_and_a_scripted_drag_merges_two_cats(self):
        # Beds 1 and 2 start with a level-1 cat each; logical pixel positions of their centres
        # come from the scene layout (540 x 960 logical screen).
        shot = os.path.join(self.dir, "window.png")
        bed1, bed2 = (129, 460), (274, 460)
        steps = [{"at": 1.0, "do": "screenshot", "path": shot},
                 {"at": 1.2, "do": "state", "path": os.path.join(self.dir, "before.json")},
                 {"at": 1.5, "do": "down", "x": bed1[0], "y": bed1[1]}]
        for k in range(1, 13):
            t = k / 12
            steps.append({"at": 1.5 + k * 0.05, "do": "move",
                          "x": bed1[0] + (bed2[0] - bed1[0]) * t, "y": bed1[1] + (bed2[1] - bed1[1]) * t})
        steps += [{"at": 2.3, "do": "up", "x": bed2[0], "y": bed2[1]},
                  {"at": 3.0, "do": "state", "path": os.path.join(self.dir, "after.json")},
                  {"at": 3.2, "do": "quit"}]
        run = self.run_window(steps)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(png_size(shot)[0] * 16, png_size(shot)[1] * 9)
        self.assertTrue(drawn(shot))
        before, after = self.state("before.json"), self.state("after.json")
        self.assertEqual([b["cat"] for b in before["beds"][:2]], ["1", "1"])
        self.assertEqual([b["cat"] for b in after["beds"][:2]], [None, "2"], "the two level-1 cats merged")

    def test_the_keyboard_alone_merges_two_cats(self):
        # The first arrow shows the cursor on bed 1; Enter picks its cat up, Right and Enter put it
        # down on bed 2's cat.
        shot = os.path.join(self.dir, "keyboard.png")
        steps = [{"at": 1.0, "do": "key", "key": "Right"}, {"at": 1.2, "do": "key", "key": "Return"},
                 {"at": 1.4, "do": "key", "key": "Right"}, {"at": 1.5, "do": "screenshot", "path": shot},
                 {"at": 1.6, "do": "key", "key": "Return"},
                 {"at": 2.6, "do": "state", "path": os.path.join(self.dir, "after.json")},
                 {"at": 2.8, "do": "quit"}]
        run = self.run_window(steps)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(drawn(shot))
        self.assertEqual([b["cat"] for b in self.state("after.json")["beds"][:2]], [None, "2"])

    def test_a_save_dropped_on_the_window_asks_and_then_replaces_the_game(self):
        # A first run in the window makes a save with its merge; the second drops it after a fresh
        # start elsewhere and answers "Replace" where the card draws it.
        other = tempfile.mkdtemp(prefix="purrmerge-window-saved-")
        self.addCleanup(shutil.rmtree, other, ignore_errors=True)
        save = os.path.join(self.dir, "saved.purrmerge")
        made = subprocess.run([BIN, "--headless", "--driver", "--data-dir", other], input="\n".join([
            json.dumps({"cmd": "advance", "seconds": 1}),
            json.dumps({"cmd": "drag", "from": {"bed": 0}, "to": {"bed": 1}}),
            json.dumps({"cmd": "export-save", "path": save})]) + "\n", capture_output=True, text=True, timeout=120)
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertTrue(all(json.loads(l)["ok"] for l in made.stdout.splitlines()), made.stdout)
        shot = os.path.join(self.dir, "question.png")
        replace = (175, 565)  # the card's "Replace" button, in logical pixels
        steps = [{"at": 1.0, "do": "drop", "path": save}, {"at": 1.6, "do": "screenshot", "path": shot},
                 {"at": 1.7, "do": "down", "x": replace[0], "y": replace[1]},
                 {"at": 1.8, "do": "up", "x": replace[0], "y": replace[1]},
                 {"at": 2.6, "do": "state", "path": os.path.join(self.dir, "after.json")},
                 {"at": 2.8, "do": "quit"}]
        run = self.run_window(steps)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(drawn(shot))
        if os.environ.get("PURRMERGE_SHOTS"):
            shutil.copy(shot, os.path.join(os.environ["PURRMERGE_SHOTS"], "window-import-question.png"))
        self.assertEqual([b["cat"] for b in self.state("after.json")["beds"][:2]], [None, "2"])
        self.assertEqual(len(os.listdir(os.path.join(self.dir, "backups"))), 1)

    def test_a_click_in_the_window_opens_a_pop_up_and_closing_saves(self):
        steps = [{"at": 1.0, "do": "down", "x": 490, "y": 45}, {"at": 1.1, "do": "up", "x": 490, "y": 45},
                 {"at": 1.8, "do": "state", "path": os.path.join(self.dir, "open.json")},
                 {"at": 2.0, "do": "quit"}]
        run = self.run_window(steps)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("SettingsPopUp", " ".join(self.state("open.json")["popups"]))
        self.assertTrue(any(name.startswith("purrmerge") for name in os.listdir(self.dir)), os.listdir(self.dir))


if __name__ == "__main__":
    unittest.main()
