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
            game.without_gifts()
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

    def test_the_shop_opens_at_the_best_cat_on_sale_and_scrolls_to_its_last_row(self):
        with Game(self.dir.name) as game:
            for level in range(1, 6):
                game.ok(cmd="set", key=f"Unlockable{level}", type="int", value=1)
                game.ok(cmd="set", key=f"Unlocked{level}", type="int", value=1)
            game.ok(cmd="set", key="Unlockable6", type="int", value=1)
            game.ok(cmd="click", path=SHOP_BUTTON)
            state = game.state()
            rows = state["shopRows"]
            self.assertEqual(len(rows), 52)
            self.assertEqual(rows[0], {"level": 1, "masked": False, "unlock": False, "priceText": "100",
                                       "buyEnabled": True})
            self.assertEqual(rows[5], {"level": 6, "masked": False, "unlock": True, "priceText": "Unlock",
                                       "buyEnabled": False})
            self.assertEqual(rows[6], {"level": 7, "masked": True, "unlock": False, "priceText": "???",
                                       "buyEnabled": False})
            # Level 5 at the top: four rows of 150 and their gaps of 12 above it.
            self.assertEqual(state["shopScroll"]["offset"], [0, 4 * 162])
            self.assertEqual(state["quickBuy"], {"level": 1, "name": "1", "ad": False, "priceText": "100"})

            end = game.ok(cmd="scroll", path="Canvas/Popups/ShopPopUp/Viewport", by=[0, 100000])
            self.assertEqual(end["offset"], end["range"])
            self.assertEqual(game.state()["shopScroll"]["offset"], end["range"])
            back = game.ok(cmd="scroll", path="Canvas/Popups/ShopPopUp/Content", by=[0, -400])
            self.assertEqual(back["offset"], [0, end["range"][1] - 400])
            self.assertEqual(game.ok(cmd="scroll", path="Canvas/Popups/ShopPopUp/Content", by=[0, 10])["offset"],
                             back["offset"], "within the drag threshold: a tap")
            for request, words in [({"path": SHOP_BUTTON, "by": [0, 10]}, "no scroll view"),
                                   ({"path": "Canvas/Popups/ShopPopUp/Viewport", "by": [0]}, "[x, y]"),
                                   ({"path": "Canvas/Popups/ShopPopUp/Viewport", "by": [0, 1e9]}, "million")]:
                reply = game.send(cmd="scroll", **request)
                self.assertFalse(reply["ok"], request)
                self.assertIn(words, reply["error"])
            game.ok(cmd="click", path=SHOP_CLOSE)
            reply = game.send(cmd="scroll", path="Canvas/Popups/ShopPopUp/Viewport", by=[0, 100])
            self.assertIn("not shown", reply["error"])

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
