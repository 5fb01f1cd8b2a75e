"""The browser build in headless Chromium: the page loads from a local server and plays; its canvas
matches the native picture; saves survive a reload and a killed browser; touch, tap and wheel work;
the settings' buttons export to a download, import through the file picker and switch the sound;
and after the first visit the page opens and plays with the server gone. Skipped, with the reason,
when the browser build or Chromium is missing."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from bot_player import Bot, first_equal_pair  # noqa: E402
import png  # noqa: E402
from page_game import PageGame, SiteServer, site_folder  # noqa: E402

SCENARIO = os.path.join(HERE, "..", "scenarios", "buy_and_merge.jsonl")
START = "2026-03-10T09:00:00Z"
SHOP_BUTTON = "Canvas/BottomBar/ShopButton"
BEDS = "Canvas/Board/Beds"
# Where the pictures are kept to look at: $PURRMERGE_WEB_SHOTS, else a temporary folder.
SHOTS = os.environ.get("PURRMERGE_WEB_SHOTS") or tempfile.mkdtemp(prefix="purrmerge-web-shots-")
os.makedirs(SHOTS, exist_ok=True)
NEXT_FRAMES = "new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))"


def setUpModule():
    try:
        import websocket  # noqa: F401
    except ImportError:
        raise unittest.SkipTest("browser tests skipped: python3-websocket is not installed")
    import cdp
    if not cdp.find_browser():
        raise unittest.SkipTest("browser tests skipped: no chromium on PATH")
    site = site_folder()
    for name in ("index.html", "purrmerge.js", "purrmerge.wasm"):
        if not os.path.exists(os.path.join(site, name)):
            raise unittest.SkipTest(f"browser tests skipped: no browser build in {site} (bash scripts/web.sh --out DIR)")


def scenario_requests(stop_before="quit"):
    with open(SCENARIO) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if json.loads(line)["cmd"] == stop_before:
                return
            yield line


def cats(state):
    return [bed["cat"] for bed in state["beds"]]


class BrowserCase(unittest.TestCase):
    def setUp(self):
        import cdp
        self.cdp = cdp
        self.server = SiteServer(site_folder())
        self.profile = tempfile.mkdtemp(prefix="purrmerge-chromium-")
        self.browser = None
        self.addCleanup(shutil.rmtree, self.profile, True)
        self.addCleanup(self.stop)

    def stop(self):
        if self.browser:
            self.browser.close()
        if self.server:
            self.server.stop()
            self.server = None

    def open(self, query=f"automation=1&start={START}", touch=False):
        """A browser on the kept profile showing the game; the page's driver. With `touch` the page
        gets a touch screen."""
        if self.browser is None:
            self.browser = self.cdp.Browser(profile=self.profile)
        page = self.browser.page
        if touch:
            page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        page.navigate(self.server.url(query) if self.server else self.last_url)
        self.last_url = self.server.url(query) if self.server else self.last_url
        page.wait_for("window.purrmergeReady === true", 60, "the first game frame")
        game = PageGame(page)
        if "automation=1" in query:
            game.wait_for_game()
        else:
            page.wait_for(f"JSON.parse(purrmergeDrive('{{\"cmd\":\"state\"}}')).state.loading.shown === false", 30,
                          "the loading screen to go")
        return page, game

    def settle_storage(self, page):
        page.wait_for("!purrmergeSyncPending()", 10, "the save to reach the browser's storage")


class PlayInThePage(BrowserCase):
    def test_a_scenario_buys_and_merges_and_the_canvas_matches_the_native_picture(self):
        page, game = self.open()
        for line in scenario_requests():
            reply = game.send_line(line)
            self.assertTrue(reply["ok"], f"{line}: {reply}")
        state = game.state()
        self.assertIn("2", cats(state), "the two starting cats did not merge")
        self.assertEqual(sum(1 for c in cats(state) if c == "1"), 1, "the bought cat is not on the board")
        page.evaluate(NEXT_FRAMES, await_promise=True)
        in_page = page.screenshot()

        binary = os.environ.get("PURRMERGE_BIN")
        if not binary:
            self.skipTest("no native game to compare with (PURRMERGE_BIN)")
        native_path = os.path.join(SHOTS, "native.png")
        with tempfile.TemporaryDirectory() as data:
            requests = "\n".join(list(scenario_requests()) + [json.dumps({"cmd": "screenshot", "path": native_path}),
                                                              '{"cmd":"quit"}']) + "\n"
            run = subprocess.run([binary, "--headless", "--driver", "--data-dir", data, "--seed", "1",
                                  "--start-time", START], input=requests.encode(), capture_output=True, timeout=120)
            self.assertEqual(run.returncode, 0, run.stderr.decode()[-2000:])
        page_path = os.path.join(SHOTS, "page.png")
        with open(page_path, "wb") as f:
            f.write(in_page)
        with open(native_path, "rb") as f:
            native = f.read()
        share = png.difference(in_page, native)
        print(f"canvas vs native: {share:.2%} of pixels differ; pictures in {SHOTS}")
        self.assertLess(share, 0.03, f"the page's picture differs from the native one (see {SHOTS})")

    def test_the_bot_plays_in_the_page(self):
        page, game = self.open()
        bot = Bot(game, step=2.0)
        bot.play(120)
        self.assertGreater(bot.counts["merges"], 0, bot.counts)
        self.assertGreater(bot.counts["buys"], 0, bot.counts)
        self.assertFalse([line for line in page.console if line.startswith("exception")], page.console[-10:])

    def test_a_reload_brings_the_board_and_the_balance_back(self):
        page, game = self.open()
        game.ok(cmd="enable", path="Systems/Spawner", component="Spawner", enabled=False)
        for line in list(scenario_requests())[1:]:
            game.send_line(line)
        before = game.state()
        entries = game.ok(cmd="keys")["entries"]
        self.settle_storage(page)
        page.reload()
        page.wait_for("window.purrmergeReady === true", 60, "the first frame after the reload")
        game.wait_for_game()
        after = game.state()
        self.assertEqual(cats(after), cats(before))
        kept = game.ok(cmd="keys")["entries"]
        for key in ("Money", "money", "Balance", "balance"):
            if key in entries:
                self.assertEqual(kept.get(key), entries[key], key)
        self.assertGreaterEqual(len(kept), len(entries) - 2, "entries went missing")
        self.assertEqual(after["balanceText"], before["balanceText"])

    def test_a_killed_browser_keeps_a_whole_store_losing_at_most_the_last_second(self):
        page, game = self.open()
        written = []  # (wall time the reply came, probe value)
        started = time.monotonic()
        n = 0
        while time.monotonic() - started < 4:
            n += 1
            game.ok(cmd="advance", seconds=0.1)
            game.ok(cmd="set", key="WebKillProbe", type="int", value=n)
            written.append((time.monotonic(), n))
        board = cats(game.state())
        killed_at = time.monotonic()
        self.browser.kill()
        self.browser = None

        page, game = self.open()
        kept = game.ok(cmd="get", key="WebKillProbe")["value"]
        self.assertIsNotNone(kept, "nothing of the play reached storage")
        when = dict((value, at) for at, value in written)[kept]
        self.assertLessEqual(killed_at - when, 1.0, f"lost {killed_at - when:.2f} s of play (kept {kept} of {n})")
        self.assertEqual(cats(game.state()), board)
        self.assertFalse(any("set aside" in line or "damaged" in line for line in page.console), page.console[-10:])


class HiddenTab(BrowserCase):
    def test_a_hidden_page_pauses_saved_and_plays_on_when_shown(self):
        page, game = self.open(f"start={START}")
        def visible(shown):
            page.evaluate("Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
                          "document.dispatchEvent(new Event('visibilitychange'))" % ("false" if shown else "true"))
        syncs = page.evaluate("window.purrmergeSyncs || 0")
        visible(False)
        self.settle_storage(page)
        self.assertGreater(page.evaluate("window.purrmergeSyncs || 0"), syncs, "the pause save never reached storage")
        frame = game.state()["frame"]
        time.sleep(0.5)
        self.assertEqual(game.state()["frame"], frame, "the hidden page kept playing")
        visible(True)
        time.sleep(0.5)
        self.assertGreater(game.state()["frame"], frame, "the page did not play on when shown")


class Feedback(BrowserCase):
    def test_the_feedback_opens_a_mailto_with_the_message_and_the_page_says_so(self):
        # The page's own settings file names the recipient, as a deployment would.
        copy = tempfile.mkdtemp(prefix="purrmerge-site-")
        self.addCleanup(shutil.rmtree, copy, True)
        shutil.copytree(site_folder(), copy, dirs_exist_ok=True)
        with open(os.path.join(copy, "settings.toml"), "w") as f:
            f.write('[smtp]\nto = "team@purrmerge.test"\n[store]\nlink = "https://store.example/purrmerge"\n')
        self.server.stop()
        self.server = SiteServer(copy)
        page, game = self.open()
        # The rating window asks at the third start, once the tutorial is done.
        game.ok(cmd="set", key="gameOpenCounter", type="int", value=2)
        game.ok(cmd="set", key="Tutorial Watched", type="int", value=1)
        game.ok(cmd="reload")
        game.wait_for_game()
        # The page's own handler runs; the test only keeps a copy of the address it is given.
        page.evaluate("window.mailtos = []; const open = Module.purrmergeMailto;"
                      " Module.purrmergeMailto = (a) => { window.mailtos.push(a); open(a); }")
        window = "Canvas/Popups/RateWindow"
        form = window + "/FeedbackPopUp/Card"
        self.assertEqual(game.state()["rating"]["panel"], "stars")
        game.ok(cmd="click", path=f"{window}/MainPanel/Card/Stars/Star2")
        game.ok(cmd="click", path=f"{window}/MainPanel/Card/AcceptButton")
        game.ok(cmd="type", path=f"{form}/UserMail", text="me@example.org")
        game.ok(cmd="type", path=f"{form}/UserMessage", text="More cats & fewer ads?")
        game.ok(cmd="click", path=f"{form}/SendButton")
        mailtos = page.evaluate("window.mailtos")
        self.assertEqual(len(mailtos), 1, page.console[-10:])
        self.assertTrue(mailtos[0].startswith("mailto:team@purrmerge.test?subject="), mailtos[0])
        self.assertIn("More%20cats%20%26%20fewer%20ads%3F", mailtos[0])
        self.assertIn("me%40example.org", mailtos[0])
        self.assertEqual(page.evaluate("document.getElementById('note').classList.contains('shown') &&"
                                       " document.getElementById('note').textContent"),
                         "Your mail program opens with the message; send it from there.")
        self.assertGreaterEqual(game.state()["frame"], 0, "the page went away with the mailto:")

    def test_the_store_link_opens_in_a_new_tab(self):
        copy = tempfile.mkdtemp(prefix="purrmerge-site-")
        self.addCleanup(shutil.rmtree, copy, True)
        shutil.copytree(site_folder(), copy, dirs_exist_ok=True)
        with open(os.path.join(copy, "settings.toml"), "w") as f:
            f.write('[store]\nlink = "https://store.example/purrmerge"\n')
        self.server.stop()
        self.server = SiteServer(copy)
        page, game = self.open()
        game.ok(cmd="set", key="gameOpenCounter", type="int", value=2)
        game.ok(cmd="set", key="Tutorial Watched", type="int", value=1)
        game.ok(cmd="reload")
        game.wait_for_game()
        # The browser here has no network: the test keeps what the page asks to open instead.
        page.evaluate("window.opened = []; window.open = (url, target, features) =>"
                      " { window.opened.push([url, target, features]); return null; }")
        window = "Canvas/Popups/RateWindow"
        game.ok(cmd="click", path=f"{window}/MainPanel/Card/Stars/Star5")
        game.ok(cmd="click", path=f"{window}/MainPanel/Card/AcceptButton")
        game.ok(cmd="click", path=f"{window}/MarketPanel/Card/StoreButton")
        self.assertEqual(page.evaluate("window.opened"), [["https://store.example/purrmerge", "_blank", "noopener"]])
        self.assertFalse([line for line in page.console if "Message sent" in line], "a mailto was called sent")


class SettingsInThePage(BrowserCase):
    """The settings' own buttons, pressed on the canvas: saves out to a download and back in through
    the browser's file picker, and the sound switch."""

    SETTINGS = "Canvas/Popups/SettingsPopUp"

    def press(self, page, game, path):
        """A mouse click on the canvas where `path` is drawn (a real press: the browser counts it as
        the player's gesture)."""
        page.evaluate(NEXT_FRAMES, await_promise=True)
        x, y = game.css_point(path)
        page.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)  # SDL takes a press where the mouse last moved
        for kind in ("mousePressed", "mouseReleased"):
            page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        page.evaluate(NEXT_FRAMES, await_promise=True)
        game.ok(cmd="advance", seconds=1 / 60)

    def open_settings(self, page, game):
        if "SettingsPopUp" not in game.state()["popups"]:
            game.ok(cmd="click", path="Canvas/TopBar/SettingsButton")
            game.ok(cmd="advance", seconds=1)

    def test_export_downloads_a_save_and_import_through_the_file_picker_brings_it_back(self):
        page, game = self.open()
        game.ok(cmd="enable", path="Systems/Spawner", component="Spawner", enabled=False)
        game.ok(cmd="advance", seconds=30)
        downloads = tempfile.mkdtemp(prefix="purrmerge-downloads-")
        self.addCleanup(shutil.rmtree, downloads, True)
        page.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads, eventsEnabled=True)

        self.open_settings(page, game)
        # A page takes no dropped file: the window's hint to drop one is not shown.
        self.assertFalse(game.ok(cmd="find", path=f"{self.SETTINGS}/ImportHint")["activeInHierarchy"])
        before = game.state()
        self.press(page, game, f"{self.SETTINGS}/ExportButton")
        exported = game.ok(cmd="keys")["entries"]  # as the export saved them
        name = page.wait_event("Browser.downloadWillBegin")["suggestedFilename"]
        while page.wait_event("Browser.downloadProgress")["state"] != "completed":
            pass
        with open(os.path.join(downloads, name)) as f:
            save = json.load(f)
        self.assertEqual((save["format"], save["formatVersion"]), ("purrmerge-save", 1))
        self.assertEqual({e["key"]: {"type": e["type"], "value": e["value"]} for e in save["entries"]}, exported)
        self.assertIn(f"Save exported to your browser's downloads as {name}", game.state()["notices"])

        # Play on: a purchase changes the board and the balance.
        game.ok(cmd="click", path=f"{self.SETTINGS}/CloseButton")
        game.ok(cmd="advance", seconds=1)
        game.ok(cmd="click", path="Canvas/BottomBar/QuickBuy/1")
        game.ok(cmd="advance", seconds=4)  # the purchase's message has gone, the buttons work again
        self.assertNotEqual((cats(game.state()), game.state()["balance"]), (cats(before), before["balance"]))

        page.call("Page.setInterceptFileChooserDialog", enabled=True)
        self.open_settings(page, game)
        self.press(page, game, f"{self.SETTINGS}/ImportButton")
        chooser = page.wait_event("Page.fileChooserOpened")
        self.assertEqual(chooser["mode"], "selectSingle")
        page.call("DOM.setFileInputFiles", files=[os.path.join(downloads, name)], backendNodeId=chooser["backendNodeId"])
        page.wait_for("JSON.parse(purrmergeDrive('{\"cmd\":\"state\"}')).state.popups.includes('ImportPopUp')", 10,
                      "the question before the import")
        self.assertEqual(game.ok(cmd="text", path="PlayerPanels/ImportPopUp/Card/Body")["text"],
                         "Replace this game with the saved one?")
        game.ok(cmd="advance", seconds=1)
        self.press(page, game, "PlayerPanels/ImportPopUp/Card/ReplaceButton")
        game.ok(cmd="advance", seconds=1 / 60)
        game.wait_for_game()
        after = game.state()
        self.assertEqual((cats(after), after["balance"]), (cats(before), before["balance"]))

        # The page draws the new session: a press on the canvas reaches its buttons, and the picture
        # changes when the shop opens.
        page.evaluate(NEXT_FRAMES, await_promise=True)
        shown = page.screenshot()
        with open(os.path.join(SHOTS, "after-import.png"), "wb") as f:
            f.write(shown)
        self.press(page, game, SHOP_BUTTON)
        self.assertIn("ShopPopUp", game.state()["popups"])
        game.ok(cmd="advance", seconds=1)
        page.evaluate(NEXT_FRAMES, await_promise=True)
        shop = page.screenshot()
        with open(os.path.join(SHOTS, "after-import-shop.png"), "wb") as f:
            f.write(shop)
        self.assertGreater(png.difference(shop, shown), 0.05, "the page stopped drawing after the import")
        self.assertFalse([line for line in page.console if line.startswith("exception")], page.console[-10:])

    def test_the_sound_button_and_the_m_key_switch_the_sound_off_and_on(self):
        page, game = self.open()
        self.open_settings(page, game)
        state = f"{self.SETTINGS}/SoundButton/State"

        def key_m():
            for kind in ("keyDown", "keyUp"):
                page.call("Input.dispatchKeyEvent", type=kind, key="m", code="KeyM", windowsVirtualKeyCode=77)
            page.evaluate(NEXT_FRAMES, await_promise=True)
            game.ok(cmd="advance", seconds=0.1)  # a step reads the key, the next stores the setting

        for switch, stored, label in [(lambda: self.press(page, game, f"{self.SETTINGS}/SoundButton"), 0, "Off"),
                                      (lambda: self.press(page, game, f"{self.SETTINGS}/SoundButton"), 1, "On"),
                                      (key_m, 0, "Off"), (key_m, 1, "On")]:
            switch()
            self.assertEqual(game.ok(cmd="get", key="SettingSoundOn")["value"], stored)
            self.assertEqual(game.ok(cmd="text", path=state)["text"], label)


