"""Gifts, the balloon and its surprises, driven through the real binary."""

import unittest

from driver_client import Game, temp_data_dir

GIFT_BOX = "Canvas/PowerUps/Gift/Button"
BALLOON = "Canvas/Board/Balloon"


def cats(state):
    return [b["cat"] for b in state["beds"] if b["active"]]


class PowerUps(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()

    def tearDown(self):
        self.dir.cleanup()

    def test_gifts_fill_the_free_beds_and_a_tap_on_the_box_takes_a_second_off(self):
        with Game(self.dir.name) as game:
            gift = game.state()["gift"]
            self.assertEqual(gift["previewLevel"], 1)
            self.assertEqual(gift["preview"], "cat_01")
            self.assertEqual(gift["cycle"], 10)
            left = gift["timeToSpawn"]
            self.assertGreater(left, 1)
            game.ok(cmd="click", path=GIFT_BOX)
            gift = game.state()["gift"]
            self.assertEqual(gift["timeToSpawn"], left - 1)
            self.assertEqual(gift["text"], str(left - 1))

            game.ok(cmd="advance", seconds=55)
            state = game.state()
            self.assertEqual(cats(state), ["1"] * 6, "the four free beds took a gift each")
            self.assertEqual(state["gift"]["dropped"], 4)
            self.assertEqual(state["gift"]["text"], "0", "every bed is taken: the countdown waits at 0")
            boxes = next(a for a in state["achievements"] if a["counter"] == "open40GiftBoxes")
            self.assertEqual(boxes["count"], 4)

    def test_the_balloon_comes_after_four_undisturbed_minutes_and_its_touch_applies_a_surprise(self):
        with Game(self.dir.name) as game:
            game.ok(cmd="advance", seconds=230)
            balloon = game.state()["balloon"]
            self.assertFalse(balloon["shown"])
            self.assertEqual(balloon["interval"], 240)
            self.assertLess(balloon["secondsLeft"], 15)
            for _ in range(40):
                if game.state()["balloon"]["shown"]:
                    break
                game.ok(cmd="advance", seconds=0.5)
            balloon = game.state()["balloon"]
            self.assertTrue(balloon["shown"])
            self.assertEqual(balloon["secondsLeft"], 240)
            self.assertIsNotNone(balloon["position"])

            game.ok(cmd="tap", path=BALLOON)  # below 600 Cash: no video, the surprise comes at once
            state = game.state()
            self.assertFalse(state["balloon"]["shown"])
            self.assertEqual(state["balloon"]["surprises"], 1)
            self.assertEqual(state["videoRewardId"], 8)
            self.assertEqual(state["adsWatched"], 1)
            drawn = state["balloon"]["lastSurprise"]
            self.assertIn(drawn, range(6))
            # Every surprise but the prize runs the balloon mode: gifts every 5 s.
            self.assertEqual(state["balloonMode"]["enabled"], drawn != 5)
            self.assertEqual(state["balloonMode"]["shown"], drawn != 5)
            if drawn != 5:
                self.assertEqual(state["balloonMode"]["text"], "02 : 59")
            self.assertEqual(state["doubleMoney"]["enabled"], drawn in (2, 3))
            self.assertEqual(state["autoMerge"]["shown"], drawn in (0, 1, 2, 3))

    def test_the_gift_spawner_can_be_switched_off(self):
        with Game(self.dir.name) as game:
            self.assertEqual(game.ok(cmd="enable", path="Systems/Spawner", component="Spawner",
                                     enabled=False)["enabled"], False)
            game.ok(cmd="advance", seconds=25)
            self.assertEqual(game.state()["gift"]["dropped"], 0)
            for bad, error in [({"component": "Nothing", "enabled": False}, "has no component Nothing"),
                               ({"component": "Spawner", "enabled": 0}, "must be true or false"),
                               ({"component": "Spawner"}, "enabled")]:
                reply = game.send(cmd="enable", path="Systems/Spawner", **bad)
                self.assertFalse(reply["ok"])
                self.assertIn(error, reply["error"])


if __name__ == "__main__":
    unittest.main()
