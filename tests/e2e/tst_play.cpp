// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a real X server, played with real input events (xdotool) and read
// from outside the process through the accessibility bus, as a screen reader would.
#include "player.h"
#include "x11.h"

#include <QTest>

class TestPlay : public QObject
{
    Q_OBJECT

    std::unique_ptr<Player> player;
    Board board() const { return player->ReadBoard(); }

private slots:
    void init()
    {
        player = std::make_unique<Player>();
        QVERIFY2(player->Start(), qPrintable(player->Failure));
        QTRY_COMPARE_WITH_TIMEOUT(board().controls.size(), int(ControlCount), 10000);
    }
    void cleanup() { player.reset(); }

    void firstSightIsAnEmptyBoardWithTheFocusOnTheHelpButton()
    {
        const Board first = board();
        QCOMPARE(first.title, "Form1");
        QCOMPARE(first.sums(), QStringList(8));
        QCOMPARE(first.markers(), QList<bool>(9, false));
        QVERIFY(!first.showing(Memo1));
        QVERIFY(!first.showing(Memo2));
        // Nobody activates the window for the player: it takes the keyboard itself. A screen
        // reader hears of the focus once the window is active, which a window manager decides.
        QTRY_COMPARE(player->Focus(), player->window);
        QTRY_VERIFY2(board().focused(BitBtn1), qPrintable(player->Seen()));
        for (int k = 0; k < 9; ++k) {
            QCOMPARE(first.caption(Button1 + k), "");
            QCOMPARE(first.name(Button10 + k), QString("Numero %1").arg(k + 1));
        }
        player->Key("Return");
        QTRY_VERIFY2(board().showing(Memo1), qPrintable(player->Seen()));
        QVERIFY(board().at(Memo1)["text"].toString().startsWith("Disponi i numeri"));
    }

    void theRoadOfOneMove()
    {
        player->ClickNumber(5);
        QTRY_VERIFY2(board().showing(Shape1 + 4), qPrintable(player->Seen()));
        player->ClickCell(2, 2);
        QTRY_COMPARE(board().sums(), (QStringList{"", "5", "", "", "5", "", "5", "5"}));
        QCOMPARE(board().caption(Button1 + 4), "5");
    }

