"""The real window under Xvfb as a desktop window: the keys a player presses (Escape, F11),
the size and place it keeps from one run to the next, and the frames it draws while nothing on
screen changes."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

import test_window

BIN = test_window.BIN
SETTINGS = "Canvas/TopBar/SettingsButton"
# Past the loading screen, on the board.
LOADED = ['{"cmd":"settle","wallSeconds":10}', '{"cmd":"advance","seconds":1}']


def req(**fields):
    return json.dumps(fields)


class DesktopWindow(test_window.OnXvfb, unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="purrmerge-desktop-")
        self.data = os.path.join(self.dir, "data")
        self.runs = 0

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def play(self, lines):
        """Plays the requests in the window on this test's data folder; the replies of those
        that answer, in order."""
        self.runs += 1
        script = os.path.join(self.dir, f"run{self.runs}.jsonl")
        replies = os.path.join(self.dir, f"replies{self.runs}.jsonl")
        with open(script, "w") as f:
            f.write("\n".join(lines + [req(cmd="quit")]) + "\n")
        env = dict(os.environ, DISPLAY=self.display, PURRMERGE_INPUT_SCRIPT=script,
                   PURRMERGE_SCRIPT_REPLIES=replies, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        run = subprocess.run([BIN, "--data-dir", self.data, "--seed", "1"], env=env, capture_output=True, text=True,
                             timeout=240)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(replies) as f:
            got = [json.loads(line) for line in f.read().splitlines()]
        for reply in got:
            self.assertIs(reply["ok"], True, reply)
        return got

    def test_escape_closes_the_open_pop_up_and_with_none_open_asks_before_quitting(self):
        popups = lambda reply: reply["state"]["popups"]  # noqa: E731
        got = self.play(LOADED + [
            req(cmd="click", path=SETTINGS), req(cmd="advance", seconds=0.5), req(cmd="state"),
            req(cmd="key", key="Escape"), req(cmd="advance", seconds=0.5), req(cmd="state"),
            req(cmd="key", key="Escape"), req(cmd="advance", seconds=0.5), req(cmd="state"),
            req(cmd="key", key="Escape"), req(cmd="advance", seconds=0.5), req(cmd="state")])
        states = [r for r in got if "state" in r]
        self.assertEqual([popups(s) for s in states], [["SettingsPopUp"], [], ["QuitPopUp"], []],
                         "the pop-up closes, then the question opens, and Escape answers it with keep playing")
        self.assertFalse(states[-1]["state"]["quitRequested"])

    def test_f11_switches_to_full_screen_and_back_and_the_window_opens_as_it_was_left(self):
        first = [r for r in self.play(LOADED + [
            req(cmd="window", size=[420, 747]), req(cmd="advance", seconds=0.5), req(cmd="window"),
            req(cmd="key", key="F11"), req(cmd="advance", seconds=0.5), req(cmd="window"),
            req(cmd="key", key="F11"), req(cmd="advance", seconds=0.5), req(cmd="window")]) if "framesDrawn" in r]
        resized, full, back = first[1:]
        self.assertEqual((resized["size"], resized["fullscreen"]), ([420, 747], False))
        self.assertEqual((full["size"], full["fullscreen"]), ([800, 1000], True), "the whole Xvfb screen")
        self.assertEqual((back["size"], back["position"], back["fullscreen"]),
                         (resized["size"], resized["position"], False), "back to the window it was")
        with open(os.path.join(self.data, "window.json")) as f:
            self.assertEqual(json.load(f)["width"], 420)

        # A restart opens the window as it was left; left in full screen, it opens in full screen.
        second = [r for r in self.play([req(cmd="window"), req(cmd="key", key="F11"),
                                        req(cmd="advance", seconds=0.5)]) if "framesDrawn" in r]
        self.assertEqual((second[0]["size"], second[0]["position"], second[0]["fullscreen"]),
                         (resized["size"], resized["position"], False))
        third = [r for r in self.play([req(cmd="advance", seconds=0.5), req(cmd="window")]) if "framesDrawn" in r][0]
        self.assertEqual((third["size"], third["fullscreen"]), ([800, 1000], True))

    def test_the_window_draws_frames_only_while_the_picture_changes(self):
        # The board's cats pop and float their income each second; under the settings pop-up
        # the game waits and nothing moves. Either way the game steps at its rate.
        got = self.play(LOADED + [
            req(cmd="window"), req(cmd="advance", seconds=2), req(cmd="window"),
            req(cmd="click", path=SETTINGS), req(cmd="advance", seconds=1), req(cmd="window"),
            req(cmd="advance", seconds=3), req(cmd="window")])
        windows = [r["framesDrawn"] for r in got if "framesDrawn" in r]
        times = [r["time"] for r in got if "time" in r and "framesDrawn" not in r]
        self.assertAlmostEqual(times[-1] - times[-2], 3, delta=0.05, msg="the game steps on while nothing is drawn")
        moving = windows[1] - windows[0]
        still = windows[3] - windows[2]
        self.assertGreater(moving, 30, "the moving board is drawn as it moves")
        self.assertLessEqual(still, 3, "three still seconds draw only the frames the requests read")

    def test_a_still_screen_draws_no_pixels_and_the_floaters_only_their_rectangles(self):
        # The new game's two cats float their income each second: the frames drawn then are
        # the floaters' rectangles, the rest of the window kept. Under the settings pop-up
        # nothing changes: once the last change is drawn, the frames the requests read draw
        # no pixel at all. A floater shows for about 0.6 s after its tick (the second bed's
        # 0.2 s later), so the board is read a quarter second past a tick, both floaters rising.
        got = self.play(LOADED + [
            req(cmd="window"), req(cmd="advance", seconds=2.25), req(cmd="window"),
            req(cmd="click", path=SETTINGS), req(cmd="advance", seconds=2), req(cmd="window"),
            req(cmd="advance", seconds=1), req(cmd="window"), req(cmd="advance", seconds=3), req(cmd="window")])
        windows = [r for r in got if "framesDrawn" in r]
        area = windows[0]["pixelSize"][0] * windows[0]["pixelSize"][1]
        frames = windows[1]["framesDrawn"] - windows[0]["framesDrawn"]
        pixels = windows[1]["pixelsDrawn"] - windows[0]["pixelsDrawn"]
        self.assertGreater(frames, 20, "the floaters move")
        self.assertEqual(windows[1]["wholeFramesDrawn"], windows[0]["wholeFramesDrawn"], "no frame is drawn whole")
        self.assertLess(pixels, frames * area * 0.1, "the moving frames draw a small part of the window")
        last = windows[1]["lastFrame"]
        self.assertFalse(last["whole"])
        self.assertTrue(last["rects"], "a floater's frame draws its rectangles")
        for x, y, w, h in last["rects"]:
            self.assertLess(w * h, area * 0.05, (x, y, w, h))
        self.assertEqual(last["pixels"], sum(w * h for _, _, w, h in last["rects"]))
        still = windows[4]["framesDrawn"] - windows[3]["framesDrawn"]
        self.assertLessEqual(still, 2, "three still seconds draw only the frames the requests read")
        self.assertEqual(windows[4]["pixelsDrawn"], windows[3]["pixelsDrawn"], "and those draw no pixel")
        self.assertEqual(windows[4]["lastFrame"], {"whole": False, "pixels": 0, "rects": []})

    def test_without_a_gpu_the_window_draws_with_the_software_renderer(self):
        # Xvfb has no GPU: its GL rasterises on the CPU, many times the cost of SDL's own
        # software renderer presenting straight to the window.
        self.play(LOADED)
        with open(os.path.join(self.data, "logs", "purrmerge.log")) as f:
            log = f.read()
        self.assertIn("window renderer: software", log)


if __name__ == "__main__":
    unittest.main()
