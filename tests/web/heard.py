# SPDX-License-Identifier: GPL-3.0-or-later
"""The board as a screen reader hears it, move after move, in any browser: every cell and every
sum heard as the window draws it after each move of a few games that between them place,
replace and remove a number in every cell and have a pick refused with the box. The browser's
page (page.py) plays the moves; names() gives the names the browser's accessibility gives the
page's elements, read as that engine lets a test read them."""
from browsers.waits import wait
from window import cell, number

# What the sums are called, in the order of SUMS.
SUM_NAMES = ["Somma riga 1", "Somma riga 2", "Somma riga 3", "Somma colonna 1", "Somma colonna 2",
             "Somma colonna 3", "Somma diagonale principale", "Somma diagonale secondaria"]
CELL_NAMES = [f"Casella riga {(k - 1) // 3 + 1}, colonna {(k - 1) % 3 + 1}" for k in range(1, 10)]

# Games from a fresh window, each a list of moves and the board drawn after each: the nine cells
# row by row ("." where empty) and the eight sums in the order of SUM_NAMES ("-" where blank).
# A move is a number picked and a cell clicked (number, cell): the number placed there, or put
# in place of the one there; a cell clicked alone (None, cell): its number removed; a number
# picked that is on the board already (number, None): refused with the box, which is closed.
# Where a name ends in the number its control shows (cell 1 holding 1, row 1's sum 1) it must be
# heard too.
GAMES = {
    "every cell filled and emptied": [
        ((1, 1), "1........", "1 - - 1 - - 1 0"),
        ((2, 2), "12.......", "3 - - 1 2 - 1 0"),
        ((3, 3), "123......", "6 - - 1 2 3 1 3"),
        ((4, 4), "1234.....", "6 4 - 5 2 3 1 3"),
        ((5, 5), "12345....", "6 9 - 5 7 3 6 8"),
        ((6, 6), "123456...", "6 15 - 5 7 9 6 8"),
        ((7, 7), "1234567..", "6 15 7 12 7 9 6 15"),
        ((8, 8), "12345678.", "6 15 15 12 15 9 6 15"),
        ((9, 9), "123456789", "6 15 24 12 15 18 15 15"),
        ((5, None), "123456789", "6 15 24 12 15 18 15 15"),
        ((None, 1), ".23456789", "5 15 24 11 15 18 14 15"),
        ((None, 2), "..3456789", "3 15 24 11 13 18 14 15"),
        ((None, 3), "...456789", "0 15 24 11 13 15 14 12"),
        ((None, 4), "....56789", "0 11 24 7 13 15 14 12"),
        ((None, 5), ".....6789", "0 6 24 7 8 15 9 7"),
        ((None, 6), "......789", "0 0 24 7 8 9 9 7"),
        ((None, 7), ".......89", "0 0 17 0 8 9 9 0"),
        ((None, 8), "........9", "0 0 9 0 0 9 9 0"),
        ((None, 9), ".........", "0 0 0 0 0 0 0 0"),
    ],
    "a number replaced": [
        ((5, 5), "....5....", "- 5 - - 5 - 5 5"),
        ((1, 5), "....1....", "- 1 - - 1 - 1 1"),
        ((1, None), "....1....", "- 1 - - 1 - 1 1"),
        ((2, 5), "....2....", "- 2 - - 2 - 2 2"),
    ],
}


def expected_names(cells, sums):
    """The name each cell and each sum is to be heard by, for a board as GAMES writes it."""
    def named(title, shown):
        return title if shown in (".", "-") else f"{title}: {shown}"
    return ({title: named(title, shown) for title, shown in zip(CELL_NAMES, cells)} |
            {title: named(title, shown) for title, shown in zip(SUM_NAMES, sums.split())})


def misheard(names, expected):
    """Each control not heard by the one name expected of it, with the names it is heard by."""
    heard = {title: sorted({n for n in names if n == title or n.startswith(title + ": ")}) for title in expected}
    return {title: heard[title] for title, name in expected.items() if heard[title] != [name]}


def play(page, names):
    """Every game of GAMES played by clicks in a fresh window; after each move, waits until every
    cell and every sum is heard as drawn, and fails with those that are not."""
    for game, moves in GAMES.items():
        page.open()
        for (n, k), cells, sums in moves:
            move = f"{game}: {n} to cell {k}" if n and k else f"{game}: {n} refused" if n else f"{game}: cell {k} emptied"
            if n:
                page.click(number(n))
            if n and k:
                wait(f"{move}: marker {n} shown", lambda: (lambda m: (m[n - 1], m))(page.looks()["markers"]))
            if k:
                page.click(cell(k))
            else:
                wait(f"{move}: the box", lambda: page.window("Quadrato"))
                page.close_window("Quadrato")
                wait(f"{move}: the box closed", lambda: (lambda b: (not b[0], b[1]))(page.window("Quadrato")))
            expected = expected_names(cells, sums)
            wait(f"{move}: every cell and sum heard as drawn",
                 lambda: (lambda wrong: (not wrong, wrong))(misheard(names(), expected)))
        print(f"{game}: heard right after each of its {len(moves)} moves")
