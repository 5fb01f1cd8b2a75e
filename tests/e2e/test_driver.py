"""The automation driver and the headless runner, driven through the real binary."""

import os
import subprocess
import unittest

from driver_client import Game, game_binary, temp_data_dir


class FreshGame(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()
        self.game = Game(self.dir.name)

    def tearDown(self):
        self.game.close()
        self.dir.cleanup()

    def test_state_of_a_new_game(self):
        state = self.game.state()
        self.assertEqual(state["balance"], "0")
        self.assertEqual(state["balanceText"], "0")
        self.assertEqual(len(state["beds"]), 25)
        self.assertEqual([b["index"] for b in state["beds"]], list(range(25)))
        # Two level-1 cats wait on the first two beds; six beds are open.
        self.assertEqual([b["cat"] for b in state["beds"][:3]], ["1", "1", None])
        self.assertTrue(all(b["cat"] is None for b in state["beds"][2:]))
        self.assertEqual([b["active"] for b in state["beds"]], [True] * 6 + [False] * 19)
        self.assertEqual(state["popups"], [])
        self.assertEqual(state["timeScale"], 1)
        self.assertIs(state["uiEnabled"], False)

    def test_advance_runs_virtual_time(self):
        start = self.game.state()["time"]  # the frames the loading screen took
        self.assertAlmostEqual(self.game.ok(cmd="advance", seconds=2.5)["time"], start + 2.5, places=6)
        self.assertAlmostEqual(self.game.ok(cmd="advance", seconds=0)["time"], start + 2.5, places=6)
        self.assertAlmostEqual(self.game.state()["gameTime"], start + 2.5, places=6)

    def test_bad_requests_get_an_error_reply_and_the_game_goes_on(self):
        cases = [
            b"",
            b"not json",
            b"[1, 2]",
            b"{}",
            b'{"cmd": 7}',
            b'{"cmd": "nope"}',
            b'{"cmd": "advance"}',
            b'{"cmd": "advance", "seconds": -1}',
            b'{"cmd": "advance", "seconds": "ten"}',
            b'{"cmd": "advance", "seconds": 1e300}',
            b'{"cmd": "click", "path": "Canvas/Nowhere"}',
            b'{"cmd": "click", "path": "Canvas/TopBar/BalanceText"}',
            b'{"cmd": "text", "path": "Canvas/Board"}',
            b'{"cmd": "drag", "from": {"bed": 99}, "to": {"bed": 0}}',
            b'{"cmd": "drag", "from": {"bed": -1}, "to": {"bed": 0}}',
            b'{"cmd": "key", "key": "F", "frames": 0}',
            b'{"cmd": "set", "key": "k", "type": "int", "value": 4294967296}',
            b'{"cmd": "set", "key": "k", "type": "int", "value": 1.5}',
            b'{"cmd": "set", "key": "k", "type": "blob", "value": 1}',
            b'{"cmd": "set", "key": "k", "type": "string", "value": 3}',
            b'{"cmd": "get"}',
            b"\xff\xfe{\"cmd\": \"state\"}",
            b'{"cmd": "find", "path": "' + b"a/" * 5000 + b'"}',
        ]
        for line in cases:
            with self.subTest(line=line[:60]):
                reply = self.game.send_raw(line)
                self.assertIs(reply["ok"], False)
                self.assertIsInstance(reply["error"], str)
                self.assertTrue(reply["error"])
        self.assertEqual(self.game.state()["balance"], "0")

    def test_click_opens_and_closes_a_popup(self):
        self.game.ok(cmd="click", path="Canvas/TopBar/SettingsButton")
        self.assertEqual(self.game.state()["popups"], ["SettingsPopUp"])
        fader = self.game.ok(cmd="find", path="Canvas/Popups/Fader")
        self.assertTrue(fader["active"])
        self.game.ok(cmd="click", path="Canvas/Popups/SettingsPopUp/CloseButton")
        self.assertEqual(self.game.state()["popups"], [])
        self.assertFalse(self.game.ok(cmd="find", path="Canvas/Popups/Fader")["active"])
        # A hidden button cannot be pressed.
        reply = self.game.send(cmd="click", path="Canvas/Popups/SettingsPopUp/CloseButton")
        self.assertIs(reply["ok"], False)

    def test_find_says_whether_a_button_presses_and_which_picture_an_image_shows(self):
        shop = self.game.ok(cmd="find", path="Canvas/BottomBar/ShopButton")
        self.assertIs(shop["interactable"], True)
        self.assertEqual(shop["sprite"], "icon_shop")
        # A masked shop row cannot be bought; a label has neither field.
        self.assertIs(self.game.ok(cmd="find", path="Canvas/Popups/ShopPopUp/Content/Row3/3")["interactable"], False)
        title = self.game.ok(cmd="find", path="Canvas/TopBar/BalanceText")
        self.assertNotIn("interactable", title)
        self.assertNotIn("sprite", title)

    def test_state_tells_the_language_chosen(self):
        self.assertEqual(self.game.state()["language"], {"option": 0, "text": "English"})
        self.game.ok(cmd="click", path="Canvas/TopBar/SettingsButton")
        self.game.ok(cmd="advance", seconds=0.5)
        self.game.ok(cmd="choose", path="Canvas/Popups/SettingsPopUp/Language/Selector", option=3)
        self.assertEqual(self.game.state()["language"]["option"], 3)

    def test_escape_closes_a_popup_and_then_asks_before_quitting(self):
        self.game.ok(cmd="click", path="Canvas/TopBar/SettingsButton")
        self.game.ok(cmd="key", key="Escape")
        state = self.game.state()
        self.assertEqual((state["popups"], state["quitRequested"]), ([], False))
        self.game.ok(cmd="key", key="Escape")
        self.assertEqual(self.game.state()["popups"], ["QuitPopUp"])
        self.game.ok(cmd="click", path="QuitConfirm/QuitPopUp/Card/QuitButton")
        state = self.game.state()
        self.assertEqual((state["popups"], state["quitRequested"]), ([], True), "the driver only reports it")
        reply = self.game.send(cmd="window")
        self.assertIs(reply["ok"], False)
        self.assertIn("window only", reply["error"])

    def test_find_reports_the_tree(self):
        bed = self.game.ok(cmd="find", path="Canvas/Board/Beds/Bed7")
        self.assertEqual(bed["name"], "Bed7")
        self.assertEqual(bed["tag"], "Platform")
        self.assertFalse(bed["active"])
        self.assertFalse(bed["activeInHierarchy"])
        self.assertEqual(bed["children"], [])
        close = self.game.ok(cmd="find", path="Canvas/Popups/SettingsPopUp/CloseButton")
        self.assertTrue(close["active"])
        self.assertFalse(close["activeInHierarchy"])
        beds = self.game.ok(cmd="find", path="Canvas/Board/Beds")
        self.assertEqual(beds["children"], [f"Bed{n}" for n in range(1, 26)])

    def test_text_tap_drag_and_key_commands(self):
        self.assertEqual(self.game.ok(cmd="text", path="Canvas/TopBar/BalanceText")["text"], "0")
        self.game.ok(cmd="tap", path="Canvas/SellZone")
        self.game.ok(cmd="drag", **{"from": {"bed": 0}, "to": {"bed": 1}})
        self.game.ok(cmd="drag", **{"from": "Canvas/Board/Beds/Bed1", "to": "Canvas/SellZone"})
        self.game.ok(cmd="key", key="F", frames=3)

    def test_store_entries_by_type(self):
        cases = [
            ("int", "Coins", -2147483648),
            ("int", "Level", 2147483647),
            ("float", "Cash", 12.5),
            ("string", "Account", "tên người chơi ผู้เล่น'); DROP TABLE x;--"),
            ("string", "Empty", ""),
        ]
        for type_, key, value in cases:
            with self.subTest(key=key):
                self.game.ok(cmd="set", key=key, type=type_, value=value)
                got = self.game.ok(cmd="get", key=key)
                self.assertEqual((got["type"], got["value"]), (type_, value))
        entries = self.game.ok(cmd="keys")["entries"]
        for type_, key, value in cases:
            self.assertEqual(entries[key], {"type": type_, "value": value})
        self.game.ok(cmd="delete", key="Coins")
        self.assertEqual(self.game.ok(cmd="get", key="Coins")["type"], None)
        self.assertNotIn("Coins", self.game.ok(cmd="keys")["entries"])


class Persistence(unittest.TestCase):
    def test_quit_saves_and_the_next_start_reads_it_back(self):
        with temp_data_dir() as d:
            with Game(d) as game:
                game.ok(cmd="set", key="Account", type="string", value="kitty@example.org")
                game.ok(cmd="set", key="Cash", type="float", value=0.1)
                game.ok(cmd="quit")
                self.assertEqual(game.wait(), 0)
            with Game(d) as game:
                self.assertEqual(game.ok(cmd="get", key="Account")["value"], "kitty@example.org")
                self.assertAlmostEqual(game.ok(cmd="get", key="Cash")["value"], 0.1, places=6)

    def test_end_of_input_quits_and_saves(self):
        with temp_data_dir() as d:
            game = Game(d)
            game.ok(cmd="set", key="NumberOfMerges", type="string", value="57")
            game.proc.stdin.close()
            self.assertEqual(game.wait(), 0)
            with Game(d) as again:
                self.assertEqual(again.ok(cmd="get", key="NumberOfMerges")["value"], "57")

    def test_pause_saves_before_a_kill(self):
        with temp_data_dir() as d:
            with Game(d) as game:
                game.ok(cmd="set", key="HighestLevel", type="int", value=9)
                reply = game.ok(cmd="pause")
                self.assertTrue(reply["durable"], reply)
                self.assertNotIn("error", reply)
                game.ok(cmd="resume")
                game.ok(cmd="kill")
                self.assertEqual(game.wait(), 0)
            with Game(d) as game:
                self.assertEqual(game.ok(cmd="get", key="HighestLevel")["value"], 9)


class HeadlessRun(unittest.TestCase):
    def test_runs_for_the_given_seconds_and_exits_cleanly(self):
        with temp_data_dir() as d:
            done = subprocess.run(
                [game_binary(), "--headless", "--seconds", "5", "--data-dir", d],
                capture_output=True,
                timeout=120,
            )
            self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
            self.assertTrue(os.path.exists(os.path.join(d, "logs", "purrmerge.log")))

    def test_a_missing_scene_is_a_clear_error(self):
        with temp_data_dir() as d:
            os.makedirs(os.path.join(d, "assets", "scenes"))
            with open(os.path.join(d, "assets", "scenes", "game.json"), "w") as f:
                f.write("{ not json")
            done = subprocess.run(
                [game_binary(), "--headless", "--seconds", "1", "--data-dir", d, "--assets", os.path.join(d, "assets")],
                capture_output=True,
                timeout=120,
            )
            self.assertEqual(done.returncode, 1)
            self.assertIn(b"not valid JSON", done.stderr)


if __name__ == "__main__":
    unittest.main()
