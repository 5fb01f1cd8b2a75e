"""The crash matrix's short run (crash_matrix.py has the long one and says what it checks).

PURRMERGE_CRASH_KILLS sets the number of kills (40 here), PURRMERGE_CRASH_SEED the seed of the bot.
"""

import os
import unittest

import crash_matrix


class CrashMatrix(unittest.TestCase):
    def test_every_kill_leaves_an_intact_store_holding_one_frame_state_the_game_had(self):
        kills = int(os.environ.get("PURRMERGE_CRASH_KILLS", "40"))
        seed = int(os.environ.get("PURRMERGE_CRASH_SEED", "1"))
        figures = crash_matrix.run(kills, seed, workers=int(os.environ.get("PURRMERGE_CRASH_WORKERS", "3")))
        summary = figures.as_dict()
        print(f"crash matrix, seed {seed}: {summary}")
        self.assertEqual(summary["failures"], [])
        self.assertEqual(summary["kills"], kills)
        self.assertEqual(set(summary["kills_by_moment"]), set(crash_matrix.MOMENTS))


if __name__ == "__main__":
    unittest.main()
