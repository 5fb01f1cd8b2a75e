"""The game without its tuning server, driven through the real binary: a server that is down, answers
503, stalls, sends a captive portal's page and later recovers. The game opens within the wait on its
last good copies (or the shipped sheets), plays, and takes the server's sheets when they come."""

import http.server
import os
import socket
import threading
import time
import unittest

from driver_client import Game, temp_data_dir
from player_moves import clear_screen

SHEETS = ("General_Values", "Regional_Features", "Reward_on_Merges", "Level_And_Reward", "Spin_Page")
SHIPPED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "tuning")
NOTICE = "Playing with the last settings"
# The wait before the device's sheets, small so the test is quick (the game's default is 3 s).
WAIT = 0.5


def shipped(sheet):
    with open(os.path.join(SHIPPED, sheet + ".csv"), encoding="utf-8") as f:
        return f.read()


def server_sheets():
    """The shipped sheets with two changes a player's game would show: fewer Cash brackets and other
    merge counts until an offer."""
    sheets = {name: shipped(name) for name in SHEETS}
    sheets["Level_And_Reward"] = 'Cash up to,Level-up,Merge\n100,"2,4","1.5,3"\n300,"1.5,3","1,2"\n'
    sheets["Reward_on_Merges"] = 'a,b\n"0,20","4,7"\n"80,40","7,12"\n'
    return sheets


class TuningServer:
    """An HTTP server on a port of its own that can be down (the port refuses), answer 503, hold every
    answer (a stall), answer 200 with a web page (a captive portal), cut a sheet short ("cut" with its
    length announced, "half" without one), send an endless body without a length ("chunked", or
    "close" for one ended only by closing) or serve the sheets."""

    def __init__(self):
        probe = socket.socket()
        probe.bind(("127.0.0.1", 0))
        self.port = probe.getsockname()[1]
        probe.close()
        self.mode = "down"
        self.sheets = server_sheets()
        self.requests = 0
        self.released = threading.Event()
        self.httpd = None

    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def set(self, mode):
        """Switches what the server does; leaving "stall" lets the held answers go, as the new mode."""
        if mode != "down" and self.httpd is None:
            self._listen()
        self.mode = mode
        if mode == "stall":
            self.released.clear()
        else:
            self.released.set()

    def _listen(self):
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                server.requests += 1
                if server.mode == "stall":
                    server.released.wait(30)
                name = self.path.strip("/").removesuffix(".csv")
                if server.mode == "503":
                    self._answer(503, b"busy", "text/plain")
                elif server.mode == "portal":
                    page = b"<!DOCTYPE html><html><body><form>Sign in to the Wi-Fi</form></body></html>"
                    self._answer(200, page, "text/html")
                elif server.mode == "cut" and name in server.sheets:
                    # A length announced and half the bytes sent: the connection drops mid-body.
                    body = server.sheets[name].encode()
                    self.send_response(200)
                    self.send_header("Content-Type", "text/csv")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body[: len(body) // 2])
                    self.close_connection = True
                elif server.mode == "half" and name in server.sheets:
                    # No length, ended by closing inside a row's first cell: only the sheet shows the
                    # cut (one at a row's or a cell's end would read as a shorter sheet).
                    body = server.sheets[name].encode()
                    cut = body.index(b"\n", len(body) // 2) + 2
                    self.send_response(200)
                    self.send_header("Content-Type", "text/csv")
                    self.send_header("Connection", "close")
                    self.end_headers()
                    self.wfile.write(body[:cut])
                    self.close_connection = True
                elif server.mode in ("chunked", "close"):
                    self._endless(server.mode == "chunked")
                elif name in server.sheets:
                    self._answer(200, server.sheets[name].encode(), "text/csv")
                else:
                    self._answer(404, b"", "text/plain")

            def _endless(self, chunked):
                self.send_response(200)
                self.send_header("Content-Type", "text/csv")
                self.send_header("Transfer-Encoding" if chunked else "Connection", "chunked" if chunked else "close")
                self.end_headers()
                rows = b"1,2,3,4,5,6,7,8\n" * 4096
                piece = b"%x\r\n%s\r\n" % (len(rows), rows) if chunked else rows
                try:
                    while server.mode in ("chunked", "close"):
                        self.wfile.write(piece)
                except OSError:  # the game gave up on the body
                    pass
                self.close_connection = True

            def _answer(self, status, body, kind):
                self.send_response(status)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    self.wfile.write(body)
                except OSError:  # the game gave up waiting (a stall outlived it)
                    pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), Handler)
        self.httpd.daemon_threads = True
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.released.set()
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()