class Canvas(BrowserCase):
    def test_the_canvas_fills_the_viewport_in_device_pixels(self):
        # (viewport CSS size, device pixel ratio): the canvas backs every device pixel, so text is
        # sharp on dense screens; the game letterboxes its portrait screen inside.
        for (width, height), scale in [((540, 960), 1), ((540, 960), 2), ((1280, 720), 1)]:
            with self.subTest(viewport=(width, height), scale=scale):
                browser = self.cdp.Browser(width=width, height=height, scale=scale)
                try:
                    browser.page.navigate(self.server.url(f"automation=1&start={START}&offline=0"))
                    browser.page.wait_for("window.purrmergeReady === true", 60)
                    size = browser.page.evaluate(
                        "(() => { const c = document.getElementById('canvas');"
                        " return [c.width, c.height, c.clientWidth, c.clientHeight]; })()")
                    self.assertEqual(size, [width * scale, height * scale, width, height])
                finally:
                    browser.close()


class TouchAndWheel(BrowserCase):
    def test_a_touch_drag_merges_a_tap_opens_the_shop_the_wheel_scrolls_it_and_escape_closes_it(self):
        page, game = self.open(f"start={START}&seed=1", touch=True)
        game.ok(cmd="enable", path="Systems/Spawner", component="Spawner", enabled=False)
        state = game.state()
        pair = first_equal_pair(state)
        self.assertIsNotNone(pair, cats(state))
        names = game.ok(cmd="find", path=BEDS)["children"]
        (ax, ay), (bx, by) = (game.css_point(f"{BEDS}/{names[i]}") for i in pair)
        level = state["beds"][pair[0]]["cat"]
        page.touch("touchStart", ax, ay)
        time.sleep(0.15)
        for step in range(1, 13):
            page.touch("touchMove", ax + (bx - ax) * step / 12, ay + (by - ay) * step / 12)
            time.sleep(0.03)
        time.sleep(0.1)
        page.touch("touchEnd")
        page.wait_for(f"JSON.parse(purrmergeDrive('{{\"cmd\":\"state\"}}')).state.beds.some(b => b.cat === "
                      f"'{int(level) + 1}')", 5, "the merged cat")
        for popup in game.state()["popups"]:
            if popup == "NewCatPopUp":
                game.ok(cmd="click", path="Canvas/Popups/NewCatPopUp/OkButton")

        x, y = game.css_point(SHOP_BUTTON)
        page.touch("touchStart", x, y)
        time.sleep(0.05)
        page.touch("touchEnd")
        page.wait_for("JSON.parse(purrmergeDrive('{\"cmd\":\"state\"}')).state.popups.includes('ShopPopUp')", 5,
                      "the shop to open")
        offset = game.state()["shopScroll"]["offset"]
        vx, vy = game.css_point("Canvas/Popups/ShopPopUp/Viewport")
        page.call("Input.dispatchMouseEvent", type="mouseMoved", x=vx, y=vy)
        for _ in range(3):
            page.wheel(vx, vy, 120)
            time.sleep(0.1)
        time.sleep(0.5)
        self.assertNotEqual(game.state()["shopScroll"]["offset"], offset, "the wheel did not scroll the shop")

        # Keys as in the window: Escape closes the topmost pop-up.
        for kind in ("keyDown", "keyUp"):
            page.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape", windowsVirtualKeyCode=27)
        page.wait_for("!JSON.parse(purrmergeDrive('{\"cmd\":\"state\"}')).state.popups.includes('ShopPopUp')", 5,
                      "Escape to close the shop")


class Offline(BrowserCase):
    def test_the_page_installs_and_after_the_first_visit_opens_and_plays_without_the_server(self):
        page, game = self.open(f"start={START}")
        page.wait_for("navigator.serviceWorker.controller !== null", 30, "the offline copy")
        page.wait_for("caches.keys().then(k => k.length > 0)", 10)
        self.assertEqual(page.call("Page.getInstallabilityErrors")["installabilityErrors"], [],
                         "the browser would not install the page")
        self.assertEqual(page.call("Page.getAppManifest").get("errors"), [])
        self.server.stop()
        self.server = None
        page.reload()
        page.wait_for("window.purrmergeReady === true", 60, "the first frame offline")
        game = PageGame(page)
        page.wait_for("JSON.parse(purrmergeDrive('{\"cmd\":\"state\"}')).state.loading.shown === false", 30)
        first = game.state()["frame"]
        time.sleep(0.5)
        self.assertGreater(game.state()["frame"], first, "the game does not run offline")
        game.ok(cmd="click", path=SHOP_BUTTON)
        self.assertIn("ShopPopUp", game.state()["popups"])


if __name__ == "__main__":
    unittest.main()