    void theMagicSquarePlacedByClicksShowsFifteenEverywhere()
    {
        const int square[3][3] = {{2, 7, 6}, {9, 5, 1}, {4, 3, 8}};
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 3; ++column) {
                player->ClickNumber(square[row - 1][column - 1]);
                player->ClickCell(row, column);
            }
        QTRY_COMPARE(board().sums(), QStringList(8, "15"));
        QCOMPARE(board().markers(), QList<bool>(9, true));
    }

    // The grid walked as a snake from the top left corner, each number typed and placed there.
    void theMagicSquareTypedWithDigitsArrowsAndSpaceShowsFifteenEverywhere()
    {
        player->Key("Tab");
        QTRY_VERIFY2(board().focused(Button1), qPrintable(player->Seen()));
        player->Xdotool({"key",  "2", "space", "Right", "7",    "space", "Right", "6", "space",
                         "Down", "1", "space", "Left",  "5",    "space", "Left",  "9", "space",
                         "Down", "4", "space", "Right", "KP_3", "space", "Right", "8", "space"});
        QTRY_COMPARE(board().sums(), QStringList(8, "15"));
        QCOMPARE(board().markers(), QList<bool>(9, true));
        QVERIFY(board().focused(Button1 + 8));
    }

    void refusedPickOpensTheMessageBoxWhichEscCloses()
    {
        player->ClickNumber(5);
        player->ClickCell(2, 2);
        QTRY_COMPARE(board().caption(Button1 + 4), "5");
        player->ClickNumber(5);
        QTRY_VERIFY2(!player->MessageBox().isEmpty(), qPrintable(player->Seen()));
        const QString box = player->MessageBox();
        // While it is open the board takes no clicks.
        player->ClickNumber(3);
        player->ClickCell(1, 1);
        QTRY_COMPARE(player->Focus(), box);
        player->Key("Escape");
        QTRY_VERIFY2(player->MessageBox().isEmpty(), qPrintable(player->Seen()));
        const Board after = board();
        QCOMPARE(after.caption(Button1), "");
        QVERIFY(!after.showing(Shape1 + 2));
        QTRY_COMPARE(player->Focus(), player->window);
    }

    // A screen reader's pointer, a magnifier or a switch-access tool goes where the program says
    // the box and its button are: the box stands there, and a click there presses OK.
    void theBoxStandsWhereItsAccessiblePlaceSays()
    {
        const QString box = player->OpenMessageBox();
        QVERIFY2(!box.isEmpty(), qPrintable(player->Failure));
        const QString title = QStringLiteral("Quadrato");
        // Read once the window manager has placed the box and the program has heard of it.
        QTRY_COMPARE(player->PlaceIn(title, "OK").first, ClientGeometry(box.toULong()));
        const QRect button = player->PlaceIn(title, "OK").second;
        QVERIFY(!button.isNull());
        player->Xdotool({"mousemove", QString::number(button.center().x()),
                         QString::number(button.center().y()), "click", "1"});
        QTRY_VERIFY2(player->MessageBox().isEmpty(), qPrintable(player->Seen()));
    }

    void aScreenReaderHearsTheMovesAndCanPlayThem()
    {
        const Board first = board();
        QCOMPARE(first.name(Button1 + 1), "Casella riga 1, colonna 2");
        QCOMPARE(first.name(Panel1 + 1), "Somma riga 2");
        QCOMPARE(first.name(Panel10), "Somma diagonale principale");
        QCOMPARE(first.name(Panel9), "Somma diagonale secondaria");
        QVERIFY(player->Press(Button10 + 4));
        QTRY_VERIFY2(board().showing(Shape1 + 4), qPrintable(player->Seen()));
        QCOMPARE(board().name(Shape1 + 4), "Numero 5 scelto");
        QVERIFY(player->Press(Button1 + 4));
        QTRY_COMPARE(board().name(Button1 + 4), "Casella riga 2, colonna 2: 5");
        const Board after = board();
        QCOMPARE(after.name(Panel1 + 1), "Somma riga 2: 5");
        QCOMPARE(after.name(Panel4 + 1), "Somma colonna 2: 5");
        QCOMPARE(after.name(Panel10), "Somma diagonale principale: 5");
        QCOMPARE(after.name(Panel9), "Somma diagonale secondaria: 5");
        QCOMPARE(after.name(Panel1), "Somma riga 1");

        // A refused pick answers the press at once; the box it opens is closed the same way.
        QVERIFY2(player->Press(Button10 + 4), "the press was not answered while the box is open");
        QTRY_COMPARE(player->Windows(), (QStringList{"Form1", "Quadrato"}));
        QVERIFY(player->PressIn("Quadrato", "OK"));
        QTRY_VERIFY2(player->MessageBox().isEmpty(), qPrintable(player->Seen()));
    }

    void theArrowsWalkTheGridAndAScreenReaderFollows()
    {
        player->Key("Tab");
        QTRY_VERIFY2(board().focused(Button1), qPrintable(player->Seen()));
        QCOMPARE(board().name(Button1), "Casella riga 1, colonna 1");
        player->Key("Down");
        QTRY_VERIFY2(board().focused(Button1 + 3), qPrintable(player->Seen()));
        QCOMPARE(board().name(Button1 + 3), "Casella riga 2, colonna 1");
        player->Key("Right");
        player->Key("Right");
        QTRY_VERIFY2(board().focused(Button1 + 5), qPrintable(player->Seen()));
        // At the right edge the focus stays; the Down after it shows that the Right was taken.
        player->Key("Right");
        player->Key("Down");
        QTRY_VERIFY2(board().focused(Button1 + 8), qPrintable(player->Seen()));
        QCOMPARE(board().sums(), QStringList(8));
    }

    void theWindowOpensAtItsPlaceAndOuterSize()
    {
        // A window manager's frame comes after the window is mapped, and then the client area
        // gives up what the frame takes.
        QTRY_COMPARE(player->Frame(player->window), QRect(216, 110, 696, 519));
    }

    void titleBarReadsForm1WithTheMainIconAndTheClassNamesTheProgram()
    {
        const QString properties = Run("xprop", {"-id", player->window, "_NET_WM_NAME", "WM_NAME",
                                                 "WM_CLASS", "_NET_WM_ICON"});
        QVERIFY2(properties.contains("_NET_WM_NAME(UTF8_STRING) = \"Form1\""),
                 qPrintable(properties));
        QVERIFY2(properties.contains("WM_NAME(STRING) = \"Form1\"") ||
                     properties.contains("WM_NAME(UTF8_STRING) = \"Form1\""),
                 qPrintable(properties));
        QVERIFY2(properties.contains("\"Quadrato\""), qPrintable(properties));
        QVERIFY2(properties.contains("_NET_WM_ICON(CARDINAL) = \tIcon (32 x 32):"),
                 qPrintable(properties));
    }

    void closingTheWindowEndsTheProgramWithStatusZero()
    {
        player->ClickNumber(4);
        player->Close(player->window);
        QVERIFY2(player->process.waitForFinished(5000), qPrintable(player->Seen()));
        QCOMPARE(player->process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player->process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPlay)
#include "tst_play.moc"
