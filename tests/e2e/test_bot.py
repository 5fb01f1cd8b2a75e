"""Half an hour of play by a simple bot, twice with one seed: both runs end in the same state,
and in that half hour every free source of cats and power-ups did its part."""

import json
import threading
import unittest

from bot_player import Bot
from driver_client import Game, temp_data_dir

MINUTES = 30
START = "2026-03-10T09:00:00+07:00"


def play_once(results, key):
    with temp_data_dir() as d, Game(d, seed=7, extra_args=["--start-time", START], timeout=120) as game:
        bot = Bot(game)
        state = bot.play(MINUTES * 60)
        results[key] = (state, bot.counts)
        game.ok(cmd="quit")
        game.wait()


class HalfAnHourOfPlay(unittest.TestCase):
    def test_two_runs_with_one_seed_end_alike_after_gifts_a_balloon_surprise_and_a_spin(self):
        results = {}
        runs = [threading.Thread(target=play_once, args=(results, k)) for k in ("first", "second")]
        for run in runs:
            run.start()
        for run in runs:
            run.join()
        self.assertEqual(set(results), {"first", "second"}, "a run failed (see its error above)")
        (first, counts), (second, _) = results["first"], results["second"]
        message = json.dumps(counts)

        self.assertEqual(json.dumps(first, sort_keys=True), json.dumps(second, sort_keys=True),
                         "the same seed and the same moves give the same game")
        self.assertGreater(first["gift"]["dropped"], 0, message)
        self.assertGreater(first["balloon"]["surprises"], 0, message)
        self.assertIsNotNone(first["balloon"]["lastSurprise"], message)
        self.assertIsNotNone(first["spin"]["drawnSegment"], message)
        self.assertGreater(counts["spins"], 0, message)
        self.assertGreater(first["numberOfMerges"], 50, message)
        self.assertGreater(first["highestLevel"], 5, message)


if __name__ == "__main__":
    unittest.main()
