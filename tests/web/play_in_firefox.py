#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the site in Debian's headless Firefox ESR over WebDriver BiDi, as a player does, with
the mouse or the keyboard, and reads what the player sees: the page's pixels, and what a screen
reader hears, from the names Firefox's accessibility gives the page's elements. The cases are
those every engine plays alike (page.py); each starts a server of its own on 127.0.0.1 and a
browser with a fresh profile in a scratch folder, and fails where Firefox asked for anything
beyond this machine meanwhile.

usage: play_in_firefox.py SITE CASE"""
import sys
import tempfile

from browsers.firefox import Firefox
from page import CASES, HeardPage, check, played


def main():
    site, case = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="quadrato-firefox-") as scratch:
        browser = Firefox(scratch)
        page = HeardPage(browser, site)

        def play():
            CASES[case](page)
            check(not browser.asked_outside(), f"Firefox asked beyond this machine: {browser.asked_outside()}")
        return played(browser, page, play)


if __name__ == "__main__":
    sys.exit(main())
