"""The spin wheel through the real binary: its page from the main screen, a spin paid by a
video (granted at once below the Cash threshold), the lights and the result, the notice."""

import unittest

from driver_client import Game, temp_data_dir

PAGE = "Canvas/Popups/SpinPage"
OPEN = "Canvas/BottomBar/SpinButton"
SPIN = f"{PAGE}/SpinButton"
NOTICE = f"{PAGE}/Notice"
NOTICE_TEXT = "Cash and prize pieces are game rewards with no money value. They are never paid out."


class SpinWheel(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()

    def tearDown(self):
        self.dir.cleanup()

    def test_a_spin_grants_its_prize_lights_the_wheel_and_shows_the_result(self):
        with Game(self.dir.name) as game:
            game.ok(cmd="click", path=OPEN)
            state = game.state()
            self.assertIn("SpinPage", state["popups"])
            self.assertTrue(state["spin"]["pageShown"])
            self.assertEqual(state["spin"]["iPhoneText"], "0/200")
            self.assertEqual(game.ok(cmd="text", path=NOTICE)["text"], NOTICE_TEXT)
            self.assertTrue(game.ok(cmd="find", path=NOTICE)["activeInHierarchy"])

            game.ok(cmd="click", path=SPIN)
            self.assertFalse(game.state()["spin"]["buttonEnabled"])
            self.assertFalse(game.send(cmd="click", path=SPIN)["ok"], "a turning wheel cannot be spun again")
            game.ok(cmd="advance", seconds=1)
            spin = game.state()["spin"]
            self.assertTrue(spin["spinning"])
            self.assertIsNotNone(spin["litSegment"])
            balance = int(game.state()["balance"])
            won_pieces = spin["iPhone"] + spin["airPod"]

            # Half a second for the video, (16 + segment + 1) steps of 0.1 s, then a second.
            game.ok(cmd="advance", seconds=3.5)
            spin = game.state()["spin"]
            self.assertTrue(spin["panelShown"])
            self.assertTrue(spin["buttonEnabled"])
            self.assertFalse(spin["spinning"])
            self.assertEqual(spin["litSegment"], spin["drawnSegment"])
            if spin["drawnSegment"] == 7:
                self.assertTrue(spin["panelText"].startswith("Points Rewarded: "), spin["panelText"])
                self.assertEqual(won_pieces, 0)
            else:
                self.assertRegex(spin["panelText"], r"^You recieved \d+ (iPhone|AirPod) piece\(s\)$")
                self.assertGreater(won_pieces, 0)
                self.assertEqual(spin["iPhoneText"], f"{spin['iPhone']}/200")
            self.assertGreaterEqual(int(game.state()["balance"]), balance)
            self.assertEqual(game.state()["adsWatched"], 1)
            self.assertEqual(game.ok(cmd="text", path=NOTICE)["text"], NOTICE_TEXT)

            game.ok(cmd="click", path=f"{PAGE}/ResultPanel/OkButton")
            self.assertFalse(game.state()["spin"]["panelShown"])
            game.ok(cmd="click", path=f"{PAGE}/CloseButton")
            state = game.state()
            self.assertNotIn("SpinPage", state["popups"])
            self.assertFalse(state["spin"]["pageShown"])

    def test_the_pieces_survive_a_restart(self):
        with Game(self.dir.name) as game:
            game.ok(cmd="set", key="iPhone", type="int", value=12)
            game.ok(cmd="set", key="AirPod", type="int", value=3)
            game.ok(cmd="click", path=OPEN)
            self.assertEqual(game.state()["spin"]["iPhoneText"], "12/200")
            game.ok(cmd="quit")
            self.assertEqual(game.wait(), 0)
        with Game(self.dir.name) as game:
            game.ok(cmd="click", path=OPEN)
            spin = game.state()["spin"]
            self.assertEqual((spin["iPhone"], spin["airPod"]), (12, 3))
            self.assertEqual(spin["airPodText"], "3/200")


if __name__ == "__main__":
    unittest.main()
