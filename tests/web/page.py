# SPDX-License-Identifier: GPL-3.0-or-later
"""The site's page in a browser, as a player sees it: where the window stands in the page, its
client area's pixels, clicks at its controls; the site served by a server of the page's own.
The browser is Chromium, Firefox or WebKit (browsers.chromium, browsers.firefox,
browsers.webkit), started by the caller. Then the page as a screen reader hears it, and the
cases that the engines driven with their accessibility play alike."""
import sys

import heard
from browsers.serve import Server
from browsers.waits import Failed, wait
from heard import CELL_NAMES, SUM_NAMES
from window import (HELP_BUTTON, HELP_TEXT, HINT_BUTTON, HINT_TEXT, LEARNT, MESSAGE, MOVES, OUTER, SUMS, Digits, cell,
                    ink, marker, number)


def check(condition, what):
    if not condition:
        raise Failed(what)


# The page's windows, as the platform plugin lays them out in the page, in the shadow roots it
# may keep them in: each window's outer place and size, that of the canvas its client area is
# drawn on and of the close button, the last of its title bar's buttons, and its title.
WINDOWS = """
[document, ...[...document.querySelectorAll('*')].filter(e => e.shadowRoot).map(e => e.shadowRoot)].flatMap(
    root => [...root.querySelectorAll('.qt-window')]).filter(w => w.offsetParent !== null).map(w => {
    const place = e => { if (!e) return null; const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; };
    const title = w.querySelector('.title-bar .window-name');
    return {outer: place(w), client: place(w.querySelector('canvas')), title: title ? title.textContent : null,
            close: place([...w.querySelectorAll('.title-bar .action-button')].pop())};
})"""


# What the page says in words, once it has a body.
PAGE_TEXT = "document.body ? document.body.innerText : ''"


def is_info_background(colour):
    """The pale yellow of tooltips that the window is filled with."""
    r, g, b = colour
    return r >= 235 and g >= 235 and 160 <= b < min(r, g)


class Page:
    def __init__(self, browser, site):
        self.browser = browser
        self.server = Server(site)
        self.digits = Digits()
        self.client = self.outer = None

    def close(self):
        self.server.stop()

    def seen(self):
        """What the page showed, for a failure."""
        try:
            text = self.browser.evaluate(PAGE_TEXT)
            return f"the page's windows: {self.windows()}; its text: {text!r}"
        except Exception as error:
            return f"the page could not be read: {error!r}"

    def windows(self):
        return self.browser.evaluate(WINDOWS)

    def window(self, title):
        """The window so titled, or None; and all the page's windows."""
        windows = self.windows()
        found = [w for w in windows if w["title"] == title and w["client"]]
        return (found[0] if found else None), windows

    def open(self):
        self.browser.navigate(self.server.url)
        self.wait_for_window()

    def wait_for_window(self):
        """Until the window stands in the page with its client area drawn: the window's own
        background, a blank sum of each colour."""
        def drawn():
            main, windows = self.window("Form1")
            if not main:
                return None, windows
            self.client, self.outer = main["client"], main["outer"]
            looks = self.looks()
            return looks["drawn"], looks
        wait("the window drawn", drawn, 60)

    def scale(self):
        """The page's pixels to one of the window's client area: below 1 where the window is
        shrunk to fit. The client area is what the window's outer width leaves beside the frame
        the page draws around it."""
        frame = self.outer[2] - self.client[2]
        return self.client[2] / (OUTER[2] - frame)

    def at(self, point):
        """A point of the client area, on the page."""
        s = self.scale()
        return self.client[0] + point[0] * s, self.client[1] + point[1] * s

    def shot(self):
        """The client area as the page shows it now: pixel(x, y) at the point x, y of the
        window's client area, wherever the window is shrunk to fit, the page's pixel there."""
        x, y, w, h = (round(v) for v in self.client)
        image, s = self.browser.screenshot(x, y, w, h), self.scale()
        return image.pixel if s == 1 else lambda x, y: image.pixel(int(x * s), int(y * s))

    def looks(self):
        """What the pixels show of the window: whether it is drawn, and which markers show."""
        pixel = self.shot()
        background, white, aqua = pixel(10, 300), pixel(40 + 24, 40 + 24), pixel(280 + 28, 110 + 28)
        return {"drawn": is_info_background(background) and white == (255, 255, 255) and aqua == (0, 255, 255),
                "background": background, "diagonal sum": white, "row sum": aqua,
                "markers": [pixel(*marker(n)) == (255, 0, 0) for n in range(1, 10)]}

    def close_window(self, title):
        """A click on the close button in the title bar of the window so titled."""
        button = self.window(title)[0]["close"]
        check(button, f"the window {title} has no close button")
        self.browser.click(button[0] + button[2] / 2, button[1] + button[3] / 2)

    def click(self, point):
        self.browser.click(*self.at(point))

    def learn(self, box, digit):
        """Learns a digit from a sum that shows it alone, once drawn."""
        wait(f"the sum {digit} drawn", lambda: (lambda g: (self.digits.learn(g, digit), g))(
            ink(self.shot(), 0, 0, box)))

    def read_sums(self):
        """The eight sums as the pixels show them, with the digits learnt so far."""
        pixel = self.shot()
        return [self.digits.read(ink(pixel, 0, 0, box)) for box in SUMS]

    def pick_by_digits(self):
        """The nine digits typed 20 ms apart, each picking its number, none dropped."""
        self.browser.type("123456789", 0.02)
        wait("every digit's number picked", lambda: (lambda m: (all(m), m))(self.looks()["markers"]))

    def play_by_clicks(self, placed=lambda n, k: None):
        """The magic square placed by clicks, placed(n, k) called after number n went to cell k;
        returns the sums the pixels show at the end, read with the digits learnt from the first
        moves."""
        for n, k in MOVES:
            self.click(number(n))
            wait(f"marker {n} shown", lambda: (lambda m: (m[n - 1], m))(self.looks()["markers"]))
            self.click(cell(k))
            placed(n, k)
            if n in LEARNT:
                self.learn(*LEARNT[n])
        return wait("every sum drawn as 15", lambda: (lambda s: (s if s == ["15"] * 8 else None, s))(self.read_sums()))


