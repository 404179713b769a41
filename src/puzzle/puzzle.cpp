// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle.h"

#include <charconv>

void Puzzle::Reset()
{
    board.SetHelpVisible(false);
    pendingNumber.clear();
    // Numbers the cells 1 to 9 row by row, so k = 5 sets Cells[1][2] to 6. This must precede the
    // loop that empties the cells through these numbers.
    for (int k = 0; k < 9; ++k)
        Cells[k / 3][k % 3] = k + 1;
    for (int number = 1; number <= 9; ++number)
        board.SetMarkerVisible(number, false);
    for (const auto &row : Cells)
        for (CellButton cell : row)
            board.SetCellText(cell, "");
    for (const Line &line : Lines)
        board.SetDisplayText(line.display, "");
}

void Puzzle::PickNumber(int number)
{
    board.SetHelpVisible(false);
    board.SetHintVisible(false);

    const std::string digit = std::to_string(number);
    bool placed = false;
    for (int row = 1; row <= 3 && !placed; ++row)
        for (int column = 1; column <= 3 && !placed; ++column)
            placed = CellText(row, column) == digit;

    if (placed)
        board.ShowMessage(std::string(AlreadyPlacedMessage));
    else
        pendingNumber = digit;
    // Lit in both cases. When the number is already placed, an earlier pending number stays
    // pending.
    board.SetMarkerVisible(number, true);
}

void Puzzle::ClickCell(int row, int column)
{
    // With nothing pending, a click on a filled cell takes its number back, so that number's
    // marker goes out.
    if (!CellText(row, column).empty() && pendingNumber.empty()) {
        const int value = CellValue(row, column);
        if (value >= 1 && value <= 9)
            board.SetMarkerVisible(value, false);
    }
    // One line both places and erases: an empty pending number empties the cell.
    board.SetCellText(Cells[row - 1][column - 1], pendingNumber);
    pendingNumber.clear();
    RefreshAfterCellClick(row, column);
}

void Puzzle::ShowHelp()
{
    board.SetHelpVisible(true);
}

void Puzzle::ShowHint()
{
    board.SetHintVisible(true);
}

int Puzzle::CellValue(int row, int column) const
{
    const std::string text = CellText(row, column);
    int value = 0;
    // On text that is no number from_chars leaves value at 0, so an empty cell adds nothing to a
    // sum.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int Puzzle::LineSum(const Line &line) const
{
    int sum = 0;
    for (const auto &[row, column] : line.cells)
        sum += CellValue(row, column);
    return sum;
}

void Puzzle::Refresh(const Line &line)
{
    board.SetDisplayText(line.display, std::to_string(LineSum(line)));
}

void Puzzle::RefreshAfterCellClick(int row, int column)
{
    // Lines holds rows at 0 to 2, columns at 3 to 5, then the diagonals: cell (2, 3) refreshes 1,
    // 5, 6 and 7.
    Refresh(Lines[row - 1]);
    Refresh(Lines[3 + column - 1]);
    Refresh(Lines[6]);
    Refresh(Lines[7]);
}

std::string Puzzle::CellText(int row, int column) const
{
    return board.CellText(Cells[row - 1][column - 1]);
}
