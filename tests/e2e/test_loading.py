"""The loading screen and the tuning sheets, driven through the real binary."""

import os
import unittest

from driver_client import Game, temp_data_dir


class Loading(unittest.TestCase):
    def test_the_loading_screen_covers_the_game_until_the_embedded_sheets_arrive(self):
        with temp_data_dir() as d, Game(d, reveal=False) as game:
            state = game.state()
            self.assertEqual(state["loading"]["text"], "Connecting...")
            self.assertTrue(state["loading"]["shown"])
            self.assertEqual(state["loading"]["progress"], 0)
            self.assertFalse(game.ok(cmd="find", path="Canvas")["active"])
            before = os.path.join(d, "loading.png")
            game.ok(cmd="screenshot", path=before)

            game.wait_for_game()
            state = game.state()
            self.assertFalse(state["loading"]["shown"])
            self.assertFalse(state["loading"]["retryShown"])
            self.assertEqual(state["loading"]["progress"], 5)
            self.assertTrue(state["sdkInitialized"])
            self.assertTrue(state["featureSwitch"])
            self.assertEqual(set(state["tuning"]["downloads"]),
                             {"General_Values", "Regional_Features", "Reward_on_Merges", "Level_And_Reward", "Spin_Page"})
            # One row per list position 0 to 52: a player at level 52 reads position 52.
            self.assertEqual(len(state["tuning"]["buyablePetLeves"]), 53)
            self.assertEqual(state["tuning"]["cashRewardAmountRange"], [100, 300, 600, 1000, 1500])
            after = os.path.join(d, "board.png")
            game.ok(cmd="screenshot", path=after)
            with open(before, "rb") as a, open(after, "rb") as b:
                self.assertNotEqual(a.read(), b.read())
            for sheet in state["tuning"]["downloads"]:
                self.assertTrue(os.path.exists(os.path.join(d, sheet + ".csv")), sheet)

    def test_an_advertising_sdk_that_fails_to_start_leaves_the_retry(self):
        env = dict(os.environ, PURRMERGE_ADS_INIT_OK="0")
        with temp_data_dir() as d, Game(d, reveal=False, env=env) as game:
            game.ok(cmd="advance", seconds=0.5)
            state = game.state()
            self.assertFalse(state["sdkInitialized"])
            self.assertEqual(state["loading"]["text"], "Please check connection")
            self.assertTrue(state["loading"]["retryShown"])
            game.ok(cmd="click", path="Loading/RetryButton")
            state = game.state()
            self.assertTrue(state["loading"]["shown"])
            self.assertTrue(state["loading"]["retryShown"])  # shown again: the SDK is still down


if __name__ == "__main__":
    unittest.main()
