# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's Firefox ESR, headless, started in a scratch folder of its own and driven over the
WebDriver BiDi it serves itself, one page at a time: what a test sends, what the page writes on
its console, its screenshots and the names its accessibility gives the page's elements. Firefox
reaches nothing beyond this machine: what it would fetch outside goes to a proxy of the test's
own (browsers.outside), which answers nothing and keeps what was asked."""
import base64
import json
import os
import socket

from browsers.nss import trust
from browsers.outside import Outside
from browsers.png_reader import decode_png
from browsers.protocol import WebSocketBrowser

# What a fresh profile would otherwise fetch on its own, turned off: updates of the browser,
# its add-ons, search engines and media plug-ins; telemetry; the captive portal's and the
# connectivity's probes; the safe browsing lists; the remote settings, whose server is given as
# nowhere (honoured only where non-local connections are refused, as below); push; a start page.
PREFERENCES = {
    "app.update.disabledForTesting": True,
    "extensions.update.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "browser.search.update": False,
    "browser.region.update.enabled": False,
    "browser.region.network.url": "",
    "media.gmp-manager.updateEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.server": "",
    "app.normandy.enabled": False,
    "app.shield.optoutstudies.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "services.settings.server": "data:,#remote-settings-dummy/v1",
    "dom.push.connection.enabled": False,
    "network.trr.mode": 5,
    "geo.provider.network.url": "",
    "browser.startup.page": 0,
    "browser.newtabpage.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
}

# The page's elements, in the document and in the shadow roots the page may keep them in, as
# nodes that BiDi can refer to.
ROOTS = "[document, ...[...document.querySelectorAll('*')].filter(e => e.shadowRoot).map(e => e.shadowRoot)]"
# Of each element that may be heard by a name, what the page gives as its name (its aria-label,
# or a button's or a link's text) and its value (a text field's text).
CANDIDATES = ROOTS + """.flatMap(root => [...root.querySelectorAll('[aria-label], button, a')]).map(e =>
    [e, e.getAttribute('aria-label') ?? e.textContent.trim(), typeof e.value === 'string' ? e.value : ''])
    .filter(([e, name]) => name)"""
# The roles that the tests look for.
ROLES = ("button", "textbox", "link")


class Firefox(WebSocketBrowser):
    protocol = "BiDi"

    def __init__(self, scratch, width=1280, height=1024, trusted=None, local=()):
        """A browser whose profile trusts the CA in the file TRUSTED, if given, for web sites,
        as a school's managed Firefox does, and whose proxy reaches the LOCAL names at
        127.0.0.1."""
        self.profile = os.path.join(scratch, "firefox-profile")
        os.makedirs(self.profile)
        if trusted:
            trust(self.profile, trusted)
        self.outside = Outside(local)
        proxy = {f"network.proxy.{kind}": "127.0.0.1" for kind in ("http", "ssl")}
        proxy.update({f"network.proxy.{kind}_port": self.outside.port for kind in ("http", "ssl")})
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in {**PREFERENCES, "network.proxy.type": 1, **proxy}.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        super().__init__(os.path.join(scratch, "firefox.log"))
        # Firefox runs as root as any user, its sandbox with it: no flag for it. What it keeps
        # of the site stays in the profile, and its home is the scratch folder.
        environment = {**os.environ, "HOME": scratch, "MOZ_DISABLE_NONLOCAL_CONNECTIONS": "1"}
        self.start(["firefox-esr", "--headless", "--no-remote", "--profile", self.profile, "--remote-debugging-port=0",
                    "about:blank"], env=environment)
        try:
            self.connect(self.session_socket())
            self.call("session.new", capabilities={})
            self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
            self.call("browsingContext.setViewport", context=self.context, viewport={"width": width, "height": height})
            self.call("session.subscribe", events=["log.entryAdded"])
        except BaseException:
            self.close()
            raise

    def session_socket(self):
        """The BiDi address that Firefox serves."""
        def look():
            with open(os.path.join(self.profile, "WebDriverBiDiServer.json")) as f:
                port = json.load(f)["ws_port"]
            with socket.create_connection(("127.0.0.1", port), timeout=10):
                return f"ws://127.0.0.1:{port}/session", None
        return self.listening("Firefox", "served no BiDi", look)

    def asked_outside(self):
        """What Firefox asked for beyond this machine, each ask once."""
        return list(dict.fromkeys(self.outside.asked))

    def close(self):
        super().close()
        self.outside.close()

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="interactive")

    def reload(self):
        self.call("browsingContext.reload", context=self.context, wait="interactive")

    def before_each_page(self, source):
        """Has a script run in each page loaded from now on, before the page's own."""
        self.call("script.addPreloadScript", functionDeclaration=f"() => {{ {source}; }}")

    def script(self, expression, **options):
        """What a JavaScript expression gives in the page, a promise waited for, as BiDi
        writes it."""
        result = self.call("script.evaluate", expression=expression, target={"context": self.context},
                           awaitPromise=True, resultOwnership="none", **options)
        if result["type"] == "exception":
            raise RuntimeError(f"{expression}: {result['exceptionDetails']['text']}")
        return result["result"]

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page, a promise waited for."""
        written = self.script(f"Promise.resolve(({expression})).then(v => JSON.stringify(v))")
        return json.loads(written["value"]) if written["type"] == "string" else None

    def screenshot(self, x, y, width, height):
        """What the page shows of a rectangle of it, one pixel a CSS pixel."""
        clip = {"type": "box", "x": x, "y": y, "width": width, "height": height}
        data = self.call("browsingContext.captureScreenshot", context=self.context, clip=clip)["data"]
        return decode_png(base64.b64decode(data))

    def console(self):
        """What the page said on its console and the errors it threw, in order."""
        self.pump()
        said = []
        for event in self.events:
            if event["method"] == "log.entryAdded":
                entry = event["params"]
                said.append(("exception: " if entry["type"] == "javascript" else "") + (entry.get("text") or ""))
        return said

    def nodes(self, expression):
        """What a JavaScript expression gives, its nodes as their sharedIds, its arrays as lists."""
        return plain(self.script(expression, serializationOptions={"maxDomDepth": 0}))

    def locate(self, starts, **accessible):
        """The sharedIds of the elements under the start nodes whose computed role or name, as
        Firefox's accessibility gives it to a screen reader, is the one asked."""
        found = self.call("browsingContext.locateNodes", context=self.context, startNodes=starts,
                          locator={"type": "accessibility", "value": accessible})
        return {node["sharedId"] for node in found["nodes"]}

    def ax_nodes(self):
        """The page's elements that Firefox's accessibility names, as a screen reader gets
        them: of each, its role (where it is one of ROLES), its name, its value (a text's text)
        and the element. The names are those the page gives that Firefox computes too: an
        element whose name Firefox computes otherwise is left out."""
        roots = [{"sharedId": root} for root in self.nodes(ROOTS)]
        candidates = self.nodes(CANDIDATES)
        heard = {element for element, name, _ in candidates
                 if element in self.locate([{"sharedId": element}], name=name)}
        roles = {element: role for role in ROLES for element in self.locate(roots, role=role)}
        return [{"role": roles.get(element, ""), "name": name, "value": value, "dom": element}
                for element, name, value in candidates if element in heard]

    def place_of(self, node):
        """The middle of what an accessible node stands for, on the page."""
        middle = self.call("script.callFunction", functionDeclaration="""e => {
            const r = e.getBoundingClientRect(); return JSON.stringify([r.x + r.width / 2, r.y + r.height / 2]); }""",
                           arguments=[{"sharedId": node["dom"]}], target={"context": self.context}, awaitPromise=True)
        return json.loads(middle["result"]["value"])

    # Input as the browser gets it from a mouse or a keyboard, at page coordinates.
    def actions(self, *sources):
        self.call("input.performActions", context=self.context, actions=list(sources))
        self.call("input.releaseActions", context=self.context)

    def click(self, x, y):
        self.actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]})

    def key(self, name):
        value = KEYS.get(name, name)
        self.actions({"type": "key", "id": "keyboard", "actions": [{"type": "keyDown", "value": value},
                                                                  {"type": "keyUp", "value": value}]})

    def type(self, keys, pause):
        """Keys pressed and let go one after the other, pause seconds apart."""
        self.actions({"type": "key", "id": "keyboard", "actions": [
            action for name in keys for action in ({"type": "keyDown", "value": KEYS.get(name, name)},
                                                   {"type": "keyUp", "value": KEYS.get(name, name)},
                                                   {"type": "pause", "duration": round(pause * 1000)})]})


def plain(remote):
    """A value as BiDi writes it, in Python: a node as its sharedId, an array as a list."""
    if remote["type"] == "node":
        return remote["sharedId"]
    if remote["type"] == "array":
        return [plain(value) for value in remote["value"]]
    return remote.get("value")


# Keys other than the digits, as WebDriver writes them.
KEYS = {"Tab": "\ue004", "Enter": "\ue007", "Space": " ", "Escape": "\ue00c", "Left": "\ue012", "Up": "\ue013",
        "Right": "\ue014", "Down": "\ue015"}
