"""Typing into the feedback form in the window: the type command plays as a click on the field,
the keyboard's text input (in pieces, never splitting a character) and Return, and gives the
replies the headless replay gives."""
import json
import subprocess
import unittest

import test_scenario
import test_window

BIN = test_window.BIN
FORM = "Canvas/Popups/RateWindow/FeedbackPopUp/Card"
# Longer than one text-input event holds, with characters of two and three bytes.
NAME = "Mèo Lười <kitty@example.org> — ผู้เล่นแมวน่ารักมาก"
SCRIPT = [
    {"cmd": "advance", "seconds": 0.3},
    {"cmd": "click", "path": "Canvas/Popups/RateWindow/MainPanel/Card/Stars/Star2"},
    {"cmd": "click", "path": "Canvas/Popups/RateWindow/MainPanel/Card/AcceptButton"},
    {"cmd": "advance", "seconds": 0.3},
    {"cmd": "type", "path": f"{FORM}/UserMail", "text": NAME},
    {"cmd": "type", "path": f"{FORM}/UserMessage", "text": "Thêm giường!"},
    {"cmd": "type", "path": f"{FORM}/UserMessage", "text": " ok"},
    {"cmd": "text", "path": f"{FORM}/UserMail"},
    {"cmd": "advance", "seconds": 0.2},
    {"cmd": "quit"},
]


class Typing(test_scenario.ScenarioTest):
    # The window's set-up, without the scenario tests themselves.
    setUpClass = test_scenario.Window.__dict__["setUpClass"]
    tearDownClass = test_scenario.Window.__dict__["tearDownClass"]
    run_window = test_scenario.Window.run_window

    def seed(self, data):
        """A data folder whose next start is the third: the rating window asks."""
        requests = [{"cmd": "set", "key": "gameOpenCounter", "type": "int", "value": 2},
                    {"cmd": "set", "key": "Tutorial Watched", "type": "int", "value": 1}, {"cmd": "quit"}]
        run = subprocess.run([BIN, "--headless", "--driver", "--data-dir", data],
                             input="".join(json.dumps(r) + "\n" for r in requests),
                             capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_the_window_types_what_the_replay_types(self):
        script = self.write_script("typing.jsonl", [json.dumps(r, ensure_ascii=False) for r in SCRIPT])
        self.seed(self.path("replay"))
        headless = self.replay(script, self.path("replay"))
        self.assertEqual(headless.returncode, 0, headless.stderr)
        replayed = test_scenario.parse_replies(headless.stdout)
        self.assertEqual(replayed[4]["text"], NAME)
        self.assertEqual(replayed[6]["text"], "Thêm giường! ok", "typing goes on at the end")
        self.assertEqual(replayed[7]["text"], NAME)

        self.seed(self.path("window"))
        replies = self.path("window-replies.jsonl")
        window = self.run_window(script, self.path("window"), replies)
        self.assertEqual(window.returncode, 0, window.stderr)
        with open(replies) as f:
            self.assertEqual(test_scenario.parse_replies(f.read()), replayed)


if __name__ == "__main__":
    unittest.main()
