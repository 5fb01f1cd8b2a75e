"""The game in a browser page, driven through the page's automation entry point: the same JSON
requests and replies as the headless driver, so the e2e helpers and the bot work on it."""

import functools
import http.server
import json
import os
import socketserver
import threading

from driver_client import DriverError

SCREEN = (1080, 1920)  # world units of the game's screen


class PageGame:
    """Mirrors driver_client.Game's send/ok/state over `page` (a cdp.Page)."""

    def __init__(self, page):
        self.page = page

    def send(self, **request):
        return self.send_line(json.dumps(request))

    def send_line(self, line):
        reply = self.page.evaluate(f"purrmergeDrive({json.dumps(line)})")
        return json.loads(reply)

    def ok(self, **request):
        reply = self.send(**request)
        if not reply.get("ok"):
            raise DriverError(f"{request} failed: {reply}")
        return reply

    def state(self):
        return self.ok(cmd="state")["state"]

    def wait_for_game(self, seconds=10):
        for _ in range(int(seconds * 60)):
            loading = self.state().get("loading")
            if not loading or not loading["shown"]:
                return
            self.ok(cmd="advance", seconds=1 / 60)
        raise DriverError(f"the game was not revealed within {seconds} s")

    def css_point(self, path, viewport=(540, 960)):
        """Where the object at `path` is on the page, in CSS pixels, with the canvas filling a
        portrait viewport of the screen's shape."""
        x, y, _ = self.ok(cmd="find", path=path)["position"]
        scale = min(viewport[0] / SCREEN[0], viewport[1] / SCREEN[1])
        return viewport[0] / 2 + x * scale, viewport[1] / 2 - y * scale


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


class SiteServer:
    """The static folder on a loopback port, no special headers; `stop()` takes it away."""

    def __init__(self, folder, port=0):
        handler = functools.partial(QuietHandler, directory=folder)
        socketserver.TCPServer.allow_reuse_address = True
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/index.html" + (f"?{query}" if query else "")

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def site_folder():
    """The built static folder: $PURRMERGE_WEB_SITE, else build/web/site in the checkout."""
    given = os.environ.get("PURRMERGE_WEB_SITE")
    if given:
        return given
    return os.path.join(os.path.dirname(__file__), "..", "..", "build", "web", "site")
