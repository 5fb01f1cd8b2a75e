"""Every screen in every language with the largest text size (150 %): each label still fits its box,
shrinking within it where it must, and stays legible."""

import threading
import unittest

from test_translations import LANGUAGES, walk


class EveryScreenAtTheLargestText(unittest.TestCase):
    def test_labels_fit_at_150_percent(self):
        results = {}
        runs = [threading.Thread(target=walk, args=(language, results, 150)) for language in LANGUAGES]
        for run in runs:
            run.start()
        for run in runs:
            run.join()
        for language in LANGUAGES:
            with self.subTest(language):
                self.assertEqual(results.get(language, ["did not run"]), [])


if __name__ == "__main__":
    unittest.main()