def played(browser, page, play):
    """The exit status of play(): on a failure, says what failed and what the page showed. The
    page's server and the browser end either way."""
    try:
        play()
        return 0
    except Failed as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        print(page.seen(), file=sys.stderr)
        return 1
    finally:
        page.close()
        browser.close()


class HeardPage(Page):
    """The page as a screen reader hears it, too: the nodes of the browser's accessibility
    (ax_nodes()), each with its role, its name, its value (a text's text) and what it stands
    for in the page (dom), where the browser tells (place_of())."""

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
        name = f"{CELL_NAMES[k - 1]}: {n}"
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
        return self.browser.place_of(node)


# The cases that every engine driven with its accessibility plays alike, each given a
# HeardPage with a browser of its own.
def case_load(page):
    page.open()
    w = [w for w in page.windows() if w["title"] == "Form1"][0]
    print(f"window {w}")
    looks = page.looks()
    check(looks["markers"] == [False] * 9, f"markers shown at the start: {looks}")
    # Every control is reached by its Italian name from the start, once the window has told
    # them, the sums blank, with no opt-in asked in English.
    expected = (["AIUTO", "SUGGERIMENTO"] + CELL_NAMES +
                [f"Numero {n}" for n in range(1, 10)] + SUM_NAMES)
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
    cells = [f"{CELL_NAMES[k - 1]}: {n}" for n, k in MOVES]
    wait("the square placed", lambda: (lambda names: (all(c in names for c in cells), names))(page.names()))
    page.wait_sums(["15"] * 8, "every sum heard as 15")


def case_digits(page):
    page.open()
    page.pick_by_digits()


def case_heard(page):
    heard.play(page, page.names)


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
        check(CELL_NAMES[0] in page.names(), f"a click reached the window under the box: {page.names()}")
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


def case_offline(page):
    page.open()
    # Once the service worker is active it has kept the site; until then the site is not offline.
    wait("the service worker active", lambda: (lambda s: (s == "activated", s))(page.browser.evaluate(
        "navigator.serviceWorker.getRegistration().then(r => r && r.active ? r.active.state : String(r))")), 60)
    page.server.stop()
    page.browser.reload()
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
    page.browser.before_each_page("delete globalThis.WebAssembly")
    page.browser.navigate(page.server.url)
    unplayable(page, "WebAssembly")


def case_no_memory(page):
    # As where the browser cannot give the program its memory.
    page.browser.before_each_page("""
        for (const name of ["instantiate", "instantiateStreaming"])
          WebAssembly[name] = () => Promise.reject(new RangeError("WebAssembly.instantiate(): Out of memory"))""")
    page.browser.navigate(page.server.url)
    unplayable(page, "memoria")

CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}
