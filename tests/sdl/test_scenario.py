"""One scenario file of driver requests played three ways by the real binary: replayed headless
(--script), fed to the driver, and played in the window under Xvfb. The same game comes out of
each, and a bad line stops a run naming its file and line."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

import test_window

BIN = test_window.BIN
SCENARIO = os.path.join(os.environ.get("PURRMERGE_SOURCE", os.path.join(os.path.dirname(__file__), "..", "..")),
                        "tests", "scenarios", "buy_and_merge.jsonl")


def requests(path):
    with open(path) as f:
        return [l for l in f.read().splitlines() if l.strip() and not l.lstrip().startswith("#")]


def parse_replies(text):
    return [json.loads(l) for l in text.splitlines()]


def final_state(replies):
    return [r for r in replies if "state" in r][-1]["state"]


def board(state):
    return [b["cat"] for b in state["beds"]]


class ScenarioTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="purrmerge-scenario-")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write_script(self, name, lines):
        with open(self.path(name), "w") as f:
            f.write("\n".join(lines) + "\n")
        return self.path(name)

    def replay(self, script, data):
        return subprocess.run([BIN, "--headless", "--script", script, "--data-dir", data, "--seed", "1"],
                              capture_output=True, text=True, timeout=120)


class Replay(ScenarioTest):
    def test_a_bad_line_stops_the_replay_naming_its_file_and_line(self):
        # name, script lines, the line named, replies printed before stopping, words of the error
        cases = [
            ("not JSON", ['{"cmd":"advance","seconds":0.1}', "# a comment", "{oops"], 3, 0, "not valid JSON"),
            ("timed step", ["", '{"at":1,"do":"down"}'], 2, 0, '"cmd"'),
            ("unknown command", ['{"cmd":"advance","seconds":0.1}', '{"cmd":"nope"}', '{"cmd":"state"}'], 2, 2,
             'unknown command "nope"'),
            ("failing command", ['{"cmd":"click","path":"Canvas/Nowhere"}', '{"cmd":"state"}'], 1, 1,
             'no object at "Canvas/Nowhere"'),
        ]
        for name, lines, line, printed, words in cases:
            with self.subTest(name):
                script = self.write_script(name.replace(" ", "_") + ".jsonl", lines)
                run = self.replay(script, self.path("data-" + name.replace(" ", "_")))
                self.assertEqual(run.returncode, 1, run.stderr)
                errors = [l for l in run.stderr.splitlines() if l.startswith("purrmerge:")]
                self.assertEqual(len(errors), 1, run.stderr)
                self.assertIn(f"{script}:{line}:", errors[0])
                self.assertIn(words, errors[0])
                replies = parse_replies(run.stdout)
                self.assertEqual(len(replies), printed, "the run stops at the bad line")
                if printed:
                    self.assertIs(replies[-1]["ok"], False)


class Window(test_window.OnXvfb, ScenarioTest):
    def run_window(self, script, data, replies):
        env = dict(os.environ, DISPLAY=self.display, PURRMERGE_INPUT_SCRIPT=script, PURRMERGE_SCRIPT_REPLIES=replies,
                   SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        return subprocess.run([BIN, "--data-dir", data, "--seed", "1"], env=env, capture_output=True, text=True, timeout=240)

    def test_one_scenario_file_plays_the_same_game_headless_through_the_driver_and_in_the_window(self):
        headless = self.replay(SCENARIO, self.path("replay"))
        self.assertEqual(headless.returncode, 0, headless.stderr)
        replayed = parse_replies(headless.stdout)
        state = final_state(replayed)
        self.assertEqual(board(state)[:4], [None, "2", "1", None], "a cat bought, the starting two merged")
        self.assertEqual(state["balance"], "50")

        driven = subprocess.run([BIN, "--headless", "--driver", "--data-dir", self.path("driver"), "--seed", "1"],
                                input="".join(r + "\n" for r in requests(SCENARIO)),
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(driven.stdout, headless.stdout, "the replay prints exactly what the driver answers")

        replies = self.path("window-replies.jsonl")
        window = self.run_window(SCENARIO, self.path("window"), replies)
        self.assertEqual(window.returncode, 0, window.stderr)
        with open(replies) as f:
            windowed = parse_replies(f.read())
        seen = final_state(windowed)
        self.assertEqual((board(seen), seen["balance"]), (board(state), state["balance"]))
        self.assertEqual(windowed, replayed, "the window plays the replay's steps and gives its replies")

        # The scenario's quit closed the window as its close does: with the quit save.
        after = subprocess.run([BIN, "--headless", "--driver", "--data-dir", self.path("window")],
                               input='{"cmd":"state"}\n', capture_output=True, text=True, timeout=120)
        restored = parse_replies(after.stdout)[0]["state"]
        self.assertEqual((board(restored), restored["balance"]), (board(state), state["balance"]))

    def test_typing_into_the_binding_form_binds_the_same_account_headless_and_in_the_window(self):
        script = os.path.join(os.path.dirname(SCENARIO), "bind_account.jsonl")
        headless = self.replay(script, self.path("replay"))
        self.assertEqual(headless.returncode, 0, headless.stderr)
        replayed = parse_replies(headless.stdout)
        self.assertEqual([r["text"] for r in replayed if "text" in r], ["tabby.owner@example.org"] * 2)
        self.assertEqual([r["value"] for r in replayed if "value" in r], ["tabby.owner@example.org"])
        self.assertTrue(final_state(replayed)["withdrawals"]["accountBound"])

        replies = self.path("window-replies.jsonl")
        window = self.run_window(script, self.path("window"), replies)
        self.assertEqual(window.returncode, 0, window.stderr)
        with open(replies) as f:
            self.assertEqual(parse_replies(f.read()), replayed, "the window typed what the driver typed")

    def test_a_failing_command_closes_the_window_naming_its_line(self):
        script = self.write_script("failing.jsonl", ['{"cmd":"advance","seconds":0.2}', "# then a mistake",
                                                     '{"cmd":"click","path":"Canvas/Nowhere"}', '{"cmd":"state"}'])
        replies = self.path("replies.jsonl")
        run = self.run_window(script, self.path("data"), replies)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn(f"{script}:3:", run.stderr)
        with open(replies) as f:
            got = parse_replies(f.read())
        self.assertEqual([r["ok"] for r in got], [True, False])
        self.assertIn("Canvas/Nowhere", got[1]["error"])

    def test_settle_waits_for_the_sheets_in_the_window_and_reload_is_refused_there(self):
        script = self.write_script("settle.jsonl", ['{"cmd":"settle","wallSeconds":10}', '{"cmd":"state"}',
                                                    '{"cmd":"reload"}'])
        replies = self.path("replies.jsonl")
        run = self.run_window(script, self.path("data"), replies)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn(f"{script}:3:", run.stderr)
        with open(replies) as f:
            settled, state, reload = parse_replies(f.read())
        self.assertEqual(settled["pending"], {"downloads": [], "sdk": []})
        self.assertEqual(state["state"]["loading"]["progress"], 5)
        self.assertFalse(state["state"]["loading"]["shown"])
        self.assertIs(reload["ok"], False)
        self.assertIn("window", reload["error"])


if __name__ == "__main__":
    unittest.main()
