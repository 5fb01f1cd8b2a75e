"""Typing and choosing in the window: the type command plays as a click on the field, the
keyboard's text input (in pieces, never splitting a character) and Return; the choose command
as a click on the drop-down and one on its option. Both give the replies the headless replay
gives."""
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


class Typing(test_window.OnXvfb, test_scenario.ScenarioTest):
    # The window's way of playing, without the scenario tests themselves.
    run_window = test_scenario.Window.run_window

    def seed(self, data, rating=True):
        """A data folder past the tutorial whose next start is the third, where the rating window
        asks (or, without `rating`, the second)."""
        requests = [{"cmd": "set", "key": "gameOpenCounter", "type": "int", "value": 2 if rating else 0},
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

    def test_the_window_chooses_a_language_as_the_replay_does(self):
        script = self.write_script("choosing.jsonl", [json.dumps(r, ensure_ascii=False) for r in [
            {"cmd": "advance", "seconds": 0.3},
            {"cmd": "click", "path": "Canvas/TopBar/SettingsButton"},
            {"cmd": "advance", "seconds": 0.6},
            {"cmd": "choose", "path": "Canvas/Popups/SettingsPopUp/Language/Selector", "option": 1},
            {"cmd": "text", "path": "Canvas/Popups/SettingsPopUp/Title"},
            {"cmd": "get", "key": "CurrentTranslation"},
            {"cmd": "quit"}]])
        self.seed(self.path("choose-replay"), rating=False)
        headless = self.replay(script, self.path("choose-replay"))
        self.assertEqual(headless.returncode, 0, headless.stderr)
        replayed = test_scenario.parse_replies(headless.stdout)
        self.assertEqual(replayed[3]["value"], 1)
        self.assertEqual(replayed[4]["text"], "Cài đặt")
        self.assertEqual(replayed[5]["value"], "Vietnamese")

        self.seed(self.path("choose-window"), rating=False)
        replies = self.path("choose-window-replies.jsonl")
        window = self.run_window(script, self.path("choose-window"), replies)
        self.assertEqual(window.returncode, 0, window.stderr)
        with open(replies) as f:
            self.assertEqual(test_scenario.parse_replies(f.read()), replayed)


if __name__ == "__main__":
    unittest.main()