class Offline(unittest.TestCase):
    def setUp(self):
        self.dir = temp_data_dir()
        self.server = TuningServer()
        self.env = dict(os.environ, PURRMERGE_TUNING_URL=self.server.url(), PURRMERGE_TUNING_WAIT=str(WAIT))

    def tearDown(self):
        self.server.close()
        self.dir.cleanup()

    def start(self, start_time="2026-03-10T09:00:00"):
        return Game(self.dir.name, reveal=False, env=self.env, extra_args=["--start-time", start_time])

    def settle_until(self, game, done, wall_seconds=15):
        """Runs frames no faster than the wall clock (downloads and their retries take real time) until
        done(state) holds; answers that state."""
        start = time.monotonic()
        while time.monotonic() - start < wall_seconds:
            state = game.state()
            if done(state):
                return state
            self.run_real(game, 0.1)
        self.fail(f"not within {wall_seconds} s: {game.state()['tuning']}")

    @staticmethod
    def run_real(game, seconds):
        start = time.monotonic()
        step = 1 / 30
        for i in range(1, int(seconds / step) + 1):
            game.ok(cmd="advance", seconds=step)
            time.sleep(max(0.0, start + i * step - time.monotonic()))

    def play(self, game):
        """A merge of the two starting cats and some seconds of income: the game plays on its sheets."""
        game.without_gifts()
        game.ok(cmd="advance", seconds=4)  # the notice keeps the buttons off while it shows
        game.ok(cmd="drag", **{"from": {"bed": 0}, "to": {"bed": 1}})
        game.ok(cmd="advance", seconds=5)
        state = game.state()
        self.assertIn("2", [b["cat"] for b in state["beds"]])
        self.assertNotEqual(state["balance"], "0")

    def test_a_server_that_is_down_then_busy_then_a_portal_then_back(self):
        with self.start() as game:
            # Down: every download is refused at once, and the game opens on the shipped sheets.
            state = self.settle_until(game, lambda s: not s["loading"]["shown"], wall_seconds=2 * WAIT + 1)
            self.assertLessEqual(state["time"], WAIT + 0.2)  # within the wait (at once, unless loaded)
            self.assertFalse(state["loading"]["retryShown"])
            self.assertEqual(state["loading"]["text"], "Connecting...")
            self.assertEqual(state["tuning"]["sources"], {name: "shipped" for name in SHEETS})
            self.assertEqual(state["tuning"]["cashRewardAmountRange"], [100, 300, 600, 1000, 1500])
            shot = os.path.join(self.dir.name, "offline.png")
            game.ok(cmd="advance", seconds=0.5)  # the notice slides in
            game.ok(cmd="screenshot", path=shot)
            self.assertEqual(game.state()["notices"], [NOTICE])
            self.play(game)

            # 503, a portal's page, a body cut short (with and without a length), then a stall: each
            # a failed download, the lists unchanged.
            for mode in ("503", "portal", "cut", "half", "stall"):
                before = game.state()["tuning"]
                self.server.set(mode)
                asked = self.server.requests
                self.run_real(game, 2.5)
                after = game.state()["tuning"]
                self.assertGreater(self.server.requests, asked, mode)
                if mode != "stall":
                    self.assertGreater(sum(after["failedDownloads"].values()),
                                       sum(before["failedDownloads"].values()), mode)
                self.assertEqual(after["downloads"], {}, mode)
                for key in ("sources", "cashRewardAmountRange", "perMerges", "buyablePetLeves", "items"):
                    self.assertEqual(after[key], before[key], f"{mode}: {key}")
            for name in SHEETS:
                self.assertFalse(os.path.exists(os.path.join(self.dir.name, name + ".csv")), name)

            # Back: the held answers and the retries bring the server's sheets, which replace the lists.
            self.server.set("serve")
            state = self.settle_until(game, lambda s: len(s["tuning"]["downloads"]) == len(SHEETS))
            self.assertEqual(state["tuning"]["sources"], {name: "server" for name in SHEETS})
            self.assertEqual(state["tuning"]["cashRewardAmountRange"], [100, 300])
            self.assertEqual(state["tuning"]["perMerges"], ["4,7", "7,12"])
            self.assertEqual(state["notices"], [NOTICE], "told once")
            self.play_on(game)

        # Two hours later the server is down again: the game opens on the copies the good downloads
        # left, and pays the time away from them.
        self.server.set("503")
        with self.start("2026-03-10T11:00:00") as game:
            state = self.settle_until(game, lambda s: not s["loading"]["shown"], wall_seconds=2 * WAIT + 1)
            self.assertEqual(state["tuning"]["sources"], {name: "local copy" for name in SHEETS})
            self.assertEqual(state["tuning"]["cashRewardAmountRange"], [100, 300])
            self.assertEqual(state["tuning"]["perMerges"], ["4,7", "7,12"])
            game.ok(cmd="advance", seconds=6)  # the offline reward comes 5 s after the start
            offline = game.state()["offline"]
            self.assertTrue(offline["checked"])
            self.assertFalse(offline["waitingForTuning"])
            self.assertNotIn(offline["paid"], (None, "0"))

    def play_on(self, game):
        """Income goes on once the screen is clear (a pop-up such as a merge's Cash offer pauses it)."""
        balance = int(clear_screen(game)["balance"])
        game.ok(cmd="advance", seconds=3)
        self.assertGreater(int(game.state()["balance"]), balance)

    def test_a_server_that_stalls_from_the_start_lets_the_game_open_when_the_wait_is_over(self):
        self.server.set("stall")
        with self.start() as game:
            state = self.settle_until(game, lambda s: not s["loading"]["shown"], wall_seconds=WAIT + 2)
            # By the real clock: the wait, not the frames the driver could run ahead.
            self.assertGreaterEqual(state["time"], WAIT)
            self.assertLess(state["time"], WAIT + 0.5)
            self.assertEqual(state["tuning"]["failedDownloads"], {})
            self.assertEqual(state["tuning"]["sources"], {name: "shipped" for name in SHEETS})
            self.play(game)
            self.server.set("serve")
            state = self.settle_until(game, lambda s: len(s["tuning"]["downloads"]) == len(SHEETS))
            self.assertEqual(state["tuning"]["sources"], {name: "server" for name in SHEETS})
            self.assertEqual(state["tuning"]["cashRewardAmountRange"], [100, 300])


if __name__ == "__main__":
    unittest.main()
