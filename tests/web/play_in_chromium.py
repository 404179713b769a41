#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the site in headless Chromium, as a player does, with the mouse, the keyboard or a
finger, and reads what the player sees: the page's pixels, and what a screen reader hears, from
the accessibility tree. Each case starts a server of its own on 127.0.0.1 and a browser with a
fresh profile in a scratch folder.

usage: play_in_chromium.py SITE CASE"""
import os
import shutil
import sys
import tempfile

# The modules beside it are read where they lie, with nothing written into the checkout.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import chromium  # noqa: E402
from chromium import Chromium  # noqa: E402
from page import PAGE_TEXT, Page, check, played, wait  # noqa: E402
from server import Server  # noqa: E402
from window import HELP_BUTTON, HELP_TEXT, HINT_BUTTON, HINT_TEXT, MESSAGE, MOVES, OUTER, cell, number  # noqa: E402

# What the sums are called, in the order of SUMS.
SUM_NAMES = ["Somma riga 1", "Somma riga 2", "Somma riga 3", "Somma colonna 1", "Somma colonna 2",
             "Somma colonna 3", "Somma diagonale principale", "Somma diagonale secondaria"]


class HeardPage(Page):
    """The page as a screen reader hears it, too, from Chromium's accessibility tree."""

    def ax(self):
        return self.browser.ax_nodes()

    def names(self):
        return [n["name"] for n in self.ax()]

    def sums(self):
        """The eight sums as heard: "" where a sum shows nothing, None where it is not heard."""
        names = self.names()
        sums = []
        for title in SUM_NAMES:
            heard = [n for n in names if n == title or n.startswith(title + ": ")]
            sums.append(None if not heard else heard[0][len(title) + 2:])
        return sums

    def wait_cell(self, n, k):
        """Until cell k is heard holding the number n."""
        name = f"Casella riga {(k - 1) // 3 + 1}, colonna {(k - 1) % 3 + 1}: {n}"
        wait(f"cell {k} heard holding {n}", lambda: (name in self.names(), self.names()))

    def wait_sums(self, expected, what):
        wait(what, lambda: (lambda s: (s == expected, s))(self.sums()))

    def tap(self, point):
        self.browser.tap(*self.at(point))

    def box(self):
        """The box, if it is up; and the page's windows."""
        return self.window("Quadrato")

    def seen(self):
        return f"{super().seen()}; the page said: {self.browser.console()[-20:]}"

    def offer(self):
        """The buttons and links the page offers; and all it says."""
        nodes = self.ax()
        return [n for n in nodes if n["role"] in ("button", "link")], [n["name"] for n in nodes]

    def place_of(self, node):
        """The middle of what an accessible node stands for, on the page."""
        quad = self.browser.call("DOM.getBoxModel", backendNodeId=node["dom"])["model"]["content"]
        return (quad[0] + quad[4]) / 2, (quad[1] + quad[5]) / 2


def case_load(page):
    page.open()
    w = [w for w in page.windows() if w["title"] == "Form1"][0]
    print(f"window {w}")
    looks = page.looks()
    check(looks["markers"] == [False] * 9, f"markers shown at the start: {looks}")
    # Every control is reached by its Italian name from the start, once the window has told
    # them, the sums blank, with no opt-in asked in English.
    expected = ["AIUTO", "SUGGERIMENTO", "Casella riga 1, colonna 2", "Numero 7", "Somma riga 2",
                "Somma diagonale principale"]
    names = wait("every control heard", lambda: (lambda n: (n if all(e in n for e in expected) else None, n))(
        page.names()))
    check(page.sums() == [""] * 8, f"the sums at the start are heard as {page.sums()}")
    check(not any("screen reader" in n.lower() for n in names), f"an opt-in in English is heard: {names}")
    errors = [line for line in page.browser.console() if line.startswith("exception")]
    check(not errors, f"the page threw: {errors}")


