"""Sessions under the driver, through the real binary: reload, settle against a slow server,
durable store writes, the wall clock's start, and the requests the driver refuses."""

import glob
import http.server
import json
import os
import shutil
import subprocess
import threading
import time
import unittest

from driver_client import Game, game_binary, temp_data_dir

SHEETS = ["General_Values", "Regional_Features", "Reward_on_Merges", "Level_And_Reward", "Spin_Page"]
TUNING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "tuning")
MIB = 1 << 20


class SlowSheets:
    """A local HTTP server that answers each tuning sheet after `delay` seconds of wall time."""

    def __init__(self, delay):
        sheets = {}
        for name in SHEETS:
            with open(os.path.join(TUNING, name + ".csv"), "rb") as f:
                sheets[f"/{name}.csv"] = f.read()

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                time.sleep(delay)
                body = sheets.get(self.path)
                self.send_response(200 if body is not None else 404)
                self.send_header("Content-Length", str(len(body or b"")))
                self.end_headers()
                self.wfile.write(body or b"")

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


def cats(state):
    return [b["cat"] for b in state["beds"]]


class Reload(unittest.TestCase):
    def test_a_reload_reads_the_entries_set_before_it(self):
        with temp_data_dir() as d, Game(d) as game:
            game.ok(cmd="set", key="TotalCurrency", type="string", value="12345")
            game.ok(cmd="set", key="Kennel3Cat", type="string", value="4")
            game.ok(cmd="set", key="ActiveKennels", type="int", value=9)
            for _ in range(3):  # each new store opens the file the last one closed
                game.reload()
                state = game.state()
                self.assertEqual(state["balance"], "12345")
                self.assertEqual(state["activeBeds"], 9)
                self.assertEqual(cats(state)[2], "4")
            self.assertEqual(glob.glob(os.path.join(d, "purrmerge.sqlite3.damaged-*")), [])
            game.ok(cmd="quit")
            self.assertEqual(game.wait(), 0)

    def test_a_reload_loses_what_a_crash_loses_and_keeps_what_it_keeps(self):
        """The same play ends by reload in one game and by kill and restart in another: both
        come back with what the frames saved (every frame that changed the balance) and the
        entries set, and neither runs the quit save."""
        def play(game):
            game.ok(cmd="advance", seconds=20)
            game.ok(cmd="set", key="Marker", type="string", value="kept")
            return game.state()["balance"], game.ok(cmd="get", key="TotalCurrency")["value"]

        def restored(game):
            return game.state()["balance"], game.ok(cmd="get", key="Marker")["value"]

        with temp_data_dir() as a, temp_data_dir() as b:
            with Game(a) as game:
                running, saved = play(game)
                self.assertEqual(running, saved, "every frame that earned was saved")
                game.reload(reveal=False)
                after_reload = restored(game)
            with Game(b) as game:
                self.assertEqual(play(game), (running, saved))
                game.send(cmd="kill")
                game.wait()
            with Game(b, reveal=False) as game:
                after_kill = restored(game)
            self.assertEqual(after_reload, (saved, "kept"))
            self.assertEqual(after_reload, after_kill)

    def test_a_reload_in_a_replayed_scenario(self):
        with temp_data_dir() as d:
            script = os.path.join(d, "reload.jsonl")
            with open(script, "w") as f:
                f.write('{"cmd":"set","key":"TotalCurrency","type":"string","value":"777"}\n'
                        '{"cmd":"reload","startTime":"2026-03-10T09:00:00+07:00"}\n{"cmd":"state"}\n')
            run = subprocess.run([game_binary(), "--headless", "--script", script, "--data-dir", d],
                                 capture_output=True, text=True, timeout=120)
            self.assertEqual(run.returncode, 0, run.stderr)
            replies = [json.loads(line) for line in run.stdout.splitlines()]
            self.assertEqual(replies[1], {"ok": True, "startTime": "2026-03-10T09:00:00+07:00"})
            self.assertEqual(replies[2]["state"]["balance"], "777")


