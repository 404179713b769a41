// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

// The rules of the magic square, kept apart from any toolkit. The board itself lives in
// the window's controls; the rules reach it only through BoardOperations, so every sum
// is read afresh from what the player sees.

// The eight sum displays, named after the panels that show them.
enum class SumDisplay
{
    Panel1,
    Panel2,
    Panel3,
    Panel4,
    Panel5,
    Panel6,
    Panel9,
    Panel10
};

// A cell is named by its cell button, 1 .. 9 for Button1 .. Button9.
using CellButton = int;

class BoardOperations
{
public:
    virtual ~BoardOperations() = default;

    virtual std::string CellText(CellButton cell) const = 0;
    virtual void SetCellText(CellButton cell, const std::string &text) = 0;
    virtual void SetMarkerVisible(int number, bool visible) = 0;
    virtual void SetDisplayText(SumDisplay display, const std::string &text) = 0;
    virtual void SetHelpVisible(bool visible) = 0;
    virtual void SetHintVisible(bool visible) = 0;
    // Returns once the player has closed the message.
    virtual void ShowMessage(const std::string &text) = 0;
};

struct Line
{
    SumDisplay display;
    std::array<std::array<int, 2>, 3> cells; // [row, column] from 1, in the order they are added
};

// Rows, then columns, then the main diagonal and the diagonal that rises to the right.
inline constexpr std::array<Line, 8> Lines{{
    {SumDisplay::Panel1, {{{1, 1}, {1, 2}, {1, 3}}}},
    {SumDisplay::Panel2, {{{2, 1}, {2, 2}, {2, 3}}}},
    {SumDisplay::Panel3, {{{3, 1}, {3, 2}, {3, 3}}}},
    {SumDisplay::Panel4, {{{1, 1}, {2, 1}, {3, 1}}}},
    {SumDisplay::Panel5, {{{1, 2}, {2, 2}, {3, 2}}}},
    {SumDisplay::Panel6, {{{1, 3}, {2, 3}, {3, 3}}}},
    {SumDisplay::Panel10, {{{1, 1}, {2, 2}, {3, 3}}}},
    {SumDisplay::Panel9, {{{3, 1}, {2, 2}, {1, 3}}}},
}};

inline constexpr std::string_view AlreadyPlacedMessage =
    "Valore già inserito, scegliene un altro!!!";

class Puzzle
{
public:
    explicit Puzzle(BoardOperations &board) : board(board) {}

    void Reset();
    void PickNumber(int number);
    void ClickCell(int row, int column);
    void ShowHelp();
    void ShowHint();

    int CellValue(int row, int column) const;
    int LineSum(const Line &line) const;
    void Refresh(const Line &line);
    void RefreshAfterCellClick(int row, int column);

    const std::string &PendingNumber() const { return pendingNumber; }

private:
    std::string CellText(int row, int column) const;

    BoardOperations &board;
    // Cells[row - 1][column - 1]: which cell button stands at [row, column].
    std::array<std::array<CellButton, 3>, 3> Cells{};
    // The digit picked and not yet placed; empty when none.
    std::string pendingNumber;
};
