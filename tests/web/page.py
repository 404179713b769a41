# SPDX-License-Identifier: GPL-3.0-or-later
"""The site's page in a browser, as a player sees it: where the window stands in the page, its
client area's pixels, clicks at its controls; the site served by a server of the page's own.
The browser is Chromium or WebKit (chromium.py, webkit.py), started by the caller, who puts
the tests' folder (window.py) on the module path."""
import sys
import time

from server import Server
from window import LEARNT, MOVES, OUTER, SUMS, Digits, cell, ink, marker, number


class Failed(Exception):
    pass


def wait(what, probe, seconds=30):
    """probe() until the first of the two values it returns is true, with a deadline; on giving
    up, says what the last look saw (the second)."""
    deadline = time.monotonic() + seconds
    seen = None
    while time.monotonic() < deadline:
        found, seen = probe()
        if found:
            return found
        time.sleep(0.1)
    raise Failed(f"{what}: not within {seconds} s; last seen: {seen}")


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
