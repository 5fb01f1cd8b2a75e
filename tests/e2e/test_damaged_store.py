"""Damaged saved games played through the whole game (damaged_store.py says what is damaged and how
each game is judged). Here every (key, damage) pair is dealt out several to a game (PURRMERGE_DAMAGE_SEED
deals them differently); the file damages and unwritable places each get a game of their own.
`damaged_store.py --every` plays each pair alone.
"""

import os
import shutil
import tempfile
import unittest

import damaged_store as ds

WORKERS = min(8, os.cpu_count() or 1)


class DamagedStore(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="purrmerge-damage-")
        cls.keep = False  # the games with problems stay for a look
        cls.base = ds.build_base(cls.work)

    @classmethod
    def tearDownClass(cls):
        if not cls.keep:
            shutil.rmtree(cls.work, ignore_errors=True)

    def expect_none(self, problems):
        if problems:
            type(self).keep = True
        self.assertEqual(problems, [])

    def test_every_key_with_every_wrong_type_and_extreme_value_starts_plays_and_keeps_the_rest(self):
        keys = ds.all_keys(self.base)
        # The table reaches the keys the saved game holds and those the code names.
        self.assertTrue({ds.sg.BALANCE_KEY, "NumberOfMerges", "cat0", "Kennel1Cat"} <= set(keys))
        seed = int(os.environ.get("PURRMERGE_DAMAGE_SEED", "1"))  # how the pairs are dealt out
        figures, problems = ds.run_damaged_keys(self.base, self.work, every=False, workers=WORKERS,
                                                seed=seed, per_game=32)
        print(f"damaged keys, seed {seed}: {figures}")
        self.expect_none(problems)

    def test_a_damaged_file_an_unwritable_place_and_a_full_disk_keep_what_can_be_read(self):
        figures, problems = ds.run_file_damage(self.base, self.work, WORKERS)
        print(f"damaged files: {figures}")
        self.expect_none(problems)


if __name__ == "__main__":
    unittest.main()
