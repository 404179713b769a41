# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's headless Chromium, started in a scratch folder of its own and driven over its
DevTools protocol, one page at a time: what a test sends, the events the page sends back, its
screenshots and its accessibility tree."""
import base64
import json
import os
import subprocess
import sys
import time
import urllib.request

import websocket

from process import end_group

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from png import decode_png  # noqa: E402

FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--remote-debugging-port=0"]


class Gone(Exception):
    """The browser ended, or stopped answering."""


class Chromium:
    def __init__(self, scratch, width=1280, height=1024):
        self.profile = os.path.join(scratch, "chromium-profile")
        os.makedirs(self.profile)
        # As root Chromium refuses to start inside its sandbox, which needs a user of its own.
        sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
        self.log = open(os.path.join(scratch, "chromium.log"), "wb")
        self.process = subprocess.Popen(
            ["chromium", *FLAGS, *sandbox, f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
             "about:blank"], stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT,
            start_new_session=True)
        self.events = []
        self.next_id = 0
        try:
            self.socket = websocket.create_connection(self.page_socket(), timeout=60, suppress_origin=True)
        except BaseException:
            self.close()
            raise

    def page_socket(self):
        """The DevTools address of the page that Chromium opened, once it has written where it
        listens."""
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 60
        seen = "no DevToolsActivePort yet"
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Gone(f"Chromium ended with status {self.process.returncode}: {self.log_tail()}")
            try:
                with open(port_file) as f:
                    port = int(f.readline())
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
                    targets = json.load(answer)
                pages = [t for t in targets if t["type"] == "page"]
                if pages:
                    return pages[0]["webSocketDebuggerUrl"]
                seen = f"targets {targets}"
            except (OSError, ValueError) as error:
                seen = repr(error)
            time.sleep(0.1)
        raise Gone(f"Chromium gave no page to drive within 60 s; last seen: {seen}; {self.log_tail()}")

    def log_tail(self):
        self.log.flush()
        with open(self.log.name, "rb") as f:
            return "its output ends: " + f.read()[-2000:].decode(errors="replace")

    def close(self):
        if getattr(self, "socket", None):
            self.socket.close()
        end_group(self.process)
        self.log.close()

    def receive(self, timeout):
        """The next message, or None after timeout seconds."""
        self.socket.settimeout(max(timeout, 0.001))
        try:
            return json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        except (websocket.WebSocketException, OSError) as error:
            raise Gone(f"the DevTools connection broke ({error!r}); {self.log_tail()}")

    def call(self, method, **params):
        """Sends a command and returns its result; the events that arrive meanwhile are kept."""
        self.next_id += 1
        sent = self.next_id
        self.socket.send(json.dumps({"id": sent, "method": method, "params": params}))
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            message = self.receive(deadline - time.monotonic())
            if message is None:
                continue
            if message.get("id") == sent:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]
            if "method" in message:
                self.events.append(message)
        raise Gone(f"{method}: no answer within 60 s")

    def pump(self, seconds=0.0):
        """Keeps the events that arrive within seconds."""
        deadline = time.monotonic() + seconds
        while True:
            message = self.receive(deadline - time.monotonic())
            if message is not None and "method" in message:
                self.events.append(message)
            if message is None or time.monotonic() >= deadline:
                return

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, a promise waited for."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def screenshot(self, x, y, width, height):
        """What the page shows of a rectangle of it, one pixel a CSS pixel."""
        clip = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png", clip=clip)["data"])
        return decode_png(data)

    def screen(self):
        """What the screen shows of the page, zoomed as it shows it, one pixel a screen's."""
        return decode_png(base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"]))

    def console(self):
        """What the page said on its console and the errors it threw, in order."""
        self.pump()
        said = []
        for event in self.events:
            if event["method"] == "Runtime.consoleAPICalled":
                said.append(" ".join(str(a.get("value", a.get("description", ""))) for a in event["params"]["args"]))
            elif event["method"] == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                said.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        return said

    def ax_nodes(self):
        """The page's accessibility tree, as a screen reader gets it: of each node that is not
        ignored, its role, its name, its value (a text's text) and its DOM node."""
        nodes = []
        for node in self.call("Accessibility.getFullAXTree")["nodes"]:
            if node.get("ignored"):
                continue
            nodes.append({"role": node.get("role", {}).get("value", ""), "name": node.get("name", {}).get("value", ""),
                          "value": node.get("value", {}).get("value", ""), "dom": node.get("backendDOMNodeId")})
        return nodes

    # Input as the browser gets it from a mouse, a keyboard or a finger, at page coordinates.
    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left" if kind != "mouseMoved" else "none",
                      buttons=1 if kind == "mousePressed" else 0, clickCount=1)

    def tap(self, x, y):
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, name):
        key, code, virtual, text = KEYS[name] if name in KEYS else (name, f"Digit{name}", ord(name), name)
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code, "windowsVirtualKeyCode": virtual}
        if text:
            down["text"] = text
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=virtual)

    def type(self, keys, pause):
        """Keys pressed and let go one after the other, pause seconds apart."""
        for name in keys:
            self.key(name)
            time.sleep(pause)


# Keys other than the digits: DOM key, DOM code, Windows virtual key and the text typed.
KEYS = {
    "Tab": ("Tab", "Tab", 9, ""),
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Space": (" ", "Space", 32, " "),
    "Escape": ("Escape", "Escape", 27, ""),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Up": ("ArrowUp", "ArrowUp", 38, ""),
    "Right": ("ArrowRight", "ArrowRight", 39, ""),
    "Down": ("ArrowDown", "ArrowDown", 40, ""),
}
