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
    """The ink of a sum's box, inside its bevel, cut into glyphs: the runs of columns with dark
    pixels, each cropped to its rows of dark pixels and a pixel around, as how dark each pixel is
    (0 to 255). pixel(x, y) gives (red, green, blue) of the point of the screen; the client
    area's corner is at left, top."""
    x0, y0 = left + box[0] + 3, top + box[1] + 3
    w, h = box[2] - 6, box[3] - 6
    dark = [[255 - max(pixel(x0 + x, y0 + y)) for x in range(w)] for y in range(h)]
    columns = [any(dark[y][x] > DARK for y in range(h)) for x in range(w)]
    glyphs, x = [], 0
    while x < w:
        if not columns[x]:
            x += 1
            continue
        end = x
        while end < w and columns[end]:
            end += 1
        rows = [y for y in range(h) if any(v > DARK for v in dark[y][x:end])]
        glyphs.append(tuple(tuple(dark[y][max(x - 1, 0):end + 1]) for y in range(max(rows[0] - 1, 0), rows[-1] + 2)
                            if y < h))
        x = end
    return glyphs


# How dark a pixel of ink is at least.
DARK = 145


def difference(a, b):
    """How far apart two glyphs are, from 0 (the same) to 1: both smoothed over their neighbouring
    pixels and laid over each other at the best of the offsets of a pixel, so that a glyph drawn
    at another fraction of a pixel, smoothed at its edges by the toolkit, is near itself."""
    width, height = max(len(a[0]), len(b[0])), max(len(a), len(b))

    def smoothed(glyph, dx, dy):
        def at(x, y):
            return glyph[y][x] if 0 <= y < len(glyph) and 0 <= x < len(glyph[0]) else 0
        return [[sum(at(x - dx + i, y - dy + j) * (2 - abs(i)) * (2 - abs(j)) for i in (-1, 0, 1) for j in (-1, 0, 1))
                 for x in range(-2, width + 2)] for y in range(-2, height + 2)]

    first = smoothed(a, 0, 0)
    apart = min(sum(abs(p - q) for r, s in zip(first, smoothed(b, dx, dy)) for p, q in zip(r, s))
                for dx in (-1, 0, 1) for dy in (-1, 0, 1))
    return apart / 16 / (sum(map(sum, a)) + sum(map(sum, b)))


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
        """The number that glyphs show, '?' for a glyph not learnt: one drawn the same, or, where
        the toolkit draws text at fractions of a pixel, the nearest learnt, if near (a digit
        drawn at another fraction is at less than 0.1 from itself, at more than 0.25 from
        another)."""
        def digit(glyph):
            if glyph in self.known:
                return self.known[glyph]
            near = min(((difference(glyph, known), digit) for known, digit in self.known.items()), default=(1, "?"))
            return near[1] if near[0] < 0.15 else "?"
        return "".join(digit(glyph) for glyph in glyphs)
