"""Saves the player carries (export, import, the refusals of bad files, the backup, the command line)
and the lifetime statistics, driven through the real binary."""

import json
import os
import subprocess
import unittest
import zlib

from driver_client import Game, game_binary, temp_data_dir

STATS = "PlayerPanels/StatisticsPopUp"


def checksum(entries):
    """The file's checksum, as the game writes it: CRC-32 of the entries written compactly."""
    text = json.dumps(entries, separators=(",", ":"), sort_keys=True, ensure_ascii=False)
    return "crc32:%08x" % (zlib.crc32(text.encode()) & 0xFFFFFFFF)


def resealed(save, change):
    """`save` with `change` applied to its entries and the checksum made to match again."""
    save = json.loads(json.dumps(save))
    change(save["entries"])
    save["checksum"] = checksum(save["entries"])
    return json.dumps(save, indent=1)


def set_entry(key, value, kind=None):
    def change(entries):
        for e in entries:
            if e["key"] == key:
                e["value"] = value
                if kind:
                    e["type"] = kind
                return
        entries.append({"key": key, "type": kind, "value": value})
    return change


class Saves(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()
        self.data = os.path.join(self.dir.name, "data")
        self.file = os.path.join(self.dir.name, "game.purrmerge")

    def tearDown(self):
        self.dir.cleanup()

    def played_game(self):
        """A game past its tutorial, with a merge made and the gift spawner off."""
        game = Game(self.data)
        game.ok(cmd="set", key="Tutorial Watched", type="int", value=1)
        game.reload()
        game.without_gifts()
        game.ok(cmd="advance", seconds=5)
        game.ok(cmd="drag", **{"from": {"bed": 0}, "to": {"bed": 1}})
        game.ok(cmd="click", path="Canvas/Popups/NewCatPopUp/OkButton")
        game.ok(cmd="advance", seconds=16)
        return game

    def test_export_play_on_import_brings_the_exported_game_back_exactly(self):
        with self.played_game() as game:
            reply = game.ok(cmd="export-save", path=self.file)
            exported = game.ok(cmd="keys")["entries"]
            self.assertEqual(reply["entries"], len(exported))
            balance = game.state()["balance"]
            with open(self.file) as f:
                save = json.load(f)
            self.assertEqual(save["format"], "purrmerge-save")
            self.assertEqual(save["formatVersion"], 1)
            self.assertTrue(save["gameVersion"])
            self.assertEqual(save["checksum"], checksum(save["entries"]))
            self.assertEqual({e["key"]: {"type": e["type"], "value": e["value"]} for e in save["entries"]}, exported)

            # Play on: a purchase, time, another save.
            game.ok(cmd="advance", seconds=30)
            game.ok(cmd="click", path=game.quick_buy_path())
            game.ok(cmd="advance", seconds=16)
            self.assertNotEqual(game.ok(cmd="keys")["entries"], exported)
            before_import = game.state()["balance"]

            reply = game.ok(cmd="import-save", path=self.file)
            self.assertEqual(game.ok(cmd="keys")["entries"], exported)
            game.wait_for_game()
            self.assertEqual(game.state()["balance"], balance)
            # The game it replaced is kept, and is itself a save that imports.
            with open(reply["backup"]) as f:
                backup = json.load(f)
            kept = {e["key"]: e["value"] for e in backup["entries"]}
            self.assertEqual(kept["TotalCurrency"], before_import)
            self.assertTrue(reply["backup"].startswith(os.path.join(self.data, "backups")))

    def test_the_player_is_asked_first_and_keep_playing_changes_nothing(self):
        with self.played_game() as game:
            game.ok(cmd="export-save", path=self.file)
            game.ok(cmd="advance", seconds=30)
            game.ok(cmd="click", path=game.quick_buy_path())
            game.ok(cmd="advance", seconds=1)
            now = game.ok(cmd="keys")["entries"]
            self.assertEqual(now["StatCatsBought"]["value"], 1)
            game.ok(cmd="import-save", path=self.file, ask=True)
            self.assertIn("ImportPopUp", game.state()["popups"])
            self.assertEqual(game.ok(cmd="text", path="PlayerPanels/ImportPopUp/Card/Body")["text"],
                             "Replace this game with the saved one?")
            game.ok(cmd="click", path="PlayerPanels/ImportPopUp/Card/KeepButton")
            game.ok(cmd="advance", seconds=0.1)
            self.assertNotIn("ImportPopUp", game.state()["popups"])
            self.assertFalse(os.path.exists(os.path.join(self.data, "backups")))
            # The purchase made after the export stands.
            self.assertEqual(game.ok(cmd="get", key="StatCatsBought")["value"], now["StatCatsBought"]["value"])

            game.ok(cmd="import-save", path=self.file, ask=True)
            game.ok(cmd="click", path="PlayerPanels/ImportPopUp/Card/ReplaceButton")
            game.ok(cmd="advance", seconds=1 / 60)
            game.wait_for_game()
            self.assertEqual(len(os.listdir(os.path.join(self.data, "backups"))), 1)
            with open(self.file) as f:
                saved = {e["key"]: e["value"] for e in json.load(f)["entries"]}
            self.assertEqual(game.state()["balance"], saved["TotalCurrency"])

    def test_bad_files_are_refused_with_what_is_wrong_and_the_game_is_untouched(self):
        with self.played_game() as game:
            game.ok(cmd="export-save", path=self.file)
            with open(self.file) as f:
                text = f.read()
            save = json.loads(text)
            newer = dict(save, formatVersion=2)
            cases = [
                ("truncated", text[: len(text) // 2], "not JSON, or it is cut short"),
                ("not JSON", "these are not the cats you are looking for", "not JSON"),
                ("empty", "", "the file is empty"),
                ("another JSON file", json.dumps({"cats": 3}), "the file is not a save"),
                ("wrong checksum", text.replace('"TotalCurrency",\n   "type": "string",\n   "value": "',
                                                '"TotalCurrency",\n   "type": "string",\n   "value": "9'),
                 "the checksum does not match"),
                ("newer version", json.dumps(newer), "made by a newer version of the game"),
                ("wrong type", resealed(save, set_entry("ActiveKennels", "6", "string")),
                 '"ActiveKennels" must be a whole number from 0 to 25'),
                ("unknown type", resealed(save, set_entry("ActiveKennels", 6, "bool")), 'unknown type "bool"'),
                ("out of range", resealed(save, set_entry("HighestLevel", 2147483647, "int")),
                 '"HighestLevel" must be a whole number from 0 to 52'),
                ("huge int", resealed(save, set_entry("AdsWatched", 10 ** 15, "int")), "too large for the game"),
                ("huge balance", resealed(save, set_entry("TotalCurrency", "9" * 5000, "string")),
                 '"TotalCurrency" must be an amount of at most 200 digits'),
                ("not a cat", resealed(save, set_entry("Kennel3Cat", "Garfield", "string")),
                 '"Kennel3Cat" must name a cat of level 1 to 52'),
                ("infinite Cash", resealed(save, set_entry("Cash", "Infinity", "float")), '"Cash" must be a number'),
            ]
            before = game.ok(cmd="keys")["entries"]
            for name, content, message in cases:
                with self.subTest(name):
                    bad = os.path.join(self.dir.name, name.replace(" ", "_") + ".purrmerge")
                    with open(bad, "w") as f:
                        f.write(content)
                    reply = game.send(cmd="import-save", path=bad)
                    self.assertFalse(reply["ok"])
                    self.assertIn("This save cannot be imported", reply["error"])
                    self.assertIn(message, reply["error"])
                    self.assertEqual(game.ok(cmd="keys")["entries"], before)
            with self.subTest("a folder"):
                reply = game.send(cmd="import-save", path=self.dir.name)
                self.assertFalse(reply["ok"])
                self.assertIn("is a folder, not a save file", reply["error"])
            self.assertFalse(os.path.exists(os.path.join(self.data, "backups")))
            # Offered as a player would (a file dropped on the window), a bad file is refused in the
            # message pop-up and nothing is asked.
            game.ok(cmd="import-save", path=os.path.join(self.dir.name, "wrong_checksum.purrmerge"), ask=True)
            state = game.state()
            self.assertNotIn("ImportPopUp", state["popups"])
            self.assertTrue(any("the checksum does not match" in n for n in state["notices"]), state["notices"])
            self.assertEqual(game.ok(cmd="keys")["entries"], before)

    def test_the_command_line_exports_and_imports_without_a_game(self):
        with self.played_game() as game:
            game.ok(cmd="quit")
        bad = os.path.join(self.dir.name, "bad.purrmerge")
        with open(bad, "w") as f:
            f.write("{")

        def run(*args):
            return subprocess.run([game_binary(), "--data-dir", self.data, *args], capture_output=True, text=True,
                                  timeout=60)
        exported = run("--export-save", self.file)
        self.assertEqual(exported.returncode, 0, exported.stderr)
        self.assertIn(self.file, exported.stdout)
        refused = run("--import-save", bad)
        self.assertEqual(refused.returncode, 1)
        self.assertIn("This save cannot be imported: the file is not a save", refused.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.data, "backups")))
        imported = run("--import-save", self.file)
        self.assertEqual(imported.returncode, 0, imported.stderr)
        self.assertEqual(len(os.listdir(os.path.join(self.data, "backups"))), 1)
        again = os.path.join(self.dir.name, "again.purrmerge")
        self.assertEqual(run("--export-save", again).returncode, 0)
        with open(self.file) as a, open(again) as b:
            self.assertEqual(json.load(a)["entries"], json.load(b)["entries"])


class Statistics(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()

    def tearDown(self):
        self.dir.cleanup()

    def test_counted_through_play_and_kept_across_a_kill(self):
        with Game(self.dir.name) as game:
            game.ok(cmd="set", key="Tutorial Watched", type="int", value=1)
            game.reload()
            game.ok(cmd="advance", seconds=11)  # a gift drops after 10 s
            game.without_gifts()
            game.ok(cmd="drag", **{"from": {"bed": 0}, "to": {"bed": 1}})  # a merge by hand
            game.ok(cmd="click", path="Canvas/Popups/NewCatPopUp/OkButton")
            game.ok(cmd="advance", seconds=30)
            game.ok(cmd="click", path=game.quick_buy_path())
            game.ok(cmd="advance", seconds=4)  # any message has gone, and the buttons work again
            game.ok(cmd="click", path="Canvas/PowerUps/AutoMergeButton")
            game.ok(cmd="click", path="Canvas/Popups/AutoMergePopUp/WatchButton")  # below 600 Cash: at once
            game.ok(cmd="advance", seconds=3)
            if "NewCatPopUp" in game.state()["popups"]:
                game.ok(cmd="click", path="Canvas/Popups/NewCatPopUp/OkButton")
            beds = [b["cat"] for b in game.state()["beds"]]
            game.ok(cmd="drag", **{"from": {"bed": next(i for i, c in enumerate(beds) if c)}, "to": "Canvas/SellZone"})
            game.ok(cmd="advance", seconds=16)
            game.ok(cmd="click", path="Canvas/TopBar/SettingsButton")
            game.ok(cmd="click", path="Canvas/Popups/SettingsPopUp/StatisticsButton")
            shown = [game.ok(cmd="text", path=f"{STATS}/Card/Row{i}/Value")["text"] for i in range(1, 12)]
            game.ok(cmd="kill")
            game.wait()
        self.assertEqual(shown[1], "1")  # by hand
        self.assertGreaterEqual(int(shown[2]), 1)  # by auto-merge
        self.assertEqual(shown[5], "1")  # bought
        self.assertEqual(shown[6], "1")  # sold
        self.assertGreaterEqual(int(shown[7]), 1)  # gifts
        self.assertEqual(shown[9], "1")  # the auto-merge's video
        self.assertEqual(shown[10], "1")  # days
        with Game(self.dir.name) as game:
            kept = {k: v["value"] for k, v in game.ok(cmd="keys")["entries"].items() if k.startswith("Stat")}
            self.assertEqual(kept["StatMergesByHand"], 1)
            self.assertEqual(kept["StatMergesByAutoMerge"], int(shown[2]))
            self.assertEqual(kept["StatCatsBought"], 1)
            self.assertEqual(kept["StatCatsSold"], 1)
            self.assertEqual(kept["StatGiftsOpened"], int(shown[7]))
            self.assertEqual(kept["StatDaysPlayed"], 1)  # the same day again
            self.assertGreaterEqual(kept["StatSecondsPlayed"], 45)
            self.assertGreater(int(kept["StatCoinsEarned"]), 0)


if __name__ == "__main__":
    unittest.main()
