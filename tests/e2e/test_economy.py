"""Earning, buying and keeping the balance, driven through the real binary."""

import unittest

from driver_client import Game, temp_data_dir

SHOP_BUTTON = "Canvas/BottomBar/ShopButton"
SHOP_CLOSE = "Canvas/Popups/ShopPopUp/CloseButton"
NEW_BED_BUTTON = "Canvas/BottomBar/NewBedButton"
WATCH_FOR_BED = "Canvas/Popups/KennelPopUp/WatchButton"


def buy_button(level):
    return f"Canvas/Popups/ShopPopUp/Content/Row{level}/{level}"


class Economy(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()

    def tearDown(self):
        self.dir.cleanup()

    def test_starting_cats_earn_and_a_bought_cat_takes_the_next_bed_and_the_balance_survives_a_restart(self):
        with Game(self.dir.name) as game:
            # Two level-1 cats pay 4 each second; the first ticks come one second in.
            game.ok(cmd="advance", seconds=10.5)
            state = game.state()
            self.assertEqual(state["balance"], "80")
            self.assertEqual(state["balanceText"], "80")

            game.ok(cmd="advance", seconds=3)
            self.assertEqual(game.state()["balance"], "104")
            game.ok(cmd="click", path=SHOP_BUTTON)
            game.ok(cmd="click", path=buy_button(1))
            state = game.state()
            self.assertEqual(state["balance"], "4")
            self.assertEqual([b["cat"] for b in state["beds"][:4]], ["1", "1", "1", None])
            self.assertEqual(state["catCounters"]["cat0"], 1)
            self.assertEqual(state["prices"][0], "100")
            game.ok(cmd="quit")
            self.assertEqual(game.wait(), 0)

        with Game(self.dir.name) as game:
            state = game.state()
            self.assertEqual(state["balance"], "4")
            self.assertEqual(state["balanceText"], "4")
            self.assertEqual(state["catCounters"]["cat0"], 1)

    def test_a_purchase_without_enough_money_shows_the_message_and_takes_nothing(self):
        with Game(self.dir.name) as game:
            game.ok(cmd="click", path=SHOP_BUTTON)
            # Level 1 is on sale from the start (the others wait for merges); nothing is earned yet.
            game.ok(cmd="click", path=buy_button(1))
            state = game.state()
            self.assertEqual(state["notices"], ["NOT ENOUGH MONEY"])
            self.assertEqual(state["balance"], "0")
            self.assertEqual(sum(1 for b in state["beds"] if b["cat"]), 2)
            # The message panel slides in over 0.3 s and shows the text.
            game.ok(cmd="advance", seconds=0.5)
            self.assertEqual(game.ok(cmd="text", path="Canvas/MessageAnchor/Message/Text")["text"], "NOT ENOUGH MONEY")
            self.assertTrue(game.ok(cmd="find", path="Canvas/MessageAnchor/Message")["active"])
            game.ok(cmd="advance", seconds=4)
            self.assertFalse(game.ok(cmd="find", path="Canvas/MessageAnchor/Message")["active"])

    def test_an_opened_bed_stays_open_after_a_restart(self):
        with Game(self.dir.name) as game:
            self.assertEqual(game.state()["activeBeds"], 6)
            game.ok(cmd="click", path=NEW_BED_BUTTON)
            self.assertIn("KennelPopUp", game.state()["popups"])
            game.ok(cmd="click", path=WATCH_FOR_BED)
            state = game.state()
            self.assertEqual(state["activeBeds"], 7)
            self.assertNotIn("KennelPopUp", state["popups"])
            game.ok(cmd="quit")
            game.wait()
        with Game(self.dir.name) as game:
            state = game.state()
            self.assertEqual(state["activeBeds"], 7)
            self.assertEqual([b["active"] for b in state["beds"]], [True] * 7 + [False] * 18)

    def test_with_every_bed_open_the_new_bed_button_is_gone_also_after_a_restart(self):
        with Game(self.dir.name) as game:
            beds = len(game.state()["beds"])
            for _ in range(beds - game.state()["activeBeds"]):
                game.ok(cmd="click", path=NEW_BED_BUTTON)
                game.ok(cmd="click", path=WATCH_FOR_BED)
            self.assertEqual(game.state()["activeBeds"], beds)
            self.assertFalse(game.ok(cmd="find", path=NEW_BED_BUTTON)["active"])
            game.ok(cmd="quit")
            self.assertEqual(game.wait(), 0)
        with Game(self.dir.name) as game:
            self.assertEqual(game.state()["activeBeds"], beds)
            self.assertFalse(game.ok(cmd="find", path=NEW_BED_BUTTON)["active"])


if __name__ == "__main__":
    unittest.main()
