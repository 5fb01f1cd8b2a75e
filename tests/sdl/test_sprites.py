"""The art and sound generators: the kept sprites are what the generator draws, every sprite
the scene names exists, the cats all differ, and every clip of the sound table is made."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import wave

SOURCE = os.environ.get("PURRMERGE_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(SOURCE, "assets", "sprites")


class Sprites(unittest.TestCase):
    def test_kept_sprites_are_what_the_generator_draws(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "make_sprites.py"), "--out", out], check=True)
            made = sorted(os.listdir(out))
            self.assertEqual(made, sorted(os.listdir(SPRITES)), "run tools/make_sprites.py --out assets/sprites")
            for name in made:
                with open(os.path.join(out, name)) as a, open(os.path.join(SPRITES, name)) as b:
                    self.assertEqual(a.read(), b.read(), name + " differs from the generator's")

    def test_every_sprite_the_scene_and_catalogue_name_exists(self):
        with open(os.path.join(SOURCE, "assets", "scenes", "game.json")) as f:
            scene = f.read()
        with open(os.path.join(SOURCE, "assets", "catalogue", "cats.json")) as f:
            cats = json.load(f)["cats"]
        names = set(re.findall(r'"sprite":\s*"([^"{}]+)"', scene)) | {c["sprite"] for c in cats}
        have = {n[:-4] for n in os.listdir(SPRITES)}
        self.assertEqual(sorted(names - have), [])
        self.assertEqual(len(cats), 52)

    def test_the_cats_all_differ(self):
        bodies = set()
        for level in range(1, 53):
            with open(os.path.join(SPRITES, "cat_%02d.svg" % level)) as f:
                bodies.add(f.read())
        self.assertEqual(len(bodies), 52)


class Sounds(unittest.TestCase):
    def test_every_clip_of_the_sound_table_is_synthesised(self):
        with open(os.path.join(SOURCE, "assets", "scenes", "game.json")) as f:
            scene = json.load(f)
        table = next(c for o in scene["objects"] for child in o.get("children", [])
                     for c in child.get("components", []) if c["type"] == "SoundManager")
        clips = {v for k, v in table.items() if k != "type"}
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "make_sounds.py"), "--out", out], check=True)
            for clip in clips:
                with wave.open(os.path.join(out, clip + ".wav")) as w:
                    self.assertEqual(w.getframerate(), 44100)
                    frames = w.readframes(w.getnframes())
                    self.assertGreater(w.getnframes(), 1000, clip)
                    self.assertGreater(max(abs(int.from_bytes(frames[i:i + 2], "little", signed=True))
                                           for i in range(0, len(frames), 2)), 10000, clip + " is silent")


if __name__ == "__main__":
    unittest.main()
