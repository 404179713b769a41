#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the site in WebKit, the engine of Safari on iPads and Macs, over WebDriver on the X
server that DISPLAY names, one case a run: "play", the window loaded and drawn in its place, a
whole magic square played with the mouse, and its eight sums read from the page's pixels and
heard through the names WebKit's accessibility gives the controls; "heard", every cell and sum
heard as drawn after each move of heard.py's games; "digits", the nine digits typed 20 ms apart,
each picking its number. WebKit's driver here gives a finger's actions to the page as the
mouse's, and a touch's cancel not at all: what a touch does is played in Chromium only.

usage: play_in_webkit.py SITE play|heard|digits"""
import sys
import tempfile

import heard
from browsers.webkit import Gone, WebKit
from page import Page, check, played, wait
from window import OUTER


# The elements the platform plugin keeps for screen readers, one a control, in the shadow roots
# it may keep them in.
CONTROLS = """[document, ...[...document.querySelectorAll('*')].filter(e => e.shadowRoot).map(e => e.shadowRoot)]
    .flatMap(root => [...root.querySelectorAll('.qt-window-a11y-container > *')])"""


def play_the_game(page):
    page.open()
    outer = [round(v) for v in page.outer]
    check(outer == list(OUTER), f"the window stands at {outer}, not {list(OUTER)}")
    sums = page.play_by_clicks()
    print(f"sums read from the pixels: {sums}")
    # And as a screen reader hears them here, from the names WebKit gives the controls.
    def sums_heard():
        sums = [n for n in page.browser.labels(CONTROLS) if n.startswith("Somma")]
        return len(sums) == 8 and all(n.endswith(": 15") for n in sums), sums
    wait("every sum heard as 15", sums_heard)


def hear_every_move(page):
    heard.play(page, lambda: page.browser.labels(CONTROLS))


def pick_by_digits(page):
    page.open()
    page.pick_by_digits()


CASES = {"play": play_the_game, "heard": hear_every_move, "digits": pick_by_digits}


def game(site, case):
    """The exit status of one game, in a browser of its own."""
    with tempfile.TemporaryDirectory(prefix="quadrato-webkit-") as scratch:
        browser = WebKit(scratch)
        page = Page(browser, site)

        def play():
            browser.command("POST", "/window/rect", {"width": 1024, "height": 768})
            CASES[case](page)
        return played(browser, page, play)


def tried_twice(game):
    """The exit status of game(), which plays in a browser of its own. On a machine busy enough,
    WebKit's driver may take a page slow to answer for a hung one and end the session; and the
    port it picks for the browser's inspector may be taken by another program before the
    browser binds it, when no session starts: the game is played once more in a new browser,
    and a second such end fails the test."""
    try:
        return game()
    except Gone as gone:
        if "page crash or hang" not in str(gone) and not str(gone).startswith("POST /session"):
            raise
        print(f"WebKit ended the session ({gone}); the game again in a new browser", file=sys.stderr)
        return game()


def main():
    site, case = sys.argv[1:3]
    return tried_twice(lambda: game(site, case))


if __name__ == "__main__":
    sys.exit(main())