class Settle(unittest.TestCase):
    def test_settle_runs_in_real_time_until_a_slow_server_has_sent_every_sheet(self):
        with SlowSheets(delay=1.5) as server, temp_data_dir() as d:
            # The address's password must never be shown.
            env = dict(os.environ, PURRMERGE_TUNING_URL=f"http://tester:s3cret@127.0.0.1:{server.port}/")
            with Game(d, reveal=False, env=env) as game:
                began = time.monotonic()
                first = game.ok(cmd="settle", wallSeconds=0.2)
                self.assertEqual(sorted(first["pending"]["downloads"]),
                                 sorted(f"http://127.0.0.1:{server.port}/{name}.csv" for name in SHEETS))
                self.assertNotIn("s3cret", json.dumps(first))
                self.assertTrue(game.state()["loading"]["shown"])

                done = game.ok(cmd="settle", wallSeconds=60)
                wall = time.monotonic() - began
                self.assertEqual(done["pending"], {"downloads": [], "sdk": []})
                state = game.state()
                self.assertFalse(state["loading"]["shown"])
                self.assertEqual(state["loading"]["progress"], 5)
                self.assertEqual(state["tuning"]["failedDownloads"], {})
                # Paced to the wall clock: the game never ran ahead of it, and it waited for the server.
                self.assertLessEqual(done["time"], wall + 0.05)
                self.assertGreaterEqual(wall, 1.5)

    def test_settle_waits_for_the_advertising_sdk_to_answer(self):
        with temp_data_dir() as d:
            settings = os.path.join(d, "settings.toml")
            with open(settings, "w") as f:
                f.write("[ads]\nvideo_seconds = 1\n")
            with Game(d, extra_args=["--settings", settings]) as game:
                game.ok(cmd="set", key="Cash", type="float", value=700)  # enough Cash for videos
                game.ok(cmd="click", path="Canvas/PowerUps/AutoMergeButton")
                game.ok(cmd="advance", seconds=0.5)
                game.ok(cmd="click", path="Canvas/Popups/AutoMergePopUp/WatchButton")
                playing = game.ok(cmd="settle", wallSeconds=0.1)
                self.assertEqual(len(playing["pending"]["sdk"]), 1)
                self.assertTrue(playing["pending"]["sdk"][0].startswith("video "), playing)
                done = game.ok(cmd="settle", wallSeconds=30)
                self.assertEqual(done["pending"], {"downloads": [], "sdk": []})
                self.assertTrue(game.state()["autoMerge"]["shown"], "the video's reward started auto-merge")

    def test_bad_settle_requests(self):
        with temp_data_dir() as d, Game(d) as game:
            for wall in [None, 0, -1, "1", 3601, 1e300]:
                with self.subTest(wallSeconds=wall):
                    request = {"cmd": "settle"} if wall is None else {"cmd": "settle", "wallSeconds": wall}
                    self.assertIs(game.send(**request)["ok"], False)


class DurableStore(unittest.TestCase):
    def test_a_kill_right_after_set_and_delete_keeps_them(self):
        big = "b" * 900_000  # a commit the disk takes a while over
        with temp_data_dir() as d:
            with Game(d) as game:
                game.ok(cmd="set", key="Gone", type="int", value=1)
                # Written in one go, so the kill is read the moment the last reply is out.
                lines = [json.dumps({"cmd": "set", "key": f"Key{n}", "type": "int", "value": n}) for n in range(20)]
                lines += [json.dumps({"cmd": "delete", "key": "Gone"}),
                          json.dumps({"cmd": "set", "key": "Big", "type": "string", "value": big}),
                          json.dumps({"cmd": "kill"})]
                game.proc.stdin.write("".join(line + "\n" for line in lines).encode())
                game.proc.stdin.flush()
                replies = [json.loads(game.proc.stdout.readline()) for _ in lines]
                self.assertTrue(all(r["ok"] for r in replies), replies)
                game.wait()
            with Game(d, reveal=False) as game:
                entries = game.ok(cmd="keys")["entries"]
                self.assertEqual({k: v["value"] for k, v in entries.items() if k.startswith("Key")},
                                 {f"Key{n}": n for n in range(20)})
                self.assertNotIn("Gone", entries)
                self.assertEqual(entries.get("Big", {}).get("value"), big)

    def test_a_set_the_disk_refuses_is_an_error_and_the_game_goes_on(self):
        if not shutil.which("unshare") or subprocess.run(["unshare", "-rm", "true"]).returncode != 0:
            self.skipTest("no private mounts on this machine (unshare -rm)")
        with temp_data_dir() as d:
            data = os.path.join(d, "data")
            os.mkdir(data)
            # A file system of 256 KiB that only this game sees.
            mount = ["unshare", "-rm", "sh", "-c", 'mount -t tmpfs -o size=256k tmpfs "$0" && exec "$@"', data]
            with Game(data, prefix=mount) as game:
                refused = game.send(cmd="set", key="Big", type="string", value="x" * 600_000)
                self.assertIs(refused["ok"], False)
                self.assertIn("could not be saved", refused["error"])
                self.assertEqual(game.ok(cmd="get", key="Big")["type"], "string")  # kept in memory
                game.ok(cmd="advance", seconds=1)
                self.assertIs(game.send(cmd="state")["ok"], True)


