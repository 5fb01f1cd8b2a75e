"""Cash offers paid at once or after a rewarded video, and achievements kept through a crash,
driven through the real binary."""

import os
import unittest

from bot_player import first_equal_pair
from driver_client import DriverError, Game, temp_data_dir

OFFER = "CashRewardPopUp"
CLAIM = "Canvas/Popups/CashRewardPopUp/ClaimButton"
VIDEO = "Canvas/VideoOverlay/Panel"
VIDEO_CLOSE = "Canvas/VideoOverlay/Panel/CloseButton"
# Pop-ups merges open besides the offer, and how a player closes them.
CLOSE = {"NewBedPopUp": "Canvas/Popups/NewBedPopUp/OkButton", "RatePopUp": "Canvas/Popups/RatePopUp/CloseButton",
         "NewCatPopUp": "Canvas/Popups/NewCatPopUp/OkButton"}


def achievement(state, counter):
    return next(a for a in state["achievements"] if a["counter"] == counter)


class Cash(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()
        self.data = os.path.join(self.dir.name, "data")
        self.settings = os.path.join(self.dir.name, "settings.toml")
        with open(self.settings, "w") as f:
            f.write("[ads]\nvideo_seconds = 2\n")

    def tearDown(self):
        self.dir.cleanup()

    def game(self):
        return Game(self.data, extra_args=["--settings", self.settings])

    @staticmethod
    def can_buy(state):
        """The bar's offer costs no video and can be paid: a video offer is free below 600 Cash."""
        offer = state["quickBuy"]
        if offer["ad"]:
            return state["cash"] < 600
        return int(state["balance"]) > int(state["prices"][offer["level"] - 1])

    def merge_until_offer(self, game):
        """Merges as a player does until a merge opens the Cash offer; returns the state then."""
        for _ in range(100):
            state = game.state()
            if OFFER in state["popups"]:
                return state
            for popup in state["popups"]:
                game.ok(cmd="click", path=CLOSE[popup])
            pair = first_equal_pair(state)
            if pair is not None:
                game.ok(cmd="drag", **{"from": {"bed": pair[0]}, "to": {"bed": pair[1]}})
            elif self.can_buy(state):
                game.ok(cmd="click", path=game.quick_buy_path(state))  # what the bar offers
            else:
                game.ok(cmd="advance", seconds=5)  # the cats on the beds earn the next kitten
        raise DriverError(f"no Cash offer after 100 moves: {game.state()['cashOffers']} offers")

    def test_an_offer_below_600_cash_is_paid_at_once_and_from_600_after_the_whole_video(self):
        with self.game() as game:
            self.assertTrue(game.state()["featureSwitch"])
            state = self.merge_until_offer(game)
            # The pop-up waited its turn behind another: it shows (and pays) the offer made last,
            # which may be a silent level-up offer made meanwhile.
            offer = state["cashOffer"]
            self.assertGreater(state["cashOffers"], 1, "the first merge's new level made a silent offer")
            self.assertEqual(game.ok(cmd="text", path="Canvas/Popups/CashRewardPopUp/Amount")["text"], offer["shown"])

            game.ok(cmd="click", path=CLAIM)
            state = game.state()
            self.assertAlmostEqual(state["cash"], float(offer["shown"]), places=5)
            self.assertEqual(state["cashText"], offer["shown"])
            self.assertEqual(game.ok(cmd="text", path="Canvas/TopBar/Cash/Text")["text"], offer["shown"])
            self.assertEqual(state["adsWatched"], 1)
            self.assertEqual(state["videoRewardId"], 2)
            self.assertEqual(state["video"]["played"], 0)
            self.assertNotIn(OFFER, state["popups"])

            game.ok(cmd="set", key="Cash", type="float", value=600)
            offer = self.merge_until_offer(game)["cashOffer"]
            game.ok(cmd="click", path=CLAIM)
            game.ok(cmd="advance", seconds=0.1)
            state = game.state()
            self.assertTrue(state["video"]["shown"])
            self.assertAlmostEqual(state["video"]["secondsLeft"], 1.9, delta=0.05)
            self.assertTrue(game.ok(cmd="find", path=VIDEO)["activeInHierarchy"])
            self.assertEqual(state["cash"], 600)
            game.ok(cmd="advance", seconds=1.8)
            state = game.state()
            self.assertTrue(state["video"]["shown"])
            self.assertEqual(state["cash"], 600, "nothing before the video ends")
            self.assertEqual(state["adsWatched"], 1)
            game.ok(cmd="advance", seconds=0.2)
            state = game.state()
            self.assertFalse(state["video"]["shown"])
            self.assertAlmostEqual(state["cash"], 600 + float(offer["shown"]), places=3)
            self.assertEqual(state["adsWatched"], 2)
            self.assertEqual(state["video"]["played"], 1)
            self.assertNotIn(OFFER, state["popups"])

    def test_a_video_closed_early_pays_nothing_and_the_offer_can_still_be_claimed(self):
        with self.game() as game:
            game.ok(cmd="set", key="Cash", type="float", value=700)
            offer = self.merge_until_offer(game)["cashOffer"]
            game.ok(cmd="click", path=CLAIM)
            game.ok(cmd="advance", seconds=0.5)
            game.ok(cmd="click", path=VIDEO_CLOSE)
            game.ok(cmd="advance", seconds=3)
            state = game.state()
            self.assertEqual(state["video"], {"shown": False, "secondsLeft": None, "played": 1, "closedEarly": 1})
            self.assertEqual(state["cash"], 700)
            self.assertEqual(state["adsWatched"], 0)
            self.assertIn(OFFER, state["popups"])

            game.ok(cmd="click", path=CLAIM)
            game.ok(cmd="advance", seconds=2.1)
            state = game.state()
            self.assertAlmostEqual(state["cash"], 700 + float(offer["shown"]), places=3)
            self.assertEqual(state["adsWatched"], 1)
            self.assertEqual(state["video"]["played"], 2)

    def test_achievement_progress_survives_a_crash_after_the_autosave(self):
        with self.game() as game:
            for _ in range(3):
                self.merge_until_offer(game)
                game.ok(cmd="click", path="Canvas/Popups/CashRewardPopUp/CloseButton")
            # The merge that made the offer may also have shown a new cat.
            for popup in game.state()["popups"]:
                game.ok(cmd="click", path=CLOSE[popup])
            state = game.state()
            merges = achievement(state, "merge1200Times")["count"]
            bought = achievement(state, "buy50Cats")["count"]
            self.assertGreater(merges, 3)
            self.assertGreater(bought, 0)
            self.assertEqual(merges, state["numberOfMerges"])
            self.assertEqual(state["popups"], [])
            game.ok(cmd="advance", seconds=16)  # the autosave runs every 15 s of play
            game.ok(cmd="kill")
            self.assertEqual(game.wait(), 0)
        with self.game() as game:
            state = game.state()
            self.assertEqual(achievement(state, "merge1200Times")["count"], merges)
            self.assertEqual(achievement(state, "buy50Cats")["count"], bought)
            self.assertEqual(achievement(state, "merge1200Times")["target"], 1200)
            self.assertFalse(achievement(state, "merge1200Times")["claimable"])


if __name__ == "__main__":
    unittest.main()
