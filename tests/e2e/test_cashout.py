"""The cash-out pages through the real binary: binding an account by typing into the form, the
notice on every page, and the announcement line without a feed."""

import csv
import os
import pathlib
import unittest

from driver_client import Game, temp_data_dir

CASH_PILL = "Canvas/TopBar/Cash"
WITHDRAW = "Canvas/Popups/WithdrawPopUp"
BIND = "Canvas/Popups/BindPopUp"
NOTICE = "Cash and prize pieces are game rewards with no money value. They are never paid out."
ACCOUNT = "tabby.owner@example.org"
TABLE = pathlib.Path(__file__).resolve().parents[2] / "assets" / "streaming" / "Translations.bytes"
LANGUAGES = ["English", "Vietnamese", "Indonesian", "Thai"]


def notice_in(language):
    """The notice as the translations table gives it in `language`."""
    with open(TABLE, encoding="utf-8", newline="") as f:
        for row in csv.reader(f):
            if row[0] == NOTICE:
                return row[LANGUAGES.index(language)]
    raise AssertionError("the notice is not in the translations table")


class Binding(unittest.TestCase):
    def open_form(self, game):
        game.ok(cmd="set", key="Cash", type="float", value=150)
        game.ok(cmd="set", key="AdsWatched", type="int", value=12)
        game.ok(cmd="click", path=CASH_PILL)
        withdrawals = game.state()["withdrawals"]
        self.assertTrue(withdrawals["shown"])
        self.assertTrue(withdrawals["bindFormShown"])
        self.assertFalse(withdrawals["accountBound"])

    def bind(self, game, account, again):
        typed = game.ok(cmd="type", path=BIND + "/Account", text=account)
        self.assertEqual(typed["text"], account)
        game.ok(cmd="type", path=BIND + "/AccountAgain", text=again)
        game.ok(cmd="click", path=BIND + "/BindButton")
        return game.state()

    def test_entries_that_are_too_short_or_differ_are_refused(self):
        for account, again, message in [("abcde", "abcde", "Please enter at least 6 characters"),
                                        ("abcdef", "abcdeg", "Info doesn't match")]:
            with self.subTest(account=account, again=again), temp_data_dir() as d, Game(d) as game:
                self.open_form(game)
                state = self.bind(game, account, again)
                self.assertEqual(state["notices"], [message])
                self.assertTrue(state["withdrawals"]["bindFormShown"])
                self.assertFalse(state["withdrawals"]["accountBound"])
                self.assertIsNone(game.ok(cmd="get", key="Account")["type"])
                self.assertIsNone(game.ok(cmd="get", key="Binded")["type"])

    def test_an_account_typed_twice_is_bound_and_the_first_order_starts(self):
        with temp_data_dir() as d:
            with Game(d) as game:
                self.open_form(game)
                state = self.bind(game, ACCOUNT, ACCOUNT)
                withdrawals = state["withdrawals"]
                self.assertEqual(state["notices"], [])
                self.assertTrue(withdrawals["accountBound"])
                self.assertTrue(withdrawals["shown"])
                self.assertFalse(withdrawals["bindFormShown"])
                self.assertEqual(game.ok(cmd="get", key="Account")["value"], ACCOUNT)
                first, second = withdrawals["cards"][:2]
                self.assertEqual(first["stage"], "activation")
                self.assertEqual(first["progress"], "12/42")
                self.assertEqual(first["statusText"],
                                 "Collect <color=orange>30</color> more ad rewards to unlock the next step")
                self.assertEqual(second["stage"], "saving")
                self.assertEqual(second["progress"], "50/200")
                # Shown again on purpose, the form names the account and its fields are empty.
                game.ok(cmd="click", path=WITHDRAW + "/ChangeAccountButton")
                self.assertEqual(game.ok(cmd="text", path=BIND + "/Current")["text"], f"Current account\n({ACCOUNT})")
                self.assertEqual(game.ok(cmd="text", path=BIND + "/Account")["text"], "")
                game.ok(cmd="quit")
                game.wait()
            with open(os.path.join(d, "logs", "purrmerge.log"), encoding="utf-8", errors="replace") as f:
                self.assertNotIn(ACCOUNT, f.read(), "the account is never logged")
            with Game(d) as game:
                self.assertTrue(game.state()["withdrawals"]["accountBound"])
                game.ok(cmd="click", path=CASH_PILL)
                self.assertFalse(game.state()["withdrawals"]["bindFormShown"], "bound: the form stays away")

    def test_typing_takes_the_players_path_and_its_limits(self):
        with temp_data_dir() as d, Game(d) as game:
            refused = game.send(cmd="type", path=BIND + "/Account", text="abc")
            self.assertFalse(refused["ok"])
            self.assertIn("cannot be edited now", refused["error"])
            self.open_form(game)
            self.assertIn("not an input field", game.send(cmd="type", path=BIND + "/Title", text="x")["error"])
            self.assertIn("NUL", game.send(cmd="type", path=BIND + "/Account", text="a\u0000b")["error"])
            # The field keeps at most 64 characters, however many are typed.
            self.assertEqual(game.ok(cmd="type", path=BIND + "/Account", text="é" * 70)["text"], "é" * 64)
            # With replace, what it held is cleared first, a character at a time.
            self.assertEqual(game.ok(cmd="type", path=BIND + "/Account", text="ab", replace=True)["text"], "ab")
            self.assertEqual(game.ok(cmd="type", path=BIND + "/Account", text="c", replace=False)["text"], "abc")
            self.assertIn("replace", game.send(cmd="type", path=BIND + "/Account", text="x", replace="yes")["error"])


