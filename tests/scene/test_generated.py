"""The scene file and the translations table are what their generators write, and the build's layer check catches what it
must: an include of a layer above, and a foreign library outside its one home; its portability check catches what the
browser build's standard library lacks."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(os.environ.get("PURRMERGE_SOURCE", pathlib.Path(__file__).resolve().parents[2]))


class GeneratedScene(unittest.TestCase):
    def test_the_kept_scene_is_what_make_scene_writes(self):
        with tempfile.TemporaryDirectory() as out:
            made = pathlib.Path(out) / "game.json"
            subprocess.run([sys.executable, SOURCE / "tools" / "make_scene.py", "--out", made], check=True,
                           capture_output=True)
            kept = (SOURCE / "assets" / "scenes" / "game.json").read_text()
            self.assertTrue(made.read_text() == kept,
                            "assets/scenes/game.json differs from tools/make_scene.py: edit the script and "
                            "run python3 tools/make_scene.py")


class GeneratedTranslations(unittest.TestCase):
    def test_the_kept_table_is_what_make_translations_writes(self):
        with tempfile.TemporaryDirectory() as out:
            made = pathlib.Path(out) / "Translations.bytes"
            subprocess.run([sys.executable, SOURCE / "tools" / "make_translations.py", "--out", made], check=True,
                           capture_output=True)
            kept = (SOURCE / "assets" / "streaming" / "Translations.bytes").read_bytes()
            self.assertTrue(made.read_bytes() == kept,
                            "assets/streaming/Translations.bytes differs from tools/make_translations.py: edit "
                            "the script and run python3 tools/make_translations.py")


class LayerCheck(unittest.TestCase):
    def run_check(self, root):
        return subprocess.run([sys.executable, SOURCE / "tools" / "check_layers.py", root], capture_output=True,
                              text=True)

    def test_the_game_respects_its_layers(self):
        run = self.run_check(SOURCE)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_an_include_from_above_and_a_foreign_header_are_refused(self):
        with tempfile.TemporaryDirectory() as root:
            files = {
                "core/bad.cpp": '#include "ui/navigation.h"\n#include <sqlite3.h>\n#include "core/currency.h"\n',
                "ui/fine.cpp": '#include "core/game_handler.h"\n',
                "platform/store/sqlite_store.cpp": "#include <sqlite3.h>\n",
                "frontends/headless/driver.cpp": "#include <SDL.h>\n",
                # The browser's homes: its front end may use SDL and emscripten, its platform
                # implementations emscripten and SQLite; the game itself neither.
                "frontends/web/web_main.cpp": "#include <SDL.h>\n#include <emscripten/html5.h>\n",
                "platform/web/fetch_http_client.cpp": "#include <emscripten/fetch.h>\n#include <sqlite3.h>\n",
                "platform/web/bad.cpp": '#include "core/currency.h"\n',
                "services/bad.cpp": "#include <emscripten.h>\n",
            }
            for name, text in files.items():
                path = pathlib.Path(root) / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            run = self.run_check(root)
            self.assertEqual(run.returncode, 1)
            problems = sorted(line for line in run.stderr.splitlines() if line.startswith("layers:"))
            self.assertEqual(len(problems), 5, run.stderr)
            self.assertIn("core/bad.cpp (core) includes ui/navigation.h (ui)", run.stderr)
            self.assertIn("core/bad.cpp: includes <sqlite3.h>", run.stderr)
            self.assertIn("frontends/headless/driver.cpp: includes <SDL.h>", run.stderr)
            self.assertIn("platform/web/bad.cpp (platform) includes core/currency.h (model)", run.stderr)
            self.assertIn("services/bad.cpp: includes <emscripten.h>", run.stderr)


class PortabilityCheck(unittest.TestCase):
    def run_check(self, root):
        return subprocess.run([sys.executable, SOURCE / "tools" / "check_portable.py", root], capture_output=True,
                              text=True)

    def test_the_game_uses_only_what_both_standard_libraries_have(self):
        run = self.run_check(SOURCE)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_what_the_browser_lacks_is_refused_and_what_only_looks_like_it_is_not(self):
        with tempfile.TemporaryDirectory() as root:
            path = pathlib.Path(root) / "core" / "bad.cpp"
            path.parent.mkdir(parents=True)
            path.write_text(
                '// std::bit_cast in a comment, "std::ranges::sort" in a string.\n'
                "#include <ranges>\n"
                "int a(const char* s) { int n = 0; std::from_chars(s, s + 1, n); return n; }\n"
                "float b(const char* s) { float f = 0; std::from_chars(s, s + 1, f); return f; }\n"
                "unsigned c(float x) { return std::bit_cast<unsigned>(x); }\n"
                "void d(std::vector<int>& v) { std::ranges::sort(v); auto t = std::format(\"{}\", 1); }\n")
            run = self.run_check(root)
            self.assertEqual(run.returncode, 1)
            found = sorted(line.split(": uses ")[0] + ": " + line.split(": uses ")[1].split(",")[0]
                           for line in run.stderr.splitlines() if line.startswith("portable:"))
            self.assertEqual(found, [
                "portable: core/bad.cpp:2: std::ranges",
                "portable: core/bad.cpp:4: std::from_chars of a floating-point number",
                "portable: core/bad.cpp:5: std::bit_cast",
                "portable: core/bad.cpp:6: std::format",
                "portable: core/bad.cpp:6: std::ranges",
            ], run.stderr)


if __name__ == "__main__":
    unittest.main()
