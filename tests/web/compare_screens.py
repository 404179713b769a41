#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the same game on two builds of the site in headless Chromium and compares what a player
sees and hears at each step, pixel for pixel and name for name: the start, three moves, the
help, the hint, the help's context menu, a pick that hides them, and the box. For a change that
must leave the window as it was (the toolkit's patches, the flags it is built with). Each site
is served from its own folder; prints the pixels that differ at each step and exits 1 if any
step differs.

usage: PYTHONPATH=scripts:tests python3 -B tests/web/compare_screens.py BEFORE_SITE AFTER_SITE"""
import base64
import sys
import tempfile
import time

from browsers.chromium import Chromium
from browsers.png_reader import decode_png
from page import HeardPage, wait
from window import HELP_BUTTON, HELP_TEXT, HINT_BUTTON, cell, number

STEADY_S = 20


def middle(button):
    return button[0] + button[2] // 2, button[1] + button[3] // 2


def steady(browser):
    """The whole page once two screenshots in a row are the same."""
    last, deadline = None, time.monotonic() + STEADY_S
    while time.monotonic() < deadline:
        time.sleep(0.4)
        shot = base64.b64decode(browser.call("Page.captureScreenshot", format="png")["data"])
        if shot == last:
            return decode_png(shot)
        last = shot
    raise SystemExit(f"the page still changed after {STEADY_S} s")


def right_click(browser, x, y):
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="none" if kind == "mouseMoved" else "right",
                     buttons=2 if kind == "mousePressed" else 0, clickCount=1)


def screens(site):
    """Each step's name, the page's pixels then and what its accessibility tree held."""
    seen = []
    with tempfile.TemporaryDirectory(prefix="quadrato-screens-") as scratch:
        browser = Chromium(scratch)
        page = HeardPage(browser, site)
        try:
            browser.call("Page.enable")
            browser.call("Runtime.enable")
            browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
            page.open()
            wait("every control heard", lambda: ("AIUTO" in page.names(), page.names()))

            def look(step):
                seen.append((step, steady(browser), sorted((n["role"], n["name"], n["value"]) for n in page.ax())))
            look("the start")
            for n, k in [(1, 6), (5, 5), (2, 1)]:
                page.click(number(n))
                page.click(cell(k))
                page.wait_cell(n, k)
            look("three moves")
            page.click(middle(HELP_BUTTON))
            look("the help")
            page.click(middle(HINT_BUTTON))
            look("the hint")
            right_click(browser, *page.at((HELP_TEXT[0] + 20, HELP_TEXT[1] + 20)))
            look("the help's context menu")
            browser.key("Escape")
            page.click(number(4))
            look("a pick that hides them")
            page.click(number(5))
            wait("the box", page.box)
            look("the box")
        finally:
            page.close()
            browser.close()
    return seen


def differing(before, after):
    """How many pixels differ, looked at one by one only in the rows that differ."""
    if (before.width, before.height, before.step) != (after.width, after.height, after.step):
        return before.width * before.height
    return sum(before.pixel(x, y) != after.pixel(x, y) for y in range(before.height)
               if before.rows[y] != after.rows[y] for x in range(before.width))


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    differ = False
    for (step, before, heard_before), (_, after, heard_after) in zip(screens(sys.argv[1]), screens(sys.argv[2])):
        pixels = differing(before, after)
        heard = "heard the same" if heard_before == heard_after else "heard otherwise"
        print(f"{step}: {pixels} pixels differ, {heard}")
        differ = differ or pixels or heard_before != heard_after
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
