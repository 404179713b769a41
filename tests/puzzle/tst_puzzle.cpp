// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle.h"

#include <QTest>
#include <map>
#include <vector>

// The board as plain memory, so the rules can be played without a window.
class MemoryBoard : public BoardOperations
{
public:
    // Cells count from 1, row by row, while the array counts from 0: cell 8, row 3 and column 2,
    // is cells[7]. A number outside 1 to 9 makes at() throw, which fails the test at once.
    std::string CellText(CellButton cell) const override { return cells.at(cell - 1); }
    void SetCellText(CellButton cell, const std::string &text) override
    {
        cells.at(cell - 1) = text;
    }
    void SetMarkerVisible(int number, bool visible) override { markers.at(number - 1) = visible; }
    void SetDisplayText(SumDisplay display, const std::string &text) override
    {
        displays[display] = text;
        // Each write is logged, even one that leaves the text as it was, so a test can check which
        // displays were written, how often and in what order.
        refreshed.push_back(display);
    }
    void SetHelpVisible(bool visible) override { help = visible; }
    void SetHintVisible(bool visible) override { hint = visible; }
    void ShowMessage(const std::string &text) override { messages.push_back(text); }

    // A display that was never written reads "?", which tells it apart from one that was set to an
    // empty text.
    std::string display(SumDisplay d) const { return displays.count(d) ? displays.at(d) : "?"; }

    std::array<std::string, 9> cells;
    std::array<bool, 9> markers{};
    std::map<SumDisplay, std::string> displays;
    std::vector<SumDisplay> refreshed;
    // Shown at first, the opposite of what Reset leaves, so a Reset that forgot the help would be
    // noticed.
    bool help = true;
    bool hint = false;
    std::vector<std::string> messages;
};

using Texts = std::array<std::string, 8>;
// Displays in the order the test reads them: rows 1-3, columns 1-3, main diagonal, rising one.
constexpr std::array AllDisplays{SumDisplay::Panel1,  SumDisplay::Panel2, SumDisplay::Panel3,
                                 SumDisplay::Panel4,  SumDisplay::Panel5, SumDisplay::Panel6,
                                 SumDisplay::Panel10, SumDisplay::Panel9};

// Plays the rules through Puzzle's own calls and reads the outcome from the board in memory. Both
// live as long as the test object, so init() has to bring them back to the start before each test
// and each data row.
class TestPuzzle : public QObject
{
    Q_OBJECT

    MemoryBoard board;
    // Declared after the board, because members are built in that order and the puzzle is given
    // the board at once.
    Puzzle puzzle{board};

    // Makes a whole move: pick, then click. The number must not be on the board yet, or the pick
    // is refused and the click acts on whatever was pending before.
    void place(int number, int row, int column)
    {
        puzzle.PickNumber(number);
        puzzle.ClickCell(row, column);
    }
    // Reads the eight sums in the order of AllDisplays, the order in which the expected lists
    // below are written.
    Texts displays() const
    {
        Texts texts;
        for (size_t i = 0; i < AllDisplays.size(); ++i)
            texts[i] = board.display(AllDisplays[i]);
        return texts;
    }

private slots:
    void init()
    {
        // The assignment replaces the board's contents but not the object, so the puzzle goes on
        // working on the same board.
        board = MemoryBoard{};
        puzzle.Reset();
        // Reset writes to the displays as well; without this, those writes would stand in front of
        // the ones a test means to check.
        board.refreshed.clear();
    }

    void resetEmptiesEverythingButLeavesTheHint()
    {
        place(3, 2, 2);
        puzzle.PickNumber(7);
        // Help and hint are shown after the last pick, since a pick hides both and Reset would
        // then have nothing to hide or to leave.
        puzzle.ShowHelp();
        puzzle.ShowHint();

        puzzle.Reset();

        QVERIFY(std::ranges::all_of(board.cells, &std::string::empty));
        QCOMPARE(board.markers, (std::array<bool, 9>{}));
        // Empty texts and not "?": Reset must have written all eight displays.
        QCOMPARE(displays(), Texts{});
        QVERIFY(!board.help);
        QVERIFY(board.hint);
        QCOMPARE(puzzle.PendingNumber(), "");
    }

