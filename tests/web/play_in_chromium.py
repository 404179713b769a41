#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the site in headless Chromium, as a player does, with the mouse, the keyboard or a
finger, and reads what the player sees: the page's pixels, and what a screen reader hears, from
the accessibility tree. Each case starts a server of its own on 127.0.0.1 and a browser with a
fresh profile in a scratch folder. The cases every engine plays alike are page.py's; here, those
that only Chromium's protocol can set up: a phone's screen and touch.

usage: play_in_chromium.py SITE CASE"""
import sys
import tempfile

import page as shared
from browsers.chromium import Chromium
from page import HeardPage, check, played
from window import cell, number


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


CASES = {**shared.CASES, **{name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}}


def main():
    site, case = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="quadrato-web-") as scratch:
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
