"""The settings every player may want, through the settings pop-up and the keys, kept for the next
start: the volume, the sound off, reduced motion, the text size and the number format."""

import unittest

from driver_client import Game, temp_data_dir

PANEL = "Canvas/Popups/SettingsPopUp"


class Settings(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()

    def tearDown(self):
        self.dir.cleanup()

    def shown(self, game):
        return {name: game.ok(cmd="text", path=f"{PANEL}/{name}")["text"]
                for name in ("Volume/Figure", "Motion/Button/State", "TextSize/Button/State",
                             "Numbers/Button/State", "SoundButton/State")}

    def test_every_setting_is_kept_for_the_next_start(self):
        with Game(self.dir.name) as game:
            game.ok(cmd="set", key="Tutorial Watched", type="int", value=1)
            game.ok(cmd="set", key="TotalCurrency", type="string", value="1234567")
            game.reload()
            self.assertEqual(game.state()["balanceText"], "1.23M")
            game.ok(cmd="click", path="Canvas/TopBar/SettingsButton")
            game.ok(cmd="advance", seconds=0.6)
            self.assertEqual(self.shown(game), {"Volume/Figure": "100 %", "Motion/Button/State": "Off",
                                                "TextSize/Button/State": "100 %", "Numbers/Button/State": "1.23M",
                                                "SoundButton/State": "On"})
            # A finger on the bar's left quarter: 20 % + a quarter of the way to 100 %.
            bar = game.ok(cmd="find", path=f"{PANEL}/Volume/Slider")["position"]
            game.ok(cmd="touch", phase="down", at={"x": bar[0] - 70, "y": bar[1]})
            game.ok(cmd="touch", phase="up")
            game.ok(cmd="click", path=f"{PANEL}/Motion/Button")
            for _ in range(2):
                game.ok(cmd="click", path=f"{PANEL}/TextSize/Button")
            game.ok(cmd="click", path=f"{PANEL}/Numbers/Button")
            game.ok(cmd="key", key="M")  # the sound off, as the sound button
            game.ok(cmd="advance", seconds=1.2)
            chosen = self.shown(game)
            self.assertEqual(chosen, {"Volume/Figure": "40 %", "Motion/Button/State": "On",
                                      "TextSize/Button/State": "150 %", "Numbers/Button/State": "1.23e6",
                                      "SoundButton/State": "Off"})
            self.assertTrue(game.state()["balanceText"].endswith("e6"), game.state()["balanceText"])
            game.ok(cmd="kill")
            game.wait()
        with Game(self.dir.name) as game:
            stored = {k: game.ok(cmd="get", key=k)["value"] for k in
                      ("SettingVolume", "SettingSoundOn", "SettingReducedMotion", "SettingTextSize",
                       "SettingNumberFormat")}
            self.assertEqual(stored, {"SettingVolume": 40, "SettingSoundOn": 0, "SettingReducedMotion": 1,
                                      "SettingTextSize": 150, "SettingNumberFormat": 1})
            game.ok(cmd="click", path="Canvas/TopBar/SettingsButton")
            game.ok(cmd="advance", seconds=0.6)
            self.assertEqual(self.shown(game), chosen)
            self.assertTrue(game.state()["balanceText"].endswith("e6"))
            # The sound comes on again at the chosen volume.
            game.ok(cmd="key", key="M")
            game.ok(cmd="advance", seconds=0.1)
            self.assertEqual(game.ok(cmd="text", path=f"{PANEL}/SoundButton/State")["text"], "On")
            self.assertEqual(game.ok(cmd="get", key="SettingSoundOn")["value"], 1)

    def test_with_reduced_motion_the_message_is_there_at_once(self):
        with Game(self.dir.name) as game:
            game.ok(cmd="set", key="SettingReducedMotion", type="int", value=1)
            game.ok(cmd="set", key="Tutorial Watched", type="int", value=1)
            game.reload()
            game.ok(cmd="click", path="Canvas/BottomBar/QuickBuy/1")  # too little money: the message
            game.ok(cmd="advance", seconds=1 / 30)
            message = game.ok(cmd="find", path="Canvas/MessageAnchor/Message")
            self.assertTrue(message["activeInHierarchy"])
            anchor = game.ok(cmd="find", path="Canvas/MessageAnchor")["position"]
            self.assertAlmostEqual(message["position"][1] - anchor[1], 1314, delta=1)


if __name__ == "__main__":
    unittest.main()