class StartTime(unittest.TestCase):
    def start_day(self, game):
        return game.ok(cmd="get", key="DailyRewardsLastStartDay")["value"]

    def test_the_start_time_sets_the_local_date_and_a_reload_moves_it(self):
        with temp_data_dir() as d:
            with Game(d, extra_args=["--start-time", "2026-03-10T23:30:00+07:00"]) as game:
                self.assertEqual(self.start_day(game), 20260310)
                game.ok(cmd="advance", seconds=16)  # the game saves the time of day every 15 s
                self.assertEqual([game.ok(cmd="get", key=k)["value"] for k in ("SaveDay", "SaveHour")], [10, 23])
                game.ok(cmd="set", key="NumberOfMerges", type="string", value="57")

                # No start time: the clock goes on where it stood, so it is still the same day.
                self.assertTrue(game.reload()["startTime"].startswith("2026-03-10T23:30:"))
                self.assertEqual(self.start_day(game), 20260310)
                self.assertEqual(game.ok(cmd="get", key="NumberOfMerges")["value"], "57")

                # A day, a month and a year later the first start of the day resets the day's
                # merges; a later start on that same local day keeps them.
                cases = [("2026-03-11T09:00:00+07:00", 20260311, "0"), ("2026-04-11T09:00:00+07:00", 20260411, "0"),
                         ("2027-04-11T02:00:00Z", 20270411, "0"), ("2027-04-11T20:00:00-05:00", 20270411, "57")]
                for when, day, merges in cases:
                    with self.subTest(when):
                        game.ok(cmd="set", key="NumberOfMerges", type="string", value="57")
                        self.assertEqual(game.reload(startTime=when)["startTime"], when.replace("Z", "+00:00"))
                        self.assertEqual(self.start_day(game), day)
                        self.assertEqual(game.ok(cmd="get", key="NumberOfMerges")["value"], merges)

    def test_a_start_time_without_an_offset_is_in_the_system_time_zone(self):
        with temp_data_dir() as d:
            env = dict(os.environ, TZ="XYZ-7")  # seven hours east of UTC, without a zone database
            with Game(d, env=env, extra_args=["--start-time", "2026-03-10T09:00"]) as game:
                self.assertEqual(self.start_day(game), 20260310)
                self.assertTrue(game.reload()["startTime"].endswith("+07:00"))

    def test_a_malformed_start_time_is_refused_with_a_clear_error(self):
        bad = ["tomorrow", "", "2026-3-10T09:00:00", "2026-02-30T09:00:00", "2026-03-10 09:00:00",
               "2026-03-10T24:00:00", "2026-03-10T09:00:00+15:00", "2026-03-10T09:00:00.5", "1969-12-31T23:00:00",
               "2026-03-10T09:00:00+07:00x"]
        with temp_data_dir() as d:
            for text in bad:
                with self.subTest(text):
                    run = subprocess.run([game_binary(), "--headless", "--seconds", "0", "--data-dir", d,
                                          "--start-time", text], capture_output=True, text=True, timeout=60)
                    self.assertEqual(run.returncode, 1, run.stderr)
                    self.assertIn("--start-time", run.stderr)
                    self.assertIn("2026-03-10T09:00:00+07:00", run.stderr)  # the form it wants
            window = subprocess.run([game_binary(), "--data-dir", d, "--start-time", "2026-03-10T09:00:00"],
                                    capture_output=True, text=True, timeout=60)
            self.assertEqual(window.returncode, 1)
            self.assertIn("--headless or --driver", window.stderr)
            with Game(d) as game:
                before = game.state()["time"]
                for text in bad + [7]:
                    with self.subTest(startTime=text):
                        reply = game.send(cmd="reload", startTime=text)
                        self.assertIs(reply["ok"], False)
                        self.assertIn("startTime", reply["error"])
                # The session goes on untouched.
                self.assertAlmostEqual(game.ok(cmd="advance", seconds=1)["time"], before + 1, places=6)


class RefusedRequests(unittest.TestCase):
    def test_values_their_type_cannot_hold_are_refused_and_not_stored(self):
        cases = [
            ("int", 18446744073709551615),
            ("int", 2147483648),
            ("int", -2147483649),
            ("int", -9223372036854775808),
            ("float", 1e300),
            ("float", -1e39),
            ("float", 3.5e38),
        ]
        with temp_data_dir() as d, Game(d) as game:
            for type_, value in cases:
                with self.subTest(type=type_, value=value):
                    reply = game.send(cmd="set", key="Edge", type=type_, value=value)
                    self.assertIs(reply["ok"], False)
                    self.assertIn(type_, reply["error"])
                    self.assertIsNone(game.ok(cmd="get", key="Edge")["type"])
            game.ok(cmd="set", key="Edge", type="float", value=3.4e38)
            self.assertAlmostEqual(game.ok(cmd="get", key="Edge")["value"], 3.4e38, delta=1e32)

    def test_a_line_over_one_mebibyte_is_answered_unread_and_the_next_line_is_read(self):
        def set_line(key, size):
            head = json.dumps({"cmd": "set", "key": key, "type": "string", "value": ""})[:-2]  # up to the '"'
            return (head + "x" * (size - len(head) - 2) + '"}').encode(), size - len(head) - 2

        with temp_data_dir() as d, Game(d) as game:
            line, fits = set_line("Fits", MIB)
            self.assertEqual(len(line), MIB)
            self.assertIs(game.send_raw(line)["ok"], True)
            for key, size in [("Over", MIB + 1), ("Far", 8 * MIB)]:
                with self.subTest(size=size):
                    reply = game.send_raw(set_line(key, size)[0])
                    self.assertIs(reply["ok"], False)
                    self.assertIn("1 MiB", reply["error"])
                    self.assertIsNone(game.ok(cmd="get", key=key)["type"], "the line was not carried out")
            self.assertEqual(len(game.ok(cmd="get", key="Fits")["value"]), fits)


if __name__ == "__main__":
    unittest.main()