class Notice(unittest.TestCase):
    def test_every_cash_page_and_the_wheel_show_the_notice_in_every_language(self):
        for language in LANGUAGES:
            with self.subTest(language), temp_data_dir() as d:
                with Game(d) as game:
                    game.ok(cmd="set", key="CurrentTranslation", type="string", value=language)
                    game.ok(cmd="set", key="Binded", type="int", value=1)
                    game.ok(cmd="set", key="Tutorial Watched", type="int", value=1)
                    game.ok(cmd="quit")
                    game.wait()
                with Game(d) as game:
                    game.ok(cmd="click", path=CASH_PILL)
                    pages = [("goals", WITHDRAW + "/GoalsTab", WITHDRAW + "/Notice"),
                             ("amounts", WITHDRAW + "/AmountsTab", WITHDRAW + "/Notice"),
                             ("binding-form", WITHDRAW + "/ChangeAccountButton", BIND + "/Notice"),
                             ("wheel", None, "Canvas/Popups/SpinPage/Notice")]
                    for page, button, notice in pages:
                        if button:
                            game.ok(cmd="click", path=button)
                        else:
                            # Closing the form closes the withdraw pop-up under it too.
                            game.ok(cmd="click", path=BIND + "/CloseButton")
                            game.ok(cmd="advance", seconds=0.5)
                            game.ok(cmd="click", path="Canvas/BottomBar/SpinButton")
                        game.ok(cmd="advance", seconds=0.6)
                        self.assertEqual(game.ok(cmd="text", path=notice)["text"], notice_in(language), page)
                        self.assertTrue(game.ok(cmd="find", path=notice)["activeInHierarchy"], page)
                        shown = [label for label in game.ok(cmd="labels")["labels"] if label["path"] == notice]
                        self.assertEqual(len(shown), 1, f"{page}: the notice is drawn")
                        self.assertTrue(shown[0]["fits"] and shown[0]["missing"] == 0, shown[0])
                        shot = game.ok(cmd="screenshot", path=os.path.join(d, f"{language}-{page}.png"))
                        self.assertEqual((shot["width"], shot["height"]), (540, 960))


class Announcements(unittest.TestCase):
    def test_without_a_feed_the_line_stays_empty_and_the_missing_sheet_is_noted_once(self):
        with temp_data_dir() as d:
            with Game(d) as game:
                for _ in range(4):
                    game.ok(cmd="advance", seconds=30)
                    line = game.state()["announcements"]
                    self.assertEqual(line["told"], [])
                    self.assertEqual(line["opacity"], 0)
                    self.assertEqual(line["text"], "")
                game.ok(cmd="quit")
                game.wait()
            with open(os.path.join(d, "logs", "purrmerge.log"), encoding="utf-8", errors="replace") as f:
                notes = [l for l in f if "Redemptions:" in l]
            self.assertEqual(len(notes), 1, notes)
            self.assertIn("[info]", notes[0])


if __name__ == "__main__":
    unittest.main()
