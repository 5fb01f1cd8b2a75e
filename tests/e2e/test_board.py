"""Dragging, merging, selling and auto-merge, driven through the real binary."""

import unittest

from driver_client import Game, temp_data_dir


def cats(state):
    return [b["cat"] for b in state["beds"]]


class Board(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()

    def tearDown(self):
        self.dir.cleanup()

    def test_merging_the_starting_cats_makes_a_level_two_cat_that_survives_a_restart(self):
        with Game(self.dir.name) as game:
            game.ok(cmd="drag", **{"from": {"bed": 0}, "to": {"bed": 1}})
            state = game.state()
            self.assertEqual(cats(state)[:3], [None, "2", None])
            self.assertEqual(state["highestLevel"], 2)
            self.assertEqual(game.ok(cmd="get", key="NumberOfMerges")["value"], "1")
            self.assertEqual(state["numberOfMerges"], 1)
            board = cats(state)
            game.ok(cmd="quit")
            self.assertEqual(game.wait(), 0)
        with Game(self.dir.name) as game:
            self.assertEqual(cats(game.state()), board)

    def test_move_swap_and_sell(self):
        with Game(self.dir.name) as game:
            game.ok(cmd="drag", **{"from": {"bed": 0}, "to": {"bed": 3}})  # an empty bed: the cat moves
            game.ok(cmd="advance", seconds=0.2)
            self.assertEqual(cats(game.state())[:4], [None, "1", None, "1"])
            game.ok(cmd="drag", **{"from": {"bed": 1}, "to": "Canvas/SellZone"})
            game.ok(cmd="advance", seconds=0.3)
            state = game.state()
            self.assertEqual(cats(state)[:4], [None, None, None, "1"])
            self.assertEqual(state["balance"], "33")  # a third of 100, the remainder dropped
            # A drop on nothing slides the cat back to its bed.
            game.ok(cmd="drag", **{"from": {"bed": 3}, "to": "Canvas/TopBar/BalanceText"})
            game.ok(cmd="advance", seconds=0.2)
            self.assertEqual(cats(game.state())[:4], [None, None, None, "1"])

    def test_auto_merge_merges_a_pair_each_second_and_counts_down(self):
        with Game(self.dir.name) as game:
            game.without_gifts()
            game.ok(cmd="click", path="Canvas/PowerUps/AutoMergeButton")
            game.ok(cmd="click", path="Canvas/Popups/AutoMergePopUp/WatchButton")
            state = game.state()
            self.assertEqual(cats(state)[:2], ["2", None])
            self.assertEqual(state["autoMerge"]["text"], "02 : 59")
            self.assertTrue(state["autoMerge"]["shown"])
            # The first level-2 cat is announced; the pop-up would pause the game a second later.
            self.assertIn("NewCatPopUp", state["popups"])
            game.ok(cmd="click", path="Canvas/Popups/NewCatPopUp/OkButton")
            game.ok(cmd="advance", seconds=2.05)
            self.assertEqual(game.state()["autoMerge"]["text"], "02 : 57")
            game.ok(cmd="advance", seconds=180)
            state = game.state()
            self.assertFalse(state["autoMerge"]["shown"])
            self.assertEqual(state["autoMerge"]["timer"], 180)


if __name__ == "__main__":
    unittest.main()


class CrashAfterAChange(unittest.TestCase):
    """A crash between a change and the next autosave restores one frame's state."""

    def test_a_kill_right_after_a_merge_a_purchase_and_a_new_bed_keeps_them_all(self):
        with temp_data_dir() as d:
            with Game(d) as game:
                game.ok(cmd="advance", seconds=20)  # the starting cats earn the price of a cat
                game.ok(cmd="quit")
                game.wait()
            with Game(d) as game:
                game.ok(cmd="click", path="Canvas/BottomBar/QuickBuy/1")  # buy a level-1 cat
                game.ok(cmd="drag", **{"from": {"bed": 0}, "to": {"bed": 1}})  # merge
                game.ok(cmd="click", path="Canvas/Popups/NewCatPopUp/OkButton")  # the level-2 cat shown
                game.ok(cmd="click", path="Canvas/BottomBar/NewBedButton")
                game.ok(cmd="click", path="Canvas/Popups/KennelPopUp/WatchButton")  # a bed for a video
                before = game.state()
                self.assertLess(before["gameTime"], 15, "well before the first autosave")
                game.ok(cmd="kill")
                game.wait()
            with Game(d) as game:
                after = game.state()
                self.assertEqual(cats(after), cats(before))
                self.assertEqual(after["activeBeds"], before["activeBeds"])
                self.assertEqual(after["numberOfMerges"], 1)
                self.assertEqual(after["highestLevel"], 2)
                # The balance of the last frame before the kill, not of the last autosave.
                self.assertEqual(after["balance"], before["balance"])
