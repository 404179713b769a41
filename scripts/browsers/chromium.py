# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's headless Chromium, started in a scratch folder of its own and driven over its
DevTools protocol, one page at a time: what a test sends, the events the page sends back, its
screenshots and its accessibility tree."""
import base64
import json
import os
import time
import urllib.request

from browsers.png_reader import decode_png
from browsers.protocol import WebSocketBrowser

FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--remote-debugging-port=0"]


class Chromium(WebSocketBrowser):
    protocol = "DevTools"

    def __init__(self, scratch, width=1280, height=1024, home=None):
        self.profile = os.path.join(scratch, "chromium-profile")
        os.makedirs(self.profile)
        # As root Chromium refuses to start inside its sandbox, which needs a user of its own.
        sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
        super().__init__(os.path.join(scratch, "chromium.log"))
        # Its crash reports, and whatever else it keeps beside the profile, stay in the scratch
        # folder; a home given is one whose certificates it is to trust.
        if home is None:
            home = os.path.join(scratch, "chromium-home")
            os.makedirs(home)
        environment = {**os.environ, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, "config"),
                       "XDG_CACHE_HOME": os.path.join(home, "cache")}
        self.start(["chromium", *FLAGS, *sandbox, f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                    "about:blank"], env=environment)
        try:
            self.connect(self.page_socket())
        except BaseException:
            self.close()
            raise

    def page_socket(self):
        """The DevTools address of the page that Chromium opened."""
        def look():
            with open(os.path.join(self.profile, "DevToolsActivePort")) as f:
                port = int(f.readline())
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
                targets = json.load(answer)
            pages = [t for t in targets if t["type"] == "page"]
            return (pages[0]["webSocketDebuggerUrl"] if pages else None), f"targets {targets}"
        return self.listening("Chromium", "gave no page to drive", look)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def before_each_page(self, source):
        """Has a script run in each page loaded from now on, before the page's own."""
        self.call("Page.addScriptToEvaluateOnNewDocument", source=source)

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

    def place_of(self, node):
        """The middle of what an accessible node stands for, on the page."""
        quad = self.call("DOM.getBoxModel", backendNodeId=node["dom"])["model"]["content"]
        return (quad[0] + quad[4]) / 2, (quad[1] + quad[5]) / 2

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
