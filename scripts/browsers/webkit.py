# SPDX-License-Identifier: GPL-3.0-or-later
"""WebKit, the engine of Safari, as Debian ships it: WebKitWebDriver driving its MiniBrowser over
WebDriver, on the X server that DISPLAY names, one session in a scratch folder of its own."""
import base64
import json
import os
import socket
import subprocess
import time
import urllib.error
import urllib.request

from browsers.outside import Outside
from browsers.png_reader import decode_png
from browsers.process import Gone, Logged, end_group
from browsers.waits import wait


def minibrowser():
    """Where Debian's WebKitGTK keeps its MiniBrowser: in the library folder of this machine's
    architecture."""
    multiarch = subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], check=True, capture_output=True,
                               text=True).stdout.strip()
    return f"/usr/lib/{multiarch}/webkit2gtk-4.1/MiniBrowser"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class WebKit(Logged):
    def __init__(self, scratch, certificates=None, local=()):
        """A browser that trusts, for each host in CERTIFICATES, the certificate in the file
        given for it, as an administrator's configuration of WebKit does. Given LOCAL names,
        it reaches nothing beyond this machine but them, at 127.0.0.1, through a proxy of the
        test's own (browsers.outside)."""
        self.outside = Outside(local) if local else None
        super().__init__(os.path.join(scratch, "webkitwebdriver.log"))
        # What WebKit keeps of the site (its caches, its service workers) stays in the scratch folder.
        home = os.path.join(scratch, "webkit-home")
        os.makedirs(home)
        environment = {**os.environ, "HOME": home, "XDG_CACHE_HOME": os.path.join(home, "cache"),
                       "XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CONFIG_HOME": os.path.join(home, "config")}
        self.session = None
        deadline = time.monotonic() + 60
        # The port is chosen free, and may be taken before the driver listens: another then.
        while True:
            port = free_port()
            self.start(["WebKitWebDriver", f"--port={port}", "--host=127.0.0.1"], env=environment)
            self.base = f"http://127.0.0.1:{port}"
            seen = self.wait_listening(deadline)
            if seen is None:
                break
            end_group(self.process)
            if time.monotonic() > deadline:
                raise Gone(f"WebKitWebDriver never listened within 60 s: {seen}; {self.log_tail()}")
        try:
            options = {"binary": minibrowser(), "args": ["--automation"],
                       "certificates": [{"host": host, "certificateFile": file}
                                        for host, file in (certificates or {}).items()]}
            if self.outside:
                options["args"].append(f"--proxy=http://127.0.0.1:{self.outside.port}")
            capabilities = {"browserName": "MiniBrowser", "webkitgtk:browserOptions": options}
            self.session = self.send("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})["sessionId"]
        except BaseException:
            self.close()
            raise

    def wait_listening(self, deadline):
        """None once the driver answers; what was seen if it ended first."""
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return f"it ended with status {self.process.returncode}"
            try:
                with urllib.request.urlopen(self.base + "/status", timeout=5):
                    return None
            except OSError:
                time.sleep(0.1)
        return "no answer"

    def send(self, method, path, body=None):
        data = json.dumps(body if body is not None else {}).encode() if method == "POST" else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            raise Gone(f"{method} {path}: {error.code} {error.read()[:1000].decode(errors='replace')}")
        except OSError as error:
            raise Gone(f"{method} {path}: {error!r}; {self.log_tail()}")

    def command(self, method, path, body=None):
        return self.send(method, f"/session/{self.session}{path}", body)

    def close(self):
        try:
            if self.session:
                self.command("DELETE", "")
        except Gone:
            pass
        super().close()
        if self.outside:
            self.outside.close()

    def asked_outside(self):
        """What WebKit asked for beyond this machine, each ask once."""
        return list(dict.fromkeys(self.outside.asked)) if self.outside else []

    def navigate(self, url):
        self.command("POST", "/url", {"url": url})

    def reload(self):
        self.command("POST", "/refresh")

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page. While the page is still being
        replaced by the one navigated to, WebKit cannot tell a script's result: asked again."""
        deadline = time.monotonic() + 10
        while True:
            try:
                return self.command("POST", "/execute/sync", {"script": f"return ({expression});", "args": []})
            except Gone as error:
                if "Could not parse script result" not in str(error) or time.monotonic() > deadline:
                    raise
                time.sleep(0.1)

    def labels(self, expression):
        """What WebKit's accessibility gives as the name of each element an expression finds."""
        elements = self.command("POST", "/execute/sync", {"script": f"return ({expression});", "args": []})
        return [self.command("GET", f"/element/{next(iter(e.values()))}/computedlabel") for e in elements]

    def screenshot(self, x, y, width, height):
        """What the page shows of a rectangle of its viewport. The driver cannot always take the
        picture while the page is being drawn anew, as just after a reload on a busy machine, and
        then answers an unknown error: it is asked again, for a while."""
        def taken():
            try:
                return self.command("GET", "/screenshot"), None
            except Gone as refused:
                if '"unknown error"' not in str(refused):
                    raise
                return None, str(refused)
        image = decode_png(base64.b64decode(wait("a screenshot of the page", taken, 10)))
        return image.crop(x, y, width, height)

    def click(self, x, y):
        """A click of the mouse at a point of the viewport."""
        self.command("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse",
                                                       "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport", "duration": 0},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})
        self.command("DELETE", "/actions")

    def type(self, keys, pause):
        """Keys pressed and let go one after the other, pause seconds apart: digits and letters."""
        actions = [action for key in keys for action in (
            {"type": "keyDown", "value": key}, {"type": "keyUp", "value": key},
            {"type": "pause", "duration": round(pause * 1000)})]
        self.command("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})
        self.command("DELETE", "/actions")
