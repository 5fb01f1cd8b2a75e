"""`cmake --install` into a temporary prefix puts the binary, the assets, the sounds, the desktop
entry, the icons and the metainfo where a desktop looks for them; the installed binary, started
through PATH from another folder, reports its version and finds the installed assets by itself."""
import configparser
import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

BUILD = os.environ["PURRMERGE_BUILD"]
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
VERSION = os.environ["PURRMERGE_VERSION"]
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
METAINFO = "share/metainfo/org.purrmerge.game.metainfo.xml"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


class Installed(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="purrmerge-install-")
        cls.prefix = os.path.join(cls.dir, "prefix")
        run = subprocess.run([CMAKE, "--install", BUILD, "--prefix", cls.prefix], capture_output=True, text=True,
                             timeout=240)
        if run.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + run.stdout + run.stderr)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def at(self, relative):
        return os.path.join(self.prefix, relative)

    def run_installed(self, *args, data=None):
        """The installed binary by its bare name through PATH, from a folder far from the build,
        with nothing telling it where the assets are."""
        env = {k: v for k, v in os.environ.items() if k not in ("PURRMERGE_ASSETS", "PURRMERGE_DATA_DIR")}
        env["PATH"] = self.at("bin") + os.pathsep + env.get("PATH", "")
        cwd = tempfile.mkdtemp(dir=self.dir)
        return subprocess.run(["purrmerge", *args], cwd=cwd, env=env, capture_output=True, text=True, timeout=120)

    def test_every_part_lands_where_a_desktop_looks_for_it(self):
        parts = ["bin/purrmerge", "share/purrmerge/scenes/game.json", "share/purrmerge/catalogue/cats.json",
                 "share/purrmerge/tuning/General_Values.csv", "share/purrmerge/sprites/cat_01.svg",
                 "share/purrmerge/sounds/click.wav", "share/applications/purrmerge.desktop", METAINFO,
                 "share/icons/hicolor/scalable/apps/purrmerge.svg"]
        for part in parts:
            with self.subTest(part):
                self.assertTrue(os.path.isfile(self.at(part)), part)
        self.assertTrue(os.access(self.at("bin/purrmerge"), os.X_OK))
        for size in ICON_SIZES:
            with self.subTest(icon=size):
                self.assertEqual(png_size(self.at(f"share/icons/hicolor/{size}x{size}/apps/purrmerge.png")), (size, size))

    def test_the_desktop_entry_and_the_metainfo_name_what_was_installed(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.at("share/applications/purrmerge.desktop"))
        desktop = entry["Desktop Entry"]
        self.assertEqual(desktop["Type"], "Application")
        self.assertTrue(os.path.isfile(self.at(os.path.join("bin", desktop["Exec"].split()[0]))), desktop["Exec"])
        self.assertTrue(os.path.isfile(self.at(f"share/icons/hicolor/256x256/apps/{desktop['Icon']}.png")))
        self.assertIn("Game", desktop["Categories"].split(";"))

        info = ET.parse(self.at(METAINFO)).getroot()
        self.assertEqual(info.get("type"), "desktop-application")
        self.assertEqual(info.findtext("id"), "org.purrmerge.game")
        self.assertEqual(info.findtext("launchable"), "purrmerge.desktop")
        self.assertEqual(info.findtext("provides/binary"), "purrmerge")
        self.assertEqual([r.get("version") for r in info.iter("release")], [VERSION])
        for field in ("name", "summary", "metadata_license", "description/p"):
            self.assertTrue((info.findtext(field) or "").strip(), field)

    def test_the_installed_binary_reports_its_version_and_finds_its_own_assets(self):
        run = self.run_installed("--version")
        self.assertEqual(run.returncode, 0, run.stderr)
        version = run.stdout.strip()
        self.assertRegex(version, r"^purrmerge " + VERSION.replace(".", r"\.") + r"( \(git [0-9a-f]+(-dirty)?\))?$")

        data = os.path.join(self.dir, "data")
        shot = os.path.join(self.dir, "installed.png")
        run = self.run_installed("--headless", "--seconds", "1", "--data-dir", data, "--screenshot", shot)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(os.path.join(data, "logs", "purrmerge.log")) as f:
            log = f.read().splitlines()
        self.assertTrue(log[0].endswith(version + " starting"), "the log's first line: " + log[0])
        self.assertIn("assets from " + os.path.realpath(self.at("share/purrmerge")),
                      "\n".join(log), "the installed assets, not the source tree's")
        self.assertEqual(png_size(shot), (540, 960))
        self.assertGreater(os.path.getsize(shot), 20000, "the installed art was drawn")


if __name__ == "__main__":
    unittest.main()
