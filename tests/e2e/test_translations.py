"""Every screen in every language: labels fit, stay legible and draw every character; in the
test language (longer, accented) every label with words is translated. The language is chosen
as a player chooses it, in the settings' selector, and kept for the next start.

Set PURRMERGE_SHOTS to a folder to keep a screenshot of every screen in every language."""

import os
import threading
import unittest

from driver_client import Game, temp_data_dir
from translation_tour import Tour

START = ["--start-time", "2026-03-10T09:00:00"]
# The selector's options in order, and the test language, which only a setting turns on.
LANGUAGES = ["English", "Vietnamese", "Indonesian", "Thai", "Pseudo"]


def walk(language, results, text_size=100):
    """Walks every screen in `language`, with the settings' text size at `text_size` percent."""
    shots = os.environ.get("PURRMERGE_SHOTS")
    env = dict(os.environ, PURRMERGE_PSEUDO_LOCALE="1") if language == "Pseudo" else None
    try:
        with temp_data_dir() as d:
            if language != "Pseudo" or text_size != 100:
                # Chosen in the settings, as a player would; the next start comes in it.
                with Game(d, extra_args=START, env=env) as game:
                    game.ok(cmd="click", path="Canvas/TopBar/SettingsButton")
                    game.ok(cmd="advance", seconds=0.6)
                    if language != "Pseudo":
                        game.ok(cmd="choose", path="Canvas/Popups/SettingsPopUp/Language/Selector",
                                option=LANGUAGES.index(language))
                    for _ in range((text_size - 100) // 25):
                        game.ok(cmd="click", path="Canvas/Popups/SettingsPopUp/TextSize/Button")
                    game.ok(cmd="quit")
                    game.wait()
                # The tutorial comes again: the first start ended inside it.
            with Game(d, extra_args=START, env=env, timeout=120) as game:
                if text_size != 100:
                    stored = game.ok(cmd="get", key="SettingTextSize")["value"]
                    if stored != text_size:
                        raise AssertionError(f"the text size is {stored}, not {text_size}")
                name = language if text_size == 100 else f"{language}-{text_size}"
                results[language] = Tour(game, name, shots).walk()
    except Exception as e:  # reported with the language it happened in
        results[language] = [f"{language}: {type(e).__name__}: {e}"]


class EveryScreenInEveryLanguage(unittest.TestCase):
    def test_labels_fit_stay_legible_and_are_all_translated(self):
        results = {}
        runs = [threading.Thread(target=walk, args=(language, results)) for language in LANGUAGES]
        for run in runs:
            run.start()
        for run in runs:
            run.join()
        for language in LANGUAGES:
            with self.subTest(language):
                self.assertEqual(results.get(language, ["did not run"]), [])

    def test_the_chosen_language_is_kept_for_the_next_start(self):
        with temp_data_dir() as d:
            with Game(d, extra_args=START) as game:
                game.ok(cmd="click", path="Canvas/TopBar/SettingsButton")
                game.ok(cmd="advance", seconds=0.6)
                reply = game.ok(cmd="choose", path="Canvas/Popups/SettingsPopUp/Language/Selector", option=3)
                self.assertEqual(reply["value"], 3)
                self.assertEqual(game.ok(cmd="text", path="Canvas/Popups/SettingsPopUp/Title")["text"], "ตั้งค่า")
                self.assertEqual(game.ok(cmd="get", key="CurrentTranslation")["value"], "Thai")
                for request, words in [({"option": 4}, "from 0 to 3"), ({"option": "1"}, "whole number"),
                                       ({"path": "Canvas/Popups/SettingsPopUp/Title", "option": 0}, "not a drop-down")]:
                    with self.subTest(request=request):
                        reply = game.send(cmd="choose", **dict({"path": "Canvas/Popups/SettingsPopUp/Language/Selector"},
                                                                **request))
                        self.assertFalse(reply["ok"])
                        self.assertIn(words, reply["error"])
                game.ok(cmd="quit")
                game.wait()
            with Game(d, extra_args=START) as game:
                self.assertEqual(game.ok(cmd="text", path="Canvas/Popups/SettingsPopUp/Title")["text"], "ตั้งค่า")
                self.assertEqual(game.ok(cmd="text", path="Canvas/Tutorial/Buy/NextButton/Label")["text"], "ถัดไป")

    def test_after_thai_vietnamese_and_english_every_label_reads_english_again(self):
        # Labels the game wrote while it ran (the goal cards, the prize bars, the bar's price) are
        # put into each language too, and back.
        selector = "Canvas/Popups/SettingsPopUp/Language/Selector"
        screens = [("Canvas/TopBar/Cash", "Canvas/Popups/WithdrawPopUp/CloseButton"),
                   ("Canvas/BottomBar/ShopButton", "Canvas/Popups/ShopPopUp/CloseButton"),
                   ("Canvas/TopBar/AchievementsButton", "Canvas/Popups/AchievementPopUp/CloseButton"),
                   ("Canvas/TopBar/DailyTasksButton", "Canvas/Popups/DailyTasksPopUp/CloseButton")]
        shots = os.environ.get("PURRMERGE_SHOTS")
        with temp_data_dir() as d, Game(d, extra_args=START) as game:
            game.ok(cmd="set", key="Tutorial Watched", type="int", value=1)
            game.ok(cmd="set", key="Binded", type="int", value=1)
            game.reload()
            def visit():
                for open_path, close_path in screens:
                    game.ok(cmd="click", path=open_path)
                    game.ok(cmd="advance", seconds=0.6)
                    yield open_path
                    game.ok(cmd="click", path=close_path)
                    game.ok(cmd="advance", seconds=0.3)
            for _ in visit():  # every screen written once in English
                pass
            game.ok(cmd="click", path="Canvas/TopBar/SettingsButton")
            game.ok(cmd="advance", seconds=0.6)
            for option in (3, 1, 0):
                game.ok(cmd="choose", path=selector, option=option)
                game.ok(cmd="advance", seconds=0.3)
            self.assertEqual(game.state()["language"]["option"], 0)
            game.ok(cmd="click", path="Canvas/Popups/SettingsPopUp/CloseButton")
            game.ok(cmd="advance", seconds=0.3)
            for screen in visit():
                with self.subTest(screen=screen):
                    if shots:
                        game.ok(cmd="screenshot", path=os.path.join(shots, "round-trip-" + screen.rsplit("/", 1)[1] + ".png"))
                    left = [(label["path"], label["text"]) for label in game.ok(cmd="labels")["labels"]
                            if any(ord(ch) > 127 for ch in label["text"])]
                    self.assertEqual(left, [])


if __name__ == "__main__":
    unittest.main()
