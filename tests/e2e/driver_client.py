"""Talks to the game's automation driver: one JSON request per line, one reply per line."""

import json
import os
import select
import subprocess
import tempfile


def game_binary():
    path = os.environ.get("PURRMERGE_BIN")
    if not path:
        raise RuntimeError("PURRMERGE_BIN must name the built game")
    return path


class DriverError(AssertionError):
    pass


class Game:
    """A game process under the driver. Use as a context manager; it quits on exit."""

    def __init__(self, data_dir, seed=1, extra_args=(), timeout=60, reveal=True, env=None, prefix=(),
                 stderr=subprocess.PIPE):
        """`prefix` is a command the game runs under (it is given the game's command line); `stderr` is
        where the game's error output goes (a file keeps a chatty game from filling the pipe)."""
        self.data_dir = data_dir
        self.timeout = timeout
        args = [game_binary(), "--headless", "--driver", "--data-dir", str(data_dir), "--seed", str(seed)]
        self.proc = subprocess.Popen(
            list(prefix) + args + list(extra_args),
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=stderr,
            env=env,
        )
        if reveal:
            self.wait_for_game()

    def wait_for_game(self, seconds=10):
        """Runs frames until the loading screen has revealed the game."""
        for _ in range(int(seconds * 60)):
            loading = self.state().get("loading")
            if not loading or not loading["shown"]:
                return
            self.ok(cmd="advance", seconds=1 / 60)
        raise DriverError(f"the game was not revealed within {seconds} s: {self.state().get('loading')}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def send_raw(self, line: bytes):
        """Sends one raw line and returns the parsed reply."""
        self.proc.stdin.write(line + b"\n")
        self.proc.stdin.flush()
        ready, _, _ = select.select([self.proc.stdout], [], [], self.timeout)
        if not ready:
            raise DriverError(f"no reply to {line!r} within {self.timeout} s")
        reply = self.proc.stdout.readline()
        if not reply:
            raise DriverError(f"the game closed its output after {line!r}: {self.stderr_text()}")
        return json.loads(reply)

    def send(self, **request):
        return self.send_raw(json.dumps(request).encode())

    def ok(self, **request):
        reply = self.send(**request)
        if reply.get("ok") is not True:
            raise DriverError(f"{request} failed: {reply}")
        return reply

    def state(self):
        return self.ok(cmd="state")["state"]

    def reload(self, reveal=True, **fields):
        """Ends the session as a crash would and starts a new one; returns the reload's reply."""
        reply = self.ok(cmd="reload", **fields)
        if reveal:
            self.wait_for_game()
        return reply

    def quick_buy_path(self, state=None):
        """The quick-buy bar's button of the offer on show."""
        offer = (state or self.state())["quickBuy"]
        return "Canvas/BottomBar/QuickBuy/" + offer["name"]

    def without_gifts(self):
        """Switches the gift spawner off, so the board holds only the cats a test puts there."""
        self.ok(cmd="enable", path="Systems/Spawner", component="Spawner", enabled=False)

    def wait(self):
        try:
            return self.proc.wait(timeout=self.timeout)
        finally:
            self._close_pipes()

    def stderr_text(self):
        if self.proc.stderr is None:
            return ""
        try:
            return self.proc.stderr.read().decode(errors="replace")
        except Exception:  # the pipe may be closed already
            return ""

    def _close_pipes(self):
        for pipe in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            if pipe is None:
                continue
            try:
                pipe.close()
            except Exception:
                pass

    def close(self):
        if self.proc.poll() is None:
            try:
                self.send(cmd="quit")
            except Exception:
                pass
            try:
                self.proc.wait(timeout=self.timeout)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self._close_pipes()


def temp_data_dir():
    return tempfile.TemporaryDirectory(prefix="purrmerge-e2e-")
