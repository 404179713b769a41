#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays Quadrato.exe under Wine from outside, as a player does, on the X server that DISPLAY
names: the window's place and size as the X server has them, a whole magic square played with
the mouse, its eight sums read from the screen's pixels, the box that a second pick of a placed
number opens, read back through the clipboard, and the window closed from the keyboard, after
which the program must have ended with status 0.

usage: play_under_wine.py RUN_ON_WINE QUADRATO_EXE"""
import re
import struct
import subprocess
import sys
import time

from browsers import waits
from window import LEARNT, MESSAGE, MOVES, OUTER, SUMS, Digits, cell, ink, number

RUN_ON_WINE, PROGRAM = sys.argv[1:3]


def fail(what):
    raise waits.Failed(what)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=60).stdout


def wait(what, probe):
    """The wait of the browsers' tests, given a minute, as Wine may take under load, and cut
    short once the program has ended."""
    return waits.wait(what, probe, 60, lambda: program.poll() is not None and
                      f"the program ended with status {program.returncode}")


def windows_titled(title):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
                            capture_output=True, text=True)
    return [int(w) for w in result.stdout.split()]


def titles():
    """Every window that has a title, with it: what a wait saw."""
    found = subprocess.run(["xdotool", "search", "--name", "."], capture_output=True, text=True).stdout.split()
    return [(w, subprocess.run(["xdotool", "getwindowname", w], capture_output=True, text=True).stdout.strip())
            for w in found]


def geometry(window):
    info = run("xwininfo", "-id", str(window))
    value = lambda name: int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))


def placed_window():
    """The window titled Form1 and its place, once it has a size."""
    found = windows_titled("Form1")
    if not found:
        return None, titles()
    try:
        place = geometry(found[0])
    except subprocess.CalledProcessError:
        return None, f"window {found[0]} gone"
    return ((found[0], place) if place[2] > 1 else None), place


def screen():
    """The screen as the player sees it: (width, height, pixel(x, y) -> (r, g, b))."""
    data = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True, timeout=60).stdout
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    if bits_per_pixel not in (24, 32) or header[7] != 0:
        fail(f"a screen of {bits_per_pixel} bits per pixel, byte order {header[7]}")
    step = bits_per_pixel // 8
    start = header_size + 12 * ncolors

    def pixel(x, y):
        at = start + y * bytes_per_line + step * x
        blue, green, red = data[at], data[at + 1], data[at + 2]
        return red, green, blue

    return width, height, pixel


def ink_of(client, box):
    """The glyphs of a sum's box, as the screen shows it now."""
    _, _, pixel = screen()
    return ink(pixel, client[0], client[1], box)


def x_focus():
    """The window with the X server's keyboard focus; None where the focus follows the pointer."""
    result = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True, timeout=60)
    return int(result.stdout) if result.returncode == 0 else None


def copy_from_the_keyboard():
    run("xdotool", "key", "ctrl+c")
    time.sleep(0.2)
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True,
                          timeout=60).stdout.replace("\r\n", "\n")


def click(window, point):
    run("xdotool", "mousemove", "--window", str(window), str(point[0]), str(point[1]), "click", "1")


program = subprocess.Popen([RUN_ON_WINE, PROGRAM], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
try:
    # Wine may replace the X window it first shows: looked for again on each look, and once
    # more when it has settled.
    wait("the window titled Form1 in its place", placed_window)
    time.sleep(1)
    window, client = wait("the window titled Form1, settled", placed_window)
    print(f"client area on the X server: {client}")
    # Wine draws no frame where the window manager draws one, and none on a bare server: the
    # X window is the client area, and its margins to the outer bounds the window asked for are
    # the frame Windows would draw, a border around and a caption above.
    left, top = client[0] - OUTER[0], client[1] - OUTER[1]
    right = OUTER[0] + OUTER[2] - client[0] - client[2]
    bottom = OUTER[1] + OUTER[3] - client[1] - client[3]
    print(f"frame: left {left}, top {top}, right {right}, bottom {bottom}")
    if not (left == right == bottom and 0 <= left <= 12 and left + 15 <= top <= left + 40):
        fail(f"the client area {client} is not within the outer bounds {OUTER} as a frame would leave it")

    digits = Digits()
    for n, k in MOVES:
        click(window, number(n))
        click(window, cell(k))
        if n in LEARNT:
            box, digit = LEARNT[n]
            wait(f"the sum {digit} after placing {n}", lambda: (lambda g: (digits.learn(g, digit), g))(ink_of(client, box)))
    if len(digits.known) != 2:
        fail("the sums 1 and 5 looked the same")
    sums = wait("every sum reading 15",
                lambda: (lambda s: (s if all(v == "15" for v in s) else None, s))([digits.read(ink_of(client, b)) for b in SUMS]))
    print(f"sums read from the screen: {sums}")

    click(window, number(5))
    wait("the message box", lambda: (windows_titled("Quadrato"), titles()))
    # Ctrl+C copies the box's caption and text; pressed again on each look, since the box may
    # not have the keyboard yet: what reaches the clipboard proves that it has.
    copied = wait("the box's text on the clipboard, on Ctrl+C", lambda: (lambda t: (t if MESSAGE in t else None, t))(
        copy_from_the_keyboard()))
    expected = ("---------------------------\nQuadrato\n---------------------------\n"
                f"{MESSAGE}\n---------------------------\nOK   \n---------------------------\n")
    if copied.rstrip("\n") != expected.rstrip("\n"):
        fail(f"the box copied {copied!r}, not {expected!r}")
    print("the box: caption Quadrato, text " + MESSAGE)
    run("xdotool", "key", "Return")
    wait("the box closed", lambda: (not windows_titled("Quadrato"), windows_titled("Quadrato")))

    # Where a window manager gives the keyboard, it gives it back to the window; on a bare
    # server the keys go where the pointer is, over the window.
    wait("the window with the keyboard", lambda: (lambda f: (f in (window, None), f))(x_focus()))
    run("xdotool", "key", "alt+F4")
    output, _ = program.communicate(timeout=60)
    if program.returncode != 0:
        fail(f"closed, the program ended with status {program.returncode}, saying: {output}")
    print("closed with alt+F4, status 0")
except waits.Failed as failure:
    print(f"FAIL: {failure}", file=sys.stderr)
    sys.exit(1)
finally:
    # Whatever of Wine still runs in the prefix ends with it.
    if program.poll() is None:
        subprocess.run(["wineserver", "--kill"])
        program.kill()
