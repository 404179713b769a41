#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the site in headless Chromium, as a player does, with the mouse, the keyboard or a
finger, and reads what the player sees: the page's pixels, and what a screen reader hears, from
the accessibility tree. Each case starts a server of its own on 127.0.0.1 and a browser with a
fresh profile in a scratch folder. The cases every engine plays alike are page.py's; here, those
that only Chromium's protocol can set up: a phone's screen and touch.

usage: play_in_chromium.py SITE CASE"""
import os
import shutil
import sys
import tempfile

import page as shared
from browsers import chromium
from browsers.chromium import Chromium
from browsers.serve import Server
from page import HeardPage, check, played, red, unplayable, wait
from window import MOVES, OUTER, cell, number


# The screens a pupil plays on, each turned as listed: whether it is a touch screen (where the
# page fits the window to it and a finger plays) or a desktop's (where the window keeps its place
# and the mouse plays); and each way it is held, its size in CSS pixels and how many times wider
# a number button is than on the page that was laid out 912 pixels wide and zoomed out to show
# it (None where that page did not show the window whole).
DEVICES = {
    "phone_portrait": (True, [(390, 844, 1.3), (844, 390, None)]),
    "phone_landscape": (True, [(844, 390, None), (390, 844, 1.3)]),
    "small_tablet": (True, [(600, 960, 1.3)]),
    "split_view": (True, [(507, 768, 1.3)]),
    "desktop": (False, [(1280, 800, 1)]),
}


def fits(page, touch, width, height, gain):
    """Whether the window is shown whole on a screen of that size with no sideways scrolling: on
    a touch screen filling its width or its height, on a desktop's at its place, unzoomed; its
    number buttons at least gain times as wide as on the page laid out 912 wide: what was seen
    if so, and what was seen."""
    left, top, shown, zoom, scroll = page.browser.evaluate(
        "[visualViewport.offsetLeft, visualViewport.offsetTop, visualViewport.width, visualViewport.scale,"
        " document.documentElement.scrollWidth]")
    main = page.window("Form1")[0]
    page.client, page.outer = main["client"], main["outer"]
    x, y, w, h = page.outer
    screen = [(x - left) * zoom, (y - top) * zoom, w * zoom, h * zoom]
    button = 41 * page.scale() * zoom
    seen = {"window on the screen": screen, "zoom": zoom, "page width": scroll, "shown": shown, "button": button}
    whole = screen[0] >= -0.5 and screen[1] >= -0.5 and screen[0] + screen[2] <= width + 0.5 and \
        screen[1] + screen[3] <= height + 0.5
    filled = max(screen[2] / width, screen[3] / height) > 0.99 if touch else [x, y, w, h] == list(OUTER) and zoom == 1
    large = gain is None or button >= gain * 41 * min(1, width / 912) - 0.01
    return (seen if whole and filled and large and scroll <= shown + 0.5 else None), seen


# Where a finger or the mouse takes a control: its middle, and each corner just inside it, as
# offsets from the middle of a cell (57 x 57) and of a number button (41 x 33).
CELL_CORNERS = [(-25, -25), (25, -25), (25, 25), (-25, 25)]
NUMBER_CORNERS = [(-17, -13), (17, -13), (17, 13), (-17, 13)]


def off(point, offset):
    return point[0] + offset[0], point[1] + offset[1]


def filled(page, k):
    """Whether cell k shows a number, in the red of its digits."""
    x, y = cell(k)
    pixel = page.shot()
    return any(red(pixel(x + dx, y + dy)) for dx in range(-14, 15) for dy in range(-14, 15))


# Whether the menu that a finger's long press calls up at a point of the page is refused, and
# what is there: the deepest element, through the shadow roots the window stands in.
LONG_PRESS_MENU = """(([x, y]) => {
    let target = document.elementFromPoint(x, y);
    while (target && target.shadowRoot && target.shadowRoot.elementFromPoint(x, y) !== target)
        target = target.shadowRoot.elementFromPoint(x, y);
    const menu = new PointerEvent("contextmenu",
                                  {pointerType: "touch", bubbles: true, cancelable: true, composed: true});
    return [!target.dispatchEvent(menu), target.tagName + "." + target.className];
})"""


def play_on(page, name):
    touch, screens = DEVICES[name]
    browser = page.browser
    press = page.tap if touch else page.click

    def screen(width, height, *_):
        browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                     mobile=touch, screenOrientation={"type": "portraitPrimary" if height > width else
                                                      "landscapePrimary", "angle": 0 if height > width else 90})
    screen(*screens[0])
    if touch:
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.open()

    def marker(n, shown):
        wait(f"marker {n} {'shown' if shown else 'hidden'}", lambda: (lambda m: (m[n - 1] == shown, m))(
            page.looks()["markers"]))

    def cell_shows(k, shown):
        wait(f"cell {k} {'filled' if shown else 'empty'}", lambda: (filled(page, k) == shown, None))

    def fitted(size):
        """Until the window is fitted to the screen, and stays where it was at the last look."""
        looks = []

        def settled():
            found, seen = fits(page, touch, *size)
            looks.append(seen)
            return found and len(looks) > 1 and looks[-2] == seen, seen
        wait(f"the window fitted to {size}", settled)
        print(f"fitted to {size}: {looks[-1]}")
    fitted(screens[0])
    if touch:
        # No menu by a long press, on the window or on the page around it.
        for point in (page.at(cell(5)), (2, 2)):
            refused, where = browser.evaluate(f"{LONG_PRESS_MENU}({list(point)})")
            check(refused, f"a long press calls up a menu at {point} ({where})")
    # Each number and each cell taken at a corner as the square is played, the corners in turn.
    for i, (n, k) in enumerate(MOVES):
        press(off(number(n), NUMBER_CORNERS[i % 4]))
        marker(n, True)
        press(off(cell(k), CELL_CORNERS[(i + 1) % 4]))
        cell_shows(k, True)
    # Turned, fitted again; each cell and number then taken at its middle: a cell emptied, its
    # number picked again and put back.
    for size in screens[1:]:
        screen(*size)
        fitted(size)
    for n, k in MOVES:
        press(cell(k))
        cell_shows(k, False)
        marker(n, False)
        press(number(n))
        marker(n, True)
        press(cell(k))
        cell_shows(k, True)


def case_cancelled_touch(page):
    """A touch that the system cancels (as iOS does when a swipe from the screen's edge takes it
    over) leaves the next tap working."""
    browser = page.browser
    browser.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=1, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.open()
    page.tap(number(1))
    wait("1 picked", lambda: (lambda m: (m[0], m))(page.looks()["markers"]))
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[dict(zip("xy", page.at(number(2))))])
    browser.call("Input.dispatchTouchEvent", type="touchCancel", touchPoints=[])
    page.tap(number(3))
    wait("3 picked by the tap after the cancelled touch", lambda: (lambda m: (m[2], m))(page.looks()["markers"]))
    page.tap(cell(5))
    wait("3 placed", lambda: (filled(page, 5), None))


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


CASES = {**shared.CASES, **{name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")},
         **{f"device_{name}": lambda page, name=name: play_on(page, name) for name in DEVICES}}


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