def case_place(page):
    page.open()
    outer = [round(v) for v in page.outer]
    check(outer == list(OUTER), f"the window stands at {outer}, not {list(OUTER)}")
    # What the page shows at the window's edges: the frame drawn just inside them.
    x, y, w, h = OUTER
    image = page.browser.screenshot(x - 2, y - 2, w + 4, h + 4)
    inside, outside = image.pixel(2, h // 2), image.pixel(0, h // 2)
    check(inside != outside, f"no frame at the window's left edge: {outside} outside, {inside} inside")


def case_clicks(page):
    page.open()
    drawn = page.play_by_clicks(page.wait_cell)
    page.wait_sums(["15"] * 8, "every sum heard as 15")
    print(f"sums read from the pixels: {drawn}")


def case_keys(page):
    page.open()
    # No click first: the help button has the keyboard from the start.
    page.browser.key("Enter")
    wait("the help text shown by Enter", lambda: (lambda n: (shown_whole(n), n))(lines_of(page.shot(), HELP_TEXT, red)))
    # Past the help text, shown now, to the first cell.
    page.browser.key("Tab")
    page.browser.key("Tab")
    # The grid walked as a snake from the top left corner, each number typed and placed there.
    snake = ["2", "Space", "Right", "7", "Space", "Right", "6", "Space", "Down", "1", "Space", "Left", "5", "Space",
             "Left", "9", "Enter", "Down", "4", "Space", "Right", "3", "Space", "Right", "8", "Space"]
    for key in snake:
        page.browser.key(key)
    cells = [f"Casella riga {(k - 1) // 3 + 1}, colonna {(k - 1) % 3 + 1}: {n}" for n, k in MOVES]
    wait("the square placed", lambda: (lambda names: (all(c in names for c in cells), names))(page.names()))
    page.wait_sums(["15"] * 8, "every sum heard as 15")


def case_box(page):
    page.open()
    page.click(number(5))
    page.click(cell(5))
    page.wait_cell(5, 5)
    # Every way that closes the box on the desktop, each time on the box opened afresh.
    for way in ["Enter", "Space", "Escape", "OK", "close"]:
        page.click(number(5))
        wait("the box", page.box)
        # A screen reader hears the box's text and its button, once the box has told them.
        ok = wait("the box's text and OK heard", lambda: (lambda nodes: (
            MESSAGE in [n["name"] for n in nodes] and [n for n in nodes if n["role"] == "button" and n["name"] == "OK"],
            [(n["role"], n["name"]) for n in nodes if n["name"] in (MESSAGE, "OK", "Quadrato")]))(page.ax()))
        # While it is up, the window takes no clicks.
        page.click(number(3))
        page.click(cell(1))
        if way == "OK":
            page.browser.click(*page.place_of(ok[0]))
        elif way == "close":
            page.close_window("Quadrato")
        else:
            # The box has the keyboard from the moment it shows.
            page.browser.key(way)
        wait(f"the box closed by {way}", lambda: (lambda b: (not b[0], b[1]))(page.box()))
        check("Casella riga 1, colonna 1" in page.names(), f"a click reached the window under the box: {page.names()}")
        check(not page.looks()["markers"][2], "the 3 was picked under the box")
        print(f"the box closed by {way}")


def case_help_and_hint(page):
    page.open()
    page.click((HELP_BUTTON[0] + HELP_BUTTON[2] // 2, HELP_BUTTON[1] + HELP_BUTTON[3] // 2))
    help_lines = wait("the help text shown whole", lambda: (lambda n: (n if shown_whole(n) else None, n))(
        lines_of(page.shot(), HELP_TEXT, red)))
    page.click((HINT_BUTTON[0] + HINT_BUTTON[2] // 2, HINT_BUTTON[1] + HINT_BUTTON[3] // 2))
    hint_lines = wait("the hint's 2 lines of blue", lambda: (lambda n: (n if n[0] == 2 else None, n))(
        lines_of(page.shot(), HINT_TEXT, blue)))
    print(f"help in {help_lines[0]} lines, hint in {hint_lines[0]}")
    def heard():
        texts = {n["name"]: n["value"] for n in page.ax() if n["role"] == "textbox"}
        return (texts.get("Istruzioni", "").startswith("Disponi i numeri") and
                texts.get("Suggerimento", "").startswith("METTI IL 5")), texts
    wait("the help's and the hint's texts heard", heard)
    # A number picked hides them both.
    page.click(number(4))
    wait("the texts hidden", lambda: (lambda n: (n == [0, 0], n))(
        [lines_of(page.shot(), HELP_TEXT, red)[0], lines_of(page.shot(), HINT_TEXT, blue)[0]]))


def red(colour):
    return colour[0] > 150 and colour[1] < 100 and colour[2] < 100


def blue(colour):
    return colour[2] > 150 and colour[0] < 100 and colour[1] < 100


def lines_of(pixel, box, ink_colour):
    """The lines of text of a box, the runs of rows that hold pixels of the ink's colour, and the
    last row of the box's inside that holds any."""
    x0, y0, w, h = box
    rows = [any(ink_colour(pixel(x0 + x, y0 + y)) for x in range(4, w - 4)) for y in range(2, h - 2)]
    last = max((y for y, inked in enumerate(rows) if inked), default=None)
    return sum(1 for i, inked in enumerate(rows) if inked and (i == 0 or not rows[i - 1])), last


def shown_whole(lines):
    """Whether the help's fifteen lines are all there, none cut at the bottom of the box: as on
    the desktop, the box wraps a line or two of them, and the text still ends inside it."""
    count, last = lines
    return count >= 15 and last is not None and last < HELP_TEXT[3] - 4 - 6


def narrow(page, width, height, mobile):
    """The page smaller than the window: the whole window shown, shrunk to fit, with no sideways
    scrolling, and played by taps on a touch screen, by clicks elsewhere."""
    browser = page.browser
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=mobile)
    if mobile:
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.open()
    # Where the screen shows the page: a phone's browser may lay the page out wider than the
    # screen and show it zoomed out.
    left, shown, zoom, scroll = browser.evaluate(
        "[visualViewport.offsetLeft, visualViewport.width, visualViewport.scale, document.documentElement.scrollWidth]")
    check(scroll <= shown + 0.5, f"the page scrolls sideways: {scroll} wide, {shown} shown")
    x, _, w, _ = page.outer
    on_screen = ((x - left) * zoom, (x + w - left) * zoom)
    check(on_screen[0] >= 0 and on_screen[1] <= width + 0.5,
          f"the window stands at {on_screen} of the screen's {width} pixels")
    press = page.tap if mobile else page.click
    press(number(5))
    press(cell(5))
    page.wait_cell(5, 5)


def case_phone(page):
    narrow(page, 390, 844, mobile=True)


def case_split_screen(page):
    # A tablet's screen split between two apps, one half each.
    narrow(page, 507, 768, mobile=True)


def case_offline(page):
    page.open()
    # Once the service worker is active it has kept the site; until then the site is not offline.
    wait("the service worker active", lambda: (lambda s: (s == "activated", s))(page.browser.evaluate(
        "navigator.serviceWorker.getRegistration().then(r => r && r.active ? r.active.state : String(r))")), 60)
    page.server.stop()
    page.browser.call("Page.reload", ignoreCache=False)
    page.wait_for_window()
    page.click(number(5))
    page.click(cell(5))
    page.wait_cell(5, 5)


def case_closed(page):
    page.open()
    page.close_window("Form1")
    text = wait("the page after the window", lambda: (lambda t: (t if "chius" in t.lower() else None, t))(
        page.browser.evaluate(PAGE_TEXT)))
    print(f"the page says: {text!r}")
    page.browser.click(*page.place_of(wait("a new game offered", page.offer)[0]))
    page.wait_for_window()


def unplayable(page, cause="connessione"):
    """What the page says where the program cannot start: an Italian text that gives the cause,
    and no window."""
    text = wait(f"a message in the page saying {cause!r}", lambda: (lambda t: (cause in t, t))(
        page.browser.evaluate(PAGE_TEXT)))
    print(f"the page says: {text!r}")
    check(not page.windows(), f"a window is shown: {page.windows()}")
    check(page.browser.evaluate("document.documentElement.lang") == "it", "the page is not in Italian")


def case_failed_load(page):
    page.server.refused.add("/Quadrato.wasm")
    page.browser.navigate(page.server.url)
    unplayable(page)
    # Where a file failed to load, the page offers to try again, which plays once it is there.
    offer = wait("a new try offered", page.offer)[0]
    page.server.refused.clear()
    page.browser.click(*page.place_of(offer))
    page.wait_for_window()


def case_no_webassembly(page):
    page.browser.call("Page.addScriptToEvaluateOnNewDocument", source="delete globalThis.WebAssembly")
    page.browser.navigate(page.server.url)
    unplayable(page, "WebAssembly")


def case_policy(page):
    # The page carries the site's security policy, as the servers the site ships files for send
    # it too: under it, nothing of the page is refused.
    page.browser.call("Log.enable")
    page.open()
    page.click(number(5))
    page.click(cell(5))
    page.wait_cell(5, 5)
    refused = [e["params"]["entry"]["text"] for e in page.browser.events if e["method"] == "Log.entryAdded" and
               "Content Security Policy" in e["params"]["entry"]["text"]]
    check(not refused, f"the policy refused: {refused}")


def case_plain_http(page):
    # An intranet's address over plain HTTP: the game plays, with no worker to keep it offline,
    # and the page says why on the console.
    page.server.url = page.server.url.replace("127.0.0.1", "scuola.test")
    page.open()
    page.click(number(5))
    page.click(cell(5))
    page.wait_cell(5, 5)
    check(page.browser.evaluate("[isSecureContext, 'serviceWorker' in navigator]") == [False, False],
          "the page over plain HTTP is a secure one")
    wait("the console told why there is no offline play", lambda: (lambda c: (
        any("not served over HTTPS" in line for line in c), c))(page.browser.console()))


def case_refused_by_policy(page):
    # A server's policy stricter than the site's: no WebAssembly compiled.
    with tempfile.TemporaryDirectory(prefix="quadrato-policy-") as copy:
        shutil.copytree(sys.argv[1], copy, dirs_exist_ok=True)
        with open(os.path.join(copy, "index.html"), encoding="utf-8") as f:
            text = f.read()
        check(" 'wasm-unsafe-eval'" in text, "the page's policy allows no WebAssembly")
        with open(os.path.join(copy, "index.html"), "w", encoding="utf-8") as f:
            f.write(text.replace(" 'wasm-unsafe-eval'", ""))
        page.server.stop()
        page.server = Server(copy)
        page.browser.navigate(page.server.url)
        unplayable(page, "politica di sicurezza")


def case_no_memory(page):
    # As where the browser cannot give the program its memory.
    page.browser.call("Page.addScriptToEvaluateOnNewDocument", source="""
        for (const name of ["instantiate", "instantiateStreaming"])
          WebAssembly[name] = () => Promise.reject(new RangeError("WebAssembly.instantiate(): Out of memory"));""")
    page.browser.navigate(page.server.url)
    unplayable(page, "memoria")


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    site, case = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="quadrato-web-") as scratch:
        if case == "plain_http":
            chromium.FLAGS.append("--host-resolver-rules=MAP scuola.test 127.0.0.1")
        browser = Chromium(scratch)
        page = HeardPage(browser, site)

        def play():
            browser.call("Page.enable")
            browser.call("Runtime.enable")
            # The page has the keyboard, as the tab a player looks at has it.
            browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
            CASES[case](page)
        return played(browser, page, play)


if __name__ == "__main__":
    sys.exit(main())
