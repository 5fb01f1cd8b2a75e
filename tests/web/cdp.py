"""A small DevTools-protocol client for the system's Chromium (python3-websocket): it starts the
browser headless with a fresh profile, talks to one page, and downloads nothing of its own."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

BROWSER_NAMES = ("chromium", "chromium-browser")


def find_browser():
    """The Chromium on PATH, or None."""
    for name in BROWSER_NAMES:
        path = shutil.which(name)
        if path:
            return path
    return None


class CdpError(AssertionError):
    pass


class Browser:
    """Chromium headless with its own profile folder (kept, when given, so a restart finds the
    saved game); `kill()` ends it as a crash would."""

    def __init__(self, profile=None, width=540, height=960, scale=1):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="purrmerge-chromium-")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        args = [
            find_browser(),
            "--headless",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-extensions",
            "--disable-features=Translate,MediaRouter",
            "--autoplay-policy=user-gesture-required",
            f"--user-data-dir={self.profile}",
            "--remote-debugging-port=0",
            f"--window-size={width},{height}",
            f"--force-device-scale-factor={scale}",
            "about:blank",
        ]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise CdpError("Chromium did not open its DevTools port")
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.readline())
        self.width, self.height = width, height
        self.scale = scale
        self.page = self.open_page()

    def open_page(self):
        deadline = time.monotonic() + 10
        while True:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list") as answer:
                pages = [t for t in json.load(answer) if t["type"] == "page"]
            if pages:
                return Page(pages[0]["webSocketDebuggerUrl"], self)
            if time.monotonic() > deadline:
                raise CdpError("Chromium shows no page")
            time.sleep(0.05)

    def kill(self):
        """SIGKILL: no shutdown, as a crash."""
        self.page.close()
        self.proc.kill()
        self.proc.wait()

    def close(self):
        if self.proc.poll() is None:
            try:
                self.page.call("Browser.close")
            except Exception:
                pass
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.page.close()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    """One tab: calls with replies, and the console lines it logged."""

    def __init__(self, ws_url, browser):
        self.browser = browser
        self.ws = websocket.create_connection(ws_url, timeout=120, suppress_origin=True)
        self.next_id = 1
        self.console = []
        self.events = []  # every other event, as (method, params), for wait_event
        self.call("Page.enable")
        self.call("Runtime.enable")
        # The window's size counts its frame: the page's viewport is set to the size asked for.
        self.call("Emulation.setDeviceMetricsOverride", width=browser.width, height=browser.height,
                  deviceScaleFactor=browser.scale, mobile=False)

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass

    def call(self, method, **params):
        msg_id = self.next_id
        self.next_id += 1
        self.ws.send(json.dumps({"id": msg_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == msg_id:
                if "error" in message:
                    raise CdpError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.event(message)

    def event(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        elif "method" in message:
            self.events.append((message["method"], message.get("params", {})))

    def wait_event(self, method, seconds=10):
        """The parameters of the first `method` event since the last wait for it."""
        deadline = time.monotonic() + seconds
        while True:
            for i, (name, params) in enumerate(self.events):
                if name == method:
                    del self.events[: i + 1]
                    return params
            if time.monotonic() > deadline:
                raise CdpError(f"waited {seconds} s for {method}; console: {self.console[-15:]}")
            self.ws.settimeout(max(0.05, deadline - time.monotonic()))
            try:
                self.event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
            finally:
                self.ws.settimeout(120)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise CdpError(f"{expression[:80]}: {details.get('exception', {}).get('description', details.get('text'))}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds=30, what=None):
        """Evaluates `expression` (a promise is awaited) until it is true; a page navigating
        meanwhile is waited out."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                value = self.evaluate(expression, await_promise=True)
            except CdpError as e:
                if "navigated" not in str(e) and "context" not in str(e) and "not defined" not in str(e):
                    raise
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise CdpError(f"waited {seconds} s for {what or expression}; console: {self.console[-15:]}")
            time.sleep(0.05)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        """Reloads and returns once the new document is there (its scripts may still load)."""
        self.evaluate("window.purrmergeOldDocument = true")
        self.call("Page.reload", ignoreCache=False)
        self.wait_for("document.readyState !== 'loading' && window.purrmergeOldDocument === undefined", 30,
                      "the reloaded page")

    def screenshot(self, x=0, y=0, width=None, height=None):
        """A PNG of the page's area (CSS pixels)."""
        clip = {"x": x, "y": y, "width": width or self.browser.width, "height": height or self.browser.height,
                "scale": 1}
        return base64.b64decode(self.call("Page.captureScreenshot", format="png", clip=clip)["data"])

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def wheel(self, x, y, dy):
        self.call("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0, deltaY=dy)