    void placingRefreshesItsRowColumnAndBothDiagonals_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<Texts>("expected");
        QTest::addColumn<std::vector<SumDisplay>>("order");
        using D = SumDisplay;
        // The 7 counts in row 1, column 1 and the main diagonal. The rising diagonal misses this
        // cell but is refreshed all the same, and so goes from empty to "0"; lines that were not
        // refreshed stay empty.
        QTest::newRow("top left") << 1 << 1 << Texts{"7", "", "", "7", "", "", "7", "0"}
                                  << std::vector{D::Panel1, D::Panel4, D::Panel10, D::Panel9};
        QTest::newRow("top middle") << 1 << 2 << Texts{"7", "", "", "", "7", "", "0", "0"}
                                    << std::vector{D::Panel1, D::Panel5, D::Panel10, D::Panel9};
        QTest::newRow("top right") << 1 << 3 << Texts{"7", "", "", "", "", "7", "0", "7"}
                                   << std::vector{D::Panel1, D::Panel6, D::Panel10, D::Panel9};
        QTest::newRow("centre") << 2 << 2 << Texts{"", "7", "", "", "7", "", "7", "7"}
                                << std::vector{D::Panel2, D::Panel5, D::Panel10, D::Panel9};
        QTest::newRow("middle right") << 2 << 3 << Texts{"", "7", "", "", "", "7", "0", "0"}
                                      << std::vector{D::Panel2, D::Panel6, D::Panel10, D::Panel9};
        QTest::newRow("bottom left") << 3 << 1 << Texts{"", "", "7", "7", "", "", "0", "7"}
                                     << std::vector{D::Panel3, D::Panel4, D::Panel10, D::Panel9};
        QTest::newRow("bottom right") << 3 << 3 << Texts{"", "", "7", "", "", "7", "7", "0"}
                                      << std::vector{D::Panel3, D::Panel6, D::Panel10, D::Panel9};
    }
    void placingRefreshesItsRowColumnAndBothDiagonals()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(Texts, expected);
        QFETCH(std::vector<SumDisplay>, order);

        place(7, row, column);

        QCOMPARE(displays(), expected);
        // Compares the whole log: row, column, main diagonal, rising diagonal, each written once
        // and nothing else.
        QCOMPARE(board.refreshed, order);
    }

    void eachLineAddsItsOwnThreeCells()
    {
        // Every cell a different power of two, so each sum names exactly the cells it added.
        const std::array<std::string, 9> values{"1", "2", "4", "8", "16", "32", "64", "128", "256"};
        // Put straight on the board, past the puzzle's picks, which shows that Refresh takes its
        // numbers from the cells' texts.
        board.cells = values;
        // The first row gives 1 + 2 + 4 = 7, the first column 1 + 8 + 64 = 73, the main diagonal 1
        // + 16 + 256 = 273 and the rising one 4 + 16 + 64 = 84.
        const Texts expected{"7", "56", "448", "73", "146", "292", "273", "84"};
        // Works only while Lines runs in the same order as AllDisplays, since one index serves
        // both.
        for (size_t i = 0; i < Lines.size(); ++i) {
            puzzle.Refresh(Lines[i]);
            QCOMPARE(board.display(AllDisplays[i]), expected[i]);
        }
    }

    void clickOnACell_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("after");
        QTest::addColumn<std::array<bool, 9>>("markers");
        // A picked of 0 stands for no pick at all.
        QTest::newRow("empty, nothing picked") << "" << 0 << "" << std::array<bool, 9>{};
        QTest::newRow("empty, 4 picked")
            << "" << 4 << "4" << std::array<bool, 9>{false, false, false, true};
        QTest::newRow("holds 8, nothing picked") << "8" << 0 << "" << std::array<bool, 9>{};
        // Markers 2 and 8 both end up lit: writing over the 8 leaves its marker on, whereas
        // clearing the cell, as in the row before, puts it out.
        QTest::newRow("holds 8, 2 picked")
            << "8" << 2 << "2"
            << std::array<bool, 9>{false, true, false, false, false, false, false, true};
    }
    void clickOnACell()
    {
        QFETCH(QString, before);
        QFETCH(int, picked);
        QFETCH(QString, after);
        QFETCH(decltype(board.markers), markers);

        // The earlier number is placed by a real move, so its marker is lit just as in play.
        if (!before.isEmpty())
            place(before.toInt(), 3, 2);
        if (picked)
            puzzle.PickNumber(picked);
        puzzle.ClickCell(3, 2);

        QCOMPARE(QString::fromStdString(board.cells[7]), after);
        QCOMPARE(board.markers, markers);
        QCOMPARE(puzzle.PendingNumber(), "");
        // Row 3 holds only this cell, so its sum is the cell's own number, or "0" when the cell is
        // empty, even if it was empty before the click.
        QCOMPARE(board.display(SumDisplay::Panel3), after.isEmpty() ? "0" : after.toStdString());
        QVERIFY(board.messages.empty());
    }

    void clearedBoardKeepsShowingZeroes()
    {
        place(9, 1, 1);
        puzzle.ClickCell(1, 1);
        // Once refreshed, a line without numbers reads "0"; the lines that were never touched stay
        // empty.
        QCOMPARE(displays(), (Texts{"0", "", "", "0", "", "", "0", "0"}));
    }

    void pickingAPlacedNumberIsRefusedOnceAndKeepsThePendingPick_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("first cell scanned") << 1 << 1;
        QTest::newRow("centre") << 2 << 2;
        QTest::newRow("last cell scanned") << 3 << 3;
    }
    void pickingAPlacedNumberIsRefusedOnceAndKeepsThePendingPick()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        place(5, row, column);
        // Pending when the 5 is refused, so the test can tell a kept pick from a lost one.
        puzzle.PickNumber(3);
        puzzle.PickNumber(5);

        QCOMPARE(board.messages,
                 std::vector<std::string>{"Valore già inserito, scegliene un altro!!!"});
        QCOMPARE(puzzle.PendingNumber(), "3");
        // The cell mirrored through the centre: row 1, column 1 leads to row 3, column 3, which is
        // cells[9 - 1]. The centre leads to itself, and there the 3 overwrites the 5.
        puzzle.ClickCell(3 - row + 1, 3 - column + 1);
        QCOMPARE(board.cells[9 - (3 * (row - 1) + column)], "3");
    }

    void laterPickReplacesAnEarlierOneButBothMarkersStay()
    {
        puzzle.PickNumber(4);
        // Picking the pending number again is no refusal, because only numbers that stand in a
        // cell are refused.
        puzzle.PickNumber(4);
        QCOMPARE(puzzle.PendingNumber(), "4");
        puzzle.PickNumber(6);
        QVERIFY(board.markers[3] && board.markers[5]);
        puzzle.ClickCell(3, 3);
        QCOMPARE(board.cells[8], "6");
        QVERIFY(board.messages.empty());
    }

    void overwrittenNumberCanBePickedAgain()
    {
        place(8, 1, 3);
        // Overwrites the 8, which then stands in no cell and is free again although it was never
        // cleared.
        place(2, 1, 3);
        puzzle.PickNumber(8);
        QVERIFY(board.messages.empty());
        QCOMPARE(puzzle.PendingNumber(), "8");
    }

    void everyPickHidesHelpAndHint()
    {
        place(1, 1, 1);
        // The 1 is already placed and gets refused, the 2 is accepted; both must hide the texts.
        // The single message at the end shows that just one of them was refused.
        for (int number : {1, 2}) {
            puzzle.ShowHelp();
            puzzle.ShowHint();
            QVERIFY(board.help && board.hint);
            puzzle.PickNumber(number);
            QVERIFY(!board.help && !board.hint);
        }
        QCOMPARE(board.messages.size(), size_t(1));
    }

    void cellClicksLeaveHelpAndHintShown()
    {
        puzzle.ShowHelp();
        puzzle.ShowHint();
        puzzle.ClickCell(2, 2);
        QVERIFY(board.help && board.hint);
    }

    void magicSquareShowsFifteenEverywhere()
    {
        const int square[3][3] = {{2, 7, 6}, {9, 5, 1}, {4, 3, 8}};
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 3; ++column)
                place(square[row - 1][column - 1], row, column);
        QCOMPARE(displays(), (Texts{"15", "15", "15", "15", "15", "15", "15", "15"}));
        QVERIFY(board.messages.empty());
    }
};

// No application object is made, which is enough here because nothing in these tests opens a
// window.
QTEST_APPLESS_MAIN(TestPuzzle)
#include "tst_puzzle.moc"
