# SPDX-License-Identifier: GPL-3.0-or-later
"""The puzzle window as a player sees it, for the tests that look at it from outside: where its
controls lie in the client area, the box's message, a magic square to play, and the sums read
from the screen's pixels."""

# The window's outer place and size, and where its controls lie inside its client area.
OUTER = (216, 110, 696, 519)
ROW_SUMS = [(280, 110 + 56 * r, 57, 57) for r in range(3)]
COLUMN_SUMS = [(96 + 56 * c, 40, 57, 49) for c in range(3)]
MAIN_DIAGONAL, SECONDARY_DIAGONAL = (40, 40, 49, 49), (280, 40, 57, 49)
SUMS = ROW_SUMS + COLUMN_SUMS + [MAIN_DIAGONAL, SECONDARY_DIAGONAL]
HELP_BUTTON, HINT_BUTTON = (360, 40, 313, 25), (360, 72, 313, 25)
HELP_TEXT, HINT_TEXT = (360, 160, 313, 313), (360, 104, 313, 57)
MESSAGE = "Valore già inserito, scegliene un altro!!!"
# A magic square played as (number, cell), the cells counted from 1 row by row; its first moves
# leave sums that show one digit, from which the digits of 15 are learnt: after the number,
# the sum and the digit it shows.
MOVES = [(1, 6), (5, 5), (2, 1), (7, 2), (6, 3), (9, 4), (4, 7), (3, 8), (8, 9)]
LEARNT = {1: (ROW_SUMS[1], "1"), 5: (COLUMN_SUMS[1], "5")}


def cell(k):
    """The middle of cell k, counted from 1 row by row."""
    return (96 + 56 * ((k - 1) % 3) + 28, 110 + 56 * ((k - 1) // 3) + 28)


def number(n):
    """The middle of the button of number n."""
    return (104 + 56 * ((n - 1) % 3) + 20, 304 + 48 * ((n - 1) // 3) + 16)


def marker(n):
    """The band of number n's marker left of its button, from the client area's corner."""
    return (96 + 56 * ((n - 1) % 3) + 4, 296 + 48 * ((n - 1) // 3) + 24)


def ink(pixel, left, top, box):
    """The dark pixels of a sum's box, inside its bevel, cut into glyphs: the runs of columns
    with ink, each cropped to its rows of ink. pixel(x, y) gives (red, green, blue) of the point
    of the screen; the client area's corner is at left, top."""
    x0, y0 = left + box[0] + 3, top + box[1] + 3
    w, h = box[2] - 6, box[3] - 6
    dark = [[max(pixel(x0 + x, y0 + y)) < 110 for x in range(w)] for y in range(h)]
    columns = [any(dark[y][x] for y in range(h)) for x in range(w)]
    glyphs, x = [], 0
    while x < w:
        if not columns[x]:
            x += 1
            continue
        end = x
        while end < w and columns[end]:
            end += 1
        rows = [y for y in range(h) if any(dark[y][x:end])]
        glyphs.append(tuple(tuple(dark[y][x:end]) for y in range(rows[0], rows[-1] + 1)))
        x = end
    return glyphs


class Digits:
    """The glyphs of the digits, learnt from sums that can show only one digit: after the first
    number placed, the sums of its row and its column read that number."""

    def __init__(self):
        self.known = {}

    def learn(self, glyphs, digit):
        if len(glyphs) == 1:
            self.known[glyphs[0]] = digit
        return len(glyphs) == 1

    def read(self, glyphs):
        """The number that glyphs show, '?' for a glyph not learnt."""
        return "".join(self.known.get(glyph, "?") for glyph in glyphs)
